/*
 * Ties scene names to the functions that build them, then calls the registration functions for
 * prefabs, maps, the joypad, level templates and popups. The scene manager is handed the builder
 * functions themselves, not finished scenes. The other registrations work without it and are plain
 * calls made in sequence.
 */
#include "content/content_registry.h"

#include "content/levels/level_templates.h"
#include "content/maps/maps.h"
#include "content/popups/dialog_popups.h"
#include "content/popups/result_popups.h"
#include "content/popups/setting_popups.h"
#include "content/popups/shop_popups.h"
#include "content/maps/test_map.h"
#include "content/prefabs/fighter_body.h"
#include "content/scenes/campaign_menu_scene.h"
#include "content/scenes/loading_scene.h"
#include "content/scenes/match_scenes.h"
#include "content/scenes/props_sandbox_scene.h"
#include "content/scenes/sandbox_scene.h"
#include "content/prefabs/fighter.h"
#include "content/prefabs/projectiles.h"
#include "content/prefabs/props.h"
#include "content/prefabs/fighter_variants.h"
#include "content/scenes/start_menu_scene.h"
#include "content/scenes/vesus_menu_scene.h"
#include "content/ui/joy_pad_template.h"
#include "game/manager/launcher.h"
#include "game/ui/campaign_scene.h"
#include "game/ui/level_scene_campaign.h"
#include "game/ui/level_scene_vesus.h"
#include "game/ui/start_menu.h"
#include "game/ui/vesus_scene.h"
#include "runtime/core/scene_manager.h"

namespace Karvo::Content {

void RegisterScenes(Runtime::SceneManager& scenes) {
    // The name is taken from a constant on the scene's own class, so renaming a scene there
    // carries through to this table.
    scenes.Register(Manager::Launcher::kSceneName, BuildLoadingScene);
    scenes.Register(UI::StartMenu::kSceneName, BuildStartMenuScene);
    scenes.Register(UI::CampaignScene::kSceneName, BuildCampaignMenuScene);
    scenes.Register(UI::VesusScene::kSceneName, BuildVesusMenuScene);
    scenes.Register(kSandboxSceneName, BuildSandboxScene);
    scenes.Register(kPropsSandboxSceneName, BuildPropsSandboxScene);
    scenes.Register(UI::LevelSceneCampaign::kSceneName, BuildLevelSceneCampaign);
    scenes.Register(UI::LevelSceneVesus::kSceneName, BuildLevelSceneVesus);
    // RegisterLevelTemplates, further down, stores builders that create fighters by prefab path,
    // so let the whole list finish before a level is built.
    RegisterFighterBody();
    RegisterFighter();
    RegisterProjectiles();
    RegisterProps();
    RegisterFighterVariants();
    RegisterTestMap();
    RegisterMaps();
    RegisterJoyPad();
    RegisterLevelTemplates();
    RegisterResultPopups();
    RegisterDialogPopups();
    RegisterShopPopups();
    RegisterSettingPopups();
}

} // namespace Karvo::Content
