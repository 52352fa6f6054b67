pragma ComponentBehavior: Bound

import QtQuick
import Keyfold.UiKit

DebugConsole {
    id: root

    anchors.fill: parent
    scrollView: scroll
    logText: lines
    searchField: search
    group: panel
    background: panel
    modeButton: mode
    modeIcon: icon
    modeSprites: [":/uikit/diagnostics/console_expanded.svg", ":/uikit/diagnostics/console_compact.svg"]

    tabTemplate: ConsoleButton {
        id: tab

        x: root.width - width - 4
        y: root.height - height - 4
        width: 92
        height: 30
        graphic: face

        Box {
            id: face

            anchors.fill: parent
            color: "#d8ffffff"
            radius: 8
        }
        Box {
            anchors.fill: parent
            color: "#80141a24"
            radius: 8
            outline: 1.5
        }
        ReadoutLabel {
            anchors.fill: parent
            text: tab.objectName
            color: "#141a24"
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }

    Box {
        id: panel

        anchors.fill: parent
        anchors.topMargin: parent.height / 2

        Node {
            anchors.fill: parent
            modal: true
        }

        ScrollView {
            id: scroll

            anchors.fill: parent
            anchors.topMargin: 60
            anchors.bottomMargin: 40
            contentLength: lines.implicitHeight

            Text {
                id: lines

                objectName: "consoleText"
                width: scroll.width
                leftPadding: 12
                rightPadding: 20
                textFormat: Text.RichText
                wrapMode: Text.Wrap
                font.family: "Inter"
                font.hintingPreference: Font.PreferNoHinting
            }
        }

        LineInput {
            id: search

            objectName: "consoleSearch"
            accessibleName: "Search"
            x: 8
            y: 8
            width: parent.width - mode.width - 3 * x
            height: mode.height
            leftPadding: 12
            color: "white"
            font.family: "Inter"
            font.pixelSize: 20

            ReadoutPlate {
                anchors.fill: parent
                z: -1
            }
            ReadoutLabel {
                x: search.leftPadding
                anchors.verticalCenter: parent.verticalCenter
                active: search.blank
                color: "#aab6c8"
                text: search.accessibleName
                font: search.font
            }
        }
    }

    ConsoleButton {
        id: mode

        objectName: "consoleMode"
        anchors.top: panel.top
        anchors.right: panel.right
        anchors.margins: 8
        width: 44
        height: 44
        graphic: icon

        ReadoutPlate {
            anchors.fill: parent
        }
        Picture {
            id: icon

            anchors.fill: parent
            anchors.margins: 8
        }
    }
}
