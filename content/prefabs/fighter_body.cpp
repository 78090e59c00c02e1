#include "content/prefabs/fighter_body.h"

#include <memory>
#include <string>
#include <vector>

#include "content/prefabs/color_splats.h"
#include "game/ragdoll/leg_pose_behaviour.h"
#include "game/ragdoll/ragdoll_creature.h"
#include "game/ragdoll/ragdoll_limb.h"
#include "runtime/animation/animator.h"
#include "runtime/core/game_object.h"
#include "runtime/core/scene.h"
#include "runtime/core/transform.h"
#include "runtime/io/resources.h"
#include "runtime/physics/capsule_collider_2d.h"
#include "runtime/physics/circle_collider_2d.h"
#include "runtime/physics/hinge_joint_2d.h"
#include "runtime/physics/physics_2d.h"
#include "runtime/physics/physics_layers.h"
#include "runtime/physics/rigidbody_2d.h"
#include "runtime/render/sprite_renderer.h"

namespace Karvo::Content {

using RagdollCreatures::LegPoseBehaviour;
using RagdollCreatures::RagdollLimb;
using Runtime::Color;
using Runtime::GameObject;
using Runtime::Transform;
using Runtime::Vector2;

namespace {

// Geometry, world units, relative to the root (the hip's centre). Each limb object sits on its
// joint with the nearer limb, so joint-to-joint distances are object distances (arm aiming).
constexpr float kLimbThickness = 0.27F;
constexpr float kArmThickness = 0.23F;
constexpr float kTorsoThickness = 0.38F;
constexpr float kHipLength = 0.2F;      // between cap centres
constexpr float kHipThickness = 0.38F;
constexpr float kTorsoLength = 0.85F;
constexpr float kHeadRadius = 0.34F;
constexpr float kUpperArmLength = 0.62F;
constexpr float kLowerArmLength = 0.6F;
constexpr float kUpperLegLength = 0.8F;
constexpr float kLowerLegLength = 0.8F;
constexpr Vector2 kTorsoJoint{0.0F, 0.1F};
constexpr Vector2 kNeckJoint{0.0F, 0.99F};
constexpr Vector2 kShoulderJoint{0.0F, 0.88F};
constexpr float kHipJointY = -0.1F;
constexpr float kHipJointX = 0.07F;

// Masses, kg: about 15 in all, so the locomotion's 200 N·s jump gives some 13 m/s.
constexpr float kHipMass = 2.5F;
constexpr float kTorsoMass = 3.5F;
constexpr float kHeadMass = 1.2F;
constexpr float kUpperArmMass = 0.8F;
constexpr float kLowerArmMass = 0.6F;
constexpr float kUpperLegMass = 1.5F;
constexpr float kLowerLegMass = 1.2F;
constexpr float kFriction = 0.7F;
// Resting arm angles, degrees from hanging straight down (right arm forward, left back).
constexpr float kRestArmAngle = 22.0F;
constexpr float kRestForearmAngle = 40.0F;
// Thigh spread of the stance, degrees.
constexpr float kStandSpread = 7.0F;
// Muscle stiffness (inertia factors). The locomotion lets the hip go limp whenever the centre
// rises even a little, which happens every stride; a stiff hip and torso keep the figure from
// pitching over its feet, which would lift both feet and drop the target to the air speed.
constexpr float kHipMuscleForce = 100.0F;
constexpr float kTorsoMuscleForce = 30.0F;

// Draw order: the left side behind the torso, the right side in front.
enum Order : int { BackArm = 10, BackLeg, Hip, Torso, FrontLeg, Head, FrontArm };

struct LimbSpec {
    const char* name;
    Vector2 joint;        // object position, relative to the root
    float length;         // between cap centres, hanging down from the joint (up for the torso)
    float thickness;
    float mass;
    int order;
    bool up = false;
};

RagdollLimb& MakeCapsuleLimb(Transform& root, const LimbSpec& spec, Color color, int layer) {
    GameObject& o = root.gameObject().scene().CreateGameObject(spec.name, &root);
    o.layer = layer;
    o.transform().SetLocalPosition(spec.joint);
    auto& body = o.AddComponent<Runtime::Rigidbody2D>();
    body.SetMass(spec.mass);
    const float sign = spec.up ? 1.0F : -1.0F;
    const Vector2 centre{0.0F, sign * spec.length * 0.5F};
    auto& shape = o.AddComponent<Runtime::CapsuleCollider2D>();
    shape.SetSize({spec.thickness, spec.length + spec.thickness});
    shape.SetOffset(centre);
    shape.SetFriction(kFriction);
    auto& sprite = o.AddComponent<Runtime::SpriteRenderer>();
    sprite.MakeLimb(spec.length + spec.thickness, spec.thickness, color);
    sprite.offset = centre;
    sprite.sortingOrder = spec.order;
    return o.AddComponent<RagdollLimb>();
}

RagdollLimb& MakeHeadLimb(Transform& root, Color color, int layer) {
    GameObject& o = root.gameObject().scene().CreateGameObject("Head", &root);
    o.layer = layer;
    o.transform().SetLocalPosition(kNeckJoint);
    auto& body = o.AddComponent<Runtime::Rigidbody2D>();
    body.SetMass(kHeadMass);
    const Vector2 centre{0.0F, kHeadRadius + 0.02F};
    auto& shape = o.AddComponent<Runtime::CircleCollider2D>();
    shape.SetRadius(kHeadRadius);
    shape.SetOffset(centre);
    shape.SetFriction(kFriction);
    auto& sprite = o.AddComponent<Runtime::SpriteRenderer>();
    sprite.MakeHead(kHeadRadius * 2.0F, color);
    sprite.offset = centre;
    sprite.sortingOrder = Order::Head;
    return o.AddComponent<RagdollLimb>();
}

/// Hinge on the farther limb naming the nearer one; limits in degrees of farther − nearer.
void Join(RagdollLimb& farther, RagdollLimb& nearer, float minAngle, float maxAngle, bool limited = true) {
    auto& hinge = farther.gameObject().AddComponent<Runtime::HingeJoint2D>();
    hinge.SetConnectedBody(nearer.rigidbody.get());
    hinge.SetAnchor({0.0F, 0.0F});
    hinge.SetUseLimits(limited);
    if (limited) {
        hinge.SetLimits({minAngle, maxAngle});
    }
}

std::unique_ptr<LegPoseBehaviour> Legs(const FighterBodyParts& p, LegPoseBehaviour::Pose pose, float direction) {
    auto b = std::make_unique<LegPoseBehaviour>(pose, direction);
    b->upperLegL = p.upperLegL;
    b->lowerLegL = p.lowerLegL;
    b->upperLegR = p.upperLegR;
    b->lowerLegR = p.lowerLegR;
    b->standSpread = kStandSpread;
    b->thighLength = kUpperLegLength;
    b->shinLength = kLowerLegLength;
    return b;
}

void AddAnimator(FighterBodyParts& p) {
    auto& animator = p.root->AddComponent<Runtime::Animator>();
    using Pose = LegPoseBehaviour::Pose;
    animator.AddBehaviour("Idle", Legs(p, Pose::Stand, 1.0F));
    animator.AddBehaviour("WalkR", Legs(p, Pose::Walk, 1.0F));
    animator.AddBehaviour("WalkL", Legs(p, Pose::Walk, -1.0F));
    animator.AddBehaviour("SitR", Legs(p, Pose::Sit, 1.0F));
    animator.AddBehaviour("SitL", Legs(p, Pose::Sit, -1.0F));
    // Sit outranks walk; with no flag set the legs stand.
    animator.AddTransition("", "SitR", {{"SitR", true}});
    animator.AddTransition("", "SitL", {{"SitL", true}});
    animator.AddTransition("", "WalkR", {{"WalkR", true}, {"SitR", false}, {"SitL", false}});
    animator.AddTransition("", "WalkL", {{"WalkL", true}, {"SitR", false}, {"SitL", false}});
    animator.AddTransition("", "Idle", {{"SitR", false}, {"SitL", false}, {"WalkR", false}, {"WalkL", false}});
}

} // namespace

float FighterRootHeight() { return -(kHipJointY - kUpperLegLength - kLowerLegLength - kLimbThickness * 0.5F); }

FighterBodyParts BuildFighterBody(Transform* parent, Vector2 position, Color color) {
    const int layer = Runtime::PhysicsLayers::Define(kFighterLayer);
    FighterBodyParts p;
    GameObject& root = GameObject::Create("Fighter", parent);
    root.layer = layer < 0 ? 0 : layer;
    root.transform().SetPosition(position);
    p.root = &root;
    Transform& t = root.transform();
    const int l = root.layer;

    const float legY = kHipJointY - kUpperLegLength;
    const float armY = kShoulderJoint.y - kUpperArmLength;
    p.hip = &MakeCapsuleLimb(t, {"Hip", {0.0F, kHipLength * 0.5F}, kHipLength, kHipThickness, kHipMass, Order::Hip}, color, l);
    p.body = &MakeCapsuleLimb(t, {"Body", kTorsoJoint, kTorsoLength, kTorsoThickness, kTorsoMass, Order::Torso, true}, color, l);
    p.head = &MakeHeadLimb(t, color, l);
    p.upperArmL = &MakeCapsuleLimb(t, {"UpperArmL", kShoulderJoint, kUpperArmLength, kArmThickness, kUpperArmMass, Order::BackArm}, color, l);
    p.lowerArmL = &MakeCapsuleLimb(t, {"LowerArmL", {0.0F, armY}, kLowerArmLength, kArmThickness, kLowerArmMass, Order::BackArm}, color, l);
    p.upperArmR = &MakeCapsuleLimb(t, {"UpperArmR", kShoulderJoint, kUpperArmLength, kArmThickness, kUpperArmMass, Order::FrontArm}, color, l);
    p.lowerArmR = &MakeCapsuleLimb(t, {"LowerArmR", {0.0F, armY}, kLowerArmLength, kArmThickness, kLowerArmMass, Order::FrontArm}, color, l);
    p.upperLegL = &MakeCapsuleLimb(t, {"UpperLegL", {-kHipJointX, kHipJointY}, kUpperLegLength, kLimbThickness, kUpperLegMass, Order::BackLeg}, color, l);
    p.lowerLegL = &MakeCapsuleLimb(t, {"LowerLegL", {-kHipJointX, legY}, kLowerLegLength, kLimbThickness, kLowerLegMass, Order::BackLeg}, color, l);
    p.upperLegR = &MakeCapsuleLimb(t, {"UpperLegR", {kHipJointX, kHipJointY}, kUpperLegLength, kLimbThickness, kUpperLegMass, Order::FrontLeg}, color, l);
    p.lowerLegR = &MakeCapsuleLimb(t, {"LowerLegR", {kHipJointX, legY}, kLowerLegLength, kLimbThickness, kLowerLegMass, Order::FrontLeg}, color, l);

    // A resting pose the arm aiming overrides: arms a little out, elbows bent, so the figure
    // reads as arms and not as one pole.
    p.upperArmL->muscleRotation = -kRestArmAngle;
    p.lowerArmL->muscleRotation = -kRestForearmAngle;
    p.upperArmR->muscleRotation = kRestArmAngle;
    p.lowerArmR->muscleRotation = kRestForearmAngle;

    p.hip->muscleForce = kHipMuscleForce;
    p.body->muscleForce = kTorsoMuscleForce;
    p.head->muscleForce = kTorsoMuscleForce;

    p.body->isCenterOfRagdoll = true;
    p.lowerLegL->isActiveGroundDetection = true;
    p.lowerLegR->isActiveGroundDetection = true;

    // The hip object sits on its top joint so the torso and the legs hang from known points.
    Join(*p.body, *p.hip, -35.0F, 35.0F);
    Join(*p.head, *p.body, -40.0F, 40.0F);
    Join(*p.upperArmL, *p.body, 0.0F, 0.0F, false);
    Join(*p.upperArmR, *p.body, 0.0F, 0.0F, false);
    Join(*p.lowerArmL, *p.upperArmL, -150.0F, 150.0F);
    Join(*p.lowerArmR, *p.upperArmR, -150.0F, 150.0F);
    Join(*p.upperLegL, *p.hip, -110.0F, 110.0F);
    Join(*p.upperLegR, *p.hip, -110.0F, 110.0F);
    Join(*p.lowerLegL, *p.upperLegL, -140.0F, 140.0F);
    Join(*p.lowerLegR, *p.upperLegR, -140.0F, 140.0F);

    // Limbs of one fighter pass through each other (one collision group, its weapons join it);
    // other fighters and the map still collide.
    const int group = Runtime::Physics2D::NewCollisionGroup();
    for (RagdollLimb* limb : {p.hip, p.body, p.head, p.upperArmL, p.lowerArmL, p.upperArmR, p.lowerArmR, p.upperLegL,
                              p.lowerLegL, p.upperLegR, p.lowerLegR}) {
        limb->collider->SetCollisionGroup(group);
    }

    AddAnimator(p);
    auto& creature = root.AddComponent<RagdollCreatures::RagdollCreature>();
    creature.hipLimb = p.hip;
    creature.bodyLimb = p.body;
    creature.headLimb = p.head;
    creature.useAnimation = true;
    creature.animator = root.GetComponent<Runtime::Animator>();
    p.creature = &creature;
    ConnectColorSplats(creature);
    return p;
}

void RegisterFighterBody() {
    Runtime::Resources::RegisterTemplate(kFighterBodyPath, [](Transform* parent) -> GameObject& {
        const Vector2 at = parent != nullptr ? parent->position() : Vector2{};
        return *BuildFighterBody(parent, at, Color::Hex(0xF4EBD9)).root;
    });
}

} // namespace Karvo::Content
