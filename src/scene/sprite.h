#pragma once

#include <memory>

#include <QImage>
#include <QString>

class QSvgRenderer;

namespace keyfold {

/// A vector drawing. Copies share it.
class Sprite {
public:
    /// No drawing.
    Sprite() = default;
    /// Reads an SVG file or resource; the sprite is named after it. An unreadable one gives no drawing.
    explicit Sprite(const QString& path);

    explicit operator bool() const { return drawing_ != nullptr; }
    [[nodiscard]] QString Name() const { return name_; }
    /// The drawing's own size, in canvas units.
    [[nodiscard]] QSizeF Size() const;

    /// The drawing at a size in pixels. With a valid `tint`, all of it has that colour.
    [[nodiscard]] QImage Rasterise(QSize size, const QColor& tint) const;

private:
    QString name_;
    std::shared_ptr<QSvgRenderer> drawing_;
};

}  // namespace keyfold
