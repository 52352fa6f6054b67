#pragma once

#include <vector>

#include <QPointer>

#include "scene/spatial.h"

namespace keyfold {

class Behaviour;
class Stage;

/// An item of the scene that can be switched on and off and can carry components. Plain Qt items may stand
/// between nodes. A node owns its `visible` and `enabled`; use `active` and `interactive` in their place.
///
/// Every node is also a canvas group: `opacity` and `interactive` hold for all that is inside it.
class Node : public keyfold::Spatial {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool active READ IsActive WRITE SetActive NOTIFY activeChanged)
    Q_PROPERTY(bool interactive READ IsInteractive WRITE SetInteractive)
    /// While it is active, a modal node takes the pointer and the keyboard from the sibling nodes before it.
    /// The focus returns to where it was afterwards.
    Q_PROPERTY(bool modal MEMBER modal_)

public:
    using Spatial::Spatial;

    [[nodiscard]] bool IsActive() const { return active_; }
    /// On a stage and active, as are all its ancestors.
    [[nodiscard]] bool IsActiveInHierarchy() const { return active_in_hierarchy_; }
    /// The components inside hear of it before this returns.
    void SetActive(bool active);

    [[nodiscard]] bool IsInteractive() const { return interactive_; }
    /// Whether input can reach the node: it and its ancestors are active, interactive and under no modal
    /// node.
    [[nodiscard]] bool TakesInput() const { return isEnabled(); }
    void SetInteractive(bool interactive);

    /// A number by which code can sort nodes into groups. It does not affect drawing.
    [[nodiscard]] int LayerNumber() const { return layer_number_; }
    void SetLayerNumber(int number) { layer_number_ = number; }

    [[nodiscard]] Node* ParentNode() const;
    [[nodiscard]] std::vector<Node*> ChildNodes() const;
    /// Moves the node under another parent on the same stage, keeping its world position.
    void Reparent(QQuickItem& parent);

    /// The node itself if it is a `T`, else its first component that is; null when there is none.
    template <class T>
    [[nodiscard]] T* Get() {
        T* self = qobject_cast<T*>(this);
        return self != nullptr ? self : FirstComponent<T>();
    }

    /// `Get` of this node and of every node inside it, parents first.
    template <class T>
    [[nodiscard]] std::vector<T*> GetAllInside(bool include_inactive = true) {
        std::vector<T*> found;
        if (T* own = Get<T>())
            found.push_back(own);
        for (Node* child : ChildNodes()) {
            if (include_inactive || child->IsActive())
                std::ranges::copy(child->GetAllInside<T>(include_inactive), std::back_inserter(found));
        }
        return found;
    }

    /// Takes the node off the stage at once and frees it once the current event is over.
    void Destroy();
    /// Frees it at once. Not for use inside one of the node's own events.
    void DestroyImmediately();

Q_SIGNALS:
    void activeChanged();

protected:
    void componentComplete() override;
    bool event(QEvent* event) override;

private:
    friend class Behaviour;
    friend class Stage;

    enum class Presence { Absent, Joining, Present };
    using Nodes = std::vector<QPointer<Node>>;

    template <class T>
    [[nodiscard]] T* FirstComponent() const {
        for (QObject* child : children()) {
            if (T* component = qobject_cast<T*>(child); component != nullptr && !IsItem(*child))
                return component;
        }
        return nullptr;
    }

    [[nodiscard]] static bool IsItem(const QObject& object);
    static void Tell(const Nodes& nodes, void (Behaviour::*hook)());

    [[nodiscard]] bool IsJoining() const { return presence_ == Presence::Joining; }
    [[nodiscard]] std::vector<Behaviour*> Behaviours();
    /// This node and all inside it, children first.
    void Collect(Nodes& nodes);
    void Join(Stage& stage);
    void Leave();
    void Propagate(bool parent_active, Nodes& changed);
    void Refresh();
    void RefreshCover();
    void RefreshEnabled();

    Presence presence_ = Presence::Absent;
    bool active_ = true;
    bool active_in_hierarchy_ = false;
    bool interactive_ = true;
    bool modal_ = false;
    bool covered_ = false;
    int layer_number_ = 0;
    QPointer<QQuickItem> focus_before_;
};

}  // namespace keyfold
