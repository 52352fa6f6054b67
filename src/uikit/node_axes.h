/*
 * Builds getters and setters for the axes of a node's vectors, as constexpr function objects made
 * from two templates. `AxisGetter` reads a whole vector and returns one coordinate; `AxisSetter`
 * reads it, replaces the named coordinates and writes it back in one call. The aliases fix the
 * pair of node methods, and the constants fix the axes. The lossy scale has getters only. Since
 * these are objects, argument-dependent lookup does not find them, so callers outside the
 * namespace must qualify the names or bring them in with `using`.
 */
#pragma once

#include "scene/node.h"

/// A node's geometry, axis by axis: `GetLocalPositionY(node)`, `SetLocalScaleXY(node, x, y)`. A setter leaves
/// the axes that it does not name as they are. The lossy scale is the scale in the canvas.
namespace keyfold::NodeExtensions {

// `Qt::XAxis`, `Qt::YAxis` and `Qt::ZAxis` are 0, 1 and 2, the indices of a `QVector3D`, so the
// axis serves directly as the subscript.
template <auto Get, Qt::Axis Axis>
struct AxisGetter {
    [[nodiscard]] float operator()(const Node& node) const { return (node.*Get)()[Axis]; }
};

// `Get` and `Set` must belong to the same vector, as the axes that are not named travel from one
// to the other: a world getter with a local setter would put world coordinates into the local
// position.
template <auto Get, auto Set, Qt::Axis... Axes>
struct AxisSetter {
    // Turns each axis into one `float` parameter, in the order of the pack: `SetPositionXZ` takes
    // a node, x and z, and a wrong number of arguments does not compile.
    template <Qt::Axis>
    using Coordinate = float;

    void operator()(Node& node, Coordinate<Axes>... coordinates) const {
        // With a local position of (1, 2, 3), `SetLocalPositionXZ(node, 7, 9)` changes this copy
        // to (7, 2, 9) and sets that.
        QVector3D vector = (node.*Get)();
        ((vector[Axes] = coordinates), ...);
        (node.*Set)(vector);
    }
};

// A position without `Local` in its name is the world position, here and in the constants below.
template <Qt::Axis... Axes>
using PositionSetter = AxisSetter<&Node::WorldPosition, &Node::SetWorldPosition, Axes...>;
template <Qt::Axis... Axes>
using LocalEulerAnglesSetter = AxisSetter<&Node::LocalEulerAngles, &Node::SetLocalEulerAngles, Axes...>;
template <Qt::Axis... Axes>
using LocalScaleSetter = AxisSetter<&Node::LocalScale, &Node::SetLocalScale, Axes...>;
template <Qt::Axis... Axes>
using LocalPositionSetter = AxisSetter<&Node::LocalPosition, &Node::SetLocalPosition, Axes...>;

// NOLINTBEGIN(readability-identifier-naming): these are called, so they are named as functions are.
inline constexpr AxisGetter<&Node::WorldScale, Qt::XAxis> GetLossyScaleX;
inline constexpr AxisGetter<&Node::WorldScale, Qt::YAxis> GetLossyScaleY;
inline constexpr AxisGetter<&Node::WorldScale, Qt::ZAxis> GetLossyScaleZ;
inline constexpr AxisGetter<&Node::WorldPosition, Qt::XAxis> GetPositionX;
inline constexpr AxisGetter<&Node::WorldPosition, Qt::YAxis> GetPositionY;
inline constexpr AxisGetter<&Node::WorldPosition, Qt::ZAxis> GetPositionZ;
inline constexpr AxisGetter<&Node::LocalEulerAngles, Qt::XAxis> GetLocalEulerAnglesX;
inline constexpr AxisGetter<&Node::LocalEulerAngles, Qt::YAxis> GetLocalEulerAnglesY;
inline constexpr AxisGetter<&Node::LocalEulerAngles, Qt::ZAxis> GetLocalEulerAnglesZ;
inline constexpr AxisGetter<&Node::LocalScale, Qt::XAxis> GetLocalScaleX;
inline constexpr AxisGetter<&Node::LocalScale, Qt::YAxis> GetLocalScaleY;
inline constexpr AxisGetter<&Node::LocalScale, Qt::ZAxis> GetLocalScaleZ;
inline constexpr AxisGetter<&Node::LocalPosition, Qt::XAxis> GetLocalPositionX;
inline constexpr AxisGetter<&Node::LocalPosition, Qt::YAxis> GetLocalPositionY;
inline constexpr AxisGetter<&Node::LocalPosition, Qt::ZAxis> GetLocalPositionZ;

inline constexpr PositionSetter<Qt::XAxis> SetPositionX;
inline constexpr PositionSetter<Qt::YAxis> SetPositionY;
inline constexpr PositionSetter<Qt::ZAxis> SetPositionZ;
// Naming two axes together calls `SetWorldPosition` once; `SetPositionX` followed by
// `SetPositionY` would call it twice, with a half-changed position in between.
inline constexpr PositionSetter<Qt::XAxis, Qt::YAxis> SetPositionXY;
inline constexpr PositionSetter<Qt::XAxis, Qt::ZAxis> SetPositionXZ;
inline constexpr PositionSetter<Qt::YAxis, Qt::ZAxis> SetPositionYZ;
inline constexpr PositionSetter<Qt::XAxis, Qt::YAxis, Qt::ZAxis> SetPositionXYZ;

inline constexpr LocalEulerAnglesSetter<Qt::XAxis> SetLocalEulerAnglesX;
inline constexpr LocalEulerAnglesSetter<Qt::YAxis> SetLocalEulerAnglesY;
inline constexpr LocalEulerAnglesSetter<Qt::ZAxis> SetLocalEulerAnglesZ;
inline constexpr LocalEulerAnglesSetter<Qt::XAxis, Qt::YAxis> SetLocalEulerAnglesXY;
inline constexpr LocalEulerAnglesSetter<Qt::XAxis, Qt::ZAxis> SetLocalEulerAnglesXZ;
inline constexpr LocalEulerAnglesSetter<Qt::YAxis, Qt::ZAxis> SetLocalEulerAnglesYZ;
inline constexpr LocalEulerAnglesSetter<Qt::XAxis, Qt::YAxis, Qt::ZAxis> SetLocalEulerAnglesXYZ;

inline constexpr LocalScaleSetter<Qt::XAxis> SetLocalScaleX;
inline constexpr LocalScaleSetter<Qt::YAxis> SetLocalScaleY;
inline constexpr LocalScaleSetter<Qt::ZAxis> SetLocalScaleZ;
inline constexpr LocalScaleSetter<Qt::XAxis, Qt::YAxis> SetLocalScaleXY;
inline constexpr LocalScaleSetter<Qt::XAxis, Qt::ZAxis> SetLocalScaleXZ;
inline constexpr LocalScaleSetter<Qt::YAxis, Qt::ZAxis> SetLocalScaleYZ;
inline constexpr LocalScaleSetter<Qt::XAxis, Qt::YAxis, Qt::ZAxis> SetLocalScaleXYZ;

inline constexpr LocalPositionSetter<Qt::XAxis> SetLocalPositionX;
inline constexpr LocalPositionSetter<Qt::YAxis> SetLocalPositionY;
inline constexpr LocalPositionSetter<Qt::ZAxis> SetLocalPositionZ;
inline constexpr LocalPositionSetter<Qt::XAxis, Qt::YAxis> SetLocalPositionXY;
inline constexpr LocalPositionSetter<Qt::XAxis, Qt::ZAxis> SetLocalPositionXZ;
inline constexpr LocalPositionSetter<Qt::YAxis, Qt::ZAxis> SetLocalPositionYZ;
inline constexpr LocalPositionSetter<Qt::XAxis, Qt::YAxis, Qt::ZAxis> SetLocalPositionXYZ;
// NOLINTEND(readability-identifier-naming)

}  // namespace keyfold::NodeExtensions
