#include "content/prefabs/fighter_weapons.h"

#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/prefabs/particle_effects.h"
#include "content/prefabs/projectiles.h"
#include "game/controller/fire_axe.h"
#include "game/controller/fire_boxers.h"
#include "game/controller/force_boot.h"
#include "game/controller/force_move.h"
#include "game/controller/force_rotate.h"
#include "game/controller/force_rotate_up_down.h"
#include "game/controller/weapon_skill.h"
#include "game/entities/particle_spark_emitter.h"
#include "game/entities/ragdoll.h"
#include "game/entities/weapon.h"
#include "game/entities/weapon_kind.h"
#include "runtime/core/errors.h"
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
#include "runtime/physics/wheel_joint_2d.h"
#include "runtime/render/sprite_renderer.h"

namespace Karvo::Content {

using Engine::Entities::KindOf;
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
// A dark outline thick enough to read at about 45 pixels a unit, on light and dark maps alike.
constexpr float kRim = 0.04F;
// Drawings are this much thicker across than the collider shapes they stand for: a 0.13-thick
// blade is a 6-pixel line at 1280x720; the hit shapes stay as tuned.
constexpr float kArtThickness = 1.8F;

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

// Skills: the sword's spin speed (deg/s) and the spin motors' torque (N·m), enough to whirl a
// blade and drag the forearm along without wrenching the shoulder off its muscles.
constexpr float kSwordSpinSpeed = 1440.0F;
constexpr float kSpinTorque = 40.0F;
// The lance's dash impulse on the fighter's centre (N·s): a lunge of a few metres for its 15 kg.
constexpr float kDashImpulse = 150.0F;

constexpr float kGloveRadius = 0.2F;
// The weapons whose skill launches along their −up (gloves, lance, axe) are turned a quarter
// against the forearm, so that −up is where the others point with +x; their drawings sit on a
// child turned back, and their collider shapes are given turned with Down.
constexpr float kQuarterTurn = 90.0F;
// A bearded head on the forearm's far side of the handle's end.
const std::vector<Vector2> kAxeHead{{0.58F, 0.05F}, {0.82F, 0.05F}, {1.0F, -0.12F},
                                    {1.04F, -0.5F}, {0.74F, -0.4F}, {0.56F, -0.1F}};

/// `points` (drawn along +x) made kArtThickness times thicker across.
std::vector<Vector2> Thick(std::vector<Vector2> points) {
    for (Vector2& p : points) {
        p.y *= kArtThickness;
    }
    return points;
}

/// A point drawn along +x, turned to lie along −y.
Vector2 Down(Vector2 p) { return {p.y, -p.x}; }
std::vector<Vector2> Down(std::vector<Vector2> points) {
    for (Vector2& p : points) {
        p = Down(p);
    }
    return points;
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
    GameObject& Held(const char* name, Runtime::Transform& parent, const RagdollLimb& arm, float mass, float turn = 0.0F) {
        GameObject& o = arm.gameObject().scene().CreateGameObject(name, &parent);
        o.layer = _layer;
        const Runtime::Transform& at = arm.transform();
        o.transform().SetPosition(at.TransformPoint(kHand));
        o.transform().SetRotation(at.rotation() + turn);
        auto& rb = o.AddComponent<Runtime::Rigidbody2D>();
        rb.SetMass(mass);
        return o;
    }

    /// Welds `o` to the lower arm, adds the Weapon with its spark, and remembers its colliders.
    Weapon& Arm(GameObject& o, const RagdollLimb& arm, WeaponType type, const Tuning& t) {
        auto& joint = o.AddComponent<Runtime::FixedJoint2D>();
        joint.SetConnectedBody(arm.rigidbody.get());
        joint.SetAnchor({0.0F, 0.0F});
        auto& weapon = o.AddComponent<Weapon>([&](Weapon& w) {
            w.type = type;
            w.SetType(Engine::Entities::EntityType::Weapon);
            w.damage = t.damage;
            w.hp = t.hp;
            w.creature = _body.creature;
            // A blunt blow punches, an edge or a point stabs; a clash of weapons rings (Collider).
            w.soundHit = type == WeaponType::Boxer || type == WeaponType::Soccer ? Manager::AudioManager::Punch
                                                                                : Manager::AudioManager::Stab;
        });
        weapon.spikeParticle = &AddSparks(o);
        for (Runtime::Collider2D* c : o.GetComponents<Runtime::Collider2D>()) {
            _colliders.emplace_back(c);
        }
        return weapon;
    }

    /// The weapon's skill `S` on `on`, tinting `sprite` (when given) while charged. The weapon
    /// object's first action is what the fighter fires.
    template <class S>
    static S& Skill(Weapon& weapon, GameObject& on, SpriteRenderer* sprite) {
        auto& skill = on.AddComponent<S>();
        skill.colorActive = kCharged;
        skill.sprite = sprite;
        weapon.skill = &skill;
        return skill;
    }

    /// The wheel a spin skill drives, disabled until a motion hands the weapon over to it.
    static Runtime::WheelJoint2D& Wheel(GameObject& o, const RagdollLimb& arm, float speed, float torque) {
        auto& wheel = o.AddComponent<Runtime::WheelJoint2D>();
        wheel.SetConnectedBody(arm.rigidbody.get());
        wheel.SetAnchor({0.0F, 0.0F});
        wheel.SetSuspension({0.7F, 0.0F, 90.0F}); // no spring: the grip stays in the hand
        wheel.SetMotor({speed, torque});
        wheel.SetEnabled(false);
        return wheel;
    }

    /// No weapon touches its holder, and the parts of one fighter's weapons never touch each other:
    /// they join the holder's collision group.
    void IgnoreHolder() {
        const int group = _body.hip->collider->collisionGroup();
        for (const Runtime::Ref<Runtime::Collider2D>& part : _colliders) {
            part->SetCollisionGroup(group);
        }
    }

    /// The weapon object of `type`, with its skill.
    Weapon& Build(WeaponType type) {
        switch (type) {
        case WeaponType::Boxer:
            return Boxer();
        case WeaponType::Soccer:
            return Soccer();
        case WeaponType::Sword:
            return Sword();
        case WeaponType::Lancer:
            return Lancer();
        case WeaponType::Spear:
            return Spear();
        case WeaponType::Axe:
            return Axe();
        case WeaponType::Random:
            break;
        }
        throw Runtime::Error("BuildFighterWeapons: no template for weapon type " +
                             std::to_string(static_cast<int>(type)));
    }

    Weapon& Boxer() {
        RagdollLimb& right = *_body.lowerArmR;
        GameObject& o = Held(KindOf(WeaponType::Boxer).fullName, right.transform(), right, kBoxer.mass, kQuarterTurn);
        auto& glove = Glove(o, kFrontOrder);
        Weapon& main = Arm(o, right, WeaponType::Boxer, kBoxer);
        // The second glove rides the left hand and hides with the first.
        RagdollLimb& left = *_body.lowerArmL;
        GameObject& other = Held("GloveL", o.transform(), left, kBoxer.mass, kQuarterTurn);
        auto& back = Glove(other, kBackOrder);
        Arm(other, left, WeaponType::Boxer, kBoxer);
        auto& skill = Skill<Controller::FireBoxers>(main, o, nullptr);
        skill.boxers = {&o, &other};
        skill.sprites = {&glove, &back};
        skill.boxerPrefab = kBoxerFlyerPath;
        return main;
    }

    Weapon& Soccer() {
        RagdollLimb& right = *_body.lowerArmR;
        GameObject& o = Held(KindOf(WeaponType::Soccer).fullName, right.transform(), right, kSoccer.mass);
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
        // On a child: the boot is the action the fighter fires.
        Skill<Controller::WeaponSkill>(weapon, o.scene().CreateGameObject("Skill", &o.transform()), &ball);
        return weapon;
    }

    Weapon& Sword() {
        RagdollLimb& right = *_body.lowerArmR;
        GameObject& o = Held(KindOf(WeaponType::Sword).fullName, right.transform(), right, kSword.mass);
        const std::vector<Vector2> blade{{0.2F, -0.065F}, {1.1F, -0.065F}, {1.3F, 0.0F}, {1.1F, 0.065F}, {0.2F, 0.065F}};
        auto& bladeSprite = PolygonPart(o, Thick(blade), kSteel, kFrontOrder);
        bladeSprite.rimColor = kDarkSteel;
        ChildPart(o, "Fuller", SpriteShape::Rectangle, {0.8F, 0.045F}, {0.62F, 0.0F}, kDarkSteel, kFrontOrder + 1);
        ChildPart(o, "Guard", SpriteShape::RoundedRectangle, {0.12F, 0.5F}, {0.17F, 0.0F}, kGold, kFrontOrder + 1)
            .cornerRadius = 0.04F;
        ChildPart(o, "Hilt", SpriteShape::RoundedRectangle, {0.3F, 0.14F}, {0.0F, 0.0F}, kLeather, kFrontOrder + 1)
            .cornerRadius = 0.04F;
        ChildPart(o, "Pommel", SpriteShape::Circle, {0.18F, 0.18F}, {-0.16F, 0.0F}, kGold, kFrontOrder + 1);
        PolygonShape(o, blade);
        BoxShape(o, {0.08F, 0.42F}, {0.17F, 0.0F});
        Weapon& weapon = Arm(o, right, WeaponType::Sword, kSword);
        Wheel(o, right, kSwordSpinSpeed, kSpinTorque);
        auto& skill = Skill<Controller::ForceRotate>(weapon, o, &bladeSprite);
        skill.fire = &Fire(o, "Fire", {0.75F, 0.0F});
        return weapon;
    }

    Weapon& Lancer() {
        RagdollLimb& right = *_body.lowerArmR;
        GameObject& o = Held(KindOf(WeaponType::Lancer).fullName, right.transform(), right, kLancer.mass, kQuarterTurn);
        GameObject& face = TurnedBack(o);
        const std::vector<Vector2> shaft{{-0.35F, -0.06F}, {0.25F, -0.1F}, {2.1F, -0.02F}, {2.2F, 0.0F},
                                         {2.1F, 0.02F},    {0.25F, 0.1F},  {-0.35F, 0.06F}};
        auto& shaftSprite = PolygonPart(face, Thick(shaft), Color::Hex(0xC7CFD9), kFrontOrder);
        shaftSprite.rimColor = kDarkSteel;
        // The cone guard in front of the hand.
        ChildPolygon(face, "Vamplate", {{0.1F, -0.28F}, {0.32F, -0.16F}, {0.32F, 0.16F}, {0.1F, 0.28F}},
                     Color::Hex(0xB23A48), kFrontOrder + 1);
        ChildPart(face, "Stripe", SpriteShape::Rectangle, {0.07F, 0.26F}, {0.9F, 0.0F}, Color::Hex(0xB23A48),
                  kFrontOrder + 1);
        ChildPart(face, "Stripe", SpriteShape::Rectangle, {0.07F, 0.18F}, {1.45F, 0.0F}, Color::Hex(0xB23A48),
                  kFrontOrder + 1);
        PolygonShape(o, Down(shaft));
        Weapon& weapon = Arm(o, right, WeaponType::Lancer, kLancer);
        auto& skill = Skill<Controller::ForceMove>(weapon, o, &shaftSprite);
        skill.forceSpeed = kDashImpulse;
        skill.trailFire = &Fire(o, "TrailFire", {0.0F, 0.0F});
        return weapon;
    }

    Weapon& Spear() {
        RagdollLimb& right = *_body.lowerArmR;
        GameObject& o = Held(KindOf(WeaponType::Spear).fullName, right.transform(), right, kSpear.mass);
        auto& shaftSprite =
            Part(o, SpriteShape::RoundedRectangle, {1.75F, 0.07F * kArtThickness}, {0.45F, 0.0F}, kWood, kFrontOrder);
        shaftSprite.cornerRadius = 0.05F;
        const std::vector<Vector2> leaf{{1.3F, 0.0F}, {1.45F, -0.11F}, {1.62F, -0.08F}, {1.85F, 0.0F},
                                        {1.62F, 0.08F}, {1.45F, 0.11F}};
        auto& headSprite = ChildPolygon(o, "Head", Thick(leaf), kSteel, kFrontOrder + 1);
        headSprite.rimColor = kDarkSteel;
        ChildPart(o, "Binding", SpriteShape::Rectangle, {0.1F, 0.17F}, {1.3F, 0.0F}, kLeather, kFrontOrder + 2);
        BoxShape(o, {1.75F, 0.08F}, {0.45F, 0.0F});
        PolygonShape(o, leaf);
        Weapon& weapon = Arm(o, right, WeaponType::Spear, kSpear);
        Wheel(o, right, 0.0F, kSpinTorque);
        auto& skill = Skill<Controller::ForceRotateUpDown>(weapon, o, &headSprite);
        skill.fire = &Fire(o, "Fire", {1.55F, 0.0F});
        return weapon;
    }

    Weapon& Axe() {
        RagdollLimb& right = *_body.lowerArmR;
        GameObject& o = Held(KindOf(WeaponType::Axe).fullName, right.transform(), right, kAxe.mass, kQuarterTurn);
        // Drawn on a child, which the throw hides while the copy flies.
        GameObject& drawing = o.scene().CreateGameObject("Sprite", &o.transform());
        auto& headSprite = DrawAxe(TurnedBack(drawing), kFrontOrder);
        BoxShape(o, {0.1F, 1.05F}, Down({0.3F, 0.0F}));
        PolygonShape(o, AxeHeadOutline());
        Weapon& weapon = Arm(o, right, WeaponType::Axe, kAxe);
        auto& skill = Skill<Controller::FireAxe>(weapon, o, &headSprite);
        skill.axe = &drawing;
        skill.trail = &Trail(o);
        skill.axePrefab = kAxeFlyerPath;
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

    /// A turned glove; returns its cuff, which shows the charge.
    static SpriteRenderer& Glove(GameObject& o, int order) {
        auto& cuff = DrawGlove(TurnedBack(o), order);
        auto& shape = o.AddComponent<Runtime::CircleCollider2D>();
        shape.SetRadius(kGloveRadius);
        shape.SetOffset(Down({0.06F, 0.0F}));
        return cuff;
    }

    /// A looping flame at `at` on the weapon, hidden until a skill shows it.
    static GameObject& Fire(GameObject& weapon, const char* name, Vector2 at) {
        GameObject& o = weapon.scene().CreateGameObject(name, &weapon.transform());
        o.transform().SetLocalPosition(at);
        AddStream(o, {Color::Hex(0xFF8A2A), {0.2F, 0.45F}, {0.5F, 2.0F}, {0.18F, 0.36F}, 140.0F, -0.25F, 0.3F,
                      kFrontOrder + 3}); // flames rise
        // A hot core over the orange.
        GameObject& core = weapon.scene().CreateGameObject("Core", &o.transform());
        AddStream(core, {Color::Hex(0xFFE9A0), {0.1F, 0.25F}, {0.2F, 1.0F}, {0.1F, 0.2F}, 90.0F, 0.0F, 0.2F, kFrontOrder + 4});
        o.SetActive(false);
        return o;
    }

    /// A faint steel trail behind the axe head while it is held.
    static GameObject& Trail(GameObject& weapon) {
        GameObject& o = weapon.scene().CreateGameObject("Trail", &weapon.transform());
        o.transform().SetLocalPosition(Down({0.85F, -0.2F}));
        AddStream(o, {Color::Hex(0xBFD4FF, 0.55F), {0.15F, 0.3F}, {0.0F, 0.2F}, {0.12F, 0.2F}, 60.0F, 0.0F, 0.1F,
                      kFrontOrder - 1});
        return o;
    }

    const FighterBodyParts& _body;
    int _layer;
    std::vector<Runtime::Ref<Runtime::Collider2D>> _colliders;
};

} // namespace

GameObject& TurnedBack(GameObject& weapon) {
    GameObject& o = weapon.scene().CreateGameObject("Face", &weapon.transform());
    o.transform().SetLocalRotation(-kQuarterTurn);
    return o;
}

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

std::vector<Vector2> AxeHeadOutline() { return Down(kAxeHead); }

SpriteRenderer& DrawAxe(GameObject& on, int order) {
    auto& handle = Part(on, SpriteShape::RoundedRectangle, {1.05F, 0.09F * kArtThickness}, {0.3F, 0.0F}, kWood, order);
    handle.cornerRadius = 0.06F;
    auto& head = ChildPolygon(on, "Head", kAxeHead, kSteel, order + 1);
    head.rimColor = kDarkSteel;
    ChildPart(on, "Cap", SpriteShape::RoundedRectangle, {0.18F, 0.16F}, {0.72F, 0.04F}, kDarkSteel, order + 2)
        .cornerRadius = 0.03F;
    return head;
}

SpriteRenderer& DrawGlove(GameObject& on, int order) {
    auto& glove =
        Part(on, SpriteShape::Circle, {2.0F * kGloveRadius, 2.0F * kGloveRadius}, {0.06F, 0.0F}, kGlove, order);
    glove.rimColor = Color::Hex(0x7A1E1E);
    glove.rimWidth = 0.035F;
    ChildPart(on, "Thumb", SpriteShape::Circle, {0.15F, 0.15F}, {0.0F, 0.17F}, kGlove, order).rimColor =
        Color::Hex(0x7A1E1E);
    auto& cuff =
        ChildPart(on, "Cuff", SpriteShape::RoundedRectangle, {0.14F, 0.3F}, {-0.12F, 0.0F}, Color::Hex(0xF2F2F2), order);
    cuff.cornerRadius = 0.04F;
    return cuff;
}

void BuildFighterWeapons(Ragdoll& fighter, const FighterBodyParts& body) {
    Armoury a(body);
    // In kWeaponKinds order: the fighter picks its weapon by index. All are built before any is
    // hidden (hiding takes a body out of the world, and the solver meets bodies in world order).
    for (const Engine::Entities::WeaponKind& kind : Engine::Entities::RealWeaponKinds()) {
        fighter.weaponList.emplace_back(&a.Build(kind.type));
    }
    for (const auto& w : fighter.weaponList) {
        w->gameObject().SetActive(false);
    }
    a.IgnoreHolder();
}

} // namespace Karvo::Content
