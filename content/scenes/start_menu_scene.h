#pragma once

namespace Runtime {
class Scene;
}

namespace Karvo::Content {

/// "StartMenu": the menu screen.
void BuildStartMenuScene(Runtime::Scene& scene);

} // namespace Karvo::Content
