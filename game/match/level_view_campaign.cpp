/*
 * Runs a campaign level from set-up to its result. Initialized prepares the player, connects the
 * spawner to this view and loads the map; from then on the spawner asks for enemies through
 * callbacks, and each fighter's OnDie leads back here to update the counts and report the outcome.
 * currentNumEnemies limits how many enemies live at once, while numEnemies counts the regular ones
 * left to beat. The map has to be loaded before an enemy is created or the player revived, since
 * both depend on positions taken from it.
 */
#include "game/match/level_view_campaign.h"

#include <algorithm>
#include <string>

#include "game/camera/i_camera.h"
#include "game/camera/pro_camera.h"
#include "game/controller/ragdoll_controller.h"
#include "game/entities/fighter_look.h"
#include "game/entities/ragdoll.h"
#include "game/manager/level_manager.h"
#include "game/match/campaign_controller.h"
#include "game/match/map_view.h"
#include "game/ui/joystick.h"
#include "runtime/core/errors.h"
#include "runtime/core/game_object.h"
#include "runtime/core/log.h"
#include "runtime/core/random.h"
#include "runtime/core/scene.h"
#include "runtime/io/resources.h"
#include "runtime/render/camera.h"

using Engine::Entities::WeaponType;
using Karvo::Manager::LevelManager;
using Runtime::Vector2;

namespace {

Joystick* At(const std::vector<Runtime::Ref<Joystick>>& list, std::size_t i) {
    // A missing joystick and one that no longer exists both give null.
    return i < list.size() ? list[i].get() : nullptr;
}

} // namespace

LevelViewCampaign::LevelViewCampaign() = default;
// Defined here, where ICamera is a complete type, because the header only forward-declares it and
// myCamera's unique_ptr must be able to delete it.
LevelViewCampaign::~LevelViewCampaign() = default;

void LevelViewCampaign::Initialized(const std::vector<Joystick*>& joysticks, SceneCallback callback) {
    controllers.assign(joysticks.begin(), joysticks.end());
    level = levelManager->data.level;

    Ragdoll& fighter = *player;
    fighter.SetMatchRules(Rules());
    fighter.SetJoyStick(At(controllers, 0));
    playerWeapon = fighter.SetWeapon(LevelManager::weapon, 0.0F);
    // The handler holds a Ref, not a bare this, and checks it on each call, so a fighter dying
    // after the view is gone does nothing.
    fighter.OnDie = [self = Runtime::Ref<LevelViewCampaign>(this)] {
        if (LevelViewCampaign* view = self.get()) {
            view->OnPlayerDie();
        }
    };
    Runtime::Transform* parent = fighter.transform().parent();
    // Remembered now because the first fighter will be gone when a revived one needs the same
    // parent.
    playerParent = parent != nullptr ? &parent->gameObject() : nullptr;

    Karvo::Controller::CampaignController& spawner = *campaignController;
    spawner.Init();
    const Runtime::Ref<LevelViewCampaign> self(this);
    spawner.SetEnemyCountCallback({
        .IsFull = [self] { return self && self->currentNumEnemies >= self->maxNumEnemies; },
        .IsEmpty = [self] { return self && self->currentNumEnemies == 0; },
        .CreateNewEnemy =
            [self](WeaponType weapon, float hp, bool isBoss, bool isDuel) {
                if (LevelViewCampaign* view = self.get()) {
                    view->CreateNewEnemy(weapon, hp, isBoss, isDuel);
                }
            },
    });

    // Read after Init, which loads the strategy this count comes from.
    numEnemies = spawner.GetNumEnemies();
    // sceneCallback is not set yet, so the first count goes straight through the parameter, which
    // is moved from only at the end.
    if (callback.UpdateNumEnemies) {
        callback.UpdateNumEnemies(numEnemies);
    }
    LoadMap();
    sceneCallback = std::move(callback);
}

void LevelViewCampaign::LoadMap() {
    LevelManager::currentMap = kMapNumber;
    Runtime::GameObject* container = mapContainer.get();
    Runtime::GameObject& map = Runtime::Resources::Instantiate(kMapPath, container != nullptr ? &container->transform() : nullptr);
    mapView = map.GetComponent<MapView>();
    if (!mapView) {
        throw Runtime::Error(std::string("The map template ") + kMapPath + " holds no MapView");
    }
    player->transform().SetPosition(mapView->Location1()->position());
    // Taken after the move to the start point, so enemies have a valid spot to appear beside even
    // before the first Step.
    _lastPlayerSpot = player->Location()->position();
    GiveBottomLocation(*player);
    SetupCamera();
}

void LevelViewCampaign::SetupCamera() {
    const Runtime::Camera* camera = Runtime::Camera::main();
    if (camera == nullptr) {
        Runtime::Log::Warning("The campaign scene has no main camera: the view will not follow the player");
        return;
    }
    const float h = camera->orthographicSize;
    // orthographicSize is half the view's height, so w is half its width.
    const float w = h * camera->aspect();
    const Vector2 leftBottom = mapView->LeftBottom()->position();
    const Vector2 rightTop = mapView->RightTop()->position();
    // The limits are the map's edges pulled in by half the view. With a map from x = -30 to 30 and
    // w = 10, the horizontal limits are -20 and 20, and the view's edge stops at the map's edge.
    myCamera = std::make_unique<Engine::Camera::ProCamera>(Engine::Camera::ProCameraType::Dynamic, rightTop.y - h,
                                                            leftBottom.y + h, rightTop.x - w, leftBottom.x + w);
    myCamera->SetTarget(player->Location());
}

void LevelViewCampaign::GiveBottomLocation(Ragdoll& fighter) const {
    auto* controller = fighter.GetComponent<Karvo::Controller::RagdollController>();
    Runtime::Transform* bottom = mapView ? mapView->BottomLocation() : nullptr;
    if (controller != nullptr && bottom != nullptr) {
        controller->SetBottomLocation(&bottom->gameObject());
    }
    // The centre is the midpoint of the two corners: (-20, -5) and (20, 15) give (0, 5). A map
    // without both corners leaves the controller's centre untouched.
    if (controller != nullptr && mapView && mapView->LeftBottom() != nullptr && mapView->RightTop() != nullptr) {
        controller->SetMapCentre((mapView->LeftBottom()->position() + mapView->RightTop()->position()) * 0.5F);
    }
}

void LevelViewCampaign::Step(float /*delta*/) {
    // While the player is gone the last spot is kept, which SpawnPosition relies on.
    if (const Ragdoll* fighter = player.get(); fighter != nullptr && fighter->Location() != nullptr) {
        _lastPlayerSpot = fighter->Location()->position();
    }
    if (myCamera) {
        myCamera->Process();
    }
}

Vector2 LevelViewCampaign::SpawnPosition() const {
    // Between the player's death and a revive, beside where it was last.
    const Ragdoll* fighter = player.get();
    const Runtime::Transform* location = fighter != nullptr ? fighter->Location() : nullptr;
    const Vector2 at = location != nullptr ? location->position() : _lastPlayerSpot;
    const float left = mapView->LeftBottom()->position().x;
    const float right = mapView->RightTop()->position().x;
    // On a map from x = 0 to 30 the offset is 10. With the player at 25, a draw to the right gives
    // 35, which is outside, so the enemy appears at 15 instead. While the player is within the
    // map's width, the other side has room whenever the first has not.
    float offset = (right - left) / 3.0F;
    if (Runtime::Random::Range(0, 2) == 0) {
        offset = -offset;
    }
    float x = at.x + offset;
    if (x < left || x > right) {
        x = at.x - offset;
    }
    return {x, at.y + kSpawnHeight};
}

void LevelViewCampaign::CreateNewEnemy(WeaponType weapon, float hp, bool isBoss, bool isDuel) {
    // Everything that can fail comes before the fighter exists, so no half-built one is left.
    const Vector2 spawnAt = SpawnPosition();
    Ragdoll& enemy = CreateFighter(isBoss ? bossPrefabs : enemyPrefabs, playerParent.get());
    enemy.SetjustAppear();
    enemy.SetIsBoss(isBoss);
    enemy.SetPlayer(player.get());
    enemy.SetMatchRules(Rules());
    enemy.SetWeapon(weapon, hp);
    enemy.transform().SetPosition(spawnAt);
    // Each regular enemy its own colour and build of its side's palette, in spawn order.
    if (auto* look = enemy.GetComponent<Engine::Components::FighterLook>(); look != nullptr && !isBoss) {
        enemy.SetColor(look->Vary(_spawned++));
    }
    GiveBottomLocation(enemy);

    const Runtime::Ref<LevelViewCampaign> self(this);
    // The handlers use this pointer just to tell which entry of enemies to drop; they do not read
    // through it.
    Ragdoll* raw = &enemy;
    // The boss case is tested first, so a boss created with isDuel set still gets the boss
    // handler, and it stays out of enemies.
    if (isBoss) {
        _boss = &enemy;
        enemy.OnDie = [self, raw] {
            if (LevelViewCampaign* view = self.get()) {
                view->OnBossDie(raw);
            }
        };
    } else {
        enemies.emplace_back(&enemy);
        if (isDuel) {
            enemy.OnDie = [self, raw] {
                if (LevelViewCampaign* view = self.get()) {
                    view->OnDuelEnemyDie(raw);
                }
            };
        } else {
            enemy.OnDie = [self, raw] {
                if (LevelViewCampaign* view = self.get()) {
                    view->OnEnemyDie(raw);
                }
            };
        }
    }
    // Counted last, once the enemy is fully set up.
    currentNumEnemies += 1;
}

void LevelViewCampaign::RemoveEnemy(Ragdoll* enemy) {
    // Fighters call OnDie before they go, so the handle still names the dying one.
    std::erase_if(enemies, [enemy](const Runtime::Ref<Ragdoll>& r) { return !r || r.get() == enemy; });
    currentNumEnemies -= 1;
    numEnemies -= 1;
}

void LevelViewCampaign::OnBossDie(Ragdoll* /*boss*/) {
    _boss.Reset();
    // -1 goes out in place of a count, here and when the last duel enemy falls, ahead of the win.
    ReportNumEnemies(-1);
    ReportCompleted(true);
}

void LevelViewCampaign::OnDuelEnemyDie(Ragdoll* enemy) {
    // The counts drop before the test below: with one enemy left, numEnemies becomes 0 and this
    // death wins the level.
    RemoveEnemy(enemy);
    if (numEnemies > 0) {
        ReportNumEnemies(numEnemies);
    } else {
        ReportNumEnemies(-1);
        ReportCompleted(true);
    }
}

void LevelViewCampaign::OnEnemyDie(Ragdoll* enemy) {
    RemoveEnemy(enemy);
    // Reaching 0 here reports 0 but no win; in this kind of level the win comes from OnBossDie.
    ReportNumEnemies(numEnemies);
}

void LevelViewCampaign::OnPlayerDie() {
    // The fighter still exists during OnDie, so its location can be read.
    Vector2 spot = player->Location()->position();
    _lastPlayerSpot = spot;
    // A fighter that fell off the stage died below it: coming back 10 units above that spot
    // would drop the new one straight out again, so it comes back above the start instead.
    if (Runtime::Transform* bottom = mapView ? mapView->BottomLocation() : nullptr; bottom && spot.y < bottom->position().y) {
        spot = mapView->Location1()->position();
    }
    // Stored before the loss is reported, so a callback that revives the player at once already
    // finds the new position.
    revivePosition = {spot.x, spot.y + kReviveHeight};
    ReportCompleted(false);
}

void LevelViewCampaign::PlayerRevive() {
    Ragdoll& fighter = CreateFighter(playerPrefabs, playerParent.get());
    player = &fighter;
    fighter.SetMatchRules(Rules());
    fighter.SetJoyStick(At(controllers, 0));
    // Uses the weapon the first fighter ended up with, as LevelManager::weapon may still hold the
    // Random choice and could give another one.
    fighter.SetWeapon(playerWeapon, 0.0F);
    // The new fighter is a separate object and needs its own handler, or its death would go
    // unreported.
    fighter.OnDie = [self = Runtime::Ref<LevelViewCampaign>(this)] {
        if (LevelViewCampaign* view = self.get()) {
            view->OnPlayerDie();
        }
    };
    fighter.SetImmortal();
    fighter.transform().SetPosition(revivePosition);
    GiveBottomLocation(fighter);
    if (myCamera) {
        // The camera's earlier target belonged to the dead fighter.
        myCamera->SetTarget(fighter.Location());
    }
    for (const Runtime::Ref<Ragdoll>& enemy : enemies) {
        if (Ragdoll* e = enemy.get()) {
            e->SetPlayer(&fighter);
        }
    }
}

Engine::Entities::MatchRules LevelViewCampaign::Rules() const {
    return Engine::Entities::MatchRules::Campaign(dataManager);
}

std::vector<Ragdoll*> LevelViewCampaign::Opponents() const {
    std::vector<Ragdoll*> out;
    for (const Runtime::Ref<Ragdoll>& enemy : enemies) {
        // A dying fighter can still be in the list, so a valid handle is not enough and IsAlive is
        // asked too.
        if (Ragdoll* e = enemy.get(); e != nullptr && e->IsAlive()) {
            out.push_back(e);
        }
    }
    if (Ragdoll* boss = _boss.get(); boss != nullptr && boss->IsAlive()) {
        out.push_back(boss);
    }
    return out;
}
