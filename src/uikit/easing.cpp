#include "uikit/easing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace keyfold::Easing {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kHalf = 0.5F;
constexpr float kDoublings = 10;
constexpr float kOvershoot = 1.70158F;
constexpr float kElasticPeriod = 0.4F;
constexpr float kElasticPhase = kElasticPeriod / 4;

/// One parabola of the bouncing curve: where it ends, where it turns, and its value there.
struct Bounce {
    float end;
    float apex;
    float level;
};
constexpr float kBounceSpan = 2.75F;
constexpr float kBounceSteepness = kBounceSpan * kBounceSpan;
constexpr std::array<Bounce, 4> kBounces{{
    {1 / kBounceSpan, 0, 0},
    {2 / kBounceSpan, 1.5F / kBounceSpan, 0.75F},
    {2.5F / kBounceSpan, 2.25F / kBounceSpan, 0.9375F},
    {1, 2.625F / kBounceSpan, 0.984375F},
}};

/// In the order of `EaseType`.
constexpr std::array kCurves{
    InOutCubic, Linear,    InCubic,    OutCubic,   InOutCubic,   InQuad,     OutQuad,   InOutQuad,
    InQuart,    OutQuart,  InOutQuart, InQuint,    OutQuint,     InOutQuint, InSine,    OutSine,
    InOutSine,  InExpo,    OutExpo,    InOutExpo,  InCirc,       OutCirc,    InOutCirc, InBack,
    OutBack,    InOutBack, InElastic,  OutElastic, InOutElastic, InBounce,   OutBounce, InOutBounce};

float Mirror(EaseFunction curve, float t) {
    return 1 - curve(1 - t);
}

float Join(EaseFunction first_half, EaseFunction second_half, float t) {
    const float u = 2 * t;
    return u < 1 ? kHalf * first_half(u) : kHalf * second_half(u - 1) + kHalf;
}

float Growth(float t) {
    return std::exp2(kDoublings * t);
}

float Wave(float t) {
    return std::sin((t - kElasticPhase) * (2 * kPi) / kElasticPeriod);
}

}  // namespace

float Evaluate(float time, float duration, EaseType type) {
    return kCurves.at(static_cast<std::size_t>(type))(std::clamp(time / duration, 0.0F, 1.0F));
}

float Lerp(float time, float duration, float from, float to, EaseType type) {
    return Evaluate(time, duration, type) * (to - from) + from;
}

QVector2D LerpVector2(float time, float duration, QVector2D from, QVector2D to, EaseType type) {
    return Evaluate(time, duration, type) * (to - from) + from;
}

float Linear(float t) {
    return t;
}

float InCubic(float t) {
    return t * t * t;
}

float OutCubic(float t) {
    return Mirror(InCubic, t);
}

float InOutCubic(float t) {
    return Join(InCubic, OutCubic, t);
}

float InQuad(float t) {
    return t * t;
}

float OutQuad(float t) {
    return -t * (t - 2);
}

float InOutQuad(float t) {
    return Join(InQuad, OutQuad, t);
}

float InQuart(float t) {
    return t * t * t * t;
}

float OutQuart(float t) {
    return Mirror(InQuart, t);
}

float InOutQuart(float t) {
    return Join(InQuart, OutQuart, t);
}

float InQuint(float t) {
    return t * t * t * t * t;
}

float OutQuint(float t) {
    return Mirror(InQuint, t);
}

float InOutQuint(float t) {
    return Join(InQuint, OutQuint, t);
}

float InSine(float t) {
    return 1 - std::cos(t * kPi / 2);
}

float OutSine(float t) {
    return std::sin(t * kPi / 2);
}

float InOutSine(float t) {
    return (1 - std::cos(t * kPi)) / 2;
}

float InExpo(float t) {
    return Growth(t - 1);
}

float OutExpo(float t) {
    return 1 - Growth(-t);
}

float InOutExpo(float t) {
    return Join(InExpo, OutExpo, t);
}

float InCirc(float t) {
    return 1 - std::sqrt(1 - t * t);
}

float OutCirc(float t) {
    return Mirror(InCirc, t);
}

float InOutCirc(float t) {
    return Join(InCirc, OutCirc, t);
}

float InBack(float t) {
    return t * t * ((kOvershoot + 1) * t - kOvershoot);
}

float OutBack(float t) {
    return Mirror(InBack, t);
}

float InOutBack(float t) {
    return Join(InBack, OutBack, t);
}

float InElastic(float t) {
    return -Growth(t - 1) * Wave(t - 1);
}

float OutElastic(float t) {
    return Growth(-t) * Wave(t) + 1;
}

float InOutElastic(float t) {
    const float v = t - kHalf;
    return v < 0 ? -kHalf * Wave(v) * Growth(v) : kHalf * Wave(v) * Growth(-v) + 1;
}

float InBounce(float t) {
    return Mirror(OutBounce, t);
}

float OutBounce(float t) {
    const auto last = std::prev(kBounces.end());
    const Bounce& bounce = *std::find_if(kBounces.begin(), last, [t](const Bounce& b) { return t < b.end; });
    return kBounceSteepness * (t - bounce.apex) * (t - bounce.apex) + bounce.level;
}

float InOutBounce(float t) {
    return Join(InBounce, OutBounce, t);
}

}  // namespace keyfold::Easing
