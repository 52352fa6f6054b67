#pragma once

#include <QFont>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace keyfold {

/// The type scale. It is not a scene file because only code can give a font a second family, without which
/// Japanese would be set in whichever Chinese, Japanese or Korean font the system names first.
class Fonts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QFont display MEMBER display_ CONSTANT)
    Q_PROPERTY(QFont title MEMBER title_ CONSTANT)
    Q_PROPERTY(QFont strong MEMBER strong_ CONSTANT)
    Q_PROPERTY(QFont body MEMBER body_ CONSTANT)
    Q_PROPERTY(QFont captionStrong MEMBER caption_strong_ CONSTANT)
    Q_PROPERTY(QFont caption MEMBER caption_ CONSTANT)
    /// For secrets and codes, in which I, l and 1, or O and 0, must not look alike.
    Q_PROPERTY(QFont mono MEMBER mono_ CONSTANT)

public:
    using QObject::QObject;

private:
    [[nodiscard]] static QFont Make(int size, QFont::Weight weight,
                                    const QStringList& families = {"Inter", "Noto Sans CJK JP"}) {
        QFont font(families);
        font.setPixelSize(size);
        font.setWeight(weight);
        // Hinting for the size in canvas units would space the scaled letters unevenly.
        font.setHintingPreference(QFont::PreferNoHinting);
        return font;
    }

    QFont display_ = Make(44, QFont::DemiBold);
    QFont title_ = Make(32, QFont::DemiBold);
    QFont strong_ = Make(26, QFont::DemiBold);
    QFont body_ = Make(26, QFont::Normal);
    QFont caption_strong_ = Make(21, QFont::DemiBold);
    QFont caption_ = Make(21, QFont::Normal);
    QFont mono_ = Make(24, QFont::Normal, {"DejaVu Sans Mono", "Noto Sans CJK JP"});
};

}  // namespace keyfold
