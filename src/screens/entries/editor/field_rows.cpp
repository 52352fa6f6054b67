#include "screens/entries/editor/field_rows.h"

#include <cmath>

#include <QQuickWindow>

#include "screens/entries/editor/entry_edit.h"
#include "screens/entries/editor/password_input_field.h"
#include "screens/presentation/widgets/themed_button.h"
#include "uikit/ui_transition.h"

namespace keyfold {
namespace {

constexpr std::chrono::duration<qreal> kSlideTime = 150ms;

UiTransition& TransitionOf(Node& node) {
    return *node.Get<UiTransition>();
}

}  // namespace

void FieldRows::Show(const Entry& entry) {
    shown_row_count_ = EntryEdit::RowsToShow(entry, RowViewCount());
    for (int index = 0; PasswordInputField * row : rows_) {
        const bool shown = index < shown_row_count_;
        if (shown && index < std::ssize(entry.fields)) {
            const auto& [label, value] = entry.fields[index];
            row->SetTexts(QString::fromStdString(label), QString::fromStdString(value));
        } else {
            row->ClearTexts();
        }
        row->ResetGeneratorMode();
        TransitionOf(*row).SetProgress(shown ? 1 : 0);
        ++index;
    }
    ShowButtons();
    layout_routine_.Stop();
    row_area_->setHeight(RowsHeight());
}

std::vector<EntryField> FieldRows::ShownFields() const {
    std::vector<EntryField> fields;
    fields.reserve(shown_row_count_);
    for (int index = 0; index < shown_row_count_; ++index)
        fields.push_back({rows_[index]->LabelText().toStdString(), rows_[index]->ValueText().toStdString()});
    return fields;
}

void FieldRows::AddRow() {
    if (shown_row_count_ >= RowViewCount())
        return;
    PasswordInputField& row = *rows_[shown_row_count_];
    ChangeRowCount(shown_row_count_ + 1);
    TransitionOf(row).Show();
    row.SelectLabelInput();
}

void FieldRows::RemoveRow() {
    if (shown_row_count_ <= EntryEdit::kLeastRows)
        return;
    PasswordInputField& row = *rows_[shown_row_count_ - 1];
    // With the focus nowhere, the editor would hear no more keys.
    if (row.isAncestorOf(window()->activeFocusItem()))
        rows_[shown_row_count_ - 2]->SelectLabelInput();
    ChangeRowCount(shown_row_count_ - 1);
    TransitionOf(row).Hide();
}

void FieldRows::Awake() {
    rows_ = GetAllInside<PasswordInputField>();
    add_button_->SetOnClick([this] { AddRow(); });
    remove_button_->SetOnClick([this] {
        const bool by_keyboard = remove_button_->hasActiveFocus();
        RemoveRow();
        if (by_keyboard)
            (remove_button_->IsActive() ? remove_button_ : add_button_)->forceActiveFocus();
    });
}

void FieldRows::ChangeRowCount(int count) {
    shown_row_count_ = count;
    ShowButtons();
    RestartRoutine(layout_routine_, SlideLayout());
    Q_EMIT rowCountChanged();
}

void FieldRows::ShowButtons() {
    TransitionOf(*add_button_).SetProgress(0);
    TransitionOf(*remove_button_).SetProgress(0);
    if (shown_row_count_ < RowViewCount())
        TransitionOf(*add_button_).Show();
    if (shown_row_count_ > EntryEdit::kLeastRows)
        TransitionOf(*remove_button_).Show();
}

qreal FieldRows::RowsHeight() const {
    return rows_.front()->height() * shown_row_count_;
}

Routine FieldRows::SlideLayout() {
    const qreal from = row_area_->height();
    for (qreal progress = 0; progress < 1;) {
        co_await NextFrame();
        progress = std::min(progress + DeltaTime() / kSlideTime, 1.0);
        row_area_->setHeight(std::lerp(from, RowsHeight(), progress));
    }
}

}  // namespace keyfold
