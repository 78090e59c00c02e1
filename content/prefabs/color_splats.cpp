/*
 * Sets up the stains that hits leave on a map, and connects fighters to them. AddColorSplats gives
 * the map a splat system and a holder for the stains; the system gets a factory for bursts, and a
 * burst gets BuildSplat as the prefab for its stains. ConnectColorSplats links a body's contact
 * and hit events to the system, which is looked up in the limb's scene at each event. Bodies and
 * maps can therefore be built in either order, and a scene without a system simply shows no
 * splats.
 */
#include "content/prefabs/color_splats.h"

#include <cmath>
#include <vector>

#include "game/ragdoll/color_splat.h"
#include "game/ragdoll/color_splat_particles.h"
#include "game/ragdoll/color_splat_system.h"
#include "game/ragdoll/equipable.h"
#include "game/ragdoll/ragdoll_creature.h"
#include "runtime/core/game_object.h"
#include "runtime/core/math_util.h"
#include "runtime/core/scene.h"
#include "runtime/core/tags.h"
#include "runtime/physics/collider_2d.h"
#include "runtime/physics/collision_2d.h"
#include "runtime/physics/physics_layers.h"
#include "runtime/render/particle_system.h"
#include "runtime/render/sprite_mask.h"
#include "runtime/render/sprite_renderer.h"

namespace Karvo::Content {

namespace {

using RagdollCreatures::ColorSplatSystem;
using Runtime::GameObject;
using Runtime::Vector2;

/// Four stain outlines: blobs of twelve points around a radius of 0.3, each lumpy its own way.
std::vector<std::vector<Vector2>> StainOutlines() {
    constexpr int kPoints = 12;
    constexpr float kRadius = 0.3F;
    // A row holds how strong the lumps are, how many go round the blob, and the angle they start
    // from. The strengths stay below 1, so the radius never reaches zero: the strongest, 0.3,
    // keeps it between 0.21 and 0.39.
    const float lumps[4][3] = {{0.22F, 3.0F, 0.4F}, {0.3F, 5.0F, 1.1F}, {0.18F, 4.0F, 2.3F}, {0.26F, 2.0F, 0.7F}};
    std::vector<std::vector<Vector2>> outlines;
    for (const auto& lump : lumps) {
        std::vector<Vector2> points;
        for (int i = 0; i < kPoints; ++i) {
            // Steps of 30 degrees, from 0 to 330; the first point is not repeated at the end.
            const float angle = 2.0F * Runtime::Mathf::PI * static_cast<float>(i) / kPoints;
            // The lump counts are whole numbers, so the wave meets itself after a full turn and
            // the outline has no jump. The first point of the first blob has radius 0.3 * (1 +
            // 0.22 * sin 0.4), about 0.326.
            const float r = kRadius * (1.0F + lump[0] * std::sin(lump[1] * angle + lump[2]));
            points.push_back({r * std::cos(angle), r * std::sin(angle)});
        }
        outlines.push_back(std::move(points));
    }
    return outlines;
}

GameObject& BuildSplat(Runtime::Transform* parent) {
    GameObject& o = GameObject::Create("ColorSplat", parent);
    o.AddComponent<Runtime::SpriteRenderer>();
    // Each splat gets a full set of the four outlines of its own.
    o.AddComponent<RagdollCreatures::ColorSplat>().sprites = StainOutlines();
    return o;
}

/// The burst of one colour: drops that fly out, fall and end on the first solid they meet.
GameObject& BuildHitParticles(Runtime::Transform* parent, const Runtime::Ref<GameObject>& splats) {
    GameObject& o = GameObject::Create("HitSplatParticles", parent);
    auto& particles = o.AddComponent<Runtime::ParticleSystem>();
    particles.startLifetime = {1.2F, 2.0F};
    particles.startSpeed = {3.0F, 8.0F};
    particles.startSize = {0.1F, 0.2F};
    particles.burstCount = 12;
    particles.duration = 0.05F;
    particles.gravityModifier = 1.0F;
    particles.fadeOut = false;
    particles.shape = Runtime::ParticleShape::Circle;
    particles.sortingOrder = 60;
    particles.collision.enabled = true;
    // Drops collide with these two layers alone and fly through fighters and props on other
    // layers.
    particles.collision.collidesWith = Runtime::PhysicsLayers::GetMask({"Platform", "Border"});
    particles.collision.lifetimeLoss = 1.0F;
    auto& stains = o.AddComponent<RagdollCreatures::ColorSplatParticles>();
    stains.colorSplatPrefab = BuildSplat;
    // Stains go under the shared holder and not under the burst, so they do not depend on how long
    // the burst object lives.
    stains.colorSplatParent = splats;
    stains.maxSplats = kMaxSplatsPerMap;
    return o;
}

} // namespace

void RegisterPropTags() {
    Runtime::Tags::Define(ColorSplatSystem::kBulletTag);
    Runtime::Tags::Define(RagdollCreatures::Equipable::kTag);
}

ColorSplatSystem& AddColorSplats(GameObject& map) {
    // Called again for every map that gets splats, so the same tags are defined repeatedly. It
    // comes first so that the tags are known before the system is set up.
    RegisterPropTags();
    GameObject& holder = GameObject::Create("ColorSplats", &map.transform());
    const Runtime::Ref<GameObject> splats(GameObject::Create("Splats", &holder.transform()));
    auto& system = holder.AddComponent<ColorSplatSystem>();
    // The factory is stored in the system and outlives this function, so it captures the Ref by
    // value; a reference to the local would dangle.
    system.hitParticleSystemPrefab = [splats](Runtime::Transform* parent) -> GameObject& {
        return BuildHitParticles(parent, splats);
    };
    return system;
}

void AddSplatMask(GameObject& solid, Vector2 size, Vector2 offset) {
    auto& mask = solid.AddComponent<Runtime::SpriteMask>();
    mask.size = size;
    mask.offset = offset;
}

void ConnectColorSplats(RagdollCreatures::RagdollCreature& body) {
    using RagdollCreatures::RagdollLimb;
    // The search runs at the time of the event and through the limb's own scene, so nothing has to
    // be stored or renewed when the map changes. The lambda holds no state, and both listeners
    // keep a copy.
    auto systemOf = [](const RagdollLimb& limb) { return limb.gameObject().scene().FindObjectOfType<ColorSplatSystem>(); };
    body.OnRagdollLimbCollisionEnter2D.AddPersistentListener([systemOf](RagdollLimb& limb, const Runtime::Collision2D& contact) {
        // Most limb contacts are feet on floors: look for the system only for a bullet.
        if (!contact.collider->gameObject().CompareTag(ColorSplatSystem::kBulletTag)) {
            return;
        }
        if (ColorSplatSystem* system = systemOf(limb)) {
            system->doColorSplat(limb, contact);
        }
    });
    // A weapon hit brings a point but no collision, so it goes to Splat directly, with zero as the
    // last argument, and needs no tag check.
    body.OnRagdollLimbHit.AddPersistentListener([systemOf](RagdollLimb& limb, Vector2 point) {
        if (ColorSplatSystem* system = systemOf(limb)) {
            system->Splat(limb, point, 0.0F);
        }
    });
}

} // namespace Karvo::Content
