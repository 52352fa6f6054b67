#pragma once

#include <cstdint>
#include <typeinfo>
#include <vector>

#include "platform/clock.h"
#include "platform/task.h"
#include "scene/routine.h"

namespace keyfold {

class Node;
class Stage;

/// The lifecycle and the routines of a component. Derive from `Component` or `View`, not from this.
///
/// Each hook runs for children before their parents, and for a view after the components on it, so a screen
/// finds its widgets ready:
/// - `Awake` once, when the node joins the stage, active or not; references and services are there by then.
/// - `OnEnable` and `OnDisable` whenever the component comes to run or ceases to. Its routines stop first.
/// - `Start` once, in the first frame in which it runs, and `Update` in every such frame.
/// - `OnDestroy` once, when the node leaves the stage.
class Behaviour {
public:
    Behaviour(const Behaviour&) = delete;
    Behaviour& operator=(const Behaviour&) = delete;

    [[nodiscard]] virtual Node& GetNode() const = 0;
    [[nodiscard]] Stage& GetStage() const;

    /// A component runs while it is switched on and its node is active in the hierarchy.
    [[nodiscard]] bool IsRunning() const;
    [[nodiscard]] bool IsSwitchedOn() const { return switched_on_; }
    void SetSwitchedOn(bool on);

    /// Runs the routine up to its first wait. A component that is not running drops it.
    RoutineHandle StartRoutine(Routine routine);
    /// Stops the routine in `handle` and starts this one in its place. `handle` is set before the first step.
    void RestartRoutine(RoutineHandle& handle, Routine routine);
    void StopAllRoutines();

protected:
    enum class UpdatePhase { Input, Ordinary };

    Behaviour() = default;
    virtual ~Behaviour();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    /// Frames come seldom while nothing moves; an `Update` that moves something calls `Stage::RequestFrame`.
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    [[nodiscard]] virtual UpdatePhase Phase() const { return UpdatePhase::Ordinary; }

    /// Shorthands for the stage's `NextFrame` and `DeltaTime` and the scheduler's `Delay` and `Now`.
    [[nodiscard]] Task<> NextFrame() const;
    [[nodiscard]] Task<> Wait(Duration duration) const;
    [[nodiscard]] Duration DeltaTime() const;
    [[nodiscard]] Duration Now() const;

private:
    friend class Node;
    friend class Stage;
    template <class T>
    friend class Service;

    using UpdateKey = std::pair<UpdatePhase, std::uint64_t>;

    void Join(Stage& stage);
    void Wake();
    /// Delivers `OnEnable` or `OnDisable` if one is due.
    void Synchronise();
    void Leave();
    [[nodiscard]] void* FindService(const std::type_info& type) const;

    Stage* stage_ = nullptr;
    UpdateKey update_key_;
    std::vector<std::shared_ptr<RoutineRun>> routines_;
    bool switched_on_ = true;
    bool awake_ = false;
    bool told_enabled_ = false;
    bool started_ = false;
};

/// A service that a component needs, as handed to `Stage::Provide`. Usable from `Awake` on:
///
///     Service<AppState> state_{this};
template <class T>
class Service {
public:
    explicit Service(const Behaviour* owner) : owner_(owner) {}

    T* operator->() const {
        if (service_ == nullptr)
            service_ = static_cast<T*>(owner_->FindService(typeid(T)));
        return service_;
    }
    T& operator*() const { return *operator->(); }

private:
    const Behaviour* owner_;
    mutable T* service_ = nullptr;
};

}  // namespace keyfold
