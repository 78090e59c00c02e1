/*
 * Looks up the scene loader on each call, starts the load and returns at once, with `then` chained
 * to the end of the task.
 */
#include "game/ui/scene_loading.h"

#include <utility>

#include "runtime/core/component.h"
#include "runtime/core/log.h"
#include "services/default_scene_loader.h"
#include "services/service_locator.h"
#include "services/task_extensions.h"

namespace Karvo::UI {

void LoadScene(const std::string& sceneName, std::function<void()> then) {
    auto loader = Quill::ServiceLocator::TryResolve<Quill::DefaultSceneLoader>();
    if (!loader) {
        Runtime::Log::Error("Cannot load the scene " + sceneName + ": no scene loader is registered");
        return;
    }
    auto loaded = loader->LoadScene<Runtime::Component>(sceneName);
    // `then` moves into the continuation because this function returns before the load ends; an
    // empty one is skipped.
    Quill::TaskExtensions::Forget(Quill::TaskExtensions::Then(std::move(loaded), [then = std::move(then)](auto&&) {
        if (then) {
            then();
        }
    }));
}

} // namespace Karvo::UI
