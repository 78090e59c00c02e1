#include "content/prefabs/props.h"

#include <string>

#include "content/prefabs/color_splats.h"
#include "content/scenes/palette.h"
#include "game/ragdoll/bullet.h"
#include "game/ragdoll/color_splat_system.h"
#include "game/ragdoll/equipable.h"
#include "game/ragdoll/gun.h"
#include "game/ragdoll/rotation_flipper.h"
#include "runtime/core/game_object.h"
#include "runtime/io/resources.h"
#include "runtime/physics/box_collider_2d.h"
#include "runtime/physics/circle_collider_2d.h"
#include "runtime/physics/physics_layers.h"
#include "runtime/physics/rigidbody_2d.h"
#include "runtime/render/sprite_renderer.h"

namespace Karvo::Content {

namespace {

using Runtime::GameObject;
using Runtime::Transform;
using Runtime::Vector2;

// Over the front arm (16) that holds them.
constexpr int kHeldOrder = 17;
// Held items lie along the forearm, which the props playground points at the aim with its lower end.
constexpr float kHoldAngle = -90.0F;
// Reach of an item's pick-up trigger: a fighter standing over it has its hip inside.
constexpr float kPickUpRadius = 2.2F;

/// The shared part of an item: a dynamic body with a solid box, the pick-up trigger, the tag,
/// the hold angle and the flipper.
GameObject& Item(Transform* parent, const std::string& name, Vector2 size, float mass) {
    RegisterPropTags();
    GameObject& o = GameObject::Create(name, parent);
    o.SetTag(RagdollCreatures::Equipable::kTag);
    auto& body = o.AddComponent<Runtime::Rigidbody2D>();
    body.SetMass(mass);
    auto& solid = o.AddComponent<Runtime::BoxCollider2D>();
    solid.SetSize(size);
    auto& reach = o.AddComponent<Runtime::CircleCollider2D>();
    reach.SetRadius(kPickUpRadius);
    reach.SetIsTrigger(true);
    reach.SetDensity(0.0F); // no say in the item's balance
    o.AddComponent<RagdollCreatures::Equipable>().rotationOffset = kHoldAngle;
    o.AddComponent<RagdollCreatures::RotationFlipper>();
    return o;
}

GameObject& BuildGun(Transform* parent) {
    GameObject& o = Item(parent, "Gun", {0.9F, 0.28F}, 0.5F);
    auto& sprite = o.AddComponent<Runtime::SpriteRenderer>();
    sprite.shape = Runtime::SpriteShape::Polygon;
    // The barrel's axis is the x axis, so a shot leaves along it; the grip hangs below its back end.
    sprite.points = {{-0.45F, 0.08F}, {0.45F, 0.08F}, {0.45F, -0.08F}, {-0.12F, -0.08F},
                     {-0.2F, -0.42F}, {-0.42F, -0.42F}, {-0.45F, -0.08F}};
    sprite.color = Palette::Muted;
    sprite.rimWidth = 0.04F;
    sprite.sortingOrder = kHeldOrder;
    GameObject& muzzle = GameObject::Create("Muzzle", &o.transform());
    // Past the barrel's end, so a new bullet does not start inside the gun.
    muzzle.transform().SetLocalPosition({0.62F, 0.0F});
    auto& gun = o.AddComponent<RagdollCreatures::Gun>();
    gun.startPosition = &muzzle;
    gun.bulletPrefab = kPropBulletPath;
    return o;
}

GameObject& BuildClub(Transform* parent) {
    GameObject& o = Item(parent, "Club", {1.4F, 0.18F}, 0.6F);
    auto& sprite = o.AddComponent<Runtime::SpriteRenderer>();
    sprite.shape = Runtime::SpriteShape::Capsule;
    sprite.size = {1.4F, 0.22F};
    sprite.color = Runtime::Color::Hex(0xA0693C);
    sprite.rimWidth = 0.04F;
    sprite.sortingOrder = kHeldOrder;
    return o;
}

GameObject& BuildBullet(Transform* parent) {
    RegisterPropTags();
    const int layer = Runtime::PhysicsLayers::Define(kBulletLayer);
    if (Runtime::PhysicsLayers::GetLayerCollision(layer, layer)) {
        Runtime::PhysicsLayers::SetLayerCollision(layer, layer, false);
    }
    GameObject& o = GameObject::Create("Bullet", parent);
    o.layer = layer;
    o.SetTag(RagdollCreatures::ColorSplatSystem::kBulletTag);
    auto& body = o.AddComponent<Runtime::Rigidbody2D>();
    body.SetMass(0.05F);
    body.SetGravityScale(0.0F);
    body.SetCollisionDetectionMode(Runtime::CollisionDetectionMode2D::Continuous);
    o.AddComponent<Runtime::CircleCollider2D>().SetRadius(0.09F);
    auto& sprite = o.AddComponent<Runtime::SpriteRenderer>();
    sprite.shape = Runtime::SpriteShape::Circle;
    sprite.size = {0.18F, 0.18F};
    sprite.color = Palette::Gold;
    sprite.sortingOrder = 40;
    o.AddComponent<RagdollCreatures::Bullet>();
    return o;
}

} // namespace

void RegisterProps() {
    Runtime::Resources::RegisterTemplate(kPropGunPath, BuildGun);
    Runtime::Resources::RegisterTemplate(kPropClubPath, BuildClub);
    Runtime::Resources::RegisterTemplate(kPropBulletPath, BuildBullet);
}

} // namespace Karvo::Content
