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
    readonly property real bottomBar: 136
    // The sync chip stands above the bottom bar. A list that ends there leaves this much room after its last
    // row, so that scrolled to its end the row shows whole.
    readonly property real chip: huge
    readonly property real chipRoom: chip + 2 * small
    // What a page that reaches down to the window's bottom leaves after its end for the chip.
    readonly property real chipClearance: bottomBar + chipRoom
    // How far above the window's bottom the caret of a scrolling page keeps, so that the frame of its field
    // stands clear of the chip too.
    readonly property real caretClearance: chipClearance + medium
    // The content column; in the narrowest canvas it leaves a large margin on each side.
    readonly property real column: 686
}
