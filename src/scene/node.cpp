/*
 * Keeps the activity, input and stage presence of a tree of nodes in step and tells their
 * behaviours about changes. A change first settles the flags of the whole subtree; only then do
 * the hooks run, children first, through guarded pointers, since a hook may delete nodes. Joining,
 * leaving, switching and reparenting all rely on the same refresh of the derived activity. Cover
 * by modal siblings is worked out separately, from the order of the parent's child items.
 */
#include "scene/node.h"

#include <QQuickWindow>

#include "scene/behaviour.h"

namespace keyfold {
namespace {

void CollectChildNodes(const QQuickItem& item, std::vector<Node*>& nodes) {
    // Plain items are searched through, but the search stops at the first node on each path. If a
    // plain item holds node A, and A holds node B, only A is found.
    for (QQuickItem* child : item.childItems()) {
        if (auto* node = qobject_cast<Node*>(child))
            nodes.push_back(node);
        else
            CollectChildNodes(*child, nodes);
    }
}

}  // namespace

void Node::SetActive(bool active) {
    if (std::exchange(active_, active) == active)
        return;
    // The focus may be given back only if nobody holds it, the window's root item holds it, or it
    // lies in this node. Otherwise it has moved on and is left alone.
    const auto is_free = [this](const QQuickItem* focus) {
        return focus == nullptr || focus == window()->contentItem() || focus == this || isAncestorOf(focus);
    };
    // Read before the visibility and enabled state change, since either may take the focus away.
    QQuickItem* focus = window() != nullptr ? window()->activeFocusItem() : nullptr;
    setVisible(active);
    RefreshEnabled();
    if (modal_ && presence_ != Presence::Absent) {
        // This disables the siblings underneath. If the item that had the focus is now disabled,
        // it is the one to remember; one that is still enabled keeps the focus.
        RefreshCover();
        // One that the uncovered nodes gave the focus to meanwhile keeps it, and one that has gone cannot
        // take it back.
        if (active)
            focus_before_ = focus != nullptr && !focus->isEnabled() ? focus : nullptr;
        else if (focus_before_ != nullptr && focus_before_->isEnabled() && is_free(focus) &&
                 is_free(window()->activeFocusItem()))
            focus_before_->forceActiveFocus();
    }
    Q_EMIT activeChanged();
    Refresh();
}

void Node::SetInteractive(bool interactive) {
    interactive_ = interactive;
    RefreshEnabled();
}

Node* Node::ParentNode() const {
    for (QQuickItem* item = parentItem(); item != nullptr; item = item->parentItem()) {
        if (auto* node = qobject_cast<Node*>(item))
            return node;
    }
    return nullptr;
}

std::vector<Node*> Node::ChildNodes() const {
    std::vector<Node*> nodes;
    CollectChildNodes(*this, nodes);
    return nodes;
}

void Node::Reparent(QQuickItem& parent) {
    const QVector3D position = WorldPosition();
    // The QObject parent decides who deletes the node, the item parent where it is shown, so both
    // must move together. The world position was read under the old parent and is converted back
    // under the new one.
    setParent(&parent);
    setParentItem(&parent);
    SetWorldPosition(position);
    RefreshCover();
    Refresh();
}

void Node::Destroy() {
    Leave();
    deleteLater();
}

void Node::DestroyImmediately() {
    // The hooks run here, while the object is still whole; inside the destructor the derived parts
    // would already be gone.
    Leave();
    delete this;
}

void Node::componentComplete() {
    Spatial::componentComplete();
    if (modal_)
        setAcceptedMouseButtons(Qt::AllButtons);
}

bool Node::event(QEvent* event) {
    // The event may be the one that deletes the node.
    const bool swallowed = modal_ && event->isPointerEvent();
    const bool handled = Spatial::event(event);
    // Accepted after the normal handling, which may have ignored the event. An ignored pointer
    // event would go on to the items beneath.
    if (swallowed)
        event->accept();
    return handled;
}

bool Node::IsItem(const QObject& object) {
    return qobject_cast<const QQuickItem*>(&object) != nullptr;
}

// The node is checked again before each hook, because the previous one may have deleted it.
void Node::Tell(const Nodes& nodes, void (Behaviour::*hook)()) {
    for (const QPointer<Node>& node : nodes) {
        if (node == nullptr)
            continue;
        for (Behaviour* behaviour : node->Behaviours()) {
            if (node != nullptr)
                (behaviour->*hook)();
        }
    }
}

std::vector<Behaviour*> Node::Behaviours() {
    std::vector<Behaviour*> behaviours;
    for (QObject* child : children()) {
        // Child items are passed over even if they are behaviours: a child node answers for
        // itself. The node's own behaviour comes after its components.
        if (auto* component = IsItem(*child) ? nullptr : dynamic_cast<Behaviour*>(child))
            behaviours.push_back(component);
    }
    if (auto* self = dynamic_cast<Behaviour*>(this))
        behaviours.push_back(self);
    return behaviours;
}

void Node::Collect(Nodes& nodes) {
    for (Node* child : ChildNodes())
        child->Collect(nodes);
    nodes.emplace_back(this);
}

// All nodes are marked and their behaviours given the stage before the first hook runs. `Refresh`
// already counts joining nodes as present, so the activity is settled before any `Wake`.
void Node::Join(Stage& stage) {
    Nodes nodes;
    Collect(nodes);
    for (Node* node : nodes) {
        node->presence_ = Presence::Joining;
        for (Behaviour* behaviour : node->Behaviours()) {
            if (behaviour->stage_ == nullptr)
                behaviour->Join(stage);
        }
        if (node->modal_ || node == this)
            node->RefreshCover();
    }
    Refresh();
    Tell(nodes, &Behaviour::Wake);
    for (Node* node : nodes) {
        // A `Wake` may have destroyed a node or taken it off the stage. Only those still joining
        // become present.
        if (node != nullptr && node->IsJoining())
            node->presence_ = Presence::Present;
    }
    Tell(nodes, &Behaviour::Synchronise);
}

void Node::Leave() {
    // Must come before the presence is cleared: a modal node gives the focus back only while it is
    // on the stage, and the behaviours hear of the inactivity before their `Leave`.
    SetActive(false);
    Nodes nodes;
    Collect(nodes);
    for (Node* node : nodes)
        node->presence_ = Presence::Absent;
    Tell(nodes, &Behaviour::Leave);
    setParentItem(nullptr);
}

void Node::Propagate(bool parent_active, Nodes& changed) {
    const bool active = parent_active && active_ && presence_ != Presence::Absent;
    // An unchanged result ends the descent. Under an inactive parent, for example, switching a
    // node on yields false as before, so nothing inside it is told.
    if (std::exchange(active_in_hierarchy_, active) == active)
        return;
    for (Node* child : ChildNodes())
        child->Propagate(active, changed);
    changed.emplace_back(this);
}

void Node::Refresh() {
    const Node* parent = ParentNode();
    Nodes changed;
    Propagate(parent == nullptr || parent->active_in_hierarchy_, changed);
    Tell(changed, &Behaviour::Synchronise);
}

void Node::RefreshCover() {
    if (parentItem() == nullptr)
        return;
    bool covered = false;
    const QList<QQuickItem*> siblings = parentItem()->childItems();
    // Goes from the last sibling to the first. With A, an active modal B, and C, in that order, C
    // and B stay uncovered and A is covered. `z` plays no part.
    for (auto sibling = siblings.rbegin(); sibling != siblings.rend(); ++sibling) {
        if (auto* node = qobject_cast<Node*>(*sibling)) {
            node->covered_ = covered;
            node->RefreshEnabled();
            covered = covered || (node->modal_ && node->active_);
        }
    }
}

void Node::RefreshEnabled() {
    // A hidden item would keep the keyboard focus; a disabled one loses it.
    setEnabled(active_ && interactive_ && !covered_);
}

}  // namespace keyfold
