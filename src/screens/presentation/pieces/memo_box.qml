import QtQuick
import Keyfold.Screens

// A labelled input of many lines.
InputFrame {
    id: root

    property alias fieldName: input.objectName
    // The height that the frame may take. It takes whole lines of it: a line cut in half at the bottom would
    // pass for the last one.
    property real room: 3 * Spacing.control
    property real leastTextHeight: 100

    // The editor puts its lines on whole units.
    readonly property real lineStep: Math.ceil(metrics.height)
    readonly property int lines: Math.max(Math.floor((room - 2 * Spacing.medium) / lineStep),
                                          Math.ceil(leastTextHeight / lineStep))

    field: input
    frameHeight: lines * lineStep + 2 * Spacing.medium

    FontMetrics {
        id: metrics

        font: input.font
    }
    MultilineInput {
        id: input

        anchors.fill: root.frame
        anchors.margins: Spacing.medium
        anchors.leftMargin: root.textInset
        font: Fonts.body
        color: Colors.text
        selectionColor: Colors.accent
        selectedTextColor: Colors.textOnInk
        accessibleName: root.label || root.placeholder

        ThemedGraphic {}
    }
}
