#pragma once

#include <string_view>

#include "scene/component.h"
#include "scene/stage.h"
#include "uikit/node_axes.h"

/// Shorthands for the hierarchy of nodes. A component hands in its `GetNode()`.
namespace keyfold::NodeExtensions {

void SetActive(Node& node, bool active);
void DestroyNode(Node& node);
void DestroyNodeImmediate(Node& node);

[[nodiscard]] int GetChildCount(const Node& node);
/// Null for the root.
[[nodiscard]] Node* GetParent(const Node& node);
[[nodiscard]] Node& GetRoot(Node& node);
/// Keeps the node's world position.
void SetParent(Node& node, Node& parent);

/// The layers "Default", "Content" and "Overlay" have the numbers 0 to 2. Any other name throws
/// `std::out_of_range`.
void SetLayerByName(Node& node, std::string_view name);
void SetLayerRecursive(Node& node, int layer);
void SetLayerByNameRecursive(Node& node, std::string_view name);

}  // namespace keyfold::NodeExtensions

namespace keyfold::ComponentGenericExtensions {

/// The `T` on the same node as `component`, or null.
template <class T>
[[nodiscard]] T* TryGetComponent(const Behaviour& component) {
    return component.GetNode().Get<T>();
}

/// The first `T` on that node or inside it, or null.
template <class T>
[[nodiscard]] T* TryGetComponentInChildren(const Behaviour& component, bool include_inactive) {
    const std::vector<T*> found = component.GetNode().GetAllInside<T>(include_inactive);
    return found.empty() ? nullptr : found.front();
}

/// A `T` that has to be added is awake when this returns.
template <class T>
T& GetOrAddComponent(const Behaviour& component) {
    T* found = TryGetComponent<T>(component);
    if (found == nullptr) {
        found = new T(&component.GetNode());
        component.GetStage().Adopt(component.GetNode());
    }
    return *found;
}

}  // namespace keyfold::ComponentGenericExtensions
