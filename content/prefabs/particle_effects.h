#pragma once
#include "runtime/core/color.h"
#include "runtime/render/particle_system.h"

namespace Runtime {
class GameObject;
} // namespace Runtime

namespace Engine::Entities {
class ParticleSparkEmitter;
} // namespace Engine::Entities

namespace Karvo::Content {

/// How a looping stream of soft round particles looks (trails, flames, streaks).
struct StreamLook {
    Runtime::Color color;
    Runtime::FloatRange lifetime;
    Runtime::FloatRange speed;
    Runtime::FloatRange size;
    /// Particles per second.
    float rate = 60.0F;
    /// Negative rises (flames).
    float gravity = 0.0F;
    float endSizeFactor = 0.2F;
    int sortingOrder = 0;
};

/// A stream on `on` that plays from the moment its object is shown.
Runtime::ParticleSystem& AddStream(Runtime::GameObject& on, const StreamLook& look);

/// The hit sparks every weapon and projectile plays at a contact point: a "Spark" child of `on`.
Engine::Entities::ParticleSparkEmitter& AddSparks(Runtime::GameObject& on);

} // namespace Karvo::Content
