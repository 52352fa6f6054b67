/*
 * Drives a button's look and its clicks from pointer events. Pressing changes the alpha of one
 * list of graphics, while hovering mixes the colours of the other between a highlight and the
 * theme's resting colours. Leaving starts a routine that fades the highlight out, and entering
 * stops that routine before it sets colours of its own.
 */
#include "screens/presentation/widgets/themed_button.h"

#include <cmath>

#include "screens/presentation/theme/theme_colors.h"
#include "uikit/color_util.h"
#include "uikit/ui_extensions.h"

namespace keyfold {
namespace {

constexpr int kDefaultHighlightRgb = 0x6DBCF3;
constexpr float kPressedAlpha = 0.75F;
constexpr std::chrono::duration<float> kFadeTime = 200ms;

// A share of 0 gives the first colour and 1 the second: red 0.4 and 0.8 at 0.25 give 0.5. Alpha is
// not mixed, so the result is opaque.
QColor Mix(const QColor& from, const QColor& to, float share) {
    return QColor::fromRgbF(std::lerp(from.redF(), to.redF(), share),
                            std::lerp(from.greenF(), to.greenF(), share),
                            std::lerp(from.blueF(), to.blueF(), share));
}

}  // namespace

ThemedButton::ThemedButton(QQuickItem* parent) : Pressable(parent) {
    setActiveFocusOnTab(true);
}

void ThemedButton::Highlight() {
    if (!colored_graphics_.isEmpty())
        RestartRoutine(fade_, FadeBack());
}

void ThemedButton::CaptureColors() {
    for (Graphic* graphic : std::as_const(colored_graphics_))
        theme_->RegisterImage(*graphic, ColorUtil::ToRgbInt(graphic->Color()));
}

void ThemedButton::Awake() {
    CaptureColors();
}

void ThemedButton::OnDisable() {
    // Settles the colours at once, as a fade cut short would leave them half mixed.
    Blend(1);
}

void ThemedButton::OnPointerDown() {
    SetAlpha(kPressedAlpha);
}

void ThemedButton::OnPointerUp() {
    SetAlpha(1);
}

void ThemedButton::OnPointerEnter() {
    under_pointer_ = true;
    Q_EMIT hoveredChanged();
    fade_.Stop();
    Blend(0);
}

void ThemedButton::OnPointerExit() {
    under_pointer_ = false;
    Q_EMIT hoveredChanged();
    Highlight();
}

void ThemedButton::OnPointerClick() {
    // A deadline, because the click may well deactivate the button and with it any routine.
    if (Now() < ready_at_)
        return;
    // Set before the handler runs, so a click raised from within it is already refused. The
    // handler is called through a copy, because it may replace on_click_ while it runs.
    ready_at_ = Now() + kCoolDown;
    if (const auto on_click = on_click_)
        on_click();
}

void ThemedButton::SetAlpha(float alpha) {
    for (Graphic* graphic : std::as_const(alpha_graphics_))
        UiExtensions::SetAlpha(*graphic, alpha);
}

void ThemedButton::Blend(float rest) {
    const QColor highlight = highlight_color_.alpha() != 0 ? theme_->Resolve(highlight_color_)
                                                           : theme_->ResolveOpaque(kDefaultHighlightRgb);
    for (Graphic* graphic : std::as_const(colored_graphics_))
        graphic->SetColor(Mix(highlight, theme_->RestingColor(*graphic), rest));
}

Routine ThemedButton::FadeBack() {
    // Frames of 50 ms give 0, 0.25, 0.5 and 0.75; the last Blend lands exactly on the resting
    // colours, whatever the frame length.
    for (float rest = 0; rest < 1; rest += DeltaTime() / kFadeTime) {
        Blend(rest);
        co_await NextFrame();
    }
    Blend(1);
}

}  // namespace keyfold
