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

/// How a one-shot burst of round particles looks (sparks, blasts).
struct BurstLook {
    Runtime::Color color;
    Runtime::FloatRange lifetime;
    Runtime::FloatRange speed;
    Runtime::FloatRange size;
    int count = 10;
    /// How long the system stays alive after the burst.
    float duration = 0.3F;
    float endSizeFactor = 0.2F;
    int sortingOrder = 0;
};

/// A burst on `on`, played when something calls Play on it.
Runtime::ParticleSystem& AddBurst(Runtime::GameObject& on, const BurstLook& look);

/// A stream on `on` that plays from the moment its object is shown.
Runtime::ParticleSystem& AddStream(Runtime::GameObject& on, const StreamLook& look);

/// The hit sparks every weapon and projectile plays at a contact point: a "Spark" child of `on`.
Engine::Entities::ParticleSparkEmitter& AddSparks(Runtime::GameObject& on);

} // namespace Karvo::Content
