#include "content/prefabs/fighter_weapons.h"

#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/prefabs/particle_effects.h"
#include "content/prefabs/projectiles.h"
#include "content/prefabs/weapon_art.h"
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

// The weapons whose skill launches along their −up (gloves, lance, axe) are turned a quarter
// against the forearm, so that −up is where the others point with +x; their drawings sit on a
// child turned back, and their collider shapes are given turned with Down.
constexpr float kQuarterTurn = 90.0F;
/// Points drawn along +x, turned to lie along −y.
std::vector<Vector2> DownAll(std::vector<Vector2> points) {
    for (Vector2& p : points) {
        p = Down(p);
    }
    return points;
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
        auto& ball = DrawBall(o, kFrontOrder);
        auto& shape = o.AddComponent<Runtime::CircleCollider2D>();
        shape.SetRadius(kBallRadius);
        shape.SetOffset(kBallCentre);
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
        auto& bladeSprite = DrawSword(o, kFrontOrder);
        PolygonShape(o, SwordBladeOutline());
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
        auto& shaftSprite = DrawLance(face, kFrontOrder);
        PolygonShape(o, DownAll(LanceShaftOutline()));
        Weapon& weapon = Arm(o, right, WeaponType::Lancer, kLancer);
        auto& skill = Skill<Controller::ForceMove>(weapon, o, &shaftSprite);
        skill.forceSpeed = kDashImpulse;
        skill.trailFire = &Fire(o, "TrailFire", {0.0F, 0.0F});
        return weapon;
    }

    Weapon& Spear() {
        RagdollLimb& right = *_body.lowerArmR;
        GameObject& o = Held(KindOf(WeaponType::Spear).fullName, right.transform(), right, kSpear.mass);
        auto& headSprite = DrawSpear(o, kFrontOrder);
        BoxShape(o, {1.75F, 0.08F}, {0.45F, 0.0F});
        PolygonShape(o, SpearHeadOutline());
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
