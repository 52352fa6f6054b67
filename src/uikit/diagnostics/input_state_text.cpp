#include "uikit/diagnostics/input_state_text.h"

#include "scene/graphic.h"
#include "uikit/input/input_actions.h"

namespace keyfold {
namespace {

constexpr auto kActionNames = std::to_array<const char*>({"None",
                                                          "Up",
                                                          "Right",
                                                          "Left",
                                                          "Down",
                                                          "ButtonNorth",
                                                          "Cancel",
                                                          "ButtonWest",
                                                          "Confirm",
                                                          "LeftShoulder",
                                                          "RightShoulder",
                                                          "LeftTrigger",
                                                          "RightTrigger",
                                                          "LeftStickPress",
                                                          "RightStickPress",
                                                          "Select",
                                                          "Start",
                                                          "Tap",
                                                          "Reserved18",
                                                          "Reserved19",
                                                          "NavigateUp",
                                                          "NavigateRight",
                                                          "NavigateLeft",
                                                          "NavigateDown",
                                                          "Submit",
                                                          "Back",
                                                          "PointerPrimary",
                                                          "PointerSecondary",
                                                          "PointerTertiary",
                                                          "Click",
                                                          "AnyInput"});
static_assert(kActionNames.size() == kInputActionCount);

constexpr int kSignificantDigits = 4;

QString Names(ActionMask mask) {
    QString names;
    for (int action = 0; action < kInputActionCount; ++action) {
        if ((mask & MaskOf(static_cast<InputAction>(action))) != 0)
            names += QString(" %1").arg(kActionNames[action]);
    }
    return names;
}

QString Pair(QPointF point) {
    return QString("(%L1; %L2)")
        .arg(point.x(), 0, 'g', kSignificantDigits)
        .arg(point.y(), 0, 'g', kSignificantDigits);
}

QString Describe(const QString& label, const StickState& stick) {
    return QString("%1 %2 %3\n%1 delta %4")
        .arg(label, stick.changed ? "changed" : "still", Pair(stick.value), Pair(stick.delta));
}

QString Describe(const QString& label, const PointerState& pointer) {
    return QString("%1 %2 %3\n%1 delta %4\n%1 drag %5")
        .arg(label, pointer.moved ? "moved" : "still", Pair(pointer.last_position), Pair(pointer.delta),
             Pair(pointer.drag_step));
}

}  // namespace

QString InputStateText::DumpState() const {
    const InputState& state = input_->State();
    const QStringList lines{
        "Input",
        "Held:" + Names(state.held),
        "Pressed:" + Names(state.pressed),
        "Repeated:" + Names(state.repeated),
        Describe("Left stick", state.left_stick),
        Describe("Right stick", state.right_stick),
        Describe("Triggers", state.triggers),
        Describe("Pointer", state.pointer),
        Describe("Pointer 0", state.pointers.front()),
    };
    return lines.join('\n');
}

void InputStateText::Start() {
    label_ = GetNode().Get<TextGraphic>();
}

void InputStateText::Update() {
    if (label_ != nullptr)
        label_->SetText(DumpState());
}

}  // namespace keyfold
