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
    /// Potions of each kind carried at most (bought by ad, or the health potion by coins).
    std::int32_t potionsCarried = 2;
    /// Tries at one level before the player gives up the career.
    int maxAttempts = 20;

    bool ShouldUpgrade(std::int64_t coins, std::int32_t weaponLevel) const {
        return coins - UI::CampaignScene::UpgradePrice(weaponLevel) >= reviveReserve;
    }
    static bool CanReviveByCoins(std::int64_t coins) { return coins >= UI::PopupContinue::kReviveCost; }
    /// A health potion costs less than a revive and saves the fall: bought with coins when none
    /// is carried and the revive reserve stays. The mana potion only ever comes from an ad.
    bool ShouldBuyHealthPotion(std::int64_t coins, std::int32_t price, std::int32_t carried) const {
        return carried == 0 && coins - price >= reviveReserve;
    }
};

} // namespace Karvo::App
