#pragma once
#include <cstdint>
#include <vector>

#include "runtime/core/color.h"
#include "runtime/core/component.h"
#include "runtime/core/multicast_event.h"
#include "runtime/core/vector2.h"
#include "runtime/render/particle_collision_module.h"

namespace Runtime {

/// A [min, max] range a value is drawn from uniformly at each emission.
struct FloatRange {
    float min = 0.0F;
    float max = 0.0F;
};

/// How one particle is drawn.
enum class ParticleShape { Square, Circle };

/// A cheap world-space particle emitter: bursts and continuous emission at its transform (or at
/// a given point), particles that fly, fall and fade out over their lifetime. Simulated in Update
/// in a fixed pool of maxParticles (full pool: new particles are dropped), drawn by the
/// WorldRenderPass with the sprites by sortingOrder. Fields are read when a particle is emitted
/// (colour, size, speed, lifetime) or each frame (the rest). Main thread only.
class ParticleSystem : public Component {
public:
    /// One live particle, world units.
    struct Particle {
        Vector2 position;
        Vector2 velocity;
        Color color;
        float size;
        float age;
        float lifetime;
    };

    /// Colour of new particles; live ones keep theirs.
    Color startColor = Color::white();
    /// Seconds a particle lives.
    FloatRange startLifetime{0.5F, 1.0F};
    /// Units per second a particle leaves at.
    FloatRange startSpeed{1.0F, 3.0F};
    /// Side (square) or diameter (circle), world units.
    FloatRange startSize{0.1F, 0.2F};
    /// Multiplies world gravity (-9.81 units/s² on y); 0 floats.
    float gravityModifier = 0.0F;
    /// Particles emitted at each Play and at the start of each loop.
    int burstCount = 0;
    /// Particles per second while emitting.
    float rateOverTime = 0.0F;
    /// Seconds of one emission cycle.
    float duration = 1.0F;
    /// Restarts the cycle (and its burst) after `duration`; otherwise emission stops then.
    bool looping = false;
    /// Plays when the component starts (checked at Start, so it can be set after AddComponent).
    bool playOnAwake = false;
    /// Emission direction spread, degrees, centred on the transform's up; 360 is all round.
    float spreadAngle = 360.0F;
    /// Size at the end of life as a fraction of the start size.
    float endSizeFactor = 1.0F;
    /// Alpha falls to 0 over the lifetime.
    bool fadeOut = true;
    /// Ignore the time scale (effects on paused popups).
    bool useUnscaledTime = false;
    ParticleShape shape = ParticleShape::Square;
    /// Higher draws later; particles draw after sprites of the same order.
    int sortingOrder = 0;
    /// Collisions with the physics world (off by default).
    ParticleCollisionModule collision;
    /// (this system, an object its particles hit): once per object hit in an update, after all
    /// particles moved; GetCollisionEvents gives the hits.
    MulticastEvent<ParticleSystem&, GameObject&> OnParticleCollision;

    /// Appends the hits of the last update on `other`'s colliders; returns how many.
    int GetCollisionEvents(const GameObject& other, std::vector<ParticleCollisionEvent>& out) const {
        return collision.EventsWith(other, out);
    }

    /// Starts emitting from the start of the cycle (a burst at once); no-op while emitting.
    void Play();
    /// Stops emitting; live particles play out.
    void Stop();
    /// Removes every live particle (emission state unchanged).
    void Clear();
    /// Emitting, or stopped by the end of a one-shot cycle with particles still alive.
    bool isPlaying() const { return _emitting || (!_stopped && _count > 0); }
    bool isEmitting() const { return _emitting; }
    /// Emits `count` particles at the transform's position now.
    void Emit(int count);
    /// Emits `count` particles at `worldPoint` now (sparks at a contact).
    void EmitAt(int count, Vector2 worldPoint);

    /// Capacity of the pool; reallocates (and clears) only when it changes.
    void SetMaxParticles(int capacity);
    int maxParticles() const { return static_cast<int>(_pool.size()); }
    int particleCount() const { return _count; }
    /// The live particles, first particleCount() entries of the pool.
    const Particle* particles() const { return _pool.data(); }

    /// Enabled particle systems of every engine, in enable order (render pass).
    static const std::vector<ParticleSystem*>& all();
    /// Whether the pass draws it: enabled on an active object with live particles.
    bool isDrawn() const { return _count > 0 && isActiveAndEnabled(); }

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Spawn(Vector2 at);

    void ReportCollisions();

    std::vector<Particle> _pool = std::vector<Particle>(256);
    std::vector<GameObject*> _hitObjects;
    int _count = 0;
    float _cycle = 0.0F;
    float _rateCarry = 0.0F;
    bool _emitting = false;
    bool _stopped = true;
};

} // namespace Runtime
