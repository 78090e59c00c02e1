/*
 * Adds particle systems to scene objects from small look structs, in a looping form and a one-shot
 * form that both emit from a circle. The spark helper builds on the one-shot form, putting it on a
 * child object of its own together with the emitter it returns.
 */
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

Runtime::ParticleSystem& AddBurst(Runtime::GameObject& on, const BurstLook& look) {
    auto& p = on.AddComponent<Runtime::ParticleSystem>();
    p.startColor = look.color;
    p.startLifetime = look.lifetime;
    p.startSpeed = look.speed;
    p.startSize = look.size;
    // Neither looping nor playOnAwake is set here, so a burst relies on the ParticleSystem
    // defaults for both.
    p.burstCount = look.count;
    p.duration = look.duration;
    p.endSizeFactor = look.endSizeFactor;
    p.shape = Runtime::ParticleShape::Circle;
    p.sortingOrder = look.sortingOrder;
    return p;
}

Engine::Entities::ParticleSparkEmitter& AddSparks(Runtime::GameObject& on) {
    Runtime::GameObject& o = on.scene().CreateGameObject("Spark", &on.transform());
    // Over fighters and weapons.
    AddBurst(o, {.color = Runtime::Color::Hex(0xFFD25A),
                 .lifetime = {0.15F, 0.35F},
                 .speed = {3.0F, 7.0F},
                 .size = {0.06F, 0.14F},
                 .count = 14,
                 .duration = 0.3F,
                 .endSizeFactor = 0.2F,
                 .sortingOrder = 60});
    // The burst goes on first, so the particle system is already on the object when the emitter
    // joins it.
    return o.AddComponent<Engine::Entities::ParticleSparkEmitter>();
}

} // namespace Karvo::Content
