#include "content/prefabs/projectiles.h"

#include <vector>

#include "content/prefabs/fighter_weapons.h"
#include "content/prefabs/weapon_art.h"
#include "content/prefabs/particle_effects.h"
#include "game/controller/auto_flipper.h"
#include "game/entities/flyer.h"
#include "game/entities/particle_spark_emitter.h"
#include "game/ragdoll/blink_effect.h"
#include "runtime/core/game_object.h"
#include "runtime/core/scene.h"
#include "runtime/core/transform.h"
#include "runtime/io/resources.h"
#include "runtime/physics/circle_collider_2d.h"
#include "runtime/physics/polygon_collider_2d.h"
#include "runtime/physics/rigidbody_2d.h"
#include "runtime/render/sprite_renderer.h"

namespace Karvo::Content {

using Runtime::Color;
using Runtime::GameObject;
using Runtime::Transform;
using Runtime::Vector2;

namespace {

constexpr int kOrder = 18;
// Gloves and bullets cover 1.2 units a physics step at 60 units/s: a trigger of this radius
// sweeps the whole path between two steps, so no limb is flown through unseen.
constexpr float kSweepRadius = 0.6F;

GameObject& Body(const char* name, Transform* parent) {
    GameObject& o = GameObject::Create(name, parent);
    o.layer = WeaponLayer();
    auto& body = o.AddComponent<Runtime::Rigidbody2D>();
    body.SetBodyType(Runtime::RigidbodyType2D::Kinematic);
    return o;
}

void Sweep(GameObject& o) {
    auto& c = o.AddComponent<Runtime::CircleCollider2D>();
    c.SetRadius(kSweepRadius);
    c.SetIsTrigger(true);
}

/// The Flyer with its spark and a blink on every sprite at or below `drawing`.
Engine::Entities::Flyer& Fly(GameObject& o, GameObject& drawing, Karvo::Manager::AudioManager::Audio sound) {
    for (Runtime::SpriteRenderer* sprite : drawing.GetComponentsInChildren<Runtime::SpriteRenderer>(true)) {
        sprite->gameObject().AddComponent<Engine::Components::BlinkEffect>().SetSprite(sprite);
    }
    auto& flyer = o.AddComponent<Engine::Entities::Flyer>();
    flyer.spikeParticle = &AddSparks(o);
    flyer.soundHit = sound;
    return flyer;
}

GameObject& AxeFlyer(Transform* parent) {
    GameObject& o = Body("AxeFlyer", parent);
    // Drawn as held (the blade along −y, as the thrower's held axe lies), turning about the grip
    // as the throw spins it.
    GameObject& drawing = o.scene().CreateGameObject("Sprite", &o.transform());
    DrawAxe(TurnedBack(drawing), kOrder);
    auto& head = o.AddComponent<Runtime::PolygonCollider2D>();
    head.SetPoints(AxeHeadOutline());
    head.SetIsTrigger(true);
    Fly(o, drawing, Manager::AudioManager::Stab);
    return o;
}

GameObject& BoxerFlyer(Transform* parent) {
    GameObject& o = Body("BoxerFlyer", parent);
    Sweep(o);
    // The drawing keeps the thumb up whichever way the glove flies; the fist inside it points
    // along the flight (local −y).
    GameObject& drawing = o.scene().CreateGameObject("Sprite", &o.transform());
    drawing.AddComponent<Controller::AutoFlipper>();
    DrawGlove(TurnedBack(drawing), kOrder);
    // A streak behind it.
    AddStream(drawing, {Color::Hex(0xFFB3A8, 0.6F), {0.08F, 0.18F}, {0.0F, 0.3F}, {0.2F, 0.32F}, 120.0F, 0.0F, 0.2F,
                        kOrder - 1});
    Fly(o, drawing, Manager::AudioManager::Punch);
    return o;
}

GameObject& Bullet(Transform* parent) {
    GameObject& o = Body("Bullet", parent);
    Sweep(o);
    GameObject& drawing = o.scene().CreateGameObject("Sprite", &o.transform());
    auto& slug = drawing.AddComponent<Runtime::SpriteRenderer>();
    slug.shape = Runtime::SpriteShape::Circle;
    slug.size = {0.16F, 0.16F};
    slug.color = Color::Hex(0xF2C14E);
    slug.rimColor = Color::Hex(0x8A5A12);
    slug.rimWidth = 0.03F;
    slug.sortingOrder = kOrder;
    Fly(o, drawing, Manager::AudioManager::Stab);
    return o;
}

} // namespace

void RegisterProjectiles() {
    Runtime::Resources::RegisterTemplate(kAxeFlyerPath, AxeFlyer);
    Runtime::Resources::RegisterTemplate(kBoxerFlyerPath, BoxerFlyer);
    Runtime::Resources::RegisterTemplate(kBulletPath, Bullet);
}

} // namespace Karvo::Content
