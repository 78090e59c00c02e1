#pragma once
#include <cstdint>

#include "game/entities/weapon_type.h"
#include "game/ui/campaign_scene.h"
#include "game/ui/popup_continue.h"

namespace Karvo::App {

/// How the career's player spends and chooses, stated in one place. The prices are the game's
/// own (CampaignScene::UpgradePrice, PopupContinue::kReviveCost).
struct CareerPolicy {
    /// Watches every rewarded ad it is offered (revive, the victory's x5) to the end.
    bool rewardedAds = false;
    /// The one weapon it plays and upgrades all career long.
    Engine::Entities::WeaponType weapon = Engine::Entities::WeaponType::Sword;
    /// Coins kept back for a revive: an upgrade is bought only when this much is left after it.
    std::int32_t reviveReserve = UI::PopupContinue::kReviveCost;
    /// Health fraction under which a health potion is drunk.
    float healthPotionBelow = 0.35F;
    /// Opponents within reach at once that are worth a mana potion (a boss always is).
    int manaPotionCrowd = 3;
    /// Tries at one level before the player gives up the career.
    int maxAttempts = 20;

    bool ShouldUpgrade(std::int64_t coins, std::int32_t weaponLevel) const {
        return coins - UI::CampaignScene::UpgradePrice(weaponLevel) >= reviveReserve;
    }
    static bool CanReviveByCoins(std::int64_t coins) { return coins >= UI::PopupContinue::kReviveCost; }
};

} // namespace Karvo::App
