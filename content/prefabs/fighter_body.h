#pragma once
#include "runtime/core/color.h"
#include "runtime/core/ref.h"
#include "runtime/core/vector2.h"

namespace Runtime {
class GameObject;
class Transform;
} // namespace Runtime

namespace RagdollCreatures {
class RagdollCreature;
class RagdollLimb;
} // namespace RagdollCreatures

namespace Karvo::Content {

/// Resource path of the fighter body template: a root object "Fighter" carrying the
/// RagdollCreature and the Animator, with eleven limb children named after the fighter's limb
/// fields (Hip, Body, Head, UpperArmL, LowerArmL, UpperArmR, LowerArmR, UpperLegL, LowerLegL,
/// UpperLegR, LowerLegR). Built at the parent's position; the feet rest 1.95 units below the root.
inline constexpr const char* kFighterBodyPath = "Prefabs/Ragdoll/Body";
/// The physics layer of every limb: collides with "Platform", "Border", "Hole" and other
/// fighters, never with limbs of the same fighter (per-pair ignores).
inline constexpr const char* kFighterLayer = "Fighter";

/// Handles to the parts a fighter template wires further.
struct FighterBodyParts {
    Runtime::GameObject* root = nullptr;
    RagdollCreatures::RagdollCreature* creature = nullptr;
    RagdollCreatures::RagdollLimb* hip = nullptr;
    RagdollCreatures::RagdollLimb* body = nullptr;
    RagdollCreatures::RagdollLimb* head = nullptr;
    RagdollCreatures::RagdollLimb* upperArmL = nullptr;
    RagdollCreatures::RagdollLimb* lowerArmL = nullptr;
    RagdollCreatures::RagdollLimb* upperArmR = nullptr;
    RagdollCreatures::RagdollLimb* lowerArmR = nullptr;
    RagdollCreatures::RagdollLimb* upperLegL = nullptr;
    RagdollCreatures::RagdollLimb* lowerLegL = nullptr;
    RagdollCreatures::RagdollLimb* upperLegR = nullptr;
    RagdollCreatures::RagdollLimb* lowerLegR = nullptr;
};

/// Builds a fighter body at `position` (world units; the root is the hip joint height above the
/// feet), tinted `color`, under `parent` (scene root when null).
FighterBodyParts BuildFighterBody(Runtime::Transform* parent, Runtime::Vector2 position, Runtime::Color color);

/// The height of the root above the soles, world units.
float FighterRootHeight();

/// Registers kFighterBodyPath (built at the parent's position, default tint).
void RegisterFighterBody();

} // namespace Karvo::Content
