#pragma once
#include "game/manager/startup_sequence.h"
#include "services/task.h"

namespace Karvo::Manager {

/// Creates every long-lived service, initialises them one after another and registers them.
class ServiceInitor {
public:
    static inline int totalInitializationSteps = 0;
    static inline int currentInitializationStep = 0;
    /// The one start-up task of the process; empty until the first Initialize().
    static inline Quill::Task<void> initializationTask;

    /// Starts start-up on the first call; every later call returns the same task.
    static Quill::Task<void> Initialize();
    /// Steps finished / steps of this run; 0 before the step count is known.
    static float InitializationProgress();

    /// Forgets the start-up task and counters (a new engine in tests; never in the game).
    static void ResetForNewProcess();

private:
    static StartupPlan CreateServices();
};

} // namespace Karvo::Manager
