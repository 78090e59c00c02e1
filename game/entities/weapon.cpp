/*
 * Turns physics contacts of a held weapon into blows, sparks, sounds and a righting torque, and
 * reads or writes saved levels through the kind table. Both contact handlers first deal with a
 * rival weapon, then with a limb, and pass the limb to Strike with a blow built at that moment.
 * Awake has to run before contacts arrive, since it fills the collider, body and audio references
 * that they use. The mana booster switch is kept here and passed on to the skill.
 */
#include "game/entities/weapon.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "game/controller/weapon_skill.h"
#include "game/entities/weapon_kind.h"
#include "game/manager/level_manager.h"
#include "game/manager/service_locator.h"
#include "game/ragdoll/ragdoll_creature.h"
#include "game/ragdoll/ragdoll_limb.h"
#include "runtime/core/bounds.h"
#include "runtime/core/errors.h"
#include "runtime/core/game_object.h"
#include "runtime/core/math_util.h"
#include "runtime/physics/collider_2d.h"
#include "runtime/physics/collision_2d.h"
#include "runtime/physics/contact_point_2d.h"
#include "runtime/physics/physics_2d.h"
#include "runtime/physics/rigidbody_2d.h"
#include "services/i_audio_manager.h"
#include "services/service_locator.h"

namespace Engine::Entities {
namespace {

using Data = Karvo::Manager::DataManager::Data;

using RagdollCreatures::RagdollCreature;
using RagdollCreatures::RagdollLimb;

// A missing body counts as Unknown, so two weapons without holders are on the same side and do not
// clash.
FactionType FactionOf(const RagdollCreature* body) { return body != nullptr ? body->Faction() : FactionType::Unknown; }

// The root of a ragdoll stays where the fighter spawned while its limbs move, so the centre limb
// stands for where the fighter is now; the root only when there is no centre.
Runtime::Vector2 FighterPosition(const RagdollCreature& body) {
    if (const RagdollLimb* centre = body.centerOfMass.get()) {
        return centre->transform().position();
    }
    return body.transform().position();
}

} // namespace

std::string Weapon::GetFullName(WeaponType type) { return KindOf(type).fullName; }

std::string Weapon::GetTrackName(WeaponType type) { return KindOf(type).trackName; }

// The table row holds a pointer to member, so Sword reads data.swordLevel without a switch over
// the kinds.
std::int32_t Weapon::GetLevel(WeaponType type, const Data& data) { return data.*KindOf(type).levelField; }

void Weapon::SetLevel(WeaponType type, std::int32_t value, Data& data) {
    const WeaponKind& kind = KindOf(type);
    // Random shares the boxer's field, so a write here would overwrite the boxer level. The row is
    // looked up first, so a value outside the table throws.
    if (type == WeaponType::Random) {
        return;
    }
    data.*kind.levelField = value;
}

// Computed on each call, so a change of rules counts from the next blow.
float Weapon::GetDamage() const { return rules.Damage(damage, type); }

void Weapon::ActiveBoosterMana() {
    // The flag is set even with no skill attached, so boosterManaOn still tells that the booster
    // runs.
    _boosterManaOn = true;
    if (Karvo::Controller::WeaponSkill* own = skill.get()) {
        own->ActiveBoosterMana();
    }
}

void Weapon::DeactiveBoosterMana() {
    _boosterManaOn = false;
    if (Karvo::Controller::WeaponSkill* own = skill.get()) {
        own->DeactiveBoosterMana();
    }
}

void Weapon::Awake() {
    // A reference that is already set is kept; only an empty one is filled from the object.
    if (!myCollider) {
        myCollider = GetComponent<Runtime::Collider2D>();
    }
    if (!myRigidbody) {
        myRigidbody = GetComponent<Runtime::Rigidbody2D>();
    }
    audioManager = Quill::ServiceLocator::TryResolve<Quill::IAudioManager>();
}

void Weapon::OnCollisionEnter2D(const Runtime::Collision2D& collision) {
    Runtime::Collider2D& other = *collision.collider;
    // From the event, not myCollider, so the blow names the shape that really touched.
    Runtime::Collider2D& own = *collision.otherCollider;
    if (const Weapon* rival = other.GetComponent<Weapon>()) {
        // Only the sound and spark need different factions; the torque below also applies between
        // weapons of one side.
        if (FactionOf(rival->creature.get()) != FactionOf(creature.get())) {
            PlaySound(Karvo::Manager::AudioManager::Collider);
            PlaySpark(collision.contactCount > 0 ? collision.GetContact(0).point : TouchPoint(other));
        }
        // With the factor -2, a body wound up to 370 degrees wraps to 10 and gets torque -20, not
        // -740, so full turns do not add force.
        if (Runtime::Rigidbody2D* body = myRigidbody.get()) {
            // Body angles are not wrapped (a spin skill winds them up).
            body->AddTorque(kClashTorquePerDegree * Runtime::Mathf::WrapAngle(body->rotation()), Runtime::ForceMode2D::Force);
        }
    }
    // No faction test is made here; the blow carries the holder's side along to Strike.
    if (RagdollLimb* limb = other.GetComponent<RagdollLimb>()) {
        // A contact without points makes no spark.
        const bool pointed = collision.contactCount > 0;
        Strike(*limb, Runtime::Ref<Runtime::Collider2D>(own), other,
               MakeBlow(pointed ? spikeParticle.get() : nullptr, pointed ? collision.GetContact(0).point : Runtime::Vector2{}),
               audioManager.get());
    }
}

void Weapon::OnTriggerEnter2D(Runtime::Collider2D& other) {
    // Without an own collider there is neither a touch point nor a shape to hand to Strike, so the
    // whole event is dropped.
    Runtime::Collider2D* own = myCollider.get();
    if (own == nullptr) {
        return;
    }
    if (const Weapon* rival = other.GetComponent<Weapon>()) {
        if (FactionOf(rival->creature.get()) != FactionOf(creature.get())) {
            PlaySound(Karvo::Manager::AudioManager::Collider);
            PlaySpark(TouchPoint(other));
        }
    }
    if (RagdollLimb* limb = other.GetComponent<RagdollLimb>()) {
        Strike(*limb, myCollider, other, MakeBlow(spikeParticle.get(), TouchPoint(other)), audioManager.get());
    }
}

// A null spark means a blow without one, and sparkAt then has no use. The origin of the blow is
// the holder's centre limb, or the weapon itself when nobody holds it.
Blow Weapon::MakeBlow(ISparkEmitter* spark, Runtime::Vector2 sparkAt) const {
    const RagdollCreature* holder = creature.get();
    Blow blow;
    blow.side = FactionOf(holder);
    blow.damage = GetDamage();
    blow.knockBack = kKnockBackImpulse;
    blow.from = holder != nullptr ? FighterPosition(*holder) : Runtime::Vector2(transform().position());
    blow.sound = soundHit;
    blow.spark = spark;
    blow.sparkAt = sparkAt;
    return blow;
}

void Weapon::PlaySpark(Runtime::Vector2 point) {
    if (ISparkEmitter* spark = spikeParticle.get()) {
        spark->PlayAt(point);
    }
}

// A trigger reports no contact points, and the world origin is no place for a spark: use the
// middle of the overlap of the two shapes' bounds, or the own position when they do not.
Runtime::Vector2 Weapon::TouchPoint(const Runtime::Collider2D& own, const Runtime::Collider2D& other) {
    std::vector<Runtime::ContactPoint2D> points;
    own.GetContacts(points);
    // The collider may be touching several others at once, so only a point shared with this one
    // counts.
    for (const Runtime::ContactPoint2D& p : points) {
        if (p.collider == &other) {
            return p.point;
        }
    }
    const Runtime::Bounds a = own.bounds();
    const Runtime::Bounds b = other.bounds();
    const Runtime::Vector2 lo{std::max(a.center.x - a.extents.x, b.center.x - b.extents.x),
                              std::max(a.center.y - a.extents.y, b.center.y - b.extents.y)};
    const Runtime::Vector2 hi{std::min(a.center.x + a.extents.x, b.center.x + b.extents.x),
                              std::min(a.center.y + a.extents.y, b.center.y + b.extents.y)};
    // Touching edges count as overlap. Boxes centred at x 0 and 1.5 with extents 1 give lo.x 0.5
    // and hi.x 1, so the middle is 0.75; a gap makes lo exceed hi.
    if (lo.x <= hi.x && lo.y <= hi.y) {
        return (lo + hi) * 0.5F;
    }
    return own.transform().position();
}

// The collision handler can get here with myCollider empty, hence the fallback to the weapon's
// position.
Runtime::Vector2 Weapon::TouchPoint(const Runtime::Collider2D& other) const {
    const Runtime::Collider2D* own = myCollider.get();
    return own != nullptr ? TouchPoint(*own, other) : transform().position();
}

void Weapon::PlaySound(int id) const {
    if (audioManager) {
        audioManager->PlaySound(id);
    }
}

} // namespace Engine::Entities
