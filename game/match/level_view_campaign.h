#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/entities/match_rules.h"
#include "game/entities/weapon_type.h"
#include "game/match/level_view_base.h"
#include "runtime/core/ref.h"
#include "runtime/core/vector2.h"

class MapView;

namespace Runtime {
class GameObject;
} // namespace Runtime

namespace Engine::Camera {
class ICamera;
} // namespace Engine::Camera

namespace Karvo::Controller {
class CampaignController;
} // namespace Karvo::Controller

/// A campaign level: the player's fighter on the campaign map, enemies sent by the
/// CampaignController from the level's strategy, a boss at the end of a "boss" level, the camera
/// kept inside the map, and the revive of the player's fighter. Main thread only.
class LevelViewCampaign : public LevelViewBase {
public:
    /// Resource path of the campaign map (the campaign always plays map 6).
    static constexpr const char* kMapPath = "Prefabs/Maps/Map6";
    static constexpr int kMapNumber = 6;
    /// How far above the death spot a revived fighter comes back.
    static constexpr float kReviveHeight = 10.0F;
    /// How far above the player's location an enemy appears.
    static constexpr float kSpawnHeight = 2.0F;

    // Template data.
    Runtime::Ref<Runtime::GameObject> mapContainer;
    Runtime::Ref<Ragdoll> player;
    /// Regular enemies alive, in spawn order (never the boss).
    std::vector<Runtime::Ref<Ragdoll>> enemies;
    Runtime::Ref<Karvo::Controller::CampaignController> campaignController;
    /// Templates of a revived player, a regular enemy and the boss.
    std::string playerPrefabs;
    std::string enemyPrefabs;
    std::string bossPrefabs;

    Runtime::Ref<MapView> mapView;
    std::unique_ptr<Engine::Camera::ICamera> myCamera;
    int level = 0;
    int maxNumEnemies = 10;
    /// Enemies alive now, the boss included.
    int currentNumEnemies = 0;
    /// Where every fighter is created.
    Runtime::Ref<Runtime::GameObject> playerParent;
    Runtime::Vector2 revivePosition{};
    std::vector<Runtime::Ref<Joystick>> controllers;
    /// The weapon the player's fighter actually got (a Random choice resolved).
    Engine::Entities::WeaponType playerWeapon = Engine::Entities::WeaponType::Boxer;
    /// Regular enemies still to beat.
    int numEnemies = 0;

    LevelViewCampaign();
    ~LevelViewCampaign() override;

    void Initialized(const std::vector<Joystick*>& controllers, SceneCallback callback) override;
    void Step(float delta) override;
    /// A new player fighter above the spot where the last one died, immortal for a while, with
    /// the same weapon; regular enemies turn on it.
    void PlayerRevive();
    /// Creates an enemy (or the boss) a third of the map's width beside the player.
    void CreateNewEnemy(Engine::Entities::WeaponType weapon, float hp, bool isBoss, bool isDuel);

    Ragdoll* Player() const override { return player.get(); }
    std::vector<Ragdoll*> Opponents() const override;

private:
    /// Every fighter of a campaign level: the saved weapon levels count.
    Engine::Entities::MatchRules Rules() const;
    void LoadMap();
    void SetupCamera();
    /// Where a new enemy goes: beside the player (or where it was last), on the side that stays
    /// inside the map.
    Runtime::Vector2 SpawnPosition() const;
    /// Gives a fighter of this level the map's falling-death level and its centre (the wedge push).
    void GiveBottomLocation(Ragdoll& fighter) const;
    void OnPlayerDie();
    void OnBossDie(Ragdoll* boss);
    void OnDuelEnemyDie(Ragdoll* enemy);
    void OnEnemyDie(Ragdoll* enemy);
    /// Takes `enemy` off the living list and the count.
    void RemoveEnemy(Ragdoll* enemy);
    /// The boss alive now (not in `enemies`).
    Runtime::Ref<Ragdoll> _boss;
    /// Where the player's fighter was last seen (enemies still spawn beside it while it is gone).
    Runtime::Vector2 _lastPlayerSpot{};
    /// Regular enemies created so far (their look variant).
    int _spawned = 0;
};
