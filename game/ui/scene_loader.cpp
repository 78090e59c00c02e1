/*
 * Starts a load on the registered scene loader and returns before it finishes, leaving `then` to
 * run as a continuation. Has lets a caller find out beforehand, as the booster shop does, so that
 * it can offer another way on.
 */
#include "game/ui/scene_loader.h"

#include <utility>

#include "runtime/core/component.h"
#include "runtime/core/game_loop.h"
#include "runtime/core/log.h"
#include "services/default_scene_loader.h"
#include "services/service_locator.h"
#include "services/task_extensions.h"

namespace Karvo::UI {

void SceneLoader::Load(const std::string& sceneName, std::function<void()> then) {
    auto loader = Quill::ServiceLocator::TryResolve<Quill::DefaultSceneLoader>();
    if (!loader) {
        Runtime::Log::Error("Cannot load the scene " + sceneName + ": no scene loader is registered");
        return;
    }
    auto loaded = loader->LoadScene<Runtime::Component>(sceneName);
    Quill::TaskExtensions::Forget(Quill::TaskExtensions::Then(std::move(loaded), [then = std::move(then)](auto&&) {
        if (then) {
            then();
        }
    }));
}

bool SceneLoader::Has(const std::string& sceneName) {
    // The order matters: Current() is reached only once HasCurrent() has confirmed a running loop.
    return Runtime::GameLoop::HasCurrent() && Runtime::GameLoop::Current().scenes().HasScene(sceneName) &&
           Quill::ServiceLocator::TryResolve<Quill::DefaultSceneLoader>() != nullptr;
}

} // namespace Karvo::UI
