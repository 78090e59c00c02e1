#pragma once
#include <vector>

#include "game/controller/i_fire.h"
#include "runtime/core/component.h"
#include "runtime/core/ref.h"
#include "runtime/core/vector2.h"

namespace Runtime {
class GameObject;
class Rigidbody2D;
} // namespace Runtime

/// A weapon part that walks and jumps its fighter by impulses on a set of "boot" bodies (the
/// fighter's controller hands its pull to AddForce instead of moving the centre), and whose action
/// kicks those bodies against the mover's up direction. Main thread only.
class ForceBoot : public Runtime::Component, public IFire {
public:
    /// Object whose up direction sets the kick direction (template).
    Runtime::Ref<Runtime::GameObject> mover;
    /// Bodies that receive the impulses (template).
    std::vector<Runtime::Ref<Runtime::Rigidbody2D>> boots;
    /// Impulse of a kick, N·s.
    float forceSpeed = 60.0F;

    /// Applies `force` (N·s) as an impulse to every boot body.
    void AddForce(Runtime::Vector2 force);
    /// Kicks: an impulse of −forceSpeed × mover's up to every boot body; the arguments are not used.
    void Fire(Engine::Entities::WeaponType type, Engine::Entities::FactionType faction, float damage) override;
};
