#include "uikit/diagnostics/performance_overlay.h"

#include <fstream>

#include <QLocale>
#include <QQuickWindow>
#include <malloc.h>
#include <unistd.h>

#include "scene/stage.h"

namespace keyfold {
namespace {

constexpr std::size_t kBytesPerKib = 1024;
constexpr std::size_t kBytesPerPixel = 4;

QString Kib(std::size_t bytes) {
    return QLocale(QLocale::English).toString(qulonglong{bytes / kBytesPerKib});
}

}  // namespace

void PerformanceOverlay::ApplyScale() {
    if (scale_target_ != nullptr)
        scale_target_->SetLocalScale({ui_scale_, ui_scale_, scale_target_->LocalScale().z()});
}

void PerformanceOverlay::Awake() {
    connect(window(), &QQuickWindow::beforeSynchronizing, this,
            [this] { drawing_began_ = real_clock_.Monotonic(); });
    connect(window(), &QQuickWindow::afterRendering, this,
            [this] { drawing_time_ = real_clock_.Monotonic() - drawing_began_; });
}

void PerformanceOverlay::OnEnable() {
    StartRoutine(MeasureFrameRate());
    StartRoutine(Display());
}

Routine PerformanceOverlay::MeasureFrameRate() {
    frames_per_second_ = 0;
    Duration since = Now();
    for (int frames = 1;; ++frames) {
        co_await GetStage().NextFrameWithoutHurry();
        if (const double seconds = ToSeconds(Now() - since); seconds >= update_interval_) {
            frames_per_second_ = std::exchange(frames, 0) / seconds;
            since = Now();
        }
    }
}

Routine PerformanceOverlay::Display() {
    for (;;) {
        if (fps_text_ != nullptr)
            fps_text_->SetText(QString("%1 fps").arg(frames_per_second_, 0, 'f', 1));
        if (memory_text_ != nullptr)
            memory_text_->SetText(DescribeMemory());
        if (frame_time_text_ != nullptr) {
            const std::chrono::duration<double, std::milli> milliseconds = drawing_time_;
            frame_time_text_->SetText(
                QString("%1 ms (%2 ns)").arg(milliseconds.count(), 0, 'f', 2).arg(drawing_time_.count()));
        }
        co_await Wait(FromSeconds(update_interval_));
    }
}

QString PerformanceOverlay::DescribeMemory() const {
    const struct mallinfo2 heap = mallinfo2();
    std::size_t reserved_pages = 0;
    std::size_t resident_pages = 0;
    std::ifstream("/proc/self/statm") >> reserved_pages >> resident_pages;
    const auto page = static_cast<std::size_t>(getpagesize());
    const QSize pixels = window()->size() * window()->devicePixelRatio();
    return QString("%1 / %2 KiB\n%3 / %4 KiB\n%5 KiB")
        .arg(Kib(heap.arena + heap.hblkhd), Kib(heap.uordblks + heap.hblkhd), Kib(resident_pages * page),
             Kib(reserved_pages * page), Kib(kBytesPerPixel * pixels.width() * pixels.height()));
}

}  // namespace keyfold
