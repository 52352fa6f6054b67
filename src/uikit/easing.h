#pragma once

#include <QObject>
#include <QVector2D>
#include <qqmlregistration.h>

/// Curves that turn a progress from 0 to 1 into an eased one.
namespace keyfold::Easing {
Q_NAMESPACE
QML_NAMED_ELEMENT(Ease)

/// `Default` is the `InOutCubic` curve. Scene files write `Ease.OutCubic`.
enum class EaseType {
    Default,
    Linear,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuad,
    OutQuad,
    InOutQuad,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};
Q_ENUM_NS(EaseType)

/// The curve at `time / duration`, clamped to 0..1. Throws `std::out_of_range` for an unknown type.
[[nodiscard]] float Evaluate(float time, float duration, EaseType type);
[[nodiscard]] float Lerp(float time, float duration, float from, float to, EaseType type);
[[nodiscard]] QVector2D LerpVector2(float time, float duration, QVector2D from, QVector2D to, EaseType type);

/// The curves themselves do not clamp. The exponential and elastic ones miss an end by up to 1/1024.
[[nodiscard]] float Linear(float t);
[[nodiscard]] float InCubic(float t);
[[nodiscard]] float OutCubic(float t);
[[nodiscard]] float InOutCubic(float t);
[[nodiscard]] float InQuad(float t);
[[nodiscard]] float OutQuad(float t);
[[nodiscard]] float InOutQuad(float t);
[[nodiscard]] float InQuart(float t);
[[nodiscard]] float OutQuart(float t);
[[nodiscard]] float InOutQuart(float t);
[[nodiscard]] float InQuint(float t);
[[nodiscard]] float OutQuint(float t);
[[nodiscard]] float InOutQuint(float t);
[[nodiscard]] float InSine(float t);
[[nodiscard]] float OutSine(float t);
[[nodiscard]] float InOutSine(float t);
[[nodiscard]] float InExpo(float t);
[[nodiscard]] float OutExpo(float t);
[[nodiscard]] float InOutExpo(float t);
[[nodiscard]] float InCirc(float t);
[[nodiscard]] float OutCirc(float t);
[[nodiscard]] float InOutCirc(float t);
[[nodiscard]] float InBack(float t);
[[nodiscard]] float OutBack(float t);
[[nodiscard]] float InOutBack(float t);
[[nodiscard]] float InElastic(float t);
[[nodiscard]] float OutElastic(float t);
[[nodiscard]] float InOutElastic(float t);
[[nodiscard]] float InBounce(float t);
[[nodiscard]] float OutBounce(float t);
[[nodiscard]] float InOutBounce(float t);

}  // namespace keyfold::Easing

namespace keyfold {

using Easing::EaseType;
using EaseFunction = float (*)(float t);

}  // namespace keyfold
