#pragma once

#include <optional>

#include "scene/image_graphic.h"
#include "scene/sprite.h"

namespace keyfold {

/// Shows a sprite, centred and as large as fits.
class Picture : public keyfold::ImageGraphic {
    Q_OBJECT
    QML_ELEMENT
    /// The path of an SVG resource, which is read when it is first needed.
    Q_PROPERTY(QString source READ Source WRITE SetSource)
    /// Whether the drawing takes the picture's colour, as an icon does. Otherwise it takes only its alpha.
    Q_PROPERTY(bool tinted MEMBER tinted_)

public:
    using ImageGraphic::ImageGraphic;

    [[nodiscard]] QString Source() const { return source_; }
    void SetSource(const QString& source);

    [[nodiscard]] const Sprite& GetSprite() const;
    void SetSprite(Sprite sprite);

private:
    [[nodiscard]] Painting Capture() override;

    QString source_;
    mutable std::optional<Sprite> sprite_;
    bool tinted_ = false;
};

}  // namespace keyfold
