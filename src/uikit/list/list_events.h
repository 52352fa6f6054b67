#pragma once

#include "uikit/list/list_item.h"

namespace keyfold {

enum class NavigationDirection {
    None,
    SubmitHighlighted,
    Activate,
    MoveUp,
    MoveDown,
    MoveLeft,
    MoveRight,
    PageUp,
    PageDown,
    PageLeft,
    PageRight,
};

/// A list's question where to go; a listener writes the answer.
struct NavigationEvent {
    NavigationDirection direction = NavigationDirection::None;
};

/// A request in a mode other than these two moves the selection alone, without events.
enum class ScrollMode { Jump, Animated };

enum class ListEventSource {
    /// The user clicked, pointed at, submitted or activated the row.
    Row,
    /// A navigation direction moved the selection there.
    Direction,
    /// Code asked for the item with `ScrollTo`.
    ScrollRequest,
};

struct ListItemEvent {
    SharedListItems items;
    int index = -1;
    /// The sub-element of the row; -1 for the row as a whole.
    int sub_index = -1;
    /// For a change of selection: it was no jump. For an action: it came from
    /// `NavigationDirection::Activate`.
    bool flag = false;
    ListEventSource source = ListEventSource::Row;

    [[nodiscard]] const ListItem& Item() const { return items->at(index); }
};

}  // namespace keyfold
