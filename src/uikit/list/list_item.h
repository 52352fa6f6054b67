#pragma once

#include <memory>
#include <typeinfo>
#include <vector>

namespace keyfold {

/// A shared object of any type, as a list shows it. Two items are equal when they are the very same object.
class ListItem {
public:
    /// No item.
    ListItem() = default;
    template <class T>
    ListItem(std::shared_ptr<T> object) : object_(std::move(object)), type_(&typeid(T)) {}

    explicit operator bool() const { return object_ != nullptr; }
    bool operator==(const ListItem& other) const { return object_ == other.object_; }
    [[nodiscard]] bool HasTypeOf(const ListItem& other) const { return *type_ == *other.type_; }

    /// Null unless the item is a `T`.
    template <class T>
    [[nodiscard]] std::shared_ptr<T> As() const {
        return *type_ == typeid(T) ? std::static_pointer_cast<T>(object_) : nullptr;
    }

private:
    std::shared_ptr<void> object_;
    const std::type_info* type_ = &typeid(void);
};

using ListItems = std::vector<ListItem>;
/// The list, its cells and its events share the items, so none is left without when the list is rebuilt.
using SharedListItems = std::shared_ptr<const ListItems>;

}  // namespace keyfold
