/*
 * Lays out the campaign set-up screen and ties it to its CampaignScene controller. The controller
 * is created first on an inactive object; each widget it drives is then built under the canvas
 * root and stored in one of its fields. Presses travel the other way, through OnPress handlers
 * that call the controller's click methods. Both weapon pickers come from one helper, told apart
 * by a side number. Activation is the last step, so the controller never goes live with fields
 * still unset.
 */
#include "content/scenes/campaign_menu_scene.h"

#include "content/popups/popup_kit.h"
#include "content/scenes/menu_kit.h"
#include "content/scenes/palette.h"
#include "game/ui/campaign_scene.h"
#include "game/ui/weapon_list.h"
#include "runtime/core/game_object.h"
#include "runtime/core/scene.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/text.h"
#include "runtime/ui/ui_burst.h"
#include "runtime/ui/ui_factory.h"

namespace Karvo::Content {

using Runtime::UiFactory;
using Runtime::Vector2;
using UI::CampaignScene;

namespace {

// Distance of each column's centre from the middle of the canvas: the player's column is at x =
// -440, the boss's at +440.
constexpr float kColumn = 440.0F;

/// One side's picker: heading, preview, arrows and the weapon's name.
void BuildPicker(Runtime::Transform& root, CampaignScene& screen, int side, const char* heading) {
    // Side 0 is the left column and 1 the right. The same number indexes the controller's per-side
    // fields and is passed to its click methods, so all three must agree.
    const float x = side == 0 ? -kColumn : kColumn;
    // The heading is appended to each object name, which keeps the two pickers' objects apart:
    // "HeadingYOU" and "HeadingBOSS".
    UiFactory::CreateText(root, std::string("Heading") + heading, heading, UiFactory::kCentre, {x, 290.0F}, {500.0F, 70.0F}, 54.0F,
                          Palette::Muted);
    // The list comes back with all its tiles hidden, so the picker shows an empty frame until one
    // is switched on.
    screen.weaponList[static_cast<std::size_t>(side)] = &BuildWeaponList(root, std::string("WeaponList") + heading, {x, 80.0F});
    screen.weaponName[static_cast<std::size_t>(side)] =
        &UiFactory::CreateText(root, std::string("WeaponName") + heading, "RANDOM", UiFactory::kCentre, {x, -120.0F},
                               {560.0F, 70.0F}, 52.0F, Palette::Cream);
    // The list's frame is 324 wide and so ends 162 from the column's centre; a 110-wide arrow
    // centred at 240 begins at 185, which leaves a gap of 23.
    Runtime::Button& left = BuildArrowButton(root, std::string("BtnLeft") + heading, true, {x - 240.0F, 80.0F});
    Runtime::Button& right = BuildArrowButton(root, std::string("BtnRight") + heading, false, {x + 240.0F, 80.0F});
    // The side is captured by value because the handler outlives this call.
    OnPress(left, screen, [side](CampaignScene& s) { s.OnSelectWeaponLeftClick(side); });
    OnPress(right, screen, [side](CampaignScene& s) { s.OnSelectWeaponRightClick(side); });
}

} // namespace

void BuildCampaignMenuScene(Runtime::Scene& scene) {
    Runtime::Canvas& canvas = UiFactory::CreateCanvas(scene, "CampaignCanvas");
    Runtime::Transform& root = canvas.transform();
    BuildMenuBackdrop(root);

    Runtime::GameObject& controller = scene.CreateGameObject(CampaignScene::kSceneName);
    // Switched off before the component is added, so the controller stays dormant while its fields
    // are filled in below.
    controller.SetActive(false);
    auto& screen = controller.AddComponent<CampaignScene>();

    screen.level = &UiFactory::CreateText(root, "Level", "LEVEL 1", UiFactory::kCentre, {0.0F, 420.0F}, {700.0F, 130.0F}, 110.0F,
                                          Palette::Gold);
    Runtime::Button& levelLeft = BuildArrowButton(root, "BtnLevelLeft", true, {-420.0F, 420.0F});
    Runtime::Button& levelRight = BuildArrowButton(root, "BtnLevelRight", false, {420.0F, 420.0F});
    // The controller gets the arrows' objects rather than their buttons, so an arrow can be shown
    // or hidden as a whole.
    screen.btnLevelLeft = &levelLeft.gameObject();
    screen.btnLevelRight = &levelRight.gameObject();

    BuildPicker(root, screen, 0, "YOU");
    BuildPicker(root, screen, 1, "BOSS");

    UiFactory::CreateText(root, "WeaponLevelLabel", "WEAPON LEVEL", UiFactory::kCentre, {-kColumn - 90.0F, -200.0F},
                          {400.0F, 60.0F}, 40.0F, Palette::Muted);
    screen.playerLevel = &UiFactory::CreateText(root, "PlayerLevel", "1", UiFactory::kCentre, {-kColumn + 150.0F, -200.0F},
                                                {160.0F, 70.0F}, 60.0F, Palette::Cream);
    Runtime::Text* upgradeCaption = nullptr;
    // The label is left empty because the caption becomes the price; the fixed word "UPGRADE" is a
    // text of its own.
    Runtime::Button& upgrade = BuildLabelledButton(root, "BtnUpgrade", "", {-kColumn, -320.0F}, {540.0F, 130.0F},
                                                   Palette::Gold, &upgradeCaption);
    UiFactory::CreateText(upgrade.transform(), "Title", "UPGRADE", UiFactory::kCentre, {-95.0F, 4.0F}, {280.0F, 80.0F}, 48.0F,
                          Palette::Ink)
        .raycastTarget = false;
    BuildCoinIcon(upgrade.transform(), {85.0F, 4.0F}, 46.0F);
    // The caption was built as wide as the button. Narrowed to 150 around x = 180 it spans 105 to
    // 255, clear of the title (-235 to 45) and inside the face's half-width of 270.
    upgradeCaption->rectTransform()->anchoredPosition = {180.0F, 4.0F};
    upgradeCaption->rectTransform()->sizeDelta = {150.0F, 80.0F};
    upgradeCaption->fontSize = 40.0F;
    screen.upgradePrice = upgradeCaption;
    screen.btnUpgrade = &upgrade;
    // Centred on the weapon level row above the button, and created after that row's texts.
    auto& burst = UiFactory::CreateRect(root, "UpgradeBurst", UiFactory::kCentre, {-kColumn, -200.0F}, {10.0F, 10.0F})
                      .gameObject()
                      .AddComponent<Runtime::UiBurst>();
    burst.color = Palette::Gold;
    screen.particle = &burst;
    OnPress(upgrade, screen, [](CampaignScene& s) { s.OnUpgradeClick(); });

    Runtime::Text* healthCaption = nullptr;
    Runtime::Button& health =
        BuildLabelledButton(root, "BtnHealthBar", "Health Bar\nON", {0.0F, 80.0F}, {280.0F, 170.0F}, Palette::Sky,
                            &healthCaption);
    // The default size would be 0.3 of the height, 51 here; 40 suits the two-line caption better
    // in a button 280 wide.
    healthCaption->fontSize = 40.0F;
    screen.healthbar = healthCaption;
    OnPress(health, screen, [](CampaignScene& s) { s.OnToggleHealthBar(); });

    Runtime::Button& go = BuildPopupButton(root, "BtnGo", "GO", {kColumn, -320.0F}, {400.0F, 150.0F}, Palette::Grass);
    OnPress(go, screen, [](CampaignScene& s) { s.OnGoClick(); });
    // Corner buttons are 110 wide, so centres at 90 and 220 leave 20 between them.
    Runtime::Button& home = BuildCornerButton(root, "BtnHome", "H", 90.0F);
    OnPress(home, screen, [](CampaignScene& s) { s.OnHomeClick(); });
    Runtime::Button& setting = BuildCornerButton(root, "BtnSetting", "S", 220.0F);
    OnPress(setting, screen, [](CampaignScene& s) { s.OnSettingClick(); });
    BuildShopBar(root);

    BuildPopupLayer(scene);
    // Must stay last: by now the fields above are set and the popup layer exists.
    controller.SetActive(true);
}

} // namespace Karvo::Content
