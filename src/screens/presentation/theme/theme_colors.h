#pragma once

#include <map>
#include <unordered_map>

#include <QColor>
#include <QObject>

class QQuickWindow;

namespace keyfold {

class Graphic;

/// The screens are designed in light colours; the dark theme swaps each for its counterpart in a table. A
/// colour outside the table is the same in both. Colours in `int`s are 0xRRGGBB.
class ThemeColors {
public:
    /// The window's background follows the theme.
    explicit ThemeColors(QQuickWindow& window) : window_(window) {}

    [[nodiscard]] static const std::map<int, int>& SwapTable();
    [[nodiscard]] static int ResolveRgbInt(bool dark, int rgb);
    [[nodiscard]] static QColor ResolveRgb(bool dark, int rgb);

    /// Takes effect on what is already shown with `ApplyAll`.
    void SetDark(bool dark) { dark_ = dark; }
    [[nodiscard]] bool IsDark() const { return dark_; }

    [[nodiscard]] QColor ResolveOpaque(int rgb) const { return ResolveRgb(dark_, rgb); }
    [[nodiscard]] QColor ResolveWithAlpha(int rgb, float alpha) const;
    /// Opaque, whatever the colour's alpha.
    [[nodiscard]] QColor Resolve(const QColor& color) const;

    /// A graphic keeps the light colour that it was first registered with. Applying it keeps its alpha, and
    /// does nothing when it is not registered. Texts and images are treated alike.
    void RegisterImage(Graphic& image, int rgb);
    bool UnregisterImage(Graphic& image);
    void ApplyImage(Graphic& image) const;
    void RegisterText(Graphic& text, int rgb) { RegisterImage(text, rgb); }
    bool UnregisterText(Graphic& text) { return UnregisterImage(text); }
    void ApplyText(Graphic& text) const { ApplyImage(text); }
    void ApplyAll() const;

    /// Gives a graphic another light colour and applies it. Unlike a colour that is resolved and set once, it
    /// follows later changes of the theme.
    void Recolor(Graphic& graphic, int rgb);
    /// The opaque colour that the graphic has at rest in the current theme.
    [[nodiscard]] QColor RestingColor(Graphic& graphic) const;

private:
    struct Registration {
        int rgb;
        QMetaObject::Connection on_destroyed;
    };

    QQuickWindow& window_;
    std::unordered_map<Graphic*, Registration> graphics_;
    bool dark_ = false;
    QObject connections_;
};

}  // namespace keyfold
