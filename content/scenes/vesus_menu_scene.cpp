/*
 * Assembles the versus set-up screen: a weapon picker on each side, the map pictures between them,
 * and the buttons below. Every press is forwarded to one VesusScene component, which also receives
 * pointers to the widgets it works with. Its object is created early, because the builders need it
 * as a target, but stays inactive until the last step, when all those pointers are set.
 */
#include "content/scenes/vesus_menu_scene.h"

#include <array>
#include <string>

#include "content/popups/popup_kit.h"
#include "content/scenes/menu_kit.h"
#include "content/scenes/palette.h"
#include "game/match/map_view.h"
#include "game/ui/vesus_scene.h"
#include "game/ui/weapon_list.h"
#include "runtime/core/game_object.h"
#include "runtime/core/scene.h"
#include "runtime/io/resources.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/sprite_view.h"
#include "runtime/ui/image.h"
#include "runtime/ui/text.h"
#include "runtime/ui/ui_factory.h"

namespace Karvo::Content {

using Runtime::UiFactory;
using Runtime::Vector2;
using UI::VesusScene;

namespace {

// Distance of the side columns from the centre. The map frame reaches 272 to each side (520 + 24,
// halved), and the nearer weapon arrows are centred at 600 - 230 = 370.
constexpr float kColumn = 600.0F;
// Size of a map picture. The frame around it is 24 larger and the render inside it 16 smaller, so
// a change here carries through to both.
constexpr Vector2 kPicture{520.0F, 300.0F};

/// The map choices' names; the random map first.
constexpr std::array<const char*, 6> kMapNames{"RANDOM MAP", "STADIUM", "ROOFTOPS", "FOREST", "ICE CAVE", "LAVA PIT"};

/// One map picture: a small render of the real map (its template built under an inactive root,
/// so it has no bodies and nothing else draws it), framed on its playable rectangle, with its
/// name; the random map is a question mark.
Runtime::GameObject& BuildMapPicture(Runtime::Transform& frame, std::size_t index) {
    auto& card = UiFactory::CreateImage(frame, "Map" + std::to_string(index), UiFactory::kCentre, {}, kPicture, Palette::PanelWell, 28.0F);
    card.raycastTarget = false;
    if (index == 0) {
        UiFactory::CreateText(card.transform(), "Mark", "?", UiFactory::kCentre, {0.0F, 30.0F}, kPicture, 170.0F, Palette::Gold)
            .raycastTarget = false;
    } else {
        Runtime::GameObject& holder = card.gameObject().scene().CreateGameObject("MapPictureArt");
        // Has to come before the map is instantiated: under an active root the map would come
        // alive in the menu scene, with its bodies, and be drawn there.
        holder.SetActive(false);
        const Runtime::GameObject& map = Runtime::Resources::Instantiate(MapView::TemplatePath(static_cast<int>(index)), &holder.transform());
        // The render measures 504 by 284, which leaves 8 of the card showing on every side.
        Runtime::RectTransform& area =
            UiFactory::CreateRect(card.transform(), "Render", UiFactory::kCentre, {}, kPicture - Vector2{16.0F, 16.0F});
        auto& view = area.gameObject().AddComponent<Runtime::SpriteView>();
        view.subject = &holder;
        view.raycastTarget = false;
        // The view is framed only when the template has a MapView with both corner markers;
        // otherwise it keeps its default frame.
        if (const MapView* markers = map.GetComponent<MapView>(); markers != nullptr && markers->LeftBottom() && markers->RightTop()) {
            view.frame = Runtime::Bounds::FromMinMax(markers->LeftBottom()->position(), markers->RightTop()->position());
        }
    }
    // The name on a dark band along the bottom.
    auto& band = UiFactory::CreateImage(card.transform(), "NameBand", {0.5F, 0.0F}, {0.0F, 40.0F}, {kPicture.x - 16.0F, 64.0F},
                                        Runtime::Color{0.04F, 0.06F, 0.12F, 0.72F}, 20.0F);
    band.raycastTarget = false;
    UiFactory::CreateText(band.transform(), "Name", kMapNames[index], UiFactory::kCentre, {}, {kPicture.x - 16.0F, 60.0F}, 46.0F,
                          Palette::Cream)
        .raycastTarget = false;
    // All cards lie on the same spot and start hidden. The controller reaches them through imgMaps
    // to show the chosen one.
    card.gameObject().SetActive(false);
    return card.gameObject();
}

// Builds one player's weapon column: side 0 on the left, 1 on the right. The side also indexes
// weaponList and weaponName and is passed to the handlers, so it must be 0 or 1. The heading is
// appended to the object names as well as shown, so two pickers need different headings to keep
// their names apart.
void BuildPicker(Runtime::Transform& root, VesusScene& screen, int side, const char* heading) {
    const float x = side == 0 ? -kColumn : kColumn;
    UiFactory::CreateText(root, std::string("Heading") + heading, heading, UiFactory::kCentre, {x, 290.0F}, {500.0F, 70.0F}, 54.0F,
                          Palette::Muted);
    screen.weaponList[static_cast<std::size_t>(side)] = &BuildWeaponList(root, std::string("WeaponList") + heading, {x, 80.0F});
    screen.weaponName[static_cast<std::size_t>(side)] = &UiFactory::CreateText(
        root, std::string("WeaponName") + heading, "RANDOM", UiFactory::kCentre, {x, -120.0F}, {560.0F, 70.0F}, 52.0F, Palette::Cream);
    // The side is captured by value, as the parameter is gone by the time of a press. For side 0
    // the arrows stand at x = -830 and -370.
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
    // Switched off before the component is added, so that VesusScene does not start with its
    // pointers unset.
    controller.SetActive(false);
    auto& screen = controller.AddComponent<VesusScene>();

    UiFactory::CreateText(root, "Title", "VERSUS", UiFactory::kCentre, {0.0F, 420.0F}, {700.0F, 130.0F}, 110.0F, Palette::Sky);
    BuildPicker(root, screen, 0, "PLAYER 1");
    // Takes the place of side 1's heading, at {600, 290}, and is stored so that the controller can
    // reach it.
    screen.player2 = &UiFactory::CreateText(root, "Player2", "CPU", UiFactory::kCentre, {kColumn, 290.0F}, {500.0F, 70.0F}, 54.0F,
                                            Palette::Gold);
    BuildPicker(root, screen, 1, "");

    auto& frame = UiFactory::CreateImage(root, "ImgMap", UiFactory::kCentre, {0.0F, 80.0F}, kPicture + Vector2{24.0F, 24.0F},
                                         Palette::PanelRim, 36.0F);
    // The position in kMapNames doubles as the map number for TemplatePath: index 1, STADIUM,
    // loads template 1. Names and templates must keep the same order, and imgMaps follows it too.
    for (std::size_t i = 0; i < kMapNames.size(); ++i) {
        screen.imgMaps.emplace_back(&BuildMapPicture(frame.transform(), i));
    }
    OnPress(BuildArrowButton(root, "BtnMapLeft", true, {-170.0F, -130.0F}), screen,
            [](VesusScene& s) { s.OnSelectMapLeftClick(); });
    OnPress(BuildArrowButton(root, "BtnMapRight", false, {170.0F, -130.0F}), screen,
            [](VesusScene& s) { s.OnSelectMapRightClick(); });
    UiFactory::CreateText(root, "MapLabel", "MAP", UiFactory::kCentre, {0.0F, -130.0F}, {200.0F, 70.0F}, 50.0F, Palette::Muted);

    // Both buttons share one spot, so only one should show at a time; the controller gets both
    // objects to switch between them.
    Runtime::Button& vs2p = BuildPopupButton(root, "Btn2P", "VS PLAYER 2", {kColumn, -230.0F}, {440.0F, 110.0F}, Palette::Violet);
    Runtime::Button& vsCpu = BuildPopupButton(root, "BtnCPU", "VS CPU", {kColumn, -230.0F}, {440.0F, 110.0F}, Palette::Violet);
    screen.btn2P = &vs2p.gameObject();
    screen.btnCPU = &vsCpu.gameObject();
    OnPress(vs2p, screen, [](VesusScene& s) { s.OnTogglePlayer2(0); });
    OnPress(vsCpu, screen, [](VesusScene& s) { s.OnTogglePlayer2(1); });

    Runtime::Text* healthCaption = nullptr;
    Runtime::Button& health = BuildLabelledButton(root, "BtnHealthBar", "Health Bar: ON", {-kColumn, -230.0F},
                                                  {440.0F, 110.0F}, Palette::Sky, &healthCaption);
    // BuildLabelledButton fills in the caption through its last argument, so the pointer is usable
    // only after that call.
    healthCaption->fontSize = 44.0F;
    screen.healthbar = healthCaption;
    OnPress(health, screen, [](VesusScene& s) { s.OnToggleHealthBar(); });

    OnPress(BuildPopupButton(root, "BtnGo", "GO", {0.0F, -370.0F}, {400.0F, 150.0F}, Palette::Grass), screen,
            [](VesusScene& s) { s.OnGoClick(); });
    OnPress(BuildCornerButton(root, "BtnHome", "H", 90.0F), screen, [](VesusScene& s) { s.OnHomeClick(); });
    OnPress(BuildCornerButton(root, "BtnSetting", "S", 220.0F), screen, [](VesusScene& s) { s.OnSettingClick(); });
    BuildShopBar(root);

    BuildPopupLayer(scene);
    // Must stay last: from here the controller may use any widget or popup built above.
    controller.SetActive(true);
}

} // namespace Karvo::Content
