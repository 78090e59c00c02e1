#pragma once
#include <functional>
#include <string>

namespace Karvo::UI {

/// The one way the game changes scene, the launcher included: through the library's scene
/// loader, without waiting. Main thread only.
class SceneLoader {
public:
    /// Loads `sceneName` (replacing the current scene at the end of the frame); `then` runs once
    /// it is loaded. A missing loader or a scene that cannot be loaded is logged and nothing more
    /// happens.
    static void Load(const std::string& sceneName, std::function<void()> then = {});
    /// Whether `sceneName` can be loaded: the running engine builds it and a loader is registered.
    static bool Has(const std::string& sceneName);
};

} // namespace Karvo::UI
