#include "scene/graphic.h"

#include <algorithm>
#include <cmath>

#include <QTextLayout>

namespace keyfold {

void Graphic::SetColor(const QColor& color) {
    if (std::exchange(color_, color) == color)
        return;
    if (flags().testFlag(ItemHasContents))
        update();
    Q_EMIT colorChanged();
}

namespace {

constexpr int kBalanceSteps = 8;

bool IsJapanese(const QString& text) {
    return std::ranges::any_of(text, [](QChar character) {
        const char16_t unit = character.unicode();
        return (unit >= u'\u3040' && unit <= u'\u30FF') || (unit >= u'\u4E00' && unit <= u'\u9FFF');
    });
}

/// A share of the width below which a wrapped last line makes the text look uneven.
constexpr qreal kShortLastLine = 0.65;

struct Lines {
    int count = 0;
    qreal last_width = 0;
};

Lines LayOut(const QString& text, const QFont& font, QTextOption::WrapMode wrap, qreal width) {
    QString lines = text;
    lines.replace('\n', QChar::LineSeparator);
    QTextLayout layout(lines, font);
    QTextOption option;
    option.setWrapMode(wrap);
    layout.setTextOption(option);
    layout.beginLayout();
    Lines laid;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine(), ++laid.count) {
        line.setLineWidth(width);
        laid.last_width = line.naturalTextWidth();
    }
    layout.endLayout();
    return laid;
}

}  // namespace

void TextGraphic::SetText(const QString& text) {
    if (std::exchange(text_, text) != text)
        Q_EMIT textChanged();
}

void TextGraphic::componentComplete() {
    Graphic::componentComplete();
    NoteVisibility();
    if (content_ == nullptr)
        return;
    connect(this, &TextGraphic::textChanged, this, &TextGraphic::BalanceLines);
    connect(this, &QQuickItem::widthChanged, this, &TextGraphic::BalanceLines);
    connect(content_, SIGNAL(fontChanged(QFont)), this, SLOT(BalanceLines()));
    connect(content_, SIGNAL(wrapModeChanged()), this, SLOT(BalanceLines()));
    connect(this, &TextGraphic::firstVisible, this, &TextGraphic::BalanceLines);
    BalanceLines();
}

void TextGraphic::itemChange(ItemChange change, const ItemChangeData& data) {
    Graphic::itemChange(change, data);
    if (change == ItemVisibleHasChanged)
        NoteVisibility();
}

void TextGraphic::BalanceLines() {
    const auto wrap = static_cast<QTextOption::WrapMode>(content_->property("wrapMode").toInt());
    const QFont font = content_->property("font").value<QFont>();
    // A text that was never shown is not laid out: that would load its fonts, Japanese ones above all.
    if (!ever_visible_)
        return;
    const qreal room = width();
    qreal spare = 0;
    // A width that follows the text itself would grow with the spare room.
    if (widthValid() && wrap != QTextOption::NoWrap && room > 0 && IsJapanese(text_)) {
        const Lines full = LayOut(text_, font, wrap, room);
        // Only a short last line needs the others to give up some of their width.
        const bool balances = full.count > 1 && full.last_width < kShortLastLine * room;
        // The narrowest width that needs no more lines.
        qreal low = room / 2;
        qreal high = room;
        for (int step = 0; balances && step < kBalanceSteps; ++step) {
            const qreal middle = (low + high) / 2;
            (LayOut(text_, font, wrap, middle).count > full.count ? low : high) = middle;
        }
        spare = balances ? std::floor(room - high) : 0;
    }
    const int alignment = content_->property("horizontalAlignment").toInt();
    const qreal left = alignment == Qt::AlignHCenter ? spare / 2 : alignment == Qt::AlignRight ? spare : 0;
    content_->setProperty("leftPadding", left);
    content_->setProperty("rightPadding", spare - left);
}

void TextGraphic::NoteVisibility() {
    if (isComponentComplete() && isVisible() && !std::exchange(ever_visible_, true))
        Q_EMIT firstVisible();
}

}  // namespace keyfold
