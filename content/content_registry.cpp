#include "content/content_registry.h"

#include "content/maps/test_map.h"
#include "content/prefabs/fighter_body.h"
#include "content/scenes/loading_scene.h"
#include "content/scenes/sandbox_scene.h"
#include "content/scenes/sandbox_steering.h"
#include "content/prefabs/fighter.h"
#include "content/scenes/start_menu_scene.h"
#include "runtime/core/scene_manager.h"

namespace Karvo::Content {

void RegisterScenes(Runtime::SceneManager& scenes) {
    scenes.Register(kLoadingSceneName, BuildLoadingScene);
    scenes.Register("StartMenu", BuildStartMenuScene);
    scenes.Register(kSandboxSceneName, BuildSandboxScene);
    RegisterFighterBody();
    RegisterFighter();
    InstallSandboxSteering();
    RegisterTestMap();
}

} // namespace Karvo::Content
