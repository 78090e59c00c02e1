/*
 * Puts two potion buttons on a level's HUD, both served by one BoosterController created in the
 * same scene. The controller is made first because each button stores a pointer to it. For each
 * potion the visuals are built, then handed to a BoosterButton, and a Button on the same object
 * passes clicks on to it.
 */
#include "content/ui/booster_hud.h"

#include "content/popups/popup_kit.h"
#include "content/scenes/palette.h"
#include "game/match/booster_controller.h"
#include "game/ui/booster_button.h"
#include "game/ui/level_scene_base.h"
#include "runtime/core/game_object.h"
#include "runtime/core/scene.h"
#include "runtime/ui/button.h"
#include "runtime/ui/image.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/text.h"
#include "runtime/ui/ui_factory.h"

namespace Karvo::Content {

using Controller::BoosterType;
using Runtime::UiFactory;
using Runtime::Vector2;

namespace {

// Button diameter. A corner radius of half the size makes a circle: 170 gives 85, and the inner
// disc of 154 gives 77, leaving a rim of 8.
constexpr float kSize = 170.0F;

struct Potion {
    const char* name;
    const char* boosterName;
    BoosterType type;
    Runtime::Color liquid;
    // Offset from the HUD's right edge, so negative values go left. At -340 and -140 the buttons
    // stand 200 apart, with 30 between them.
    float x;
};

void BuildPotionButton(Runtime::Transform& hud, const Potion& potion, Controller::BoosterController& controller) {
    auto& base = UiFactory::CreateImage(hud, potion.name, {1.0F, 0.0F}, {potion.x, 190.0F}, {kSize, kSize}, Palette::PanelRim,
                                        kSize * 0.5F);
    UiFactory::CreateImage(base.transform(), "Inner", UiFactory::kCentre, {}, {kSize - 16.0F, kSize - 16.0F}, Palette::Ink,
                           (kSize - 16.0F) * 0.5F)
        .raycastTarget = false;
    BuildFlask(base.transform(), {0.0F, -14.0F}, 84.0F, potion.liquid);
    // The time its effect has left.
    auto& track = UiFactory::CreateImage(base.transform(), "Track", {0.5F, 0.0F}, {0.0F, -26.0F}, {kSize - 20.0F, 18.0F},
                                         Palette::Ink, 9.0F);
    auto& fill = UiFactory::CreateImage(track.transform(), "Progress", UiFactory::kCentre, {}, {kSize - 20.0F, 18.0F}, potion.liquid, 9.0F);
    // Starts empty, as no effect is running yet; BoosterButton gets the bar through its progress
    // field.
    fill.fillAmount = 0.0F;
    fill.raycastTarget = false;
    auto& badge = UiFactory::CreateImage(base.transform(), "Badge", {1.0F, 1.0F}, {-18.0F, -18.0F}, {66.0F, 66.0F},
                                         Palette::Gold, 33.0F);
    badge.raycastTarget = false;
    Runtime::Text& count =
        UiFactory::CreateText(badge.transform(), "Quantity", "0", UiFactory::kCentre, {0.0F, 1.0F}, {66.0F, 66.0F}, 40.0F, Palette::Ink);

    auto& button = base.gameObject().AddComponent<UI::BoosterButton>();
    button.type = potion.type;
    button._boosterName = potion.boosterName;
    button.quantityTxt = &count;
    button.progress = &fill;
    button.boosterController = &controller;
    auto& press = base.gameObject().AddComponent<Runtime::Button>();
    // Holds a Ref and checks it on each click, so a click does nothing once the BoosterButton is
    // gone.
    press.onClick.AddPersistentListener([self = Runtime::Ref<UI::BoosterButton>(button)] {
        if (UI::BoosterButton* b = self.get()) {
            b->OnButtonClicked();
        }
    });
}

} // namespace

void BuildBoosterHud(Runtime::Transform& hud, UI::LevelSceneBase& scene) {
    auto& controller = hud.gameObject().scene().CreateGameObject("BoosterController").AddComponent<Controller::BoosterController>();
    controller.levelScene = &scene;
    BuildPotionButton(hud, {"BtnHpPotion", "hp_potion", BoosterType::hp_potion, Palette::Ruby, -340.0F}, controller);
    BuildPotionButton(hud, {"BtnManaPotion", "mana_potion", BoosterType::mana_potion, Palette::Sky, -140.0F}, controller);
}

} // namespace Karvo::Content
