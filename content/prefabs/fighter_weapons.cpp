#include "content/prefabs/fighter_weapons.h"

#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "game/controller/force_boot.h"
#include "game/controller/weapon_skill.h"
#include "game/entities/particle_spark_emitter.h"
#include "game/entities/ragdoll.h"
#include "game/entities/weapon.h"
#include "game/ragdoll/ragdoll_creature.h"
#include "game/ragdoll/ragdoll_limb.h"
#include "runtime/core/game_object.h"
#include "runtime/core/scene.h"
#include "runtime/core/transform.h"
#include "runtime/physics/box_collider_2d.h"
#include "runtime/physics/circle_collider_2d.h"
#include "runtime/physics/fixed_joint_2d.h"
#include "runtime/physics/physics_2d.h"
#include "runtime/physics/physics_layers.h"
#include "runtime/physics/polygon_collider_2d.h"
#include "runtime/physics/rigidbody_2d.h"
#include "runtime/render/particle_system.h"
#include "runtime/render/sprite_renderer.h"

namespace Karvo::Content {

using Engine::Entities::Weapon;
using Engine::Entities::WeaponType;
using RagdollCreatures::RagdollLimb;
using Runtime::Color;
using Runtime::GameObject;
using Runtime::SpriteRenderer;
using Runtime::SpriteShape;
using Runtime::Vector2;

namespace {

// The hand: the end of the body's 0.6-long lower arm, which hangs down from its object (the elbow).
constexpr Vector2 kHand{0.0F, -0.6F};
// Weapons lie along their local +x, which is the forearm's forward normal: a held blade points
// up and ahead of a fighter at rest.
// Draw orders: in front of the front arm (16), and the back glove just over the back arm (10).
constexpr int kFrontOrder = 17;
constexpr int kBackOrder = 10;
constexpr float kRim = 0.025F;

Vector2 Direction(float degrees) {
    const float r = degrees * 3.14159265F / 180.0F;
    return {std::cos(r), std::sin(r)};
}

const Color kSteel = Color::Hex(0xD5DEE8);
const Color kDarkSteel = Color::Hex(0x8C99A8);
const Color kWood = Color::Hex(0x8B5A2B);
const Color kGold = Color::Hex(0xE2B84A);
const Color kGlove = Color::Hex(0xD94040);
const Color kLeather = Color::Hex(0x5A3A22);
// Charged skills glow warm.
const Color kCharged = Color::Hex(0xFFE27A);

/// What each kind is worth: damage of one hit, the holder's base health, and the mass, kept well
/// under a forearm's 0.6 kg so the walk and the balance stay the body's.
struct Tuning {
    float damage;
    float hp;
    float mass;
};
constexpr Tuning kBoxer{2.0F, 120.0F, 0.12F};
constexpr Tuning kSoccer{2.0F, 110.0F, 0.15F};
constexpr Tuning kSword{4.0F, 100.0F, 0.2F};
constexpr Tuning kLancer{3.0F, 100.0F, 0.25F};
constexpr Tuning kSpear{3.0F, 100.0F, 0.2F};
constexpr Tuning kAxe{5.0F, 90.0F, 0.25F};

int WeaponLayer() {
    const int layer = Runtime::PhysicsLayers::Define(kWeaponLayer);
    if (layer < 0) {
        return 0;
    }
    for (std::string_view map : {"Platform", "Border", "Hole"}) {
        const int other = Runtime::PhysicsLayers::NameToLayer(map);
        if (other >= 0) {
            Runtime::PhysicsLayers::SetLayerCollision(layer, other, false);
        }
    }
    return layer;
}

SpriteRenderer& Part(GameObject& on, SpriteShape shape, Vector2 size, Vector2 offset, Color color, int order) {
    auto& s = on.AddComponent<SpriteRenderer>();
    s.shape = shape;
    s.size = size;
    s.offset = offset;
    s.color = color;
    s.rimWidth = kRim;
    s.sortingOrder = order;
    return s;
}

/// A drawn-only part on a child object (an object carries one sprite).
SpriteRenderer& ChildPart(GameObject& weapon, const char* name, SpriteShape shape, Vector2 size, Vector2 offset,
                          Color color, int order) {
    GameObject& o = weapon.scene().CreateGameObject(name, &weapon.transform());
    return Part(o, shape, size, offset, color, order);
}

SpriteRenderer& PolygonPart(GameObject& on, std::vector<Vector2> points, Color color, int order) {
    auto& s = Part(on, SpriteShape::Polygon, {1.0F, 1.0F}, {}, color, order);
    s.points = std::move(points);
    return s;
}

SpriteRenderer& ChildPolygon(GameObject& weapon, const char* name, std::vector<Vector2> points, Color color, int order) {
    GameObject& o = weapon.scene().CreateGameObject(name, &weapon.transform());
    return PolygonPart(o, std::move(points), color, order);
}

Runtime::PolygonCollider2D& PolygonShape(GameObject& on, std::vector<Vector2> points) {
    auto& c = on.AddComponent<Runtime::PolygonCollider2D>();
    c.SetPoints(std::move(points));
    return c;
}

Runtime::BoxCollider2D& BoxShape(GameObject& on, Vector2 size, Vector2 offset) {
    auto& c = on.AddComponent<Runtime::BoxCollider2D>();
    c.SetSize(size);
    c.SetOffset(offset);
    return c;
}

/// Builds weapon objects for one fighter and keeps the collision ignores in one place.
class Armoury {
public:
    explicit Armoury(const FighterBodyParts& body) : _body(body), _layer(WeaponLayer()) {}

    /// An object at the hand of `arm` (world position of that hand now), under `parent`.
    GameObject& Held(const char* name, Runtime::Transform& parent, const RagdollLimb& arm, float mass) {
        GameObject& o = arm.gameObject().scene().CreateGameObject(name, &parent);
        o.layer = _layer;
        const Runtime::Transform& at = arm.transform();
        o.transform().SetPosition(at.TransformPoint(kHand));
        o.transform().SetRotation(at.rotation());
        auto& rb = o.AddComponent<Runtime::Rigidbody2D>();
        rb.SetMass(mass);
        return o;
    }

    /// Welds `o` to the lower arm, adds the Weapon with its spark, and remembers its colliders.
    Weapon& Arm(GameObject& o, const RagdollLimb& arm, WeaponType type, const Tuning& t) {
        auto& joint = o.AddComponent<Runtime::FixedJoint2D>();
        joint.SetConnectedBody(arm.rigidbody.get());
        joint.SetAnchor({0.0F, 0.0F});
        auto& weapon = o.AddComponent<Weapon>();
        weapon.type = type;
        weapon.SetType(Engine::Entities::EntityType::Weapon);
        weapon.damage = t.damage;
        weapon.hp = t.hp;
        weapon.creature = _body.creature;
        weapon.soundHit = type == WeaponType::Boxer || type == WeaponType::Soccer ? Manager::AudioManager::Punch
                                                                                   : Manager::AudioManager::Collider;
        weapon.spikeParticle = &Spark(o);
        for (Runtime::Collider2D* c : o.GetComponents<Runtime::Collider2D>()) {
            _colliders.emplace_back(c);
        }
        return weapon;
    }

    /// The base skill on its own child, tinting `sprite` while charged. A child keeps the weapon
    /// object's first action free for a part that acts itself (the soccer boot).
    static void Skill(Weapon& weapon, SpriteRenderer& sprite) {
        GameObject& o = weapon.gameObject().scene().CreateGameObject("Skill", &weapon.transform());
        auto& skill = o.AddComponent<Controller::WeaponSkill>();
        skill.colorActive = kCharged;
        skill.sprite = &sprite;
        weapon.skill = &skill;
    }

    /// No weapon touches its holder, and the parts of one fighter's weapons never touch each other.
    void IgnoreHolder() {
        const std::vector<RagdollLimb*> limbs{_body.hip,       _body.body,      _body.head,      _body.upperArmL,
                                              _body.lowerArmL, _body.upperArmR, _body.lowerArmR, _body.upperLegL,
                                              _body.lowerLegL, _body.upperLegR, _body.lowerLegR};
        for (std::size_t i = 0; i < _colliders.size(); ++i) {
            for (const RagdollLimb* limb : limbs) {
                Runtime::Physics2D::IgnoreCollision(_colliders[i], limb->collider, true);
            }
            for (std::size_t j = i + 1; j < _colliders.size(); ++j) {
                Runtime::Physics2D::IgnoreCollision(_colliders[i], _colliders[j], true);
            }
        }
    }

    Weapon& Boxer() {
        RagdollLimb& right = *_body.lowerArmR;
        GameObject& o = Held("BOXER", right.transform(), right, kBoxer.mass);
        auto& glove = Glove(o, kFrontOrder);
        Weapon& main = Arm(o, right, WeaponType::Boxer, kBoxer);
        // The second glove rides the left hand and hides with the first.
        RagdollLimb& left = *_body.lowerArmL;
        GameObject& other = Held("GloveL", o.transform(), left, kBoxer.mass);
        Glove(other, kBackOrder);
        Arm(other, left, WeaponType::Boxer, kBoxer);
        Skill(main, glove);
        return main;
    }

    Weapon& Soccer() {
        RagdollLimb& right = *_body.lowerArmR;
        GameObject& o = Held("SOCCER", right.transform(), right, kSoccer.mass);
        constexpr float r = 0.27F;
        // Carried just ahead of the hand.
        const Vector2 c{0.22F, 0.0F};
        auto& ball = Part(o, SpriteShape::Circle, {2.0F * r, 2.0F * r}, c, Color::Hex(0xF7F7F2), kFrontOrder);
        ball.rimColor = Color::Hex(0x22252B);
        ball.rimWidth = 0.03F;
        ChildPolygon(o, "Patch", Pentagon(c, 0.1F), Color::Hex(0x22252B), kFrontOrder + 1);
        for (int k = 0; k < 5; ++k) {
            const Vector2 d = Direction(90.0F + 72.0F * static_cast<float>(k)) * (r * 0.8F);
            ChildPolygon(o, "Patch", Pentagon({c.x + d.x, c.y + d.y}, 0.06F), Color::Hex(0x22252B), kFrontOrder + 1);
        }
        auto& shape = o.AddComponent<Runtime::CircleCollider2D>();
        shape.SetRadius(r);
        shape.SetOffset(c);
        // The kick is this weapon's action: the controller fires the weapon object's action.
        auto& boot = o.AddComponent<ForceBoot>();
        boot.mover = &_body.hip->gameObject();
        boot.boots = {_body.lowerLegL->rigidbody.get(), _body.lowerLegR->rigidbody.get()};
        Weapon& weapon = Arm(o, right, WeaponType::Soccer, kSoccer);
        Skill(weapon, ball);
        return weapon;
    }

    Weapon& Sword() {
        RagdollLimb& right = *_body.lowerArmR;
        GameObject& o = Held("SWORD BREAKER", right.transform(), right, kSword.mass);
        const std::vector<Vector2> blade{{0.2F, -0.065F}, {1.1F, -0.065F}, {1.3F, 0.0F}, {1.1F, 0.065F}, {0.2F, 0.065F}};
        auto& bladeSprite = PolygonPart(o, blade, kSteel, kFrontOrder);
        bladeSprite.rimColor = kDarkSteel;
        ChildPart(o, "Fuller", SpriteShape::Rectangle, {0.8F, 0.025F}, {0.62F, 0.0F}, kDarkSteel, kFrontOrder + 1);
        ChildPart(o, "Guard", SpriteShape::RoundedRectangle, {0.08F, 0.42F}, {0.17F, 0.0F}, kGold, kFrontOrder + 1)
            .cornerRadius = 0.03F;
        ChildPart(o, "Hilt", SpriteShape::RoundedRectangle, {0.3F, 0.09F}, {0.0F, 0.0F}, kLeather, kFrontOrder + 1)
            .cornerRadius = 0.03F;
        ChildPart(o, "Pommel", SpriteShape::Circle, {0.13F, 0.13F}, {-0.16F, 0.0F}, kGold, kFrontOrder + 1);
        PolygonShape(o, blade);
        BoxShape(o, {0.08F, 0.42F}, {0.17F, 0.0F});
        Weapon& weapon = Arm(o, right, WeaponType::Sword, kSword);
        Skill(weapon, bladeSprite);
        return weapon;
    }

    Weapon& Lancer() {
        RagdollLimb& right = *_body.lowerArmR;
        GameObject& o = Held("LANCER", right.transform(), right, kLancer.mass);
        const std::vector<Vector2> shaft{{-0.35F, -0.06F}, {0.25F, -0.1F}, {2.1F, -0.02F}, {2.2F, 0.0F},
                                         {2.1F, 0.02F},    {0.25F, 0.1F},  {-0.35F, 0.06F}};
        auto& shaftSprite = PolygonPart(o, shaft, Color::Hex(0xC7CFD9), kFrontOrder);
        shaftSprite.rimColor = kDarkSteel;
        // The cone guard in front of the hand.
        ChildPolygon(o, "Vamplate", {{0.12F, -0.2F}, {0.3F, -0.1F}, {0.3F, 0.1F}, {0.12F, 0.2F}}, Color::Hex(0xB23A48),
                     kFrontOrder + 1);
        ChildPart(o, "Stripe", SpriteShape::Rectangle, {0.05F, 0.15F}, {0.9F, 0.0F}, Color::Hex(0xB23A48), kFrontOrder + 1);
        ChildPart(o, "Stripe", SpriteShape::Rectangle, {0.05F, 0.1F}, {1.45F, 0.0F}, Color::Hex(0xB23A48), kFrontOrder + 1);
        PolygonShape(o, shaft);
        Weapon& weapon = Arm(o, right, WeaponType::Lancer, kLancer);
        Skill(weapon, shaftSprite);
        return weapon;
    }

    Weapon& Spear() {
        RagdollLimb& right = *_body.lowerArmR;
        GameObject& o = Held("SPEAR BREAKER", right.transform(), right, kSpear.mass);
        auto& shaftSprite =
            Part(o, SpriteShape::RoundedRectangle, {1.75F, 0.07F}, {0.45F, 0.0F}, kWood, kFrontOrder);
        shaftSprite.cornerRadius = 0.03F;
        const std::vector<Vector2> leaf{{1.3F, 0.0F}, {1.45F, -0.11F}, {1.62F, -0.08F}, {1.85F, 0.0F},
                                        {1.62F, 0.08F}, {1.45F, 0.11F}};
        ChildPolygon(o, "Head", leaf, kSteel, kFrontOrder + 1).rimColor = kDarkSteel;
        ChildPart(o, "Binding", SpriteShape::Rectangle, {0.08F, 0.1F}, {1.3F, 0.0F}, kLeather, kFrontOrder + 2);
        BoxShape(o, {1.75F, 0.08F}, {0.45F, 0.0F});
        PolygonShape(o, leaf);
        Weapon& weapon = Arm(o, right, WeaponType::Spear, kSpear);
        Skill(weapon, shaftSprite);
        return weapon;
    }

    Weapon& Axe() {
        RagdollLimb& right = *_body.lowerArmR;
        GameObject& o = Held("AXE BERSERKER", right.transform(), right, kAxe.mass);
        auto& handle = Part(o, SpriteShape::RoundedRectangle, {1.05F, 0.09F}, {0.3F, 0.0F}, kWood, kFrontOrder);
        handle.cornerRadius = 0.04F;
        // A bearded head on the forearm's far side of the handle's end.
        const std::vector<Vector2> head{{0.58F, 0.05F}, {0.82F, 0.05F}, {1.0F, -0.12F}, {1.04F, -0.5F},
                                        {0.74F, -0.4F}, {0.56F, -0.1F}};
        auto& headSprite = ChildPolygon(o, "Head", head, kSteel, kFrontOrder + 1);
        headSprite.rimColor = kDarkSteel;
        ChildPart(o, "Cap", SpriteShape::RoundedRectangle, {0.18F, 0.16F}, {0.72F, 0.04F}, kDarkSteel, kFrontOrder + 2)
            .cornerRadius = 0.03F;
        BoxShape(o, {1.05F, 0.1F}, {0.3F, 0.0F});
        PolygonShape(o, head);
        Weapon& weapon = Arm(o, right, WeaponType::Axe, kAxe);
        Skill(weapon, headSprite);
        return weapon;
    }

private:
    static std::vector<Vector2> Pentagon(Vector2 c, float r) {
        std::vector<Vector2> p;
        for (int k = 0; k < 5; ++k) {
            const Vector2 d = Direction(90.0F + 72.0F * static_cast<float>(k)) * r;
            p.push_back({c.x + d.x, c.y + d.y});
        }
        return p;
    }

    static SpriteRenderer& Glove(GameObject& o, int order) {
        constexpr float r = 0.2F;
        auto& glove = Part(o, SpriteShape::Circle, {2.0F * r, 2.0F * r}, {0.06F, 0.0F}, kGlove, order);
        glove.rimColor = Color::Hex(0x7A1E1E);
        glove.rimWidth = 0.035F;
        ChildPart(o, "Cuff", SpriteShape::RoundedRectangle, {0.14F, 0.3F}, {-0.12F, 0.0F}, Color::Hex(0xF2F2F2), order)
            .cornerRadius = 0.04F;
        auto& shape = o.AddComponent<Runtime::CircleCollider2D>();
        shape.SetRadius(r);
        shape.SetOffset({0.06F, 0.0F});
        return glove;
    }

    static Engine::Entities::ParticleSparkEmitter& Spark(GameObject& weapon) {
        GameObject& o = weapon.scene().CreateGameObject("Spark", &weapon.transform());
        auto& particles = o.AddComponent<Runtime::ParticleSystem>();
        particles.startColor = Color::Hex(0xFFD25A);
        particles.startLifetime = {0.15F, 0.35F};
        particles.startSpeed = {3.0F, 7.0F};
        particles.startSize = {0.06F, 0.14F};
        particles.burstCount = 14;
        particles.duration = 0.3F;
        particles.endSizeFactor = 0.2F;
        particles.shape = Runtime::ParticleShape::Circle;
        particles.sortingOrder = 60;
        return o.AddComponent<Engine::Entities::ParticleSparkEmitter>();
    }

    const FighterBodyParts& _body;
    int _layer;
    std::vector<Runtime::Ref<Runtime::Collider2D>> _colliders;
};

} // namespace

void BuildFighterWeapons(Ragdoll& fighter, const FighterBodyParts& body) {
    Armoury a(body);
    // WeaponType order: the fighter picks its weapon by index.
    for (Weapon* w : {&a.Boxer(), &a.Soccer(), &a.Sword(), &a.Lancer(), &a.Spear(), &a.Axe()}) {
        fighter.weaponList.emplace_back(w);
        w->gameObject().SetActive(false);
    }
    a.IgnoreHolder();
}

} // namespace Karvo::Content
