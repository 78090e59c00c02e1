#pragma once
#include <cstdint>

#include "game/entities/weapon_type.h"
#include "game/ui/campaign_scene.h"
#include "game/ui/popup_continue.h"

namespace Karvo::App {

/// How the career's player spends and chooses, stated in one place. The prices are the game's
/// own (CampaignScene::UpgradePrice, PopupContinue::kReviveCost, the booster shop's potions).
///
/// The weapon comes first: coins go to the next upgrade as soon as they cover it. Savings are
/// spent on a level only once it has beaten the player twice (a revive, a health potion): a
/// revive kept in reserve would be bought every five wins and carried into a fixed level.
struct CareerPolicy {
    /// Watches every rewarded ad it is offered (revive, the victory's x5, free potions) to the end.
    bool rewardedAds = false;
    /// The one weapon it plays and upgrades all career long.
    Engine::Entities::WeaponType weapon = Engine::Entities::WeaponType::Sword;
    /// The try at a level from which coins are spent on it (revive, health potion).
    std::int32_t stuckFromAttempt = 3;
    /// Health fraction under which a health potion is drunk.
    float healthPotionBelow = 0.35F;
    /// Opponents within reach at once that are worth a mana potion (a boss always is).
    int manaPotionCrowd = 3;
    /// Potions of each kind carried at most (bought by ad, or the health potion by coins).
    std::int32_t potionsCarried = 2;
    /// Tries at one level before the player gives up the career.
    int maxAttempts = 20;

    static bool ShouldUpgrade(std::int64_t coins, std::int32_t weaponLevel) {
        return coins >= UI::CampaignScene::UpgradePrice(weaponLevel);
    }
    /// A revive for coins on the `attempt`-th try at a level.
    bool ShouldReviveByCoins(std::int64_t coins, std::int32_t attempt) const {
        return attempt >= stuckFromAttempt && coins >= UI::PopupContinue::kReviveCost;
    }
    /// A health potion for coins before the `attempt`-th try at a level, when none is carried;
    /// the mana potion only ever comes from an ad.
    bool ShouldBuyHealthPotion(std::int64_t coins, std::int32_t price, std::int32_t carried, std::int32_t attempt) const {
        return attempt >= stuckFromAttempt && carried == 0 && coins >= price;
    }
};

} // namespace Karvo::App
