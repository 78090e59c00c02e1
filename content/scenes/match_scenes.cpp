/*
 * Puts together the two match scenes on a shared frame of camera, HUD and popup layer. Each
 * builder adds its own joysticks, attaches its controller to the frame's still inactive object and
 * fills in the controller's fields. FinishMatchScene then wires the settings button and activates
 * the controller, so it has to be the last call.
 */
#include "content/scenes/match_scenes.h"

#include "content/scenes/match_scene_kit.h"
#include "content/scenes/palette.h"
#include "content/ui/booster_hud.h"
#include "content/ui/joy_pad_template.h"
#include "game/ui/joy_pad.h"
#include "game/ui/level_scene_campaign.h"
#include "game/ui/level_scene_vesus.h"
#include "runtime/core/game_object.h"
#include "runtime/core/scene.h"
#include "runtime/ui/image.h"
#include "runtime/ui/text.h"
#include "runtime/ui/ui_factory.h"

namespace Karvo::Content {

using Runtime::UiFactory;

void BuildLevelSceneCampaign(Runtime::Scene& scene) {
    // True gives the rig a proxy object to follow instead of zooming to fit the fighters.
    const MatchSceneFrame frame = BuildMatchSceneFrame(scene, UI::LevelSceneCampaign::kSceneName, true);
    Engine::UI::JoyPad& pad = BuildJoyPad(*frame.hud);

    // The label and the number each have their own half, wide enough for "Enemies" and "Boss".
    auto& counter = UiFactory::CreateImage(*frame.hud, "EnemyCounter", {0.5F, 1.0F}, {0.0F, -80.0F}, {360.0F, 110.0F},
                                           Palette::Ink, 28.0F);
    // In the 360-wide panel the label spans -173 to 17 and the number 20 to 170, so the two boxes
    // do not overlap.
    UiFactory::CreateText(counter.transform(), "Label", "Enemies", {0.5F, 0.5F}, {-78.0F, 0.0F}, {190.0F, 60.0F}, 36.0F,
                          Palette::Muted);
    Runtime::Text& number = UiFactory::CreateText(counter.transform(), "Number", "", {0.5F, 0.5F}, {95.0F, 0.0F},
                                                  {150.0F, 80.0F}, 54.0F, Palette::Gold);

    auto& controller = frame.controllerObject->AddComponent<UI::LevelSceneCampaign>();
    controller.joystick = &pad;
    controller.numEnemies = &number;
    // Needs the controller, so it comes after AddComponent, yet before the activation below.
    BuildBoosterHud(*frame.hud, controller);
    FinishMatchScene(frame, controller);
}

void BuildLevelSceneVesus(Runtime::Scene& scene) {
    // False leaves the rig's target slot empty and lets it zoom to keep both fighters in view.
    const MatchSceneFrame frame = BuildMatchSceneFrame(scene, UI::LevelSceneVesus::kSceneName, false);
    auto& controller = frame.controllerObject->AddComponent<UI::LevelSceneVesus>();
    controller.joystickLeft = &BuildJoyPad(*frame.hud, LeftPlayerPad());
    controller.joystickRight = &BuildJoyPad(*frame.hud, RightPlayerPad());
    FinishMatchScene(frame, controller);
}

} // namespace Karvo::Content
