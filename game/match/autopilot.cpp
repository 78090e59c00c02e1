#include "game/match/autopilot.h"

#include <limits>
#include <vector>

#include "game/controller/follow_player.h"
#include "game/entities/ragdoll.h"
#include "game/match/level_view_base.h"
#include "game/ui/joystick.h"
#include "game/ui/level_scene_base.h"
#include "game/ui/popup_game_over.h"
#include "game/ui/popup_victory.h"
#include "game/ui/virtual_pointer.h"
#include "runtime/core/game_loop.h"
#include "runtime/core/time.h"
#include "runtime/core/transform.h"

namespace Karvo::Match {

using Runtime::Vector2;

Autopilot::Autopilot() = default;
Autopilot::~Autopilot() = default;

Engine::UI::VirtualPointer* Autopilot::Pointer(Joystick* joystick) {
    if (joystick == nullptr) {
        _pointer.reset();
        _joystick.Reset();
        return nullptr;
    }
    if (!_pointer || _joystick.get() != joystick) {
        _pointer = std::make_unique<Engine::UI::VirtualPointer>(*joystick);
        _joystick = joystick;
    }
    return _pointer.get();
}

void Autopilot::Update() {
    if (!_scene) {
        _scene = gameObject().scene().engine().scenes().FindObjectOfType<UI::LevelSceneBase>();
    }
    UI::LevelSceneBase* scene = _scene.get();
    if (scene == nullptr) {
        return;
    }
    // The end of the match is answered as a player in a hurry would: the plain reward, or home.
    // A continue offer is let run out.
    if (answerResults && UI::PopupVictory::IsShowing()) {
        UI::PopupVictory::GetInstance()->OnButtonClaimPressed();
        return;
    }
    if (answerResults && UI::PopupGameOver::IsShowing()) {
        UI::PopupGameOver::GetInstance()->OnBtnHomePressed();
        return;
    }
    // Paused (a popup is up) or over: hands off.
    if (_timedOut || Runtime::Time::timeScale() <= 0.0F) {
        return;
    }
    if (timeLimit > 0.0 && scene->MatchSeconds() >= timeLimit) {
        _timedOut = true;
        Pointer(nullptr);
        scene->EndByTimeout();
        return;
    }
    Engine::UI::VirtualPointer* pointer = Pointer(scene->PlayerJoystick());
    const LevelViewBase* view = scene->levelView.get();
    Ragdoll* player = view != nullptr ? view->Player() : nullptr;
    if (pointer == nullptr || player == nullptr || !player->IsAlive() || player->Location() == nullptr) {
        return;
    }

    const Vector2 me = player->Location()->position();
    Ragdoll* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (Ragdoll* opponent : view->Opponents()) {
        if (const Runtime::Transform* at = opponent->Location()) {
            if (const float d = Vector2::Distance(me, at->position()); d < best) {
                best = d;
                nearest = opponent;
            }
        }
    }
    if (nearest == nullptr) {
        // Nobody to fight yet: stand and wait for the next enemy.
        pointer->Hold(Vector2::zero());
        return;
    }

    // The rule's side-step flag belongs to the CPU fighters: asking it must not spend their turn.
    const bool sideStep = Controller::FollowPlayer::forceX;
    const Vector2 direction = Controller::FollowPlayer::GetDirection(nearest->Location()->position(), me, player->Rules().mode);
    Controller::FollowPlayer::forceX = sideStep;
    pointer->Hold(direction);

    _timeFireProcess += Runtime::Time::deltaTime();
    if (_timeFireProcess > timeToFire && best <= kFireRange) {
        _timeFireProcess = 0.0F;
        pointer->Fire();
    }
}

} // namespace Karvo::Match
