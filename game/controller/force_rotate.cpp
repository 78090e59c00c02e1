/*
 * Swings the weapon by changing which joint holds it: a fixed joint at rest, a wheel joint in
 * motion. BeginMotion and EndMotion bracket a swing and keep the collider, joints, fire effect and
 * isRotating in step. Fire runs the wheel's motor for a set time between them, while Drive
 * restarts that motor at a given speed.
 */
#include "game/controller/force_rotate.h"

#include <utility>

#include "game/manager/audio_manager.h"
#include "runtime/core/errors.h"
#include "runtime/core/game_loop.h"
#include "runtime/core/game_object.h"
#include "runtime/core/time.h"
#include "runtime/physics/collider_2d.h"
#include "runtime/physics/fixed_joint_2d.h"
#include "runtime/physics/wheel_joint_2d.h"
#include "services/i_audio_manager.h"
#include "services/service_locator.h"

namespace Karvo::Controller {

void ForceRotate::Awake() {
    // The template adds the weapon's collider and both joints before its skill.
    wheelJoin = GetComponent<Runtime::WheelJoint2D>();
    myCollider = GetComponent<Runtime::Collider2D>();
    holder = GetComponent<Runtime::FixedJoint2D>();
    audioManager = Quill::ServiceLocator::TryResolve<Quill::IAudioManager>();
}

void ForceRotate::Start() {
    // Only the wheel joint is required; the collider, the fixed joint and the audio service may be
    // absent and are checked at each use.
    if (!wheelJoin) {
        throw Runtime::Error("ForceRotate on '" + gameObject().name() +
                             "' needs a WheelJoint2D on its object, added before it: the weapon cannot swing");
    }
}

void ForceRotate::Update() {
    WeaponSkill::Update();
    if (isRotating && whoosh.Tick(Runtime::Time::deltaTime(), kWhooshInterval) && audioManager) {
        audioManager->PlaySound(Manager::AudioManager::Woosh);
    }
}

void ForceRotate::Fire(Engine::Entities::WeaponType, Engine::Entities::FactionType, float) {
    if (!BeginMotion()) {
        return;
    }
    if (Runtime::WheelJoint2D* wheel = wheelJoin.get()) {
        // No speed is set here, so the motor runs at whatever speed the joint already holds.
        wheel->SetUseMotor(true);
    }
    After(kSpinSeconds, [this] { EndMotion(); });
}

bool ForceRotate::BeginMotion() {
    // The running check comes first, so a request during a swing never reaches TryUse; a false
    // result means nothing was changed here and EndMotion must not be scheduled.
    if (isRotating || !TryUse()) {
        return false;
    }
    isRotating = true;
    whoosh.Reset();
    ShowFire(true);
    if (Runtime::Collider2D* own = myCollider.get()) {
        own->SetIsTrigger(true);
    }
    if (Runtime::WheelJoint2D* wheel = wheelJoin.get()) {
        // The wheel is enabled before the weld is released, so the weapon is not left without a
        // joint in between; with no wheel, the weld stays on.
        wheel->SetEnabled(true);
        if (Runtime::FixedJoint2D* weld = holder.get()) {
            weld->SetEnabled(false);
        }
    }
    return true;
}

// Neither enables the wheel joint nor releases the weld, so it needs a BeginMotion that succeeded
// and has not yet been ended.
void ForceRotate::Drive(float degreesPerSecond) {
    Runtime::WheelJoint2D* wheel = wheelJoin.get();
    if (wheel == nullptr) {
        return;
    }
    if (Runtime::Collider2D* own = myCollider.get()) {
        own->SetIsTrigger(true);
    }
    wheel->SetUseMotor(false);
    // This is a copy, so a change takes effect only through SetMotor, and the motor's other
    // settings are kept. The speed passes through zero with the motor off before the new one is
    // applied.
    Runtime::JointMotor2D motor = wheel->motor();
    motor.motorSpeed = 0.0F;
    wheel->SetMotor(motor);
    motor.motorSpeed = degreesPerSecond;
    wheel->SetMotor(motor);
    wheel->SetUseMotor(true);
}

// Undoes BeginMotion and also stops the motor, whether Fire or Drive started it.
void ForceRotate::EndMotion() {
    isRotating = false;
    if (Runtime::Collider2D* own = myCollider.get()) {
        own->SetIsTrigger(false);
    }
    if (Runtime::WheelJoint2D* wheel = wheelJoin.get()) {
        wheel->SetUseMotor(false);
        if (Runtime::FixedJoint2D* weld = holder.get()) {
            // The weld is made again at its template pose, which puts the weapon back in its grip.
            weld->SetEnabled(true);
            // Done only when there is a weld to take over; without one the wheel stays enabled and
            // goes on holding the weapon.
            wheel->SetEnabled(false);
        }
    }
    ShowFire(false);
    EndUse();
}

// Delays count in game time, and the timer is registered with this component as its owner.
void ForceRotate::After(float seconds, std::function<void()> step) {
    Runtime::GameLoop::Current().timers().After(seconds, Runtime::TimeKind::Game, *this, std::move(step));
}

void ForceRotate::ShowFire(bool shown) {
    if (Runtime::GameObject* effect = fire.get()) {
        effect->SetActive(shown);
    }
}

} // namespace Karvo::Controller
