import QtQuick
import Keyfold.Screens

// A sheet that lies on the page and holds what belongs together.
Surface {
    id: root

    radius: Spacing.cardRadius

    Surface {
        anchors.fill: parent
        radius: root.radius
        outline: Spacing.hairline
        color: Colors.divider
    }
}
