#pragma once
#include <cstdint>
#include <vector>

#include "game/manager/enemy_strategy.h"
#include "game/match/enemy_callback.h"
#include "runtime/core/component.h"

namespace Karvo::Controller {

/// Decides when to spawn which enemy of a campaign level: one check every timeToCreateEnemy
/// seconds while the level has room, drawing uniformly among the regular enemies not yet sent, and
/// the boss once every regular enemy is down in a "boss" level. Main thread only.
class CampaignController : public Runtime::Component {
public:
    EnemyCallback enemyCallback;
    Manager::EnemyStrategy enemyStrategy;
    /// Regular enemies of the level per weapon index (weapon type = index + 1).
    std::vector<std::int32_t> maxEnemies;
    /// How many of each have been spawned.
    std::vector<std::int32_t> currentEnemies;
    bool Initialized = false;
    /// Seconds between spawn checks.
    float timeToCreateEnemy = 5.0F;
    /// Starts full, so the first enemy comes two frames into the match.
    float timeCreateEnemyProcess = 5.0F;
    bool IsReadyToCreateNewEntity = false;
    bool NoMoreEnemy = false;

    /// Takes the current level's strategy from the level data (registered LevelManager).
    void Init();
    /// Regular enemies of the level in all.
    std::int32_t GetNumEnemies() const;
    void SetEnemyCountCallback(EnemyCallback callback) { enemyCallback = std::move(callback); }

    void Update() override;

private:
    void CheckSpawn(float deltaTime);
};

} // namespace Karvo::Controller
