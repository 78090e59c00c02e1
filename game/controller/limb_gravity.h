#pragma once
#include "game/controller/locomotion_tuning.h"

namespace RagdollCreatures {
class RagdollCreature;
}

namespace Karvo::Controller {

/// One physics step of the limbs' vertical handling, shared by both controllers: while grounded and
/// isSmootherWalking, the feet (active muscle, ground detection) keep 15/34 of their vertical velocity;
/// then every limb takes the ground scale when grounded, else the fall or jump scale by the sign of
/// its vertical velocity (exactly 0 in the air keeps its scale).
void DampFeetAndSetGravity(RagdollCreatures::RagdollCreature& body, bool grounded, const LocomotionTuning& tuning);

} // namespace Karvo::Controller
