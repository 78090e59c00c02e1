/*
 * Swaps the active scene for one made by a registered builder, while a second, persistent scene
 * outlives each swap. LoadScene swaps on the spot; LoadSceneAsync only records the name and its
 * operation, and ProcessPendingLoad later makes the swap through the same Replace. At most one
 * load is pending at a time.
 */
#include "runtime/core/scene_manager.h"

#include "runtime/core/game_loop.h"
#include "runtime/core/log.h"

namespace Runtime {

SceneManager::SceneManager(GameLoop& engine)
    : _engine(&engine),
      _persistent(std::make_unique<Scene>(engine, "DontDestroyOnLoad")),
      _active(std::make_unique<Scene>(engine, "Untitled")) {}

SceneManager::~SceneManager() {
    // The active scene is torn down while the persistent one still exists, so cleanup code can
    // still reach objects there.
    _active.reset();
    _persistent.reset();
}

void SceneManager::Register(const std::string& name, Builder builder) { _builders[name] = std::move(builder); }

AsyncOperationPtr SceneManager::LoadSceneAsync(const std::string& name) {
    auto operation = std::make_shared<AsyncOperation>();
    if (!HasScene(name)) {
        const std::string error = "Scene '" + name + "' couldn't be loaded because it is not registered.";
        Log::Error(error);
        operation->Complete(error);
        return operation;
    }
    if (_pendingOperation) {
        // The later request wins, as the last single-mode load replaces everything anyway.
        _pendingOperation->Complete("Scene load of '" + _pendingName + "' was replaced by '" + name + "'.");
    }
    _pendingName = name;
    _pendingOperation = operation;
    operation->SetProgress(0.1F);
    return operation;
}

void SceneManager::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it is not registered.");
        return;
    }
    Replace(name);
}

void SceneManager::Replace(const std::string& name) {
    // Unload first so OnDestroy of the old scene runs before the new scene's Awake.
    _active->DestroyAllObjects();
    _active = std::make_unique<Scene>(*_engine, name);
    sceneLoading.Invoke(name);
    // at() throws on an unknown name; both callers rely on an earlier HasScene check, and builders
    // are never removed.
    _builders.at(name)(*_active);
    sceneLoaded.Invoke(*_active);
}

void SceneManager::ProcessPendingLoad() {
    if (!_pendingOperation) {
        return;
    }
    // Emptied before the build, so a LoadSceneAsync made by a builder or handler queues a fresh
    // load instead of being wiped afterwards.
    auto operation = std::move(_pendingOperation);
    const std::string name = std::move(_pendingName);
    _pendingOperation.reset();
    _pendingName.clear();
    try {
        Replace(name);
    } catch (const std::exception& e) {
        Log::Error("Scene '" + name + "' failed to build: " + e.what());
        operation->Complete(e.what());
        return;
    }
    operation->Complete();
}

void SceneManager::DontDestroyOnLoad(GameObject& object) {
    // Starts from the root, so a call on a child moves its whole hierarchy.
    Transform& root = object.transform().root();
    if (&root.gameObject().scene() != _persistent.get()) {
        root.gameObject().scene().TransferTo(root.gameObject(), *_persistent);
    }
}

} // namespace Runtime
