#include "content/scenes/vesus_menu_scene.h"

#include <array>
#include <string>

#include "content/popups/popup_kit.h"
#include "content/scenes/menu_kit.h"
#include "content/scenes/palette.h"
#include "game/ui/vesus_scene.h"
#include "game/ui/weapon_list.h"
#include "runtime/core/game_object.h"
#include "runtime/core/scene.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/image.h"
#include "runtime/ui/text.h"
#include "runtime/ui/ui_factory.h"

namespace Karvo::Content {

using Runtime::UiFactory;
using Runtime::Vector2;
using UI::VesusScene;

namespace {

constexpr float kColumn = 600.0F;
constexpr Vector2 kPicture{520.0F, 300.0F};

/// Each map choice's sky, ground and name; the random map first.
struct MapLook {
    Runtime::Color sky;
    Runtime::Color ground;
    const char* name;
};
constexpr std::array<MapLook, 6> kMaps{{
    {Palette::PanelBody, Palette::PanelRim, "RANDOM MAP"},
    {Runtime::Color::Hex(0xF29E4C), Runtime::Color::Hex(0x3F7D3A), "STADIUM"},
    {Runtime::Color::Hex(0x1B2447), Runtime::Color::Hex(0x4A4E69), "ROOFTOPS"},
    {Runtime::Color::Hex(0x7FB7BE), Runtime::Color::Hex(0x6B4226), "FOREST"},
    {Runtime::Color::Hex(0x9AD1F5), Runtime::Color::Hex(0xDDF3FF), "ICE CAVE"},
    {Runtime::Color::Hex(0x3A1C1C), Runtime::Color::Hex(0xE25822), "LAVA PIT"},
}};

/// One map picture: its sky, its ground band and its name.
Runtime::GameObject& BuildMapPicture(Runtime::Transform& frame, std::size_t index) {
    const MapLook& look = kMaps[index];
    auto& sky = UiFactory::CreateImage(frame, "Map" + std::to_string(index), UiFactory::kCentre, {}, kPicture, look.sky, 28.0F);
    sky.raycastTarget = false;
    UiFactory::CreateImage(sky.transform(), "Ground", {0.5F, 0.0F}, {0.0F, 50.0F}, {kPicture.x, 100.0F}, look.ground, 28.0F)
        .raycastTarget = false;
    UiFactory::CreateText(sky.transform(), "Name", look.name, UiFactory::kCentre, {0.0F, 40.0F}, kPicture, index == 0 ? 56.0F : 64.0F,
                          Palette::Cream)
        .raycastTarget = false;
    if (index == 0) {
        UiFactory::CreateText(sky.transform(), "Mark", "?", UiFactory::kCentre, {0.0F, -60.0F}, kPicture, 90.0F, Palette::Gold)
            .raycastTarget = false;
    }
    sky.gameObject().SetActive(false);
    return sky.gameObject();
}

void BuildPicker(Runtime::Transform& root, VesusScene& screen, int side, const char* heading) {
    const float x = side == 0 ? -kColumn : kColumn;
    UiFactory::CreateText(root, std::string("Heading") + heading, heading, UiFactory::kCentre, {x, 290.0F}, {500.0F, 70.0F}, 54.0F,
                          Palette::Muted);
    screen.weaponList[static_cast<std::size_t>(side)] = &BuildWeaponList(root, std::string("WeaponList") + heading, {x, 80.0F});
    screen.weaponName[static_cast<std::size_t>(side)] = &UiFactory::CreateText(
        root, std::string("WeaponName") + heading, "RANDOM", UiFactory::kCentre, {x, -120.0F}, {560.0F, 70.0F}, 52.0F, Palette::Cream);
    OnPress(BuildArrowButton(root, std::string("BtnLeft") + heading, true, {x - 230.0F, 80.0F}), screen,
            [side](VesusScene& s) { s.OnSelectWeaponLeftClick(side); });
    OnPress(BuildArrowButton(root, std::string("BtnRight") + heading, false, {x + 230.0F, 80.0F}), screen,
            [side](VesusScene& s) { s.OnSelectWeaponRightClick(side); });
}

} // namespace

void BuildVesusMenuScene(Runtime::Scene& scene) {
    Runtime::Canvas& canvas = UiFactory::CreateCanvas(scene, "VesusCanvas");
    Runtime::Transform& root = canvas.transform();
    BuildMenuBackdrop(root);

    Runtime::GameObject& controller = scene.CreateGameObject(VesusScene::kSceneName);
    controller.SetActive(false);
    auto& screen = controller.AddComponent<VesusScene>();

    UiFactory::CreateText(root, "Title", "VERSUS", UiFactory::kCentre, {0.0F, 420.0F}, {700.0F, 130.0F}, 110.0F, Palette::Sky);
    BuildPicker(root, screen, 0, "PLAYER 1");
    screen.player2 = &UiFactory::CreateText(root, "Player2", "CPU", UiFactory::kCentre, {kColumn, 290.0F}, {500.0F, 70.0F}, 54.0F,
                                            Palette::Gold);
    BuildPicker(root, screen, 1, "");

    auto& frame = UiFactory::CreateImage(root, "ImgMap", UiFactory::kCentre, {0.0F, 80.0F}, kPicture + Vector2{24.0F, 24.0F},
                                         Palette::PanelRim, 36.0F);
    for (std::size_t i = 0; i < kMaps.size(); ++i) {
        screen.imgMaps.emplace_back(&BuildMapPicture(frame.transform(), i));
    }
    OnPress(BuildArrowButton(root, "BtnMapLeft", true, {-170.0F, -130.0F}), screen,
            [](VesusScene& s) { s.OnSelectMapLeftClick(); });
    OnPress(BuildArrowButton(root, "BtnMapRight", false, {170.0F, -130.0F}), screen,
            [](VesusScene& s) { s.OnSelectMapRightClick(); });
    UiFactory::CreateText(root, "MapLabel", "MAP", UiFactory::kCentre, {0.0F, -130.0F}, {200.0F, 70.0F}, 50.0F, Palette::Muted);

    Runtime::Button& vs2p = BuildPopupButton(root, "Btn2P", "VS PLAYER 2", {kColumn, -230.0F}, {440.0F, 110.0F}, Palette::Violet);
    Runtime::Button& vsCpu = BuildPopupButton(root, "BtnCPU", "VS CPU", {kColumn, -230.0F}, {440.0F, 110.0F}, Palette::Violet);
    screen.btn2P = &vs2p.gameObject();
    screen.btnCPU = &vsCpu.gameObject();
    OnPress(vs2p, screen, [](VesusScene& s) { s.OnTogglePlayer2(0); });
    OnPress(vsCpu, screen, [](VesusScene& s) { s.OnTogglePlayer2(1); });

    Runtime::Text* healthCaption = nullptr;
    Runtime::Button& health = BuildLabelledButton(root, "BtnHealthBar", "Health Bar: ON", {-kColumn, -230.0F},
                                                  {440.0F, 110.0F}, Palette::Sky, &healthCaption);
    healthCaption->fontSize = 44.0F;
    screen.healthbar = healthCaption;
    OnPress(health, screen, [](VesusScene& s) { s.OnToggleHealthBar(); });

    OnPress(BuildPopupButton(root, "BtnGo", "GO", {0.0F, -370.0F}, {400.0F, 150.0F}, Palette::Grass), screen,
            [](VesusScene& s) { s.OnGoClick(); });
    OnPress(BuildCornerButton(root, "BtnHome", "H", 90.0F), screen, [](VesusScene& s) { s.OnHomeClick(); });
    OnPress(BuildCornerButton(root, "BtnSetting", "S", 220.0F), screen, [](VesusScene& s) { s.OnSettingClick(); });
    BuildShopBar(root);

    BuildPopupLayer(scene);
    controller.SetActive(true);
}

} // namespace Karvo::Content
