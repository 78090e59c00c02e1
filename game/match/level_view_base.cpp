/*
 * Holds what the match views share: access to the level and saved data, guarded reports to the
 * scene, and the creation of fighters from templates. Awake has to run before a view's
 * Initialized, which reads levelManager.
 */
#include "game/match/level_view_base.h"

#include "game/manager/data_manager.h"
#include "game/manager/level_manager.h"
#include "game/manager/service_locator.h"
#include "game/entities/ragdoll.h"
#include "runtime/core/errors.h"
#include "runtime/core/game_object.h"
#include "runtime/core/scene.h"
#include "runtime/io/resources.h"

void LevelViewBase::Awake() {
    using Karvo::Manager::ServiceLocator;
    dataManager = ServiceLocator::GetService<Karvo::Manager::DataManager>();
    levelManager = ServiceLocator::GetService<Karvo::Manager::LevelManager>();
}

void LevelViewBase::ReportCompleted(bool isWin) const {
    // Calling an empty std::function throws, so a view without this callback stays silent.
    if (sceneCallback.OnLevelCompleted) {
        sceneCallback.OnLevelCompleted(isWin);
    }
}

void LevelViewBase::ReportNumEnemies(int num) const {
    if (sceneCallback.UpdateNumEnemies) {
        sceneCallback.UpdateNumEnemies(num);
    }
}

Ragdoll& LevelViewBase::CreateFighter(const std::string& path, Runtime::GameObject* parent) {
    Runtime::GameObject& root = Runtime::Resources::Instantiate(path, parent != nullptr ? &parent->transform() : nullptr);
    auto* fighter = root.GetComponent<Ragdoll>();
    if (fighter == nullptr) {
        // The instance is already in the scene, so it is destroyed before the throw to leave no
        // stray object behind.
        Runtime::Destroy(root);
        throw Runtime::Error("The template " + path + " holds no fighter (Ragdoll)");
    }
    return *fighter;
}
