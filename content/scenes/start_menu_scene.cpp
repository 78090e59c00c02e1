/*
 * Lays out the start menu on one canvas and connects its buttons to a StartMenu component. The
 * widgets come first and the component last, because it keeps pointers to two of the buttons and
 * the press handlers need it as their target.
 */
#include "content/scenes/start_menu_scene.h"

#include "content/popups/popup_kit.h"
#include "content/scenes/menu_kit.h"
#include "content/scenes/palette.h"
#include "game/ui/start_menu.h"
#include "runtime/core/game_object.h"
#include "runtime/core/scene.h"
#include "runtime/ui/button.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/image.h"
#include "runtime/ui/ui_factory.h"

namespace Karvo::Content {

using Runtime::UiFactory;
using Runtime::Vector2;

void BuildStartMenuScene(Runtime::Scene& scene) {
    Runtime::Canvas& canvas = UiFactory::CreateCanvas(scene, "StartMenuCanvas");
    Runtime::Transform& root = canvas.transform();
    // Anchors to the middle of the canvas, so the offsets below count from there, with y growing
    // upwards.
    const Vector2 centre{0.5F, 0.5F};

    BuildMenuBackdrop(root);
    UiFactory::CreateText(root, "Title", "KARVO", centre, {0.0F, 330.0F}, {1400.0F, 180.0F}, 150.0F, Palette::Cream);

    UiFactory::CreateText(root, "Tagline", "Ragdoll brawls with six weapons", centre, {0.0F, 200.0F}, {1400.0F, 70.0F},
                          48.0F, Palette::Muted);
    Runtime::Button& campaign =
        BuildPopupButton(root, "BtnCampaign", "CAMPAIGN", {0.0F, 20.0F}, {640.0F, 150.0F}, Palette::Ember);
    // Sits 190 below the campaign button; at a height of 150 each, that leaves a gap of 40.
    Runtime::Button& vesus = BuildPopupButton(root, "BtnVesus", "VERSUS", {0.0F, -170.0F}, {640.0F, 150.0F}, Palette::Sky);
    UiFactory::CreateText(root, "Controls", "Drag the pad or use WASD / arrows to move; let go to attack", centre,
                          {0.0F, -360.0F}, {1700.0F, 60.0F}, 40.0F, Palette::Cream);

    Runtime::Button& setting = BuildCornerButton(root, "BtnSetting", "S", 90.0F);
    BuildShopBar(root);
    BuildPopupLayer(scene);

    auto& menu = scene.CreateGameObject(UI::StartMenu::kSceneName).AddComponent<UI::StartMenu>();
    menu.btnCampaign = &campaign;
    menu.btnVesus = &vesus;
    OnPress(campaign, menu, [](UI::StartMenu& m) { m.OnCampaignClicked(); });
    OnPress(vesus, menu, [](UI::StartMenu& m) { m.OnVesusClicked(); });
    // The settings button is only wired to its handler; the menu keeps no pointer to it.
    OnPress(setting, menu, [](UI::StartMenu& m) { m.OnSettingClicked(); });
}

} // namespace Karvo::Content
