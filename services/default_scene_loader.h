#pragma once
#include <string>

#include "runtime/core/game_loop.h"
#include "runtime/core/ref.h"
#include "services/i_scene_loader.h"
#include "services/once_task.h"
#include "services/routine_await_extensions.h"

namespace Quill {

/// Loads scenes by name, replacing every loaded scene.
class DefaultSceneLoader : public ISceneLoader {
public:
    Task<bool> Initialize() override;
    void Destroy() override {}

    /// Loads `sceneName` in single mode, waits for it, then yields its first active T (or empty).
    /// Fails when the scene cannot be loaded.
    template <class T>
    Task<Runtime::Ref<T>> LoadScene(std::string sceneName) {
        auto& scenes = Runtime::GameLoop::Current().scenes();
        co_await RoutineAwaitExtensions::GetAwaiter(scenes.LoadSceneAsync(sceneName));
        co_return Runtime::Ref<T>(Runtime::GameLoop::Current().scenes().FindObjectOfType<T>());
    }

private:
    OnceTask<bool> _initialization;
};

} // namespace Quill
