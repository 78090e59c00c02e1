#pragma once
#include "services/task.h"

namespace Quill::Internal {

/// The library's own Firebase dependency check, shared by every Firebase-backed service.
class FirebaseManager {
public:
    /// Runs the check once per process; every later call returns the same task. Yields whether
    /// the SDK may be used; fails with "Cannot find Firebase.FirebaseApp" when no app binding is installed.
    static Task<bool> Initialize();

    /// Forgets the cached check (a new engine in tests; never in the game).
    static void ResetForNewProcess();

private:
    static Task<bool> InitializeImpl();
    static inline Task<bool> _initializer;
};

} // namespace Quill::Internal
