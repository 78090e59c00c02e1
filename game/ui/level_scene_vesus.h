#pragma once
#include "game/ui/level_scene_base.h"

namespace Karvo::UI {

/// The controller of "LevelSceneVesus": the left joystick for the player, the right one for a
/// second player, the game-over or victory popup, and the way back to the versus screen or home.
class LevelSceneVesus : public LevelSceneBase {
public:
    static constexpr const char* kSceneName = "LevelSceneVesus";
    static constexpr const char* kLevelPath = "Prefabs/Levels/levelVesus";
    /// The versus set-up screen, where replay and victory lead.
    static constexpr const char* kSelectionScene = "VesusScene";

    // Scene data.
    Runtime::Ref<Joystick> joystickLeft;
    Runtime::Ref<Joystick> joystickRight;

    /// Listens to Replay and GoHome, then the base start.
    void Start() override;
    /// Saves, then stops listening.
    void OnDestroy() override;

    Joystick* PlayerJoystick() const override { return joystickLeft.get(); }

    void OnReplay();
    void OnGoHome();

protected:
    void OnLevelCompleted(bool isWin) override;
    void LoadLevel() override;
    Manager::FirebaseManager::category SceneCategory() const override {
        return Manager::FirebaseManager::category::scene_vesus;
    }
    std::int32_t MatchNumber() const override { return Manager::LevelManager::currentMap; }
    Manager::LevelManager::GameMode MatchMode() const override { return Manager::LevelManager::GameMode::Vesus; }
};

} // namespace Karvo::UI
