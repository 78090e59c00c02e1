#pragma once
#include <utility>
#include <vector>

#include "game/controller/ragdoll_controller.h"
#include "game/entities/i_joystick_steering.h"
#include "runtime/core/ref.h"

class Joystick;

namespace Karvo::Controller {

/// The player's steering, on a human fighter's root object in place of the plain locomotion:
/// copies the joystick's direction into moveVector every frame and before every physics step
/// (so a press moves the fighter in the frame it arrives) while the fighter lives, and fires
/// the weapon on every release of the stick. Main thread only.
class PlayerController : public RagdollController, public Engine::Entities::IJoystickSteering {
public:
    /// Reads `controller` from now on and fires on each of its releases; every call subscribes
    /// once more (the same joystick twice fires twice per release). Other subscribers stay.
    void SetJoystick(Joystick* controller) override;
    Joystick* joyStick() const { return _joyStick.get(); }

    void Update() override;
    void FixedUpdate() override;
    /// Leaves every fire event it joined, so a disabled or destroyed fighter never fires.
    void OnDisable() override;

private:
    void ReadStick();

    Runtime::Ref<Joystick> _joyStick;
    /// (joystick, listener id) of every subscription made.
    std::vector<std::pair<Runtime::Ref<Joystick>, int>> _subscriptions;
};

} // namespace Karvo::Controller
