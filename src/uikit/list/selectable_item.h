#pragma once

#include "scene/pressable.h"

namespace keyfold {

class SelectionGroup;

/// A sub-element of a row, such as a button or a line. It draws nothing; subclasses override the hooks.
class SelectableItem : public keyfold::Pressable {
    Q_OBJECT
    QML_ELEMENT

public:
    using Pressable::Pressable;

    void Bind(SelectionGroup& group, int index);
    void Refresh() { OnItemRefresh(); }

    [[nodiscard]] bool GetState() const { return state_.value_or(false); }
    /// Calls `OnItemStateChanged` the first time and on every change.
    void SetState(bool selected, bool immediate);

    void OnClick();
    void OnHover();

protected:
    virtual void OnItemRefresh() {}
    virtual void OnItemStateChanged(bool /*selected*/, bool /*immediate*/) {}
    virtual void OnItemBind(int /*data_index*/, int /*item_index*/) {}
    virtual void OnItemSubmit() {}

    void OnPointerClick() override { OnClick(); }
    void OnPointerEnter() override { OnHover(); }

private:
    friend class SelectionGroup;

    SelectionGroup* group_ = nullptr;
    int index_ = -1;
    std::optional<bool> state_;
};

}  // namespace keyfold
