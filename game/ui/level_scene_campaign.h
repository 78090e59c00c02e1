#pragma once
#include "game/ui/level_scene_base.h"

namespace Runtime {
class Text;
} // namespace Runtime

namespace Karvo::UI {

/// The controller of "LevelSceneCampaign": one joystick, the enemy counter, the continue popup
/// and its revive, the victory popup, and the way back to the campaign screen or home.
class LevelSceneCampaign : public LevelSceneBase {
public:
    static constexpr const char* kSceneName = "LevelSceneCampaign";
    static constexpr const char* kLevelPath = "Prefabs/Levels/levelCampaign";
    /// The campaign set-up screen, where replay and victory lead.
    static constexpr const char* kSelectionScene = "CampaignScene";

    // Scene data.
    Runtime::Ref<Joystick> joystick;
    /// Enemies left to beat.
    Runtime::Ref<Runtime::Text> numEnemies;

    /// Listens to Replay, GoHome, Revive and ShowShop, then the base start.
    void Start() override;
    /// Saves, then stops listening.
    void OnDestroy() override;

    Joystick* PlayerJoystick() const override { return joystick.get(); }

    /// The Revive event: a new player fighter in the level.
    void Revive();
    void OnReplay();
    void OnGoHome();
    void OnShowShop();

    /// The counter's text for `num`: "0" after the last enemy (-1), "Boss" while only the boss is
    /// left (0), else the number.
    static std::string CounterText(int num);

protected:
    void OnUpdateNumEnemies(int num) override;
    void OnLevelCompleted(bool isWin) override;
    void LoadLevel() override;
    Manager::FirebaseManager::category SceneCategory() const override {
        return Manager::FirebaseManager::category::scene_campaign;
    }
    std::int32_t MatchNumber() const override;
    Manager::LevelManager::GameMode MatchMode() const override { return Manager::LevelManager::GameMode::Campaign; }

private:
    /// The campaign screen, then its booster shop reduced to a close button.
    static void LoadCampaignScreen();
    /// The continue popup closed: lost, unless it closed for a revive.
    void OnContinueClosed();

    /// The continue popup is open and no revive has come yet.
    bool _awaitingRevive = false;
};

} // namespace Karvo::UI
