#pragma once

#include <map>
#include <typeindex>

#include <QSizeF>
#include <QVariantMap>

#include "platform/promise.h"
#include "scene/behaviour.h"

class QQmlComponent;
class QQmlEngine;
class QQuickItem;
class QQuickWindow;

namespace keyfold {

class Node;

/// A window with its scene, its frame loop and the services that its components use.
class Stage final : public QObject {
public:
    /// The canvas is at least this large, in its own units, whatever the window's size.
    static constexpr QSizeF kReferenceSize{750, 1280};
    /// The canvas's scale in the smallest window, at which the smallest text is still legible. A screen too
    /// small even for that window gets one that it can hold, and a canvas that is scaled further down.
    static constexpr qreal kSmallestScale = 0.53;

    /// The window is not shown yet.
    explicit Stage(Scheduler& scheduler);
    ~Stage() override;

    [[nodiscard]] Scheduler& GetScheduler() const { return scheduler_; }
    [[nodiscard]] QQuickWindow& Window() const { return *window_; }
    [[nodiscard]] QQmlEngine& Engine() const { return *engine_; }
    /// The root of all nodes. It fills the window.
    [[nodiscard]] Node& Canvas() const { return *canvas_; }

    /// Makes `service` available to components. It must outlive the scene: see `Clear`.
    template <class T>
    void Provide(T& service) {
        services_[typeid(T)] = const_cast<std::remove_const_t<T>*>(&service);
    }

    /// Creates a scene under `parent` and wakes its components. Throws when the scene is faulty.
    Node& Instantiate(QQmlComponent& scene, QQuickItem& parent, const QVariantMap& properties = {});
    /// Creates a type of a QML module on the canvas, as in `Load("Keyfold.App", "MainScene")`.
    Node& Load(const QString& module, const QString& type, const QVariantMap& properties = {});
    /// Brings a node that code has made, or components that code has added to a node, to life.
    void Adopt(Node& node);
    /// Destroys every node.
    void Clear();

    void SetTargetFrameRate(int frames_per_second);

    /// Frames come at the target rate while somebody asks for them or input arrives, and otherwise once a
    /// second. In a frame every running component is updated, and then the routines that wait for it go on.
    void RequestFrame();
    [[nodiscard]] Task<> NextFrame();
    /// The next frame, whenever it comes. For routines that watch the input while nothing moves.
    [[nodiscard]] Task<> NextFrameWithoutHurry();

    /// The time that the current frame covers. A pause in which the loop was idle is left out.
    [[nodiscard]] Duration DeltaTime() const { return delta_time_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class Behaviour;

    [[nodiscard]] void* FindService(const std::type_info& type) const;
    void FitCanvas();
    void RunFrame();
    void ForEachRunning(void (*step)(Behaviour&));

    Scheduler& scheduler_;
    std::map<std::type_index, void*> services_;
    std::map<Behaviour::UpdateKey, Behaviour*> running_;
    std::uint64_t next_serial_ = 0;

    Duration frame_period_{};
    Duration last_frame_;
    Duration delta_time_{};
    bool frame_requested_ = false;
    Timer frame_timer_;
    Promise<> frame_{scheduler_};

    std::unique_ptr<QQmlEngine> engine_;
    std::unique_ptr<QQuickWindow> window_;
    Node* canvas_;
};

}  // namespace keyfold
