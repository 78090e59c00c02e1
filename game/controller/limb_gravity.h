#pragma once

namespace RagdollCreatures {
class RagdollCreature;
}

namespace Karvo::Controller {

/// Gravity scales of a fighter's limbs on the ground, rising and falling.
struct LimbGravityScales {
    float ground;
    float jump;
    float fall;
};

/// One physics step of the limbs' vertical handling, shared by both controllers: while grounded and
/// `smoothFeet`, the feet (active muscle, ground detection) keep 15/34 of their vertical velocity;
/// then every limb takes the ground scale when grounded, else the fall or jump scale by the sign of
/// its vertical velocity (exactly 0 in the air keeps its scale).
void DampFeetAndSetGravity(RagdollCreatures::RagdollCreature& body, bool grounded, bool smoothFeet, LimbGravityScales scales);

} // namespace Karvo::Controller
