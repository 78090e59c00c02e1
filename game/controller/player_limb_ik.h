#pragma once
#include <vector>

#include "game/entities/i_limb_ik.h"
#include "runtime/core/ref.h"
#include "runtime/core/vector2.h"

namespace Runtime {
class GameObject;
} // namespace Runtime

namespace Karvo::Controller {

/// A fighter's arm aiming, on its aim object: after every frame's updates it turns each limb of
/// the chain (shoulder end first, end effector last) toward the next joint and the last toward
/// the aim target by writing the limbs' muscle angles; the physics muscles then move the arm.
/// Out of reach the chain is laid straight toward the target; within kRelaxDistance of the
/// shoulder end the aimed muscles let go. Off until the fighter hands it a chain. Angles in
/// degrees, counter-clockwise from hanging straight down. Main thread only.
class PlayerLimbIK : public Engine::Entities::ILimbIK {
public:
    enum class ChainLengthResolver { Automatic = 0, Manually = 1 };

    /// Closer than this to the shoulder end (world units) the aimed muscles are switched off.
    static constexpr float kRelaxDistance = 0.9F;

    /// The aim target (template: the follower's object).
    Runtime::Ref<Runtime::GameObject> ikTarget;
    /// The chain's named ends: slot 0 the end effector (weapon, or lower arm), then the arm limbs
    /// toward the shoulder. At least 3 slots.
    std::vector<Runtime::Ref<Runtime::GameObject>> limbChain = std::vector<Runtime::Ref<Runtime::GameObject>>(3);
    /// How the chain length is decided: Manually keeps chainLength, Automatic counts the joint
    /// steps from slot 0 to the last slot.
    ChainLengthResolver chainLengthResolver = ChainLengthResolver::Manually;
    /// The resolver in force for the current chain (copied at each build).
    ChainLengthResolver currentChainLengthResolver = ChainLengthResolver::Manually;
    /// Links (segments) in the chain; set by SetWeapon.
    int chainLength = 0;
    /// Aiming on; off until a chain is built.
    bool isActive = false;
    /// Overwrite each aimed limb's muscleForce with ikMuscleForce.
    bool isUseIKForce = true;
    float ikMuscleForce = 1.0F;
    /// Switch each aimed limb's muscle on or off by the target's distance.
    bool forceLimbToBeActive = true;
    /// Added to every computed angle, degrees (template: lines the held weapon up with the aim).
    float angleOffset = 0.0F;

    /// The built chain from the shoulder end (0) to the end effector (last).
    std::vector<Runtime::Ref<Runtime::GameObject>> limbs;
    /// Working positions, one per entry of limbs.
    std::vector<Runtime::Vector2> limbPositions;
    /// Distance from each entry of limbs to the next at build time; one fewer than limbs.
    std::vector<float> limbLenghts;

    /// New chain `weapon` → `lower` → `upper` (two links), or `lower` → `upper` (one link) with
    /// no weapon; built from the current positions, then aiming is on.
    void SetWeapon(Runtime::GameObject* weapon, Runtime::GameObject& lower, Runtime::GameObject& upper) override;
    /// Aiming on or off; off also switches off the muscle of every ragdoll limb of the chain.
    void SetActive(bool value) override;
    /// The raw aiming flag, without touching the muscles (the dash pauses aiming this way).
    bool IsAiming() const override { return isActive; }
    void SetAiming(bool value) override { isActive = value; }

    void LateUpdate() override;

private:
    void BuildChain();
};

} // namespace Karvo::Controller
