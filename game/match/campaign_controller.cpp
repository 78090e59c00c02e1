/*
 * Feeds enemies into a campaign match one at a time, through callbacks supplied from outside. Init
 * must run first: it loads the strategy and sizes the per-kind counters. After that Update runs a
 * timer whenever there is room, and CheckSpawn draws a random remaining enemy, or brings in the
 * boss once the others are used up and gone.
 */
#include "game/match/campaign_controller.h"

#include <cstddef>
#include <numeric>

#include "game/entities/weapon_kind.h"
#include "game/manager/level_manager.h"
#include "game/manager/service_locator.h"
#include "runtime/core/random.h"
#include "runtime/core/time.h"

namespace Karvo::Controller {


void CampaignController::Init() {
    enemyStrategy = Manager::ServiceLocator::GetService<Manager::LevelManager>()->GetEnemyStrategy(0);
    maxEnemies = enemyStrategy.Enemies();
    currentEnemies.assign(maxEnemies.size(), 0);
    Initialized = true;
}

// Sums the regular enemies of the strategy; a boss is not included.
std::int32_t CampaignController::GetNumEnemies() const {
    return std::accumulate(maxEnemies.begin(), maxEnemies.end(), std::int32_t{0});
}

void CampaignController::Update() {
    const EnemyCallback& c = enemyCallback;
    // While the field is full the method returns before the timer, so the wait for the next enemy
    // stands still.
    if (!Initialized || NoMoreEnemy || !c.IsFull || !c.IsEmpty || !c.CreateNewEnemy || c.IsFull()) {
        return;
    }
    CheckSpawn(Runtime::Time::deltaTime());
}

void CampaignController::CheckSpawn(float deltaTime) {
    if (!IsReadyToCreateNewEntity) {
        timeCreateEnemyProcess += deltaTime;
        if (timeCreateEnemyProcess > timeToCreateEnemy) {
            IsReadyToCreateNewEntity = true;
            timeCreateEnemyProcess = 0.0F;
        }
        return;
    }
    // Reset before the attempt, so a full wait follows even when nothing is created, as when the
    // boss must wait for an empty field.
    IsReadyToCreateNewEntity = false;

    // Holds one slot per enemy still to come, which weights the draw: with 2 of kind 0 and 1 of
    // kind 1 left it is {0, 0, 1}, so kind 0 comes up two times in three.
    std::vector<std::size_t> pool;
    for (std::size_t i = 0; i < maxEnemies.size(); ++i) {
        for (std::int32_t k = currentEnemies[i]; k < maxEnemies[i]; ++k) {
            pool.push_back(i);
        }
    }
    const bool duel = enemyStrategy.Mode() == "duel";
    if (!pool.empty()) {
        const std::size_t i = pool[static_cast<std::size_t>(Runtime::Random::Range(0, static_cast<int>(pool.size())))];
        // A document whose lists differ in length is refused at load; a short list still falls
        // back to the fighter's own health rule rather than reading past its end.
        const float hp = i < enemyStrategy.Hps().size() ? static_cast<float>(enemyStrategy.Hps()[i]) : 0.0F;
        // Only a duel ends with the last pooled enemy; other modes keep going, so that a boss can
        // still follow.
        NoMoreEnemy = pool.size() == 1 && duel;
        enemyCallback.CreateNewEnemy(Engine::Entities::RealWeaponKinds()[i].type, hp, false, duel);
        currentEnemies[i] += 1;
        return;
    }
    if (enemyCallback.IsEmpty() && enemyStrategy.Mode() == "boss") {
        enemyCallback.CreateNewEnemy(
            Engine::Entities::RealWeaponKinds()[static_cast<std::size_t>(enemyStrategy.BossWeapon())].type,
                                     static_cast<float>(enemyStrategy.BossHP()), true, false);
        NoMoreEnemy = true;
    }
}

} // namespace Karvo::Controller
