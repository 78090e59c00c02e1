#pragma once
#include "game/entities/i_spark_emitter.h"
#include "runtime/core/ref.h"
#include "runtime/render/particle_system.h"

namespace Engine::Entities {

/// A weapon's contact spark played by the particle system on the same object.
class ParticleSparkEmitter : public ISparkEmitter {
public:
    void Awake() override;
    void PlayAt(Runtime::Vector2 point) override;

private:
    Runtime::Ref<Runtime::ParticleSystem> _particles;
};

} // namespace Engine::Entities
