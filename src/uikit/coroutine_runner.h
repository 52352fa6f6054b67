#pragma once

#include "scene/component.h"

namespace keyfold {

/// Runs routines for code that is not a component. A service; it is destroyed before its stage.
class CoroutineRunner {
public:
    explicit CoroutineRunner(Stage& stage) : stage_(stage) {}
    CoroutineRunner(const CoroutineRunner&) = delete;
    CoroutineRunner& operator=(const CoroutineRunner&) = delete;
    ~CoroutineRunner() { DestroyInstance(); }

    /// The unseen component that hosts the routines. It is made on first use, and again once destroyed.
    View& Instance();
    /// Ends every routine together with their host, as `Stage::Clear` does too.
    void DestroyInstance();

    RoutineHandle Run(Routine routine) { return Instance().StartRoutine(std::move(routine)); }
    static void Stop(RoutineHandle handle) { handle.Stop(); }
    static void StopAndClear(RoutineHandle& handle) { handle.Stop(); }

private:
    Stage& stage_;
    QPointer<View> host_;
};

}  // namespace keyfold
