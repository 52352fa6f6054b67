#pragma once

#include "uikit/list/selection_group.h"
#include "vault/entry.h"

Q_MOC_INCLUDE("scene/graphic.h")

namespace keyfold {

class FormattedLabel;
class Graphic;
class TextGraphic;
class ThemeColors;

/// The sub-elements of a row. The fields follow one another from `kFirstField` on.
namespace EntryRowPart {
inline constexpr int kBackground = -1;
inline constexpr int kUrlMark = 0;
inline constexpr int kEdit = 1;
inline constexpr int kFirstField = 2;
}  // namespace EntryRowPart

/// The beginning of a text, on one line, with an ellipsis if it has more than `length` characters.
[[nodiscard]] QString Abridged(std::string_view text, int length);

/// A sub-element of a row.
class EntryRowItem : public keyfold::SelectableItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hovered MEMBER under_pointer_ NOTIFY lookChanged)
    Q_PROPERTY(bool chosen MEMBER chosen_ NOTIFY lookChanged)

public:
    using SelectableItem::SelectableItem;

Q_SIGNALS:
    void lookChanged();

private:
    void OnItemStateChanged(bool selected, bool immediate) override;
    void OnPointerEnter() override;
    void OnPointerExit() override;

    bool under_pointer_ = false;
    bool chosen_ = false;
};

/// The card of one entry. Its field lines are the sub-elements that carry a `FormattedLabel`. It shows the
/// first value in full and only a hint of the others.
class EntryListItemView : public keyfold::SelectionGroup {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(keyfold::TextGraphic* numberLabel MEMBER number_label_ REQUIRED)
    Q_PROPERTY(keyfold::TextGraphic* titleLabel MEMBER title_label_ REQUIRED)
    Q_PROPERTY(keyfold::TextGraphic* userNameLabel MEMBER user_name_label_ REQUIRED)
    Q_PROPERTY(keyfold::Node* urlMark MEMBER url_mark_ REQUIRED)
    Q_PROPERTY(keyfold::Graphic* background MEMBER background_ REQUIRED)
    /// The height of a row without field lines, and what the lines need besides their own heights.
    Q_PROPERTY(qreal bareHeight MEMBER bare_height_ REQUIRED)
    Q_PROPERTY(qreal linePadding MEMBER line_padding_ REQUIRED)
    Q_PROPERTY(bool highlighted MEMBER lit_ NOTIFY highlightedChanged)

public:
    using SelectionGroup::SelectionGroup;

    [[nodiscard]] qreal GetItemHeight(const ListItems& items, int index) const override;

    /// The nearest shown sub-element before (-1) or after (1) the selected one, else the selected one.
    [[nodiscard]] int NextShownPart(int step) const;

Q_SIGNALS:
    void highlightedChanged();

private:
    void Awake() override;
    void OnBind(int data_index) override;
    void OnStateChanged(bool highlighted, bool immediate) override;

    [[nodiscard]] bool IsPartShown(int part) const;

    Service<ThemeColors> theme_{this};
    TextGraphic* number_label_ = nullptr;
    TextGraphic* title_label_ = nullptr;
    TextGraphic* user_name_label_ = nullptr;
    Node* url_mark_ = nullptr;
    Graphic* background_ = nullptr;
    qreal bare_height_ = 0;
    qreal line_padding_ = 0;
    bool lit_ = false;
    std::vector<FormattedLabel*> lines_;
};

}  // namespace keyfold
