#pragma once

#include "scene/behaviour.h"
#include "scene/node.h"

namespace keyfold {

/// A component that is declared inside a node and acts on it:
///
///     Node { UiTransition { id: fade } }
class Component : public QObject, public keyfold::Behaviour {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool switchedOn READ IsSwitchedOn WRITE SetSwitchedOn)

public:
    using QObject::QObject;

    [[nodiscard]] Node& GetNode() const final { return dynamic_cast<Node&>(*parent()); }
};

/// A component that is its own node, as screens, dialogs and widgets are. It is the root of its scene file.
class View : public keyfold::Node, public keyfold::Behaviour {
    Q_OBJECT
    QML_ANONYMOUS

public:
    using Node::Node;

    [[nodiscard]] Node& GetNode() const final { return const_cast<View&>(*this); }
};

}  // namespace keyfold
