#pragma once
#include <cstdint>

#include "game/ui/selection_screen.h"

namespace Runtime {
class Button;
class GameObject;
class UiBurst;
} // namespace Runtime

namespace Karvo::UI {

/// Controller of the "CampaignScene" screen: the saved campaign level, the player's weapon with
/// its level and upgrade (level × 1000 coins), the level's boss weapon, the health-bar switch
/// and Go into "LevelSceneCampaign". Main thread only.
class CampaignScene : public SelectionScreen {
public:
    static constexpr const char* kSceneName = "CampaignScene";
    static constexpr std::int64_t kUpgradeCoinsPerLevel = 1000;

    // Scene data.
    Runtime::Ref<Runtime::Text> level;
    Runtime::Ref<Runtime::Text> playerLevel;
    Runtime::Ref<Runtime::Text> upgradePrice;
    Runtime::Ref<Runtime::Button> btnUpgrade;
    /// Played on an upgrade; may be empty.
    Runtime::Ref<Runtime::UiBurst> particle;
    Runtime::Ref<Runtime::GameObject> btnLevelLeft;
    Runtime::Ref<Runtime::GameObject> btnLevelRight;

    /// The price of upgrading from `weaponLevel`; 64 bits, so no level overflows it.
    static std::int64_t UpgradePrice(std::int32_t weaponLevel) { return weaponLevel * kUpgradeCoinsPerLevel; }

    void OnUpgradeClick();
    /// The ShowShop event: the coin shop over this screen.
    void OnShowShop();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    Manager::FirebaseManager::category Category() const override {
        return Manager::FirebaseManager::category::scene_campaign;
    }
    std::string HealthBarText(bool on) const override;
    void ApplyPlayerWeapon(std::int32_t type) override;
    void Play() override;

private:
    void RefreshUpgrade();
    /// No level for a Random weapon: `text` in the level slot and no upgrade.
    void ShowNoUpgrade(const char* text);
};

} // namespace Karvo::UI
