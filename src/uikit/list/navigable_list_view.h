#pragma once

#include <QQmlComponent>

#include "scene/scroll_view.h"
#include "uikit/list/cell_pool.h"
#include "uikit/list/list_edit_batch.h"
#include "uikit/list/list_events.h"
#include "uikit/list/list_layout.h"
#include "uikit/list/scroll_bar_fade.h"

namespace keyfold {

/// Shows any number of items with a small pool of cells, which are rebound as it scrolls. One item can be
/// selected: by the pointer, by a navigation direction or by a scroll request.
///
///     NavigableListView { cellPrefab: EntryRowScene {} }
class NavigableListView : public keyfold::ScrollView {
    Q_OBJECT
    QML_ELEMENT
    /// A scene with a `SelectionGroup` as its root. Without it the list does nothing.
    Q_PROPERTY(QQmlComponent* cellPrefab MEMBER cell_prefab_)
    Q_PROPERTY(qreal paddingStart MEMBER padding_start_)
    Q_PROPERTY(qreal paddingEnd MEMBER padding_end_)
    /// The seconds of an eased scroll and of a snap.
    Q_PROPERTY(double scrollDuration MEMBER scroll_duration_)
    Q_PROPERTY(int pageStep MEMBER page_step_)
    Q_PROPERTY(bool autoHideScrollbar MEMBER auto_hide_scrollbar_)
    /// Whether the list centres an item after a drag.
    Q_PROPERTY(bool snap MEMBER snap_)
    /// Whether a first click only highlights a row, and a move of the selection is no item action.
    Q_PROPERTY(bool twoStepSubmit MEMBER two_step_submit_)
    Q_PROPERTY(bool hoverSelects MEMBER hover_selects_)
    /// Whether a submitted or activated row switches the input off until `SetInteractable`.
    Q_PROPERTY(bool blockInputAfterAction MEMBER block_input_after_action_)

public:
    using ScrollView::ScrollView;

    /// Only the first call counts; the first rebuild makes it, with no extra cells, if nobody has.
    void Init(int extra_cells);
    [[nodiscard]] bool IsReady() const { return items_ != nullptr; }
    [[nodiscard]] bool IsInputActive() const { return IsReady() && TakesInput(); }
    void SetInteractable(bool interactable) { SetInteractive(interactable); }
    [[nodiscard]] bool TwoStepSubmit() const { return two_step_submit_; }
    [[nodiscard]] bool HoverSelects() const { return hover_selects_; }

    /// Shows these items from their start, with no row highlighted, and drops a pending scroll request. The
    /// selected index stays, as far as there are items.
    void Rebuild(ListItems items);
    template <class Range>
    void SetData(const Range& items) {
        Rebuild(ListItems(std::begin(items), std::end(items)));
    }
    void Clear() { Rebuild({}); }
    [[nodiscard]] int Count() const { return layout_.Count(); }

    /// Each binds the matching cells anew, and follows the items whose size has changed.
    void RefreshAll(bool include_inactive);
    void RefreshIndex(int index, bool include_inactive);
    void RefreshItem(const ListItem& item, bool include_inactive);

    /// Nothing shows before the commit, which requests a jump to the selection: see `ListEditBatch`. Without
    /// an open batch the edits do nothing and a commit empties the list.
    void BeginEdit();
    void AppendPending(ListItem item);
    void InsertPending(int index, ListItem item);
    void RemovePending(const ListItem& item);
    void CommitEdit();

    /// The requested index while a request is pending, else the selected one; -1 for none.
    [[nodiscard]] int CurrentIndex() const { return request_ ? request_->index : selected_; }
    [[nodiscard]] ListItem GetSelectedItem() const;
    /// The highlighted cell, or null.
    [[nodiscard]] SelectionGroup* GetSelectedCellObject() const { return current_cell_; }
    /// Moves the highlight without scrolling and without events; -1 selects nothing.
    void SetSelected(int index);
    void SelectSubItem(int index);
    void MoveSubItem(int delta);
    void SubmitHighlighted();
    /// Raises `itemAction` as a row does.
    void FireItemEvent(int index, int sub_index, bool flag);

    /// Asks for an item to be selected and centred in the next frame. A negative index is ignored.
    void ScrollTo(int index, ScrollMode mode);
    void ScrollToItem(const ListItem& item, ScrollMode mode);
    void ScrollBy(int delta, ScrollMode mode);
    [[nodiscard]] bool HasPendingScroll() const { return request_.has_value(); }
    /// The position at which the item is centred, or as nearly as the ends allow.
    [[nodiscard]] qreal NormalizedPositionOf(int index) const;

    void RestartSnap();
    void StopSnap() { snap_routine_.Stop(); }

    void SetScrollbarAlpha(qreal alpha);
    /// Holds until the next `UpdateScrollbarVisibility`, which each frame brings.
    void SetAutoHideScrollbar(bool on) { bar_fade_.SetAutoHide(on); }
    void UpdateScrollbarVisibility();
    void StartScrollbarFade() { bar_fade_.StartFade(); }

Q_SIGNALS:
    /// A row was submitted or activated, or, without `twoStepSubmit`, the selection was moved to it.
    void itemAction(const keyfold::ListItemEvent& event);
    void selectionChanged(const keyfold::ListItemEvent& event);
    /// Raised in every frame while the list takes input.
    void navigating(keyfold::NavigationEvent* event);

protected:
    void Update() override { Navigate(); }
    void OnDisable() override;
    void geometryChange(const QRectF& now, const QRectF& before) override;

private:
    struct Request {
        int index = 0;
        ScrollMode mode = ScrollMode::Jump;
    };

    struct EasedScroll {
        qreal from = 0;
        qreal target = 0;
        Duration start{};
    };

    SelectionGroup& InstantiatePrefab();
    SelectionGroup& MakeCell();
    void Measure();
    void FitPool();
    void UpdateVisibleCells(bool force);
    void PlaceCell(SelectionGroup& cell, int index);
    void OnScrolled();
    void RefreshWhere(const std::function<bool(const SelectionGroup&)>& matches, bool include_inactive);

    void Navigate();
    void Follow(NavigationDirection direction);
    void MoveSelection(Request request, ListEventSource source);
    void UpdateSelectionVisuals(int index);
    void OnGroupSelected(SelectionGroup& group);
    void OnGroupSubmitted(SelectionGroup& group);

    void SetupScrollbar() { SetAutoHideScrollbar(auto_hide_scrollbar_); }
    [[nodiscard]] qreal OffsetOf(int index) const;
    /// Whether the scroll goes on.
    bool Advance(EasedScroll scroll);
    void StopAutomaticScrolling();
    Routine SnapToItem();
    [[nodiscard]] qreal SnapTarget() const;

    QQmlComponent* cell_prefab_ = nullptr;
    qreal padding_start_ = 0;
    qreal padding_end_ = 0;
    double scroll_duration_ = 0.5;
    int page_step_ = 10;
    bool auto_hide_scrollbar_ = true;
    bool snap_ = true;
    bool two_step_submit_ = false;
    bool hover_selects_ = false;
    bool block_input_after_action_ = false;

    /// The instance of the prefab that is asked for sizes, and never shown.
    SelectionGroup* prototype_ = nullptr;
    std::optional<CellPool> pool_;
    /// The cells that the viewport took when it was last full.
    int cell_reserve_ = 0;
    int extra_cells_ = 0;
    SharedListItems items_;
    ListLayout layout_;
    std::optional<ListEditBatch> batch_;

    int selected_ = -1;
    int sub_index_ = -1;
    SelectionGroup* current_cell_ = nullptr;
    bool immediate_highlight_ = false;

    std::optional<Request> request_;
    std::optional<EasedScroll> eased_scroll_;
    RoutineHandle snap_routine_;
    ScrollBarFade bar_fade_{*this};
};

}  // namespace keyfold
