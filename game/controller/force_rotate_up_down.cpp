/*
 * Plays the swing as timed steps on the inherited wheel motor: Fire drives it one way, SwingDown
 * reverses it after kSwingSeconds, and EndMotion puts the weapon back after the same time again.
 */
#include "game/controller/force_rotate_up_down.h"

#include "runtime/core/game_object.h"
#include "runtime/physics/rigidbody_2d.h"

namespace Karvo::Controller {

void ForceRotateUpDown::Awake() {
    ForceRotate::Awake();
    MyRigidbody = GetComponent<Runtime::Rigidbody2D>();
}

void ForceRotateUpDown::Fire(Engine::Entities::WeaponType, Engine::Entities::FactionType, float) {
    if (!BeginMotion()) {
        return;
    }
    Drive(-kSwingSpeed);
    After(kSwingSeconds, [this] { SwingDown(); });
}

void ForceRotateUpDown::SwingDown() {
    Drive(kSwingSpeed);
    After(kSwingSeconds, [this] { EndMotion(); });
}

} // namespace Karvo::Controller
