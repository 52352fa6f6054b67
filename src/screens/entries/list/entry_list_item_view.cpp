#include "screens/entries/list/entry_list_item_view.h"

#include <algorithm>

#include "scene/graphic.h"
#include "screens/presentation/theme/theme_colors.h"
#include "screens/presentation/widgets/formatted_label.h"

namespace keyfold {
namespace {

constexpr int kRestingRgb = 0xFFFFFF;
constexpr int kHighlightRgb = 0xFBFBFF;
constexpr int kNumberDigits = 2;
/// More than fits on a line. Laying out the rest of a huge text would stall the list.
constexpr int kLineLength = 120;

/// The first field has a line if it holds a value, and so have the later ones up to the first empty value.
bool HasLine(const Entry& entry, std::size_t field) {
    if (field >= entry.fields.size())
        return false;
    return !entry.fields[field].value.empty() && (field <= 1 || HasLine(entry, field - 1));
}

}  // namespace

QString Abridged(std::string_view text, int length) {
    const auto starts_character = [](char byte) { return (byte & 0xC0) != 0x80; };
    const auto* end =
        std::ranges::find_if(text, [&](char byte) { return starts_character(byte) && --length < 0; });
    QString line = QString::fromUtf8(text.data(), end - text.begin());
    std::ranges::replace_if(
        line, [](QChar character) { return character.isSpace(); }, ' ');
    return end == text.end() ? line : line + u'…';
}

void EntryRowItem::OnItemStateChanged(bool selected, bool /*immediate*/) {
    chosen_ = selected;
    Q_EMIT lookChanged();
}

void EntryRowItem::OnPointerEnter() {
    SelectableItem::OnPointerEnter();
    under_pointer_ = true;
    Q_EMIT lookChanged();
}

void EntryRowItem::OnPointerExit() {
    under_pointer_ = false;
    Q_EMIT lookChanged();
}

qreal EntryListItemView::GetItemHeight(const ListItems& items, int index) const {
    const EntryPtr entry = items[index].As<Entry>();
    int lines = 0;
    for (std::size_t field = 0; field < lines_.size(); ++field)
        lines += HasLine(*entry, field) ? 1 : 0;
    return lines == 0 ? bare_height_
                      : bare_height_ + line_padding_ + lines * lines_.front()->GetNode().height();
}

int EntryListItemView::NextShownPart(int step) const {
    for (int part = SelectedIndex() + step; part >= 0 && part < ItemCount(); part += step) {
        if (IsPartShown(part))
            return part;
    }
    return SelectedIndex();
}

void EntryListItemView::Awake() {
    lines_ = GetAllInside<FormattedLabel>();
}

void EntryListItemView::OnBind(int data_index) {
    const EntryPtr entry = GetData().As<Entry>();
    number_label_->SetText(QString::number(data_index + 1).rightJustified(kNumberDigits, '0'));
    setObjectName(number_label_->Text());
    title_label_->SetText(Abridged(entry->title, kLineLength));
    user_name_label_->SetText(Abridged(entry->user_name, kLineLength));
    url_mark_->SetActive(!entry->url.empty());

    for (std::size_t field = 0; field < lines_.size(); ++field) {
        FormattedLabel& line = *lines_[field];
        line.GetNode().SetActive(HasLine(*entry, field));
        if (!line.GetNode().IsActive())
            continue;
        line.SetFirst(Abridged(entry->fields[field].label, kLineLength));
        const QString value = Abridged(entry->fields[field].value, kLineLength);
        if (field == 0)
            line.SetSecond(value);
        else
            line.SetText(value);
    }
}

void EntryListItemView::OnStateChanged(bool highlighted, bool /*immediate*/) {
    theme_->Recolor(*background_, highlighted ? kHighlightRgb : kRestingRgb);
    lit_ = highlighted;
    Q_EMIT highlightedChanged();
}

bool EntryListItemView::IsPartShown(int part) const {
    if (part >= EntryRowPart::kFirstField)
        return lines_[part - EntryRowPart::kFirstField]->GetNode().IsActive();
    return part == EntryRowPart::kEdit || url_mark_->IsActive();
}

}  // namespace keyfold
