import QtQuick
import Keyfold.Screens

// A line between two rows.
Surface {
    x: Spacing.medium
    width: parent ? parent.width - 2 * x : 0
    height: Spacing.hairline
    color: Colors.divider
}
