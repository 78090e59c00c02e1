/*
 * Moves a weapon's spark to the contact point and restarts the particle system that Awake found on
 * the same object; without one it just moves.
 */
#include "game/entities/particle_spark_emitter.h"

#include "runtime/core/game_object.h"

namespace Engine::Entities {

void ParticleSparkEmitter::Awake() { _particles = GetComponent<Runtime::ParticleSystem>(); }

void ParticleSparkEmitter::PlayAt(Runtime::Vector2 point) {
    transform().SetPosition(point);
    if (Runtime::ParticleSystem* particles = _particles.get()) {
        particles->Stop();
        particles->Play();
    }
}

} // namespace Engine::Entities
