#include "content/scenes/match_scene_kit.h"

#include "content/scenes/palette.h"
#include "game/match/match_impact.h"
#include "game/ui/level_scene_base.h"
#include "content/popups/popup_kit.h"
#include "runtime/core/game_object.h"
#include "runtime/core/scene.h"
#include "runtime/render/camera.h"
#include "runtime/render/camera_rig_2d.h"
#include "runtime/ui/button.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/image.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/text.h"
#include "runtime/ui/ui_factory.h"

namespace Karvo::Content {

using Runtime::UiFactory;
using Runtime::Vector2;

namespace {

/// Half the visible height: a fighter (3.6 tall, 164 pixels of a 720-pixel window) reads well
/// and a few of them fit.
constexpr float kViewHalfHeight = 8.0F;
/// The fighters stand this many half-heights above the view's centre: the bottom band of the
/// screen, where the pads and the potion buttons are, shows the ground under them.
constexpr float kHudBand = 0.3F;

} // namespace

MatchSceneFrame BuildMatchSceneFrame(Runtime::Scene& scene, const char* controllerName, bool proxyTarget) {
    MatchSceneFrame frame;
    Runtime::GameObject& cameraObject = scene.CreateGameObject("MainCamera");
    auto& camera = cameraObject.AddComponent<Runtime::Camera>();
    camera.orthographicSize = kViewHalfHeight;
    camera.backgroundColor = Palette::Night;
    frame.rig = &cameraObject.AddComponent<Runtime::CameraRig2D>();
    frame.rig->lookOffset = {0.0F, -kHudBand};
    if (proxyTarget) {
        frame.rig->SetTarget(0, &scene.CreateGameObject("CameraProxy").transform());
    } else {
        frame.rig->zoomToFit = true;
        // Room beside each fighter's centre: with the widest zoom (9) every map's starts fit.
        frame.rig->margin = {2.2F, 2.5F};
    }

    Runtime::Canvas& hud = UiFactory::CreateCanvas(scene, "HudCanvas", 1);
    frame.hud = &hud.transform();
    // The knockout flash: first on the HUD, so over the world and under every control and popup;
    // it takes no pointer.
    auto& flash = UiFactory::CreateImage(*frame.hud, "ImpactFlash", {0.5F, 0.5F}, {}, {0.0F, 0.0F},
                                         Runtime::Color::white().WithAlpha(0.0F));
    flash.rectTransform()->Stretch();
    flash.raycastTarget = false;
    auto& impact = scene.CreateGameObject("MatchImpact").AddComponent<Match::MatchImpact>();
    impact.rig = frame.rig;
    impact.flash = &flash;
    auto& settings =
        UiFactory::CreateImage(*frame.hud, "SettingsButton", {1.0F, 1.0F}, {-90.0F, -90.0F}, {110.0F, 110.0F}, Palette::Ink, 28.0F);
    UiFactory::CreateText(settings.transform(), "Label", "II", {0.5F, 0.5F}, {}, {110.0F, 110.0F}, 56.0F, Palette::Cream);
    frame.settingsButton = &settings.gameObject().AddComponent<Runtime::Button>();

    BuildPopupLayer(scene);

    frame.controllerObject = &scene.CreateGameObject(controllerName);
    frame.controllerObject->SetActive(false);
    return frame;
}

void FinishMatchScene(const MatchSceneFrame& frame, UI::LevelSceneBase& controller) {
    frame.settingsButton->onClick.AddPersistentListener([self = Runtime::Ref<UI::LevelSceneBase>(controller)] {
        if (UI::LevelSceneBase* scene = self.get()) {
            scene->OnSettingClicked();
        }
    });
    frame.controllerObject->SetActive(true);
}

} // namespace Karvo::Content
