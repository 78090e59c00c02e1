#pragma once

namespace Runtime {
class Scene;
}

namespace Karvo::Content {

inline constexpr const char* kLoadingSceneName = "Loading";

/// The first scene: title, loading bar and the Launcher that runs start-up.
void BuildLoadingScene(Runtime::Scene& scene);

} // namespace Karvo::Content
