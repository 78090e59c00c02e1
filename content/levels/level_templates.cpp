/*
 * Builds the two level objects, campaign and versus, and registers each builder under the path its
 * level scene declares. Both builders make a root with a map container and a fighters container
 * below it, add a level view to the root and point the view at those parts. The map container is
 * left empty here.
 */
#include "content/levels/level_templates.h"

#include <string>

#include "content/prefabs/fighter_variants.h"
#include "game/entities/ragdoll.h"
#include "game/match/campaign_controller.h"
#include "game/match/level_view_campaign.h"
#include "game/match/level_view_vesus.h"
#include "game/ui/level_scene_campaign.h"
#include "game/ui/level_scene_vesus.h"
#include "runtime/core/game_object.h"
#include "runtime/core/scene.h"
#include "runtime/io/resources.h"

namespace Karvo::Content {

using Runtime::GameObject;
using Runtime::Transform;

namespace {

// Only the player is created up front; enemies and the boss are given to the view as prefab paths.
GameObject& BuildLevelCampaign(Transform* parent) {
    GameObject& root = GameObject::Create("LevelCampaign", parent);
    GameObject& map = GameObject::Create("MapContainer", &root.transform());
    // Fighters come after the map so that they draw over it and revived ones join them.
    GameObject& fighters = GameObject::Create("Fighters", &root.transform());
    auto& view = root.AddComponent<LevelViewCampaign>();
    view.mapContainer = &map;
    view.player = &LevelViewBase::CreateFighter(kPlayerFighterPath, &fighters);
    // The controller sits on the same root as the view that points to it.
    view.campaignController = &root.AddComponent<Controller::CampaignController>();
    view.playerPrefabs = kPlayerFighterPath;
    view.enemyPrefabs = kEnemyFighterPath;
    view.bossPrefabs = kBossFighterPath;
    return root;
}

GameObject& BuildLevelVesus(Transform* parent) {
    GameObject& root = GameObject::Create("LevelVesus", parent);
    GameObject& map = GameObject::Create("MapContainer", &root.transform());
    // Created after the map container for the same drawing order as in the campaign level.
    GameObject& fighters = GameObject::Create("Fighters", &root.transform());
    auto& view = root.AddComponent<LevelViewVesus>();
    view.mapContainer = &map;
    view.player = &LevelViewBase::CreateFighter(kPlayerFighterPath, &fighters);
    view.enemy = &LevelViewBase::CreateFighter(kPlayer2FighterPath, &fighters);
    // The second player and the CPU fighter both exist from the start, each in its own field of
    // the view.
    view.cpu = &LevelViewBase::CreateFighter(kCpuFighterPath, &fighters);
    return root;
}

} // namespace

void RegisterLevelTemplates() {
    Runtime::Resources::RegisterTemplate(UI::LevelSceneCampaign::kLevelPath, BuildLevelCampaign);
    Runtime::Resources::RegisterTemplate(UI::LevelSceneVesus::kLevelPath, BuildLevelVesus);
}

} // namespace Karvo::Content
