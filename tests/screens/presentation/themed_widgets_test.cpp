/*
 * Checks the themed widgets and the colours behind them: the contrast of the palette, the change
 * between light and dark, and how buttons, switches, sliders, toggles and tinted fields answer to
 * pointer and keyboard. Most tests load one widget, send it events and compare colours or the list
 * of reported values. The theme maps a light colour to a dark partner, so the same pairs, such as
 * CBCBCB and 616161, turn up in several tests.
 */
#include <QAccessible>

#include "scene/text_field.h"
#include "screens/presentation/widgets/canvas_group_toggle.h"
#include "screens/presentation/widgets/input_focus_tint.h"
#include "screens/presentation/widgets/slider.h"
#include "screens/presentation/widgets/themed_button.h"
#include "screens/presentation/widgets/toggle.h"
#include "screens/presentation/widgets/two_option_switch.h"
#include "tests/screens/screens_fixture.h"

namespace keyfold {
namespace {

class ThemedWidgetsTest : public ScreensFixture {
protected:
    // The string starts with the alpha, as in "#80616161", so a comparison covers opacity as well
    // as colour.
    std::string ColorOf(const QString& name) const {
        return ui_.Find<Graphic>(name).Color().name(QColor::HexArgb).toStdString();
    }

    // A place away from the widgets, where the pointer goes to end hovering.
    const QPoint nowhere_{400, 700};
};

// Gives the contrast ratio used for web accessibility, from 1 for equal colours to 21 for black on
// white: (1 + 0.05) / (0 + 0.05).
double Contrast(const QColor& first, const QColor& second) {
    const auto brightness = [](const QColor& color) {
        // The colour channels are gamma encoded and have to be made linear before they can be
        // weighted and added.
        const auto linear = [](double c) {
            return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) +
               0.0722 * linear(color.blueF()) + 0.05;
    };
    // The larger of the two quotients is the ratio, so it does not matter which colour is the
    // front.
    return std::max(brightness(first) / brightness(second), brightness(second) / brightness(first));
}

TEST_F(ThemedWidgetsTest, ThePaletteIsReadableInBothThemes) {
    const auto* colors =
        Load("Node { property QtObject colors: Colors }").property("colors").value<QObject*>();
    // Front, back and the least ratio allowed: 7 or 4.5 for reading text, 3 for pairs that need
    // only stand out.
    const std::tuple<const char*, const char*, double> pairs[] = {
        {"text", "page", 7},
        {"text", "surface", 7},
        {"text", "divider", 4.5},
        {"textMuted", "page", 4.5},
        {"textMuted", "accentSoft", 4.5},
        {"accent", "page", 4.5},
        {"accent", "accentSoft", 4.5},
        {"textOnAccent", "accent", 4.5},
        {"danger", "dangerSoft", 3},
        {"accentBright", "surface", 3},
        {"textMutedOnInk", "ink", 7},
    };
    for (const bool dark : {false, true}) {
        SetDark(dark);
        // Resolve() answers for the theme in force, so this has to run after SetDark().
        const auto resolved = [&](const char* name) {
            return presentation_.theme.Resolve(colors->property(name).value<QColor>());
        };
        for (const auto& [front, back, least] : pairs)
            EXPECT_GE(Contrast(resolved(front), resolved(back)), least) << front << " on " << back << dark;
    }
}

TEST_F(ThemedWidgetsTest, TheDarkThemeSwapsOnceKeepsAlphaAndCanBeUndone) {
    Load(R"(Node {
        Surface { objectName: "chained"; color: "#80CBCBCB" }
        Surface { objectName: "foreign"; color: "#123456" }
        Surface { objectName: "gone" }
    })");
    ui_.Find("gone").DestroyImmediately();
    // The light colour given here must leave no trace: the image still turns from CBCBCB to 616161
    // and back.
    presentation_.theme.RegisterImage(ui_.Find<Graphic>("chained"), 0xFFFFFF);
    SetDark(true);
    // Repeated on purpose, as a second swap would start from colours that are already dark.
    SetDark(true);
    Load("Surface { objectName: 'late' }");
    EXPECT_EQ(ColorOf("chained"), "#80616161");
    // A colour without a dark partner stays as it is.
    EXPECT_EQ(ColorOf("foreign"), "#ff123456");
    EXPECT_EQ(ColorOf("late"), "#ff373737");
    EXPECT_EQ(stage_.Window().color(), QColor(0x373737));

    // Once unregistered, the image keeps its dark colour when the light theme returns. The second
    // call finds nothing to remove and says so.
    EXPECT_TRUE(presentation_.theme.UnregisterImage(ui_.Find<Graphic>("late")));
    EXPECT_FALSE(presentation_.theme.UnregisterImage(ui_.Find<Graphic>("late")));
    SetDark(false);
    EXPECT_EQ(ColorOf("chained"), "#80cbcbcb");
    EXPECT_EQ(ColorOf("late"), "#ff373737");
}

TEST_F(ThemedWidgetsTest, ATextFollowsTheThemeWhileItIsRegistered) {
    auto& label = *Load("Label { objectName: 'label'; color: 'black' }").Get<Graphic>();
    ThemeColors& theme = presentation_.theme;
    theme.SetDark(true);
    // The label is not registered yet, so it stays black even in the dark theme.
    theme.ApplyText(label);
    EXPECT_EQ(ColorOf("label"), "#ff000000");
    // The colour given here decides the result, not the label's own black: 323232 becomes DBDBDB.
    theme.RegisterText(label, 0x323232);
    theme.ApplyText(label);
    EXPECT_EQ(ColorOf("label"), "#ffdbdbdb");
    EXPECT_TRUE(theme.UnregisterText(label));
}

TEST_F(ThemedWidgetsTest, AButtonLightsUpDimsAndFadesBackToTheCurrentTheme) {
    // The same surface is in both lists, so hovering changes its colour and pressing changes its
    // alpha, and both can be read from one value.
    auto& button = *Load(R"(ThemedButton {
        width: 200; height: 80; alphaGraphics: [fill]; coloredGraphics: [fill]
        Surface { id: fill; objectName: "fill"; color: "#CBCBCB" }
    })")
                        .Get<ThemedButton>();
    SetDark(true);
    ui_.MoveTo(ui_.CentreOf(button));
    EXPECT_EQ(ColorOf("fill"), "#ff6dbcf3");
    ui_.Press(ui_.CentreOf(button));
    // The alpha BF is 191 of 255, about 0.75. The hover colour stays beneath it.
    EXPECT_EQ(ColorOf("fill"), "#bf6dbcf3");
    ui_.Release(ui_.CentreOf(button));
    ui_.MoveTo(nowhere_);
    // The fade is still running after 150 ms and over after 220 ms. It ends at 616161, the dark
    // partner, and not at the colour in the markup.
    ui_.Advance(150ms);
    EXPECT_NE(ColorOf("fill"), "#ff616161");
    ui_.Advance(70ms);
    EXPECT_EQ(ColorOf("fill"), "#ff616161");

    button.Highlight();
    EXPECT_EQ(ColorOf("fill"), "#ff6dbcf3");
    // Going inactive drops the highlight at once, with no time for a fade.
    button.SetActive(false);
    EXPECT_EQ(ColorOf("fill"), "#ff616161");
}

TEST_F(ThemedWidgetsTest, AButtonIsNamedTakesTheKeyboardAndCoolsDownWhileInactive) {
    Node& group = Load("Node { CanvasGroupToggle {} IconButton { objectName: 'back'; text: Texts.back } }");
    auto& button = ui_.Find<ThemedButton>("back");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&button)->text(QAccessible::Name), "Back");
    int clicks = 0;
    button.SetOnClick([&] { ++clicks; });
    ui_.PressKey(Qt::Key_Tab);
    ui_.PressKey(Qt::Key_Space);
    // The button is still cooling down 400 ms after the key press, so activate() is ignored.
    ui_.Advance(400ms);
    button.activate();
    EXPECT_EQ(clicks, 1);

    button.SetActive(false);
    // These 100 ms count although the button is inactive; the next click is accepted.
    ui_.Advance(100ms);
    button.SetActive(true);
    Click("back");
    EXPECT_EQ(clicks, 2);

    // Switching off the group reaches the button inside it, which ignores the click, and dims the
    // whole group to half.
    group.Get<CanvasGroupToggle>()->SetEnabled(false);
    Click("back");
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(group.opacity(), 0.5);
}

TEST_F(ThemedWidgetsTest, ASwitchReportsItsFirstValueAndEveryChoice) {
    auto& choice = *Load("TwoOptionSwitchScene {}").Get<TwoOptionSwitch>();
    const auto mark_of = [&](const char* name) { return choice.property(name).value<Graphic*>()->Color(); };
    std::vector<int> heard;
    // Any number may come from the getter. This 7 selects the second option and is reported as 1,
    // the first value in the list below.
    choice.SetGetter([] { return 7; });
    choice.SetOnChanged([&](int value) { heard.push_back(value); });
    Settle();
    EXPECT_EQ(mark_of("secondGraphic"), QColor(0x6DBCF3));

    Click("firstOption");
    SetDark(true);
    EXPECT_EQ(mark_of("firstGraphic"), QColor(0x6DBCF3));
    // Only the mark that is not chosen takes a colour from the dark theme; the chosen one looks
    // the same in both.
    EXPECT_EQ(mark_of("secondGraphic"), QColor(0xB4B4B4));
    Click("secondOption");
    EXPECT_EQ(heard, (std::vector{1, 0, 1}));
}

TEST_F(ThemedWidgetsTest, AFocusRequestWaitsQuietlyForItsFieldAndTintsIt) {
    Node& box = Load("TextBox { active: false }");
    auto& tint = *box.GetAllInside<InputFocusTint>().front();
    const auto& frame = *tint.GetNode().Get<Graphic>();
    // The box is inactive, so the request can't be met yet and has to wait.
    tint.RequestFocus();
    Settle();
    // The task would be done if something kept asking for frames. That it stays open shows that
    // the waiting request does not keep the stage busy.
    const Task<> next_frame = stage_.NextFrameWithoutHurry();
    ui_.Advance(100ms);
    EXPECT_FALSE(next_frame.IsDone());

    box.SetActive(true);
    Settle();
    EXPECT_TRUE(tint.Field().IsFocused());
    SetDark(true);
    EXPECT_EQ(frame.Color(), QColor(0xF3B56E));
    // The field has its own tint while it is edited, and ending the edit brings the usual frame
    // colour back.
    tint.EndEdit();
    EXPECT_EQ(frame.Color(), QColor(0x6DBCF3));
}

TEST_F(ThemedWidgetsTest, ASliderFollowsPointerAndKeysWithinItsRange) {
    auto& slider = *Load("SliderScene { maximum: 6; width: 400 }").Get<Slider>();
    std::vector<int> heard;
    QObject::connect(&slider, &Slider::valueChanged, [&](int value) { heard.push_back(value); });
    ui_.Press(ui_.CentreOf(slider));
    ui_.MoveTo(nowhere_);
    ui_.Release(nowhere_);
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Right, Qt::Key_Left, Qt::Key_Home})
        ui_.PressKey(key);
    // The press in the middle of 0 to 6 gives 3, and the drag goes on outside the slider up to 6.
    // Right can't go beyond the maximum and reports nothing, Left gives 5 and Home gives 0.
    EXPECT_EQ(heard, (std::vector{3, 6, 5, 0}));
}

TEST_F(ThemedWidgetsTest, AClickOnARowsToggleGoesToTheRowUnlessTheToggleIsInteractive) {
    auto& row = *Load("ChoiceRow { toggle.objectName: 'radio' }").Get<ThemedButton>();
    auto& toggle = ui_.Find<Toggle>("radio");
    int clicks = 0;
    row.SetOnClick([&] { ++clicks; });
    // By default the toggle lets the click through to the row, which counts it, and stays off
    // itself.
    Click("radio");
    EXPECT_FALSE(toggle.IsOn());
    toggle.SetInteractive(true);
    Click("radio");
    EXPECT_TRUE(toggle.IsOn());
    // Still one: the interactive toggle has kept the second click for itself.
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace keyfold
