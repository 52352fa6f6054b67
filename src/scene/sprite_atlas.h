#pragma once

#include <QDir>

#include "scene/sprite.h"

namespace keyfold {

/// The drawings in one folder, by name. Each is read when it is asked for.
class SpriteAtlas {
public:
    /// No drawings.
    SpriteAtlas() = default;
    explicit SpriteAtlas(const QString& folder) : folder_(folder) {
        for (const QFileInfo& file : QDir(folder).entryInfoList({"*.svg"}, QDir::Files))
            names_.append(file.completeBaseName());
    }

    explicit operator bool() const { return !names_.isEmpty(); }
    [[nodiscard]] const QStringList& Names() const { return names_; }
    /// No drawing when the atlas has none of that name.
    [[nodiscard]] Sprite GetSprite(const QString& name) const {
        return names_.contains(name) ? Sprite(folder_ + '/' + name + ".svg") : Sprite();
    }

private:
    QString folder_;
    QStringList names_;
};

}  // namespace keyfold
