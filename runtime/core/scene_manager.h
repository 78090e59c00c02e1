#pragma once
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/async_operation.h"
#include "runtime/core/multicast_event.h"
#include "runtime/core/scene.h"

namespace Runtime {

class GameLoop;

/// Scenes by name. A scene is built by a registered builder; loads are single mode: the active
/// scene is replaced, objects marked DontDestroyOnLoad live on in the persistent scene.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    explicit SceneManager(GameLoop& engine);
    ~SceneManager();

    void Register(const std::string& name, Builder builder);
    bool HasScene(const std::string& name) const { return _builders.count(name) != 0; }

    /// Starts loading; the old scene goes and the new one is built at the end of this frame.
    /// An unknown name completes the operation at once with an error (and logs it).
    AsyncOperationPtr LoadSceneAsync(const std::string& name);
    /// Loads at once (used before the loop starts).
    void LoadScene(const std::string& name);

    Scene& activeScene() { return *_active; }
    Scene& persistentScene() { return *_persistent; }
    /// Active scene first, then the persistent one.
    std::array<Scene*, 2> loadedScenes() const { return {_active.get(), _persistent.get()}; }

    /// Keeps a root object (and its children) alive across scene loads.
    void DontDestroyOnLoad(GameObject& object);

    /// First active T in the loaded scenes.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Scene* s : loadedScenes()) {
            if (T* found = s->FindObjectOfType<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }

    /// Raised each time a scene has been built and made active (by LoadScene or a pending load),
    /// with that scene: its objects exist and have woken, none has started yet.
    MulticastEvent<Scene&> sceneLoaded;
    /// Raised just before a scene is built (the old one is gone), with its name: anything that
    /// must hold from the new scene's first Awake (a replay's seed and clocks) is set here.
    MulticastEvent<const std::string&> sceneLoading;

    /// Loop-facing: performs a pending load.
    void ProcessPendingLoad();

private:
    void Replace(const std::string& name);

    GameLoop* _engine;
    std::map<std::string, Builder> _builders;
    std::unique_ptr<Scene> _persistent;
    std::unique_ptr<Scene> _active;
    std::string _pendingName;
    AsyncOperationPtr _pendingOperation;
};

} // namespace Runtime
