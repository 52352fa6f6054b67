#include <QCoreApplication>
#include <QQuickWindow>

#include "scene/text_field.h"
#include "screens/entries/entry_list_screen.h"
#include "screens/entries/list/entry_list_item_view.h"
#include "uikit/list/navigable_list_view.h"

namespace keyfold {
namespace {

constexpr int kPageStep = 10;

/// By how many of `count` entries the key moves the selection.
int StepOf(int key, int count) {
    switch (key) {
    case Qt::Key_Up:
        return -1;
    case Qt::Key_Down:
        return 1;
    case Qt::Key_PageUp:
        return -kPageStep;
    case Qt::Key_PageDown:
        return kPageStep;
    case Qt::Key_Home:
        return -count;
    case Qt::Key_End:
        return count;
    default:
        return 0;
    }
}

bool IsTyping(const QKeyEvent& event) {
    return event.key() == Qt::Key_Backspace || (!event.text().isEmpty() && event.text().front().isPrint());
}

}  // namespace

void EntryListScreen::keyPressEvent(QKeyEvent* event) {
    if (list_view_->hasActiveFocus())
        event->setAccepted(OnListKey(*event));
    else
        event->setAccepted(search_input_->IsFocused() && OnSearchKey(*event));
}

bool EntryListScreen::OnSearchKey(const QKeyEvent& event) {
    if (event.key() == Qt::Key_Down)
        EnterList();
    else if (event.key() == Qt::Key_Escape && !event.isAutoRepeat())
        ClearSearch();
    else
        return false;
    return true;
}

bool EntryListScreen::OnListKey(QKeyEvent& event) {
    const int key = event.key();
    // While a scroll request is pending, the highlighted row is still the one before.
    auto* row = list_view_->HasPendingScroll()
                    ? nullptr
                    : qobject_cast<EntryListItemView*>(list_view_->GetSelectedCellObject());

    if (key == Qt::Key_Escape || (key == Qt::Key_Up && list_view_->CurrentIndex() <= 0)) {
        search_input_->Focus();
    } else if (const int step = StepOf(key, list_view_->Count()); step != 0) {
        Browse(step);
    } else if (key == Qt::Key_Left || key == Qt::Key_Right) {
        if (row != nullptr)
            list_view_->SelectSubItem(row->NextShownPart(key == Qt::Key_Left ? -1 : 1));
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
        if (selected_entry_ && !event.isAutoRepeat())
            Act(EntryPtr(selected_entry_), row != nullptr ? row->SelectedIndex() : EntryRowPart::kEdit);
    } else if (IsTyping(event)) {
        search_input_->Focus();
        QCoreApplication::sendEvent(window()->activeFocusItem(), &event);
    } else {
        return false;
    }
    return true;
}

void EntryListScreen::EnterList() {
    // Someone who types fast must not land in the result of the search before.
    if (search_routine_.IsRunning()) {
        search_routine_.Stop();
        ShowMatches(search_input_->Text());
    }
    if (shown_entries_.empty())
        return;
    list_view_->forceActiveFocus();
    Browse(0);
}

void EntryListScreen::Browse(int step) {
    if (!shown_entries_.empty())
        BrowseTo(std::clamp(list_view_->CurrentIndex() + step, 0, list_view_->Count() - 1));
}

void EntryListScreen::BrowseTo(int index) {
    SetSelected(shown_entries_[index]);
    list_view_->ScrollTo(index, ScrollMode::Jump);
}

}  // namespace keyfold
