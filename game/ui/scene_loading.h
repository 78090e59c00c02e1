#pragma once
#include <functional>
#include <string>

namespace Karvo::UI {

/// Loads `sceneName` through the library's scene loader without waiting; `then` runs once it is
/// loaded. A missing loader or a scene that cannot be loaded is logged and nothing more happens.
void LoadScene(const std::string& sceneName, std::function<void()> then = {});

} // namespace Karvo::UI
