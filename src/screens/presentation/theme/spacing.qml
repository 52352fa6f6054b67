pragma Singleton
import QtQuick

// The spacing scale, and the sizes that pieces share, in canvas units.
QtObject {
    readonly property real tiny: 8
    readonly property real small: 16
    readonly property real medium: 24
    readonly property real large: 32
    readonly property real huge: 56

    readonly property real hairline: 1.5
    readonly property real controlRadius: 18
    readonly property real cardRadius: 26
    readonly property real icon: 38
    readonly property real control: 80
    readonly property real row: 108
    readonly property real topBar: 120
    // The content column; in the narrowest canvas it leaves a large margin on each side.
    readonly property real column: 686
}
