#include <algorithm>

#include <QGuiApplication>
#include <QQmlEngine>

#include "tests/bench/bench.h"
#include "tests/scene/stage_driver.h"
#include "uikit/list/navigable_list_view.h"
#include "uikit/list/selection_group.h"

namespace keyfold {
namespace {

constexpr double kFrameMilliseconds = 1000.0 / 60;
constexpr int kFrames = 480;
/// Each run's median shuffled among those of the other list, and the best of them taken.
constexpr int kRuns = 21;
constexpr qreal kUnitsPerFrame = 40;
constexpr int kExtraCells = 10;
/// The extra cells, five rows that fill the viewport, and two more.
constexpr int kPoolSize = 17;

/// As rich as a row of the entry list.
constexpr auto kScene = R"(import Keyfold.UiKit
    import Rows
    Box {
        anchors.fill: parent; color: "#eef0f6"
        NavigableListView {
            objectName: "list"; anchors.fill: parent
            cellPrefab: NamedRow {
                id: row; height: 250
                Box { anchors.fill: parent; anchors.margins: 10; radius: 20 }
                Label { x: 36; y: 24; text: row.objectName; font.pixelSize: 22 }
                Label { x: 130; y: 20; width: 480; text: "Account " + row.objectName; font.pixelSize: 32 }
                Label { x: 130; y: 66; width: 480; text: row.objectName + "@example.org"; font.pixelSize: 24 }
                Repeater {
                    model: 2
                    SelectableItem {
                        required property int index
                        x: 36; y: 116 + index * 60; width: 660; height: 52
                        Box { anchors.fill: parent; radius: 12; color: "#f2f4fa" }
                        Label { x: 16; y: 8; text: "パスワード"; font.pixelSize: 24 }
                        Label { x: 240; y: 8; text: "secret-" + row.objectName; font.pixelSize: 24 }
                        Box { x: 610; y: 10; width: 32; height: 32; radius: 8; outline: 2; color: "navy" }
                    }
                }
            }
        }
    })";

class NamedRow : public SelectionGroup {
    void OnBind(int /*data_index*/) override { setObjectName(QString::number(*GetData().As<int>())); }
};

class ScrollingRig {
public:
    ScrollingRig() {
        list_.Init(kExtraCells);
        QObject::connect(&stage_.Window(), &QQuickWindow::frameSwapped, [this] { ++frames_drawn_; });
    }
    ~ScrollingRig() {
        stage_.Clear();
        scheduler_.Shutdown();
    }

    /// The milliseconds of a drawn frame, in the middle of a list of `count` items: the median, since a frame
    /// takes about a millisecond, and other work on the machine delays some of them by as much.
    double FrameTime(int count) {
        Fill(count);
        list_.SetOffset((list_.MaxOffset() - kFrames * kUnitsPerFrame) / 2);
        Draw();
        frames_drawn_ = 0;
        std::vector<double> frames(kFrames);
        for (double& milliseconds : frames) {
            milliseconds = MillisecondsOf([this] {
                list_.SetOffset(list_.Offset() + kUnitsPerFrame);
                Draw();
            });
        }
        if (frames_drawn_ < kFrames)
            throw std::runtime_error("the window has not drawn every frame");
        std::ranges::nth_element(frames, frames.begin() + kFrames / 2);
        return frames[kFrames / 2];
    }

    [[nodiscard]] int CellsAlive() {
        // One more group is only asked for sizes.
        return static_cast<int>(list_.GetAllInside<SelectionGroup>().size()) - 1;
    }

private:
    void Fill(int count) {
        ListItems items;
        // Numbers of one length, so that every list has as much to draw.
        for (int index = 0; index < count; ++index)
            items.emplace_back(std::make_shared<int>(100'000 + index));
        list_.Rebuild(std::move(items));
    }

    void Draw() {
        ui_.Frames();
        ui_.Render();
    }

    int frames_drawn_ = 0;
    VirtualClock clock_;
    VirtualScheduler scheduler_{clock_};
    Stage stage_{scheduler_};
    StageDriver ui_{stage_, scheduler_};
    NavigableListView& list_ = ui_.Find<NavigableListView>("list", &ui_.Load(kScene));
};

}  // namespace
}  // namespace keyfold

int main(int argc, char** argv) {
    using namespace keyfold;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    qmlRegisterType<NamedRow>("Rows", 1, 0, "NamedRow");
    ScrollingRig rig;

    Bench bench;
    bench.Trial(
        "100 items", [&] { bench.Record("short", rig.FrameTime(100)); }, kRuns);
    bench.Trial(
        "100,000 items",
        [&] {
            bench.Record("long", rig.FrameTime(100'000));
            bench.Record("cells", rig.CellsAlive());
        },
        kRuns);
    bench.Ratio("scrolling: a drawn frame, 100,000 items / 100 items", "long", "short", AtMost(1.2));
    bench.Value("scrolling: a drawn frame, 100,000 items", "long", "ms", AtMost(kFrameMilliseconds / 4));
    bench.Value("scrolling: cells alive, 100,000 items", "cells", "cells", AtMost(kPoolSize));
    return bench.Run(argc, argv);
}
