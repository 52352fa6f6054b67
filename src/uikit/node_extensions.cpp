#include "uikit/node_extensions.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace keyfold::NodeExtensions {
namespace {

constexpr std::array<std::string_view, 3> kLayerNames{"Default", "Content", "Overlay"};

int LayerNamed(std::string_view name) {
    const auto* layer = std::ranges::find(kLayerNames, name);
    if (layer == kLayerNames.end())
        throw std::out_of_range("there is no layer named " + std::string(name));
    return static_cast<int>(layer - kLayerNames.begin());
}

}  // namespace

void SetActive(Node& node, bool active) {
    node.SetActive(active);
}

void DestroyNode(Node& node) {
    node.Destroy();
}

void DestroyNodeImmediate(Node& node) {
    node.DestroyImmediately();
}

int GetChildCount(const Node& node) {
    return static_cast<int>(node.ChildNodes().size());
}

Node* GetParent(const Node& node) {
    return node.ParentNode();
}

Node& GetRoot(Node& node) {
    Node* parent = node.ParentNode();
    return parent != nullptr ? GetRoot(*parent) : node;
}

void SetParent(Node& node, Node& parent) {
    node.Reparent(parent);
}

void SetLayerByName(Node& node, std::string_view name) {
    node.SetLayerNumber(LayerNamed(name));
}

void SetLayerRecursive(Node& node, int layer) {
    for (Node* inside : node.GetAllInside<Node>())
        inside->SetLayerNumber(layer);
}

void SetLayerByNameRecursive(Node& node, std::string_view name) {
    SetLayerRecursive(node, LayerNamed(name));
}

}  // namespace keyfold::NodeExtensions
