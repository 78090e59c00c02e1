#pragma once

namespace Runtime {
class Scene;
}

namespace Karvo::Content {

/// The first scene: title, loading bar and the Launcher that runs start-up.
void BuildLoadingScene(Runtime::Scene& scene);

} // namespace Karvo::Content
