#pragma once

namespace Karvo::App {

/// SIGTERM and SIGINT ask the game to quit the way closing its window does: the main loop sees
/// the request, leaves, and the scenes save as they unload. A second signal of the same kind
/// ends the process at once, in case the first quit hangs.
class QuitSignals {
public:
    /// Installs the handlers (again harmless).
    static void Install();
    /// A signal arrived since Install.
    static bool Requested();
};

} // namespace Karvo::App
