pragma Singleton
import QtQuick

// The palette, in the light theme's values. The themed pieces swap them for the dark theme.
QtObject {
    readonly property color page: "#F5F7FF"
    readonly property color surface: "#FFFFFF"
    readonly property color surfaceRaised: "#FBFBFF"
    readonly property color divider: "#E9EBF5"
    readonly property color outline: "#CDD3F5"

    readonly property color text: "#323232"
    readonly property color textMuted: "#6C6C6C"
    readonly property color textOnAccent: "#FFFFFF"

    readonly property color accent: "#5F6CA6"
    readonly property color accentBright: "#868BEE"
    readonly property color accentSoft: "#F2F4FF"
    readonly property color danger: "#E34E4E"
    readonly property color dangerSoft: "#FFF2F5"
    readonly property color warning: "#FF6609"

    // What floats above the screens is the same in both themes.
    readonly property color scrim: "#8C14172A"
    readonly property color ink: "#2B3152"
    readonly property color inkDeep: "#1B1F36"
    readonly property color inkLine: "#454D7A"
    readonly property color textOnInk: "#F7F8FF"
    readonly property color textMutedOnInk: "#C5CBEA"
}
