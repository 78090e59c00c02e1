/*
 * Adds the campaign's level, boss weapon and weapon upgrades to SelectionScreen. Start fills
 * `weapons`, where slot 0 is the player's and slot 1 the enemy's, and applies both. Choosing a
 * player weapon leads to RefreshUpgrade or, for 0, to ShowNoUpgrade, which together keep the level
 * label, price and upgrade button in step. OnUpgradeClick pays, raises the level and goes through
 * RefreshUpgrade again; Play hands the saved choice to SelectMatch and loads the scene it names.
 */
#include "game/ui/campaign_scene.h"

#include <string>

#include "game/entities/weapon.h"
#include "game/manager/audio_manager.h"
#include "game/manager/data_manager.h"
#include "game/manager/level_manager.h"
#include "game/match/event_manager.h"
#include "game/ui/match_selection.h"
#include "game/ui/popup_base.h"
#include "game/ui/popup_confirm.h"
#include "game/ui/popup_shop.h"
#include "game/ui/scene_loader.h"
#include "runtime/core/game_object.h"
#include "runtime/core/log.h"
#include "runtime/ui/button.h"
#include "runtime/ui/ui_burst.h"
#include "runtime/ui/text.h"

namespace Karvo::UI {

using Engine::Entities::Weapon;
using Engine::Entities::WeaponType;
using Engine::Manager::MyEventID;
using Manager::FirebaseManager;

void CampaignScene::Awake() {
    SelectionScreen::Awake();
    // The level is never stepped on this screen.
    for (const auto& button : {btnLevelLeft, btnLevelRight}) {
        if (Runtime::GameObject* object = button.get()) {
            object->SetActive(false);
        }
    }
}

void CampaignScene::Start() {
    SelectionScreen::Start();
    if (events) {
        events->AddListener(MyEventID::ShowShop, *this, &CampaignScene::OnShowShop);
    }
    if (levelManager) {
        if (Runtime::Text* text = level.get()) {
            text->text = "LEVEL " + std::to_string(levelManager->data.level);
        }
        weapons[0] = levelManager->data.playerWeapon;
        try {
            // Shifted by one because 0 in `weapons` means no particular weapon: a boss weapon of 2
            // is stored as 3.
            weapons[1] = levelManager->GetEnemyStrategy(0).BossWeapon() + 1;
        } catch (const std::exception& error) {
            Runtime::Log::Error(std::string("CampaignScene: no boss weapon for the saved level: ") + error.what());
            // A saved level without a usable boss weapon does not stop the screen from opening;
            // the enemy slot falls back to 0.
            weapons[1] = 0;
        }
    }
    // The slots must be filled before this, since RefreshUpgrade reads `weapons[0]` and not the
    // argument passed here.
    ApplyPlayerWeapon(weapons[0]);
    ApplyEnemyWeapon(weapons[1]);
    // ApplyPlayerWeapon has just written "-" for weapon 0; on opening, the screen replaces it with
    // "--".
    if (weapons[0] == 0) {
        ShowNoUpgrade("--");
    }
    PopupBase<>::PreloadPopups();
}

// Undoes Start in reverse: this class's listener goes first, then the base class cleans up.
void CampaignScene::OnDestroy() {
    if (events) {
        events->RemoveListener(MyEventID::ShowShop, *this, &CampaignScene::OnShowShop);
    }
    SelectionScreen::OnDestroy();
}

std::string CampaignScene::HealthBarText(bool on) const { return std::string("Health Bar\n") + (on ? "ON" : "OFF"); }

// The base class applies the weapon first; only the upgrade controls are decided here, as weapon 0
// has no level to show.
void CampaignScene::ApplyPlayerWeapon(std::int32_t type) {
    SelectionScreen::ApplyPlayerWeapon(type);
    if (type != 0) {
        RefreshUpgrade();
    } else {
        ShowNoUpgrade("-");
    }
}

void CampaignScene::ShowNoUpgrade(const char* text) {
    if (Runtime::Text* label = playerLevel.get()) {
        label->text = text;
    }
    // No price either: a random weapon has no level to buy, and the last weapon's price must
    // not linger on the greyed button.
    if (Runtime::Text* price = upgradePrice.get()) {
        price->text = text;
    }
    if (Runtime::Button* button = btnUpgrade.get()) {
        button->SetInteractable(false);
    }
}

// Expects `weapons[0]` to be nonzero, which both callers check. It enables the button whatever the
// coin count is; whether the player can pay is decided on the click.
void CampaignScene::RefreshUpgrade() {
    if (!dataManager) {
        return;
    }
    const std::int32_t lvl = Weapon::GetLevel(static_cast<WeaponType>(weapons[0]), dataManager->data);
    if (Runtime::Text* label = playerLevel.get()) {
        label->text = std::to_string(lvl);
    }
    if (Runtime::Text* price = upgradePrice.get()) {
        price->text = std::to_string(UpgradePrice(lvl));
    }
    if (Runtime::Button* button = btnUpgrade.get()) {
        button->SetInteractable(true);
    }
    // Lets coin displays follow a purchase; it is also sent when only the weapon changed.
    if (events) {
        events->DispatcherListener(MyEventID::UpdateCoin);
    }
}

// Buys one level for the selected weapon. The price comes from the stored level, not the label,
// and is worked out before the level rises: at level 3 the player pays UpgradePrice(3), moves to
// level 4 and then sees UpgradePrice(4).
void CampaignScene::OnUpgradeClick() {
    if (!dataManager || weapons[0] == 0) {
        return;
    }
    const auto type = static_cast<WeaponType>(weapons[0]);
    const std::int32_t lvl = Weapon::GetLevel(type, dataManager->data);
    const std::int64_t price = UpgradePrice(lvl);
    // Compared in 64 bits, so a price beyond the coin count's range is refused, not cut down.
    // Nothing has been spent at this point.
    if (dataManager->data.coin < price) {
        PlaySound(Manager::AudioManager::UpgradeFail);
        PopupConfirm::ShowOutOfCoin(events);
        return;
    }
    if (Runtime::UiBurst* burst = particle.get()) {
        burst->Restart();
    }
    PlaySound(Manager::AudioManager::Upgrade);
    // Affordable, so the price fits the coin count's 32 bits.
    dataManager->data.coin -= static_cast<std::int32_t>(price);
    Weapon::SetLevel(type, lvl + 1, dataManager->data);
    // Runs after both the coins and the level have changed, so the labels and the UpdateCoin
    // listeners see the new values.
    RefreshUpgrade();
    FirebaseManager::TrackSoftCurrencyPair(FirebaseManager::category::dialog_booster,
                                           FirebaseManager::sink_type::sink_coins, static_cast<std::int32_t>(price),
                                           FirebaseManager::source_type::source_booster, 1,
                                           "buy_upgrade_by_hard_currency", 0);
    FirebaseManager::TrackUpgrade(FirebaseManager::category::dialog_booster, Weapon::GetTrackName(type), lvl + 1);
}

void CampaignScene::OnShowShop() {
    if (PopupShop* shop = PopupShop::GetInstance()) {
        shop->Show({});
    }
}

void CampaignScene::Play() {
    if (!levelManager) {
        Runtime::Log::Error("Cannot start the level: the level manager is not registered");
        return;
    }
    // SelectMatch runs as the argument, so the selection is complete before the load is requested.
    SceneLoader::Load(SelectMatch(*levelManager, SavedChoice(*levelManager, true)));
}

} // namespace Karvo::UI
