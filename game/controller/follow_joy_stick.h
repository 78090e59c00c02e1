#pragma once
#include "game/controller/follow_controller.h"
#include "game/entities/i_joystick_steering.h"
#include "runtime/core/ref.h"
#include "runtime/core/vector2.h"

class Joystick;

namespace Karvo::Controller {

/// The player's aim follower: keeps the aim target kReach units from the anchor in the stick's
/// direction (on the anchor while the stick is centred). Main thread only.
class FollowJoyStick : public FollowController, public Engine::Entities::IJoystickSteering {
public:
    /// Distance of the target from the anchor at full stick, world units.
    static constexpr float kReach = 4.0F;

    /// The last applied offset from the anchor.
    Runtime::Vector2 position{};

    Joystick* joyStick() const { return _joyStick.get(); }
    void SetJoystick(Joystick* joystick) override;

    /// Moves the target to kReach × `direction` from the anchor when that differs from the last
    /// offset.
    void OnMove(Runtime::Vector2 direction);

    /// Anchor to the head, then the stick's direction.
    void Update() override;

private:
    Runtime::Ref<Joystick> _joyStick;
};

} // namespace Karvo::Controller
