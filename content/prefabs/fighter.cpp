/*
 * Assembles a complete fighter around a ragdoll body: look, health with its bar, stun, the Ragdoll
 * entity, weapons, locomotion and, on request, aiming. BuildFighter makes the body and passes it
 * to CompleteFighter, which can also be given a body made elsewhere. The order there matters:
 * limbs and location are set before the weapons, the weapons before the locomotion, and the aim
 * comes last because it reads the finished parts. Damage runs from the body's callback to the
 * fighter, and the end of health runs to the locomotion. These callbacks hold Refs and do nothing
 * once their target is gone.
 */
#include "content/prefabs/fighter.h"

#include "content/prefabs/fighter_weapons.h"
#include "game/controller/follow_controller.h"
#include "game/controller/player_limb_ik.h"
#include "game/controller/ragdoll_controller.h"
#include "game/entities/fighter_look.h"
#include "game/entities/health.h"
#include "game/entities/health_bar.h"
#include "game/entities/ragdoll.h"
#include "game/entities/stun_effect.h"
#include "game/entities/weapon.h"
#include "game/ragdoll/ragdoll_creature.h"
#include "game/ragdoll/ragdoll_limb.h"
#include "runtime/core/game_object.h"
#include "runtime/core/scene.h"
#include "runtime/core/transform.h"
#include "runtime/io/resources.h"
#include "runtime/render/sprite_renderer.h"

namespace Karvo::Content {

using Engine::Entities::FactionType;
using Engine::Entities::WeaponType;
using Runtime::Color;
using Runtime::GameObject;
using Runtime::Transform;
using Runtime::Vector2;

namespace {

// Wide and tall enough to read over a head at 1280x720 (about 80 by 11 pixels).
constexpr Vector2 kBarSize{1.8F, 0.24F};

// Background and fill have the same size and place, and the sorting orders 40 and 41 keep the fill
// in front. In the tree the bar hangs under the fighter's root, while `over` is passed on
// separately as the object it belongs above.
Engine::UI::HealthBar& MakeHealthBar(GameObject& root, GameObject& over, Color fill) {
    GameObject& o = root.scene().CreateGameObject("HealthBar", &root.transform());
    auto& bar = o.AddComponent<Engine::UI::HealthBar>();
    GameObject& back = root.scene().CreateGameObject("Background", &o.transform());
    auto& backSprite = back.AddComponent<Runtime::SpriteRenderer>();
    backSprite.MakePlatform(kBarSize, Color::Hex(0x1B2333, 0.8F));
    backSprite.sortingOrder = 40;
    GameObject& front = root.scene().CreateGameObject("Fill", &o.transform());
    auto& fillSprite = front.AddComponent<Runtime::SpriteRenderer>();
    fillSprite.MakePlatform(kBarSize, fill);
    fillSprite.sortingOrder = 41;
    bar.background = &backSprite;
    bar.bar = &fillSprite;
    bar.parent = &over;
    return bar;
}

/// The anchor that follows the head and, under it, the aim target with the arm aiming and the
/// follower; hands the arm aiming to the fighter and its stun.
void AddAim(FighterParts& p, Engine::Components::StunEffect& stun, const AddAimFollower& addFollower) {
    // Reads `p.body` and `p.ragdoll`, so both must be filled in before this is called.
    GameObject& root = *p.body.root;
    GameObject& anchor = root.scene().CreateGameObject("AimAnchor", &root.transform());
    const Vector2 head = p.body.head->transform().position();
    // SetPosition takes the place worked out from the head's position, so the anchor starts
    // straight below the head by kAnchorDrop. The target is created under it afterwards and so
    // starts from there too.
    anchor.transform().SetPosition({head.x, head.y - Controller::FollowController::kAnchorDrop});
    GameObject& target = root.scene().CreateGameObject("AimTarget", &anchor.transform());
    auto& ik = target.AddComponent<Controller::PlayerLimbIK>();
    // The component aims at the very object it sits on, so moving the target object is enough to
    // move the arm.
    ik.ikTarget = &target;
    ik.angleOffset = kWeaponAimAngleOffset;
    // The follower's type is the caller's choice. An empty `addFollower` would throw
    // std::bad_function_call here, which is why CompleteFighter checks it first.
    Controller::FollowController& follower = addFollower(target, *p.ragdoll);
    follower.parent = &anchor;
    follower.head = &p.body.head->gameObject();
    // Fighter and stun get the same arm aiming, so both act on one component.
    p.ragdoll->limbIK = &ik;
    stun.limbIK = &ik;
    p.aimAnchor = &anchor;
    p.limbIK = &ik;
    p.follower = &follower;
}

/// The fighter's damage and death hooks, all here: a hit on any limb reaches the fighter while it
/// lives (a dead one takes no further hits), and its health running out starts the locomotion's
/// death path, which ends in the fighter's OnDie.
void HookUp(RagdollCreatures::RagdollCreature& body, Ragdoll& fighter, Engine::Components::Health& health,
            Controller::RagdollController& controller) {
    body.onTakenDamage = [target = Runtime::Ref<Ragdoll>(&fighter)](float value) {
        if (Ragdoll* r = target.get(); r != nullptr && r->IsAlive()) {
            r->HitMe(value);
        }
    };
    health.SetOnIncapacitated([self = Runtime::Ref<Controller::RagdollController>(&controller)] {
        if (Controller::RagdollController* c = self.get()) {
            c->OnIncapacitated();
        }
    });
}

} // namespace

FighterParts BuildFighter(Transform* parent, Vector2 position, FactionType faction, Color color,
                          const AddLocomotion& addLocomotion, const AddAimFollower& addFollower) {
    return CompleteFighter(BuildFighterBody(parent, position, color), faction, color, addLocomotion, addFollower);
}

// `body` must come with its root, creature and limbs set, since they are dereferenced here without
// a check.
FighterParts CompleteFighter(const FighterBodyParts& body, FactionType faction, Color color,
                             const AddLocomotion& addLocomotion, const AddAimFollower& addFollower) {
    FighterParts p;
    p.body = body;
    GameObject& root = *p.body.root;

    // The location sits at the torso joint, where the camera and the aim look.
    GameObject& location = root.scene().CreateGameObject("Location", &p.body.body->transform());
    p.location = &location;

    // The lambda's `body` is the copy inside `p`, captured by reference, so it must run during
    // this call. It lists eleven sprites in a fixed order: hip, body and head, then the left and
    // right arm, then the left and right leg, with the upper part before the lower.
    root.AddComponent<Engine::Components::FighterLook>([&body = p.body](Engine::Components::FighterLook& look) {
        for (RagdollCreatures::RagdollLimb* limb :
             {body.hip, body.body, body.head, body.upperArmL, body.lowerArmL, body.upperArmR, body.lowerArmR, body.upperLegL,
              body.lowerLegL, body.upperLegR, body.lowerLegR}) {
            look.limbs.emplace_back(limb->sprite());
        }
    });
    auto& health = root.AddComponent<Engine::Components::Health>();
    // The bar is placed over `location`, so that object has to exist by now. It is filled with the
    // fighter's own colour.
    health.bar = &MakeHealthBar(root, location, color);
    health.maxValue = 100.0F;
    auto& stun = root.AddComponent<Engine::Components::StunEffect>();
    auto& fighter = root.AddComponent<Ragdoll>();
    // Ally becomes Player; any other faction becomes Enemy.
    fighter.SetType(faction == FactionType::Ally ? Engine::Entities::EntityType::Player : Engine::Entities::EntityType::Enemy);
    fighter.factionType = faction;
    fighter.color = color;
    fighter.UpperArmL = &p.body.upperArmL->gameObject();
    fighter.lowerArmL = &p.body.lowerArmL->gameObject();
    fighter.UpperArmR = &p.body.upperArmR->gameObject();
    fighter.lowerArmR = &p.body.lowerArmR->gameObject();
    fighter.UpperLegL = &p.body.upperLegL->gameObject();
    fighter.lowerLegL = &p.body.lowerLegL->gameObject();
    fighter.UpperLegR = &p.body.upperLegR->gameObject();
    fighter.lowerLegR = &p.body.lowerLegR->gameObject();
    fighter.location = &location;
    // Comes after the arm and leg fields, so the weapons are built for a fighter whose limbs are
    // already known. It must leave at least one weapon in `weaponList`, because front() on an
    // empty list is undefined.
    BuildFighterWeapons(fighter, p.body);
    // The default weapon the locomotion reads at creation.
    fighter.weapon = fighter.weaponList.front();
    fighter.weapon->gameObject().SetActive(true);

    // Without `addLocomotion` the fighter gets a plain RagdollController. Moving this above the
    // weapon lines would let the locomotion start without its default weapon.
    Controller::RagdollController& controller =
        addLocomotion ? addLocomotion(root) : root.AddComponent<Controller::RagdollController>();
    controller.ragdoll = &fighter;
    // Fighters walk on feet that land softly; the remaining tuning is the controller's defaults.
    controller.isSmootherWalking = true;

    // Needs fighter, health and controller together, so it waits until the locomotion has been
    // added.
    HookUp(*p.body.creature, fighter, health, controller);

    // The listener is stored in the body's event, so it holds a Ref and skips the call when the
    // controller is gone.
    Runtime::Ref<Controller::RagdollController> self(&controller);
    p.body.creature->OnRagdollLimbTriggerEnter2D.AddPersistentListener(
        [self](RagdollCreatures::RagdollLimb& limb, Runtime::Collider2D& other) {
            if (Controller::RagdollController* c = self.get()) {
                c->OnRagdollLimbTriggerEnter2D(limb, other);
            }
        });

    p.ragdoll = &fighter;
    p.health = &health;
    p.controller = &controller;
    // Without a follower the fighter gets no aim anchor or arm aiming, and those fields of `p`
    // keep their defaults. `p.ragdoll` is set just above because AddAim dereferences it.
    if (addFollower) {
        AddAim(p, stun, addFollower);
    }
    return p;
}

void RegisterFighter() {
    Runtime::Resources::RegisterTemplate(kFighterPath, [](Transform* parent) -> GameObject& {
        // The template may be built with no parent; the fighter then starts at the origin, and
        // otherwise at the parent's position.
        const Vector2 at = parent != nullptr ? parent->position() : Vector2{};
        return *BuildFighter(parent, at, FactionType::Ally, Color::Hex(0xF4EBD9)).body.root;
    });
}

} // namespace Karvo::Content
