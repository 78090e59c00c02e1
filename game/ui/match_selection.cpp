/*
 * Carries a set-up choice into the state the match and its analytics read. The choice is stored
 * twice: the record in levels.data keeps it as made, with 0 for Random, while LevelManager's
 * static fields get the values drawn for this match.
 */
#include "game/ui/match_selection.h"

#include "game/entities/weapon_kind.h"
#include "game/manager/level_manager.h"
#include "game/ui/level_scene_campaign.h"
#include "game/ui/level_scene_vesus.h"
#include "game/ui/match_tracking.h"
#include "runtime/core/random.h"

namespace Karvo::UI {

using Engine::Entities::WeaponType;
using Manager::LevelManager;

namespace {

/// A chosen weapon, or one drawn for a Random choice (a match never starts with Random in hand).
WeaponType Resolve(std::int32_t choice) {
    // A non-zero number is cast as it stands, so it must already be a WeaponType value.
    return choice != 0 ? static_cast<WeaponType>(choice) : Engine::Entities::DrawWeaponType();
}

// Judged by the choice, since a weapon that Resolve has drawn looks the same as a picked one.
LevelManager::weapon_type HowPicked(std::int32_t choice) {
    return choice != 0 ? LevelManager::weapon_type::weapon_selected : LevelManager::weapon_type::weapon_random;
}

} // namespace

// Random stays 0 here, so passing the result to SelectMatch draws afresh.
MatchChoice SavedChoice(const LevelManager& levels, bool campaign) {
    MatchChoice choice;
    choice.campaign = campaign;
    choice.level = levels.data.level;
    choice.map = levels.data.map;
    choice.weapon = levels.data.playerWeapon;
    choice.enemyWeapon = levels.data.enemyWeapon;
    choice.player2 = levels.data.player2;
    return choice;
}

const char* SelectMatch(LevelManager& levels, const MatchChoice& choice) {
    LevelManager::weapon = Resolve(choice.weapon);
    LevelManager::weaponType = HowPicked(choice.weapon);
    levels.data.playerWeapon = choice.weapon;
    if (choice.campaign) {
        LevelManager::currentMode = LevelManager::GameMode::Campaign;
        levels.data.level = choice.level;
        // Started reads the mode, weapon and level, so it runs after they are written.
        MatchTracking::Started(levels);
        return LevelSceneCampaign::kSceneName;
    }
    LevelManager::currentMode = LevelManager::GameMode::Vesus;
    levels.data.map = choice.map;
    // For a choice of 0 the record keeps 0 and only currentMap gets the drawn number.
    LevelManager::currentMap = choice.map != 0 ? choice.map : Runtime::Random::Range(1, LevelManager::MaxMapVesus + 1);
    levels.data.enemyWeapon = choice.enemyWeapon;
    LevelManager::enemy_weapon = Resolve(choice.enemyWeapon);
    LevelManager::enemy_weaponType = HowPicked(choice.enemyWeapon);
    levels.data.player2 = choice.player2;
    MatchTracking::Started(levels);
    return LevelSceneVesus::kSceneName;
}

} // namespace Karvo::UI
