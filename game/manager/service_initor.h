#pragma once
#include <memory>

#include "game/manager/startup_progress.h"
#include "game/manager/startup_sequence.h"
#include "services/task.h"

namespace Karvo::Manager {

/// Creates every long-lived service, initialises them one after another and registers them.
class ServiceInitor {
public:
    /// The one start-up task of the process; empty until the first Initialize().
    static inline Quill::Task<void> initializationTask;

    /// Starts start-up on the first call, reporting its steps to `progress`; every later call
    /// returns the same task and leaves `progress` alone.
    static Quill::Task<void> Initialize(std::shared_ptr<StartupProgress> progress);

    /// The real plan: every service created with its constructor arguments, the steps in their
    /// order, then the registrations in theirs. Throws when a configuration resource is missing.
    static StartupPlan CreateServices();

    /// Forgets the start-up task (a new engine in tests; never in the game).
    static void ResetForNewProcess();
};

} // namespace Karvo::Manager
