/*
 * Takes a component through its life on a stage and binds its routines to the time in which it
 * runs. Join records the stage, Wake delivers Awake, and Synchronise compares the present state
 * with the one last told and calls the hook that is due. Leave ends what Wake began.
 */
#include "scene/behaviour.h"

#include <stdexcept>

#include "scene/node.h"
#include "scene/stage.h"

namespace keyfold {

Behaviour::~Behaviour() {
    StopAllRoutines();
    // The stage holds a plain pointer to this object, which must not outlive it.
    if (stage_ != nullptr)
        stage_->running_.erase(update_key_);
}

Stage& Behaviour::GetStage() const {
    if (stage_ == nullptr)
        throw std::logic_error("the component is not on a stage");
    return *stage_;
}

bool Behaviour::IsRunning() const {
    return stage_ != nullptr && switched_on_ && GetNode().IsActiveInHierarchy();
}

void Behaviour::SetSwitchedOn(bool on) {
    switched_on_ = on;
    Synchronise();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    RoutineHandle handle;
    RestartRoutine(handle, std::move(routine));
    return handle;
}

void Behaviour::RestartRoutine(RoutineHandle& handle, Routine routine) {
    handle.Stop();
    if (!IsRunning())
        return;
    std::erase_if(routines_, [](const auto& run) { return run->IsStopped(); });
    // The copy keeps the run alive during Begin, whose first step may stop all routines or start
    // another and so change the list.
    const auto run = routines_.emplace_back(std::make_shared<RoutineRun>(std::move(routine)));
    handle = RoutineHandle(run);
    run->Begin();
}

void Behaviour::StopAllRoutines() {
    // The list is emptied first, so that a stop which starts or stops routines cannot change the
    // one being walked.
    for (const auto& run : std::exchange(routines_, {}))
        run->Stop();
}

Task<> Behaviour::NextFrame() const {
    return GetStage().NextFrame();
}

Task<> Behaviour::Wait(Duration duration) const {
    return GetStage().GetScheduler().Delay(duration);
}

Duration Behaviour::DeltaTime() const {
    return GetStage().DeltaTime();
}

Duration Behaviour::Now() const {
    return GetStage().GetScheduler().Now();
}

void Behaviour::Join(Stage& stage) {
    stage_ = &stage;
    // Keys compare by phase first and then by the order of joining; the serial keeps them unique.
    update_key_ = {Phase(), stage.next_serial_++};
}

void Behaviour::Wake() {
    if (stage_ != nullptr && !std::exchange(awake_, true))
        Awake();
}

void Behaviour::Synchronise() {
    const bool running = IsRunning();
    if (!running)
        StopAllRoutines();
    if (!awake_ || running == told_enabled_)
        return;
    if (!running) {
        // State and registration change before the hook, so a hook that switches the component
        // again finds both up to date.
        told_enabled_ = false;
        stage_->running_.erase(update_key_);
        OnDisable();
    } else if (!GetNode().IsJoining()) {
        // While the node is joining, this is skipped and the flag stays false, so a later call
        // still delivers OnEnable.
        told_enabled_ = true;
        stage_->running_.emplace(update_key_, this);
        stage_->RequestFrame();
        OnEnable();
    }
}

void Behaviour::Leave() {
    if (std::exchange(awake_, false))
        OnDestroy();
}

void* Behaviour::FindService(const std::type_info& type) const {
    return GetStage().FindService(type);
}

}  // namespace keyfold
