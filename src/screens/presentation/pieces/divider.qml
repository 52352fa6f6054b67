import QtQuick
import Keyfold.Screens

// A line between two rows.
Surface {
    x: Spacing.medium
    // Thinner than a pixel, it may share its pixels with a row.
    z: 1
    width: parent ? parent.width - 2 * x : 0
    height: Spacing.hairline
    color: Colors.divider
}
