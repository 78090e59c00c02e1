#pragma once

namespace Runtime {
class SceneManager;
}

namespace Karvo::Content {

/// Registers every scene of the game with the scene manager.
void RegisterScenes(Runtime::SceneManager& scenes);

} // namespace Karvo::Content
