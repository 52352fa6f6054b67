#pragma once

#include <QColor>

#include "scene/node.h"

namespace keyfold {

/// A node that draws something in one colour.
class Graphic : public keyfold::Node {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QColor color READ Color WRITE SetColor NOTIFY colorChanged)

public:
    using Node::Node;

    [[nodiscard]] QColor Color() const { return color_; }
    void SetColor(const QColor& color);

Q_SIGNALS:
    void colorChanged();

private:
    QColor color_ = Qt::white;
};

/// The part of a `Label` that code talks to.
class TextGraphic : public keyfold::Graphic {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ Text WRITE SetText NOTIFY textChanged)
    /// Most texts are never shown, or only after translation. Laying them out would cost time and load fonts.
    Q_PROPERTY(bool everVisible MEMBER ever_visible_ NOTIFY firstVisible)
    /// The Qt text item that draws it. Japanese that wraps in it is spread evenly over its lines, as Japanese
    /// is set, so that no line is left with a character or two.
    Q_PROPERTY(QQuickItem* content MEMBER content_)

public:
    using Graphic::Graphic;

    [[nodiscard]] QString Text() const { return text_; }
    void SetText(const QString& text);

Q_SIGNALS:
    void textChanged();
    void firstVisible();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;

private:
    void NoteVisibility();
    Q_SLOT void BalanceLines();

    QString text_;
    bool ever_visible_ = false;
    QQuickItem* content_ = nullptr;
};

}  // namespace keyfold
