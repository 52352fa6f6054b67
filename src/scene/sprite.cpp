/*
 * Reads an SVG once and paints it at any pixel size; a file that is not valid leaves a null
 * drawing, which gives a zero size and a null image.
 */
#include "scene/sprite.h"

#include <QFileInfo>
#include <QPainter>
#include <QSvgRenderer>

namespace keyfold {

Sprite::Sprite(const QString& path)
    : name_(QFileInfo(path).completeBaseName()), drawing_(std::make_shared<QSvgRenderer>(path)) {
    if (!drawing_->isValid())
        drawing_.reset();
}

QSizeF Sprite::Size() const {
    return drawing_ != nullptr ? QSizeF(drawing_->defaultSize()) : QSizeF(0, 0);
}

QImage Sprite::Rasterise(QSize size, const QColor& tint) const {
    if (drawing_ == nullptr || size.isEmpty())
        return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    drawing_->render(&painter);
    if (tint.isValid()) {
        // SourceIn keeps the alpha already painted and takes only the colour from the tint, so
        // smooth edges survive; a translucent tint thins them further.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), tint);
    }
    return image;
}

}  // namespace keyfold
