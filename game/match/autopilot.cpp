#include "game/match/autopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "game/controller/follow_player.h"
#include "game/controller/weapon_skill.h"
#include "game/entities/health.h"
#include "game/entities/ragdoll.h"
#include "game/entities/weapon.h"
#include "game/match/level_view_base.h"
#include "game/ui/joystick.h"
#include "game/ui/level_scene_base.h"
#include "game/ui/popup_game_over.h"
#include "game/ui/popup_victory.h"
#include "game/ui/virtual_pointer.h"
#include "runtime/core/game_loop.h"
#include "runtime/core/math_util.h"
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

    Fight(*pointer, *view, *player);
}

namespace {

using Engine::Entities::WeaponType;

bool Reaches(const Ragdoll& fighter) {
    const Engine::Entities::Weapon* weapon = fighter.Weapon();
    return weapon != nullptr && (weapon->type == WeaponType::Lancer || weapon->type == WeaponType::Spear);
}

} // namespace

float Autopilot::SkillRange(WeaponType type) {
    switch (type) {
    case WeaponType::Sword:
    case WeaponType::Spear:
        return kSpinRange;
    case WeaponType::Lancer:
        return kDashRange;
    default:
        return kThrowRange;
    }
}

Autopilot::Move Autopilot::Choose(Pace& pace, float distance, bool low, bool outreached, float dt) {
    // Enemies come to the player: it stands its ground, the weapon held out toward the nearest,
    // and only walks up to one that has kept away for kPatience seconds (stuck on a ledge, or
    // a boss that waits).
    pace.waited = distance > kApproachRange ? pace.waited + dt : 0.0F;
    // Low, or under a longer reach: a short step back, out of the blade's way (a long one would
    // end against the wall, pinned).
    pace.stepping = std::max(0.0F, pace.stepping - dt);
    if (((low && distance <= kRetreatRange) || outreached) && pace.stepping <= 0.0F) {
        pace.stepping = kStepSeconds + kStepPause;
    }
    if (pace.stepping > kStepPause) {
        return Move::StepBack;
    }
    if (pace.waited > kPatience) {
        return Move::Approach;
    }
    return distance <= kSwingRange ? Move::Swing : Move::Point;
}

void Autopilot::Fight(Engine::UI::VirtualPointer& pointer, const LevelViewBase& view, Ragdoll& player) {
    const Vector2 me = player.Location()->position();
    Ragdoll* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (Ragdoll* opponent : view.Opponents()) {
        if (const Runtime::Transform* at = opponent->Location()) {
            if (const float d = Vector2::Distance(me, at->position()); d < best) {
                best = d;
                nearest = opponent;
            }
        }
    }
    const float dt = Runtime::Time::deltaTime();
    if (nearest == nullptr) {
        // Nobody to fight yet: stand and wait for the next enemy.
        _pace.waited = 0.0F;
        pointer.Hold(Vector2::zero());
        return;
    }
    const Vector2 there = nearest->Location()->position();
    const Vector2 toward = (there - me).normalized();
    const Engine::Components::Health* health = player.health();
    const bool low = health != nullptr && health->GetMaxHealth() > 0.0F &&
                     health->GetCurrentHealth() < kRetreatBelow * health->GetMaxHealth();
    const bool outreached = Reaches(*nearest) && !Reaches(player) && best <= kOutreachedRange;
    switch (Choose(_pace, best, low, outreached, dt)) {
    case Move::StepBack:
        pointer.Hold(Vector2{toward.x > 0.0F ? -1.0F : 1.0F, 0.0F});
        break;
    case Move::Approach: {
        // The rule's side-step flag belongs to the CPU fighters: asking it must not spend their turn.
        const bool sideStep = Controller::FollowPlayer::forceX;
        pointer.Hold(Controller::FollowPlayer::GetDirection(there, me, player.Rules().mode));
        Controller::FollowPlayer::forceX = sideStep;
        break;
    }
    case Move::Swing: {
        // Within reach the weapon swings across the opponent: every new touch is a hit.
        _swing += dt;
        const float angle = kSwingDegrees * Runtime::Mathf::Deg2Rad * std::sin(_swing * kSwingHz * 2.0F * Runtime::Mathf::PI);
        pointer.Hold(Vector2::Rotate(toward, angle) * kStance);
        break;
    }
    case Move::Point:
        pointer.Hold(toward * kStance);
        break;
    }

    // The skill is let loose once charged and the opponent is where it lands.
    const Engine::Entities::Weapon* weapon = player.Weapon();
    const Controller::WeaponSkill* skill = weapon != nullptr ? weapon->skill.get() : nullptr;
    _timeFireProcess += dt;
    if (_timeFireProcess > timeToFire && skill != nullptr && skill->Active() && best <= SkillRange(weapon->type)) {
        _timeFireProcess = 0.0F;
        pointer.Fire();
    }
}

} // namespace Karvo::Match
