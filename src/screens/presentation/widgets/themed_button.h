#pragma once

#include <functional>

#include <QQmlListProperty>

#include "scene/graphic.h"
#include "scene/pressable.h"

namespace keyfold {

class ThemeColors;

/// The button of all screens. It dims while pressed, lights up under the pointer, and takes one click at most
/// every half second.
class ThemedButton : public keyfold::Pressable {
    Q_OBJECT
    QML_ELEMENT
    /// The texts and images that dim, and those that light up.
    Q_PROPERTY(QQmlListProperty<keyfold::Graphic> alphaGraphics READ AlphaGraphics)
    Q_PROPERTY(QQmlListProperty<keyfold::Graphic> coloredGraphics READ ColoredGraphics)
    /// A light colour. While it is transparent, a sky blue stands in.
    Q_PROPERTY(QColor highlightColor MEMBER highlight_color_)
    Q_PROPERTY(bool hovered MEMBER under_pointer_ NOTIFY hoveredChanged)

public:
    static constexpr Duration kCoolDown = 500ms;

    explicit ThemedButton(QQuickItem* parent = nullptr);

    void SetOnClick(std::function<void()> on_click) { on_click_ = std::move(on_click); }

    /// Flashes the highlight colour.
    void Highlight();
    /// Hands the coloured graphics to the theme, which knows from then on what they fade back to.
    void CaptureColors();

Q_SIGNALS:
    void hoveredChanged();

protected:
    void Awake() override;
    void OnDisable() override;
    void OnPointerDown() override;
    void OnPointerUp() override;
    void OnPointerEnter() override;
    void OnPointerExit() override;
    void OnPointerClick() override;

private:
    [[nodiscard]] QQmlListProperty<Graphic> AlphaGraphics() { return {this, &alpha_graphics_}; }
    [[nodiscard]] QQmlListProperty<Graphic> ColoredGraphics() { return {this, &colored_graphics_}; }

    void SetAlpha(float alpha);
    /// Colours the graphics: 0 is the highlight, 1 their resting colours.
    void Blend(float rest);
    Routine FadeBack();

    Service<ThemeColors> theme_{this};
    QList<Graphic*> alpha_graphics_;
    QList<Graphic*> colored_graphics_;
    QColor highlight_color_ = Qt::transparent;
    std::function<void()> on_click_;
    Duration ready_at_ = Duration::min();
    RoutineHandle fade_;
    bool under_pointer_ = false;
};

}  // namespace keyfold
