#include "game/controller/player_limb_ik.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "game/ragdoll/ragdoll_creature.h"
#include "game/ragdoll/ragdoll_limb.h"
#include "runtime/core/game_object.h"
#include "runtime/core/math_util.h"
#include "runtime/core/transform.h"
#include "runtime/physics/joint_2d.h"
#include "runtime/physics/rigidbody_2d.h"

namespace Karvo::Controller {

using RagdollCreatures::RagdollLimb;
using Runtime::GameObject;
using Runtime::Vector2;

namespace {

// A joint layout that loops back on itself must not hang the walk.
constexpr int kMaxWalk = 64;

/// The object that `o`'s joint connects to, or nullptr (no joint, or a joint to the world).
GameObject* ConnectedObject(const GameObject& o) {
    const auto* joint = o.GetComponent<Runtime::Joint2D>();
    const Runtime::Rigidbody2D* body = joint != nullptr ? joint->connectedBody().get() : nullptr;
    return body != nullptr ? &body->gameObject() : nullptr;
}

/// Signed angle from straight down (0, −1) to `u`, degrees, counter-clockwise positive.
float AngleFromDown(Vector2 u) { return std::atan2(u.x, -u.y) * Runtime::Mathf::Rad2Deg; }

Vector2 Rotate(Vector2 v, float degrees) { return Vector2::Rotate(v, degrees * Runtime::Mathf::Deg2Rad); }

} // namespace

void PlayerLimbIK::SetWeapon(GameObject* weapon, GameObject& lower, GameObject& upper) {
    isActive = false;
    if (limbChain.size() < 3) {
        limbChain.resize(3);
    }
    if (weapon == nullptr) {
        limbChain[0] = &lower;
        limbChain[1] = &upper;
        chainLength = 1;
    } else {
        limbChain[0] = weapon;
        limbChain[1] = &lower;
        limbChain[2] = &upper;
        chainLength = 2;
    }
    BuildChain();
    isActive = true;
}

void PlayerLimbIK::BuildChain() {
    currentChainLengthResolver = chainLengthResolver;
    limbs.clear();
    limbPositions.clear();
    limbLenghts.clear();
    GameObject* end = limbChain.empty() ? nullptr : limbChain.front().get();
    if (end == nullptr) {
        return;
    }
    // Objects met along the joints from the end effector, itself included.
    int maxLinks = 1;
    for (const GameObject* o = ConnectedObject(*end); o != nullptr && maxLinks < kMaxWalk; o = ConnectedObject(*o)) {
        ++maxLinks;
    }
    const GameObject* last = limbChain.back().get();
    if (last == nullptr) {
        currentChainLengthResolver = ChainLengthResolver::Manually;
    } else if (currentChainLengthResolver == ChainLengthResolver::Automatic) {
        int steps = 0;
        for (const GameObject* o = end; o != nullptr && o != last && steps < maxLinks; o = ConnectedObject(*o)) {
            ++steps;
        }
        chainLength = steps;
    }
    // Links need an object at both ends: a chain longer than the joints reach is cut to them.
    chainLength = std::clamp(chainLength, 0, maxLinks - 1);

    const auto count = static_cast<std::size_t>(chainLength) + 1;
    limbs.resize(count);
    limbPositions.resize(count);
    limbLenghts.resize(count - 1);
    GameObject* o = end;
    for (std::size_t i = count; i-- > 0;) {
        limbs[i] = o;
        if (i + 1 < count) {
            limbLenghts[i] = Vector2::Distance(o->transform().position(), limbs[i + 1]->transform().position());
        }
        if (i > 0) {
            o = ConnectedObject(*o);
        }
    }
}

void PlayerLimbIK::SetActive(bool value) {
    isActive = value;
    if (value) {
        return;
    }
    for (const auto& entry : limbs) {
        if (const GameObject* o = entry.get()) {
            if (auto* limb = o->GetComponent<RagdollLimb>()) {
                limb->isMuscleActive = false;
            }
        }
    }
}

void PlayerLimbIK::LateUpdate() {
    const GameObject* target = ikTarget.get();
    if (!isActive || target == nullptr || limbChain.empty() || !limbChain.front() || limbs.empty()) {
        return;
    }
    for (std::size_t i = 0; i < limbs.size(); ++i) {
        const GameObject* o = limbs[i].get();
        if (o == nullptr) {
            return; // a part of the chain is gone: nothing to aim until the next build
        }
        // A dead body lies limp through its fade; aiming would switch its arm muscles back on.
        if (const auto* limb = o->GetComponent<RagdollLimb>(); limb != nullptr && limb->creature && limb->creature->isDead) {
            return;
        }
        limbPositions[i] = o->transform().position();
    }
    const Vector2 goal = target->transform().position();
    const Vector2 r = goal - limbPositions.front();
    const float m = r.magnitude();
    float reach = 0.0F;
    for (const float length : limbLenghts) {
        reach += length;
    }
    const bool straight = m >= reach;
    if (straight) {
        const Vector2 along = r.normalized();
        for (std::size_t i = 1; i < limbPositions.size(); ++i) {
            limbPositions[i] = limbPositions[i - 1] + along * limbLenghts[i - 1];
        }
    }
    const std::size_t lastIndex = limbs.size() - 1;
    for (std::size_t i = 0; i <= lastIndex; ++i) {
        Vector2 u = ((i < lastIndex ? limbPositions[i + 1] : goal) - limbPositions[i]).normalized();
        // Within reach a limb aims along its own segment, which already carries the offset from
        // the last frame: take it back out, or every frame would turn the arm by the offset again.
        if (!straight && i < lastIndex) {
            u = Rotate(u, -angleOffset);
        }
        auto* limb = limbs[i]->GetComponent<RagdollLimb>();
        if (limb == nullptr) {
            continue;
        }
        if (forceLimbToBeActive) {
            limb->isMuscleActive = m > kRelaxDistance;
        }
        if (isUseIKForce) {
            limb->muscleForce = ikMuscleForce;
        }
        limb->muscleRotation = AngleFromDown(u) + angleOffset;
    }
}

} // namespace Karvo::Controller
