#pragma once

#include "uikit/easing.h"

namespace keyfold {

class Node;

/// Maps the progress of a transition onto one property of its node.
class UiTransitionStep : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Kind kind MEMBER kind)
    Q_PROPERTY(float value MEMBER value)
    Q_PROPERTY(float offset MEMBER offset)
    Q_PROPERTY(keyfold::Easing::EaseType ease MEMBER ease)

public:
    enum class Kind { Alpha, LocalX, LocalY, ScaleX, ScaleY, RotationZ };
    Q_ENUM(Kind)

    using QObject::QObject;

    void Apply(Node& node, float progress) const;

    /// An `Alpha` step always runs from 0 to 1 along the default curve, whatever the other fields say.
    Kind kind = Kind::Alpha;
    /// The property's value when shown.
    float value = 0;
    /// The hidden value less the shown one; for a position in the node's widths or heights, with y up.
    float offset = -1;
    /// `Default` switches the step off.
    EaseType ease = EaseType::OutCubic;
};

using UiTransitionStepKind = UiTransitionStep::Kind;

}  // namespace keyfold
