#pragma once

namespace Runtime {
class Button;
class CameraRig2D;
class GameObject;
class Scene;
class Transform;
} // namespace Runtime

namespace Karvo::UI {
class LevelSceneBase;
} // namespace Karvo::UI

namespace Karvo::Content {

/// What every match scene holds besides its joysticks: the camera with its rig, the HUD canvas
/// with a settings button, and the popup layer.
struct MatchSceneFrame {
    Runtime::CameraRig2D* rig = nullptr;
    /// Where the scene's controls go (the HUD canvas).
    Runtime::Transform* hud = nullptr;
    Runtime::Button* settingsButton = nullptr;
    /// The controller's object, inactive until FinishMatchScene.
    Runtime::GameObject* controllerObject = nullptr;
};

/// Builds the shared frame. With `proxyTarget` the rig's first slot follows a proxy object the
/// campaign's camera strategy moves; without, the slot stays empty and the rig zooms to keep the
/// fighters it is given in view.
MatchSceneFrame BuildMatchSceneFrame(Runtime::Scene& scene, const char* controllerName, bool proxyTarget);

/// Hands the frame to `controller` (on frame.controllerObject), wires the settings button and
/// activates the controller, which then reads its scene data.
void FinishMatchScene(const MatchSceneFrame& frame, UI::LevelSceneBase& controller);

} // namespace Karvo::Content
