#pragma once

#include "scene/component.h"
#include "scene/graphic.h"

namespace keyfold {

/// Shows the frame loop's rate, the time that the last frame took to draw, and the memory in use. It asks for
/// no frames itself, so an idle window reads about one a second.
///
/// The memory lines are the heap's size and its used part, the process's resident and reserved memory, and
/// the window's pixel buffer.
class PerformanceOverlay : public keyfold::View {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(keyfold::Node* scaleTarget MEMBER scale_target_)
    Q_PROPERTY(keyfold::TextGraphic* fpsText MEMBER fps_text_)
    Q_PROPERTY(keyfold::TextGraphic* memoryText MEMBER memory_text_)
    Q_PROPERTY(keyfold::TextGraphic* frameTimeText MEMBER frame_time_text_)
    /// In seconds.
    Q_PROPERTY(qreal updateInterval MEMBER update_interval_)
    Q_PROPERTY(float uiScale MEMBER ui_scale_)

public:
    using View::View;

    /// Gives the scale target the scale `uiScale`.
    void ApplyScale();

private:
    void Awake() override;
    void OnEnable() override;

    Routine MeasureFrameRate();
    Routine Display();
    [[nodiscard]] QString DescribeMemory() const;

    Node* scale_target_ = nullptr;
    TextGraphic* fps_text_ = nullptr;
    TextGraphic* memory_text_ = nullptr;
    TextGraphic* frame_time_text_ = nullptr;
    qreal update_interval_ = 0.2;
    float ui_scale_ = 1;

    double frames_per_second_ = 0;
    /// The processor's work takes real time, whatever clock the stage runs on.
    SystemClock real_clock_;
    Duration drawing_began_{};
    Duration drawing_time_{};
};

}  // namespace keyfold
