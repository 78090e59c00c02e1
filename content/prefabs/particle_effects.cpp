#include "content/prefabs/particle_effects.h"

#include "game/entities/particle_spark_emitter.h"
#include "runtime/core/game_object.h"
#include "runtime/core/scene.h"

namespace Karvo::Content {

Runtime::ParticleSystem& AddStream(Runtime::GameObject& on, const StreamLook& look) {
    auto& p = on.AddComponent<Runtime::ParticleSystem>();
    p.startColor = look.color;
    p.startLifetime = look.lifetime;
    p.startSpeed = look.speed;
    p.startSize = look.size;
    p.rateOverTime = look.rate;
    p.gravityModifier = look.gravity;
    p.endSizeFactor = look.endSizeFactor;
    p.looping = true;
    p.playOnAwake = true;
    p.shape = Runtime::ParticleShape::Circle;
    p.sortingOrder = look.sortingOrder;
    return p;
}

Engine::Entities::ParticleSparkEmitter& AddSparks(Runtime::GameObject& on) {
    Runtime::GameObject& o = on.scene().CreateGameObject("Spark", &on.transform());
    auto& particles = o.AddComponent<Runtime::ParticleSystem>();
    particles.startColor = Runtime::Color::Hex(0xFFD25A);
    particles.startLifetime = {0.15F, 0.35F};
    particles.startSpeed = {3.0F, 7.0F};
    particles.startSize = {0.06F, 0.14F};
    particles.burstCount = 14;
    particles.duration = 0.3F;
    particles.endSizeFactor = 0.2F;
    particles.shape = Runtime::ParticleShape::Circle;
    // Over fighters and weapons.
    particles.sortingOrder = 60;
    return o.AddComponent<Engine::Entities::ParticleSparkEmitter>();
}

} // namespace Karvo::Content
