#include "content/content_registry.h"

#include "content/scenes/loading_scene.h"
#include "content/scenes/start_menu_scene.h"
#include "runtime/core/scene_manager.h"

namespace Karvo::Content {

void RegisterScenes(Runtime::SceneManager& scenes) {
    scenes.Register(kLoadingSceneName, BuildLoadingScene);
    scenes.Register("StartMenu", BuildStartMenuScene);
}

} // namespace Karvo::Content
