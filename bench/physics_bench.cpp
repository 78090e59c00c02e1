#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <unordered_map>
#include <vector>

#include "bench/box2d_mirror.h"
#include "content/maps/test_map.h"
#include "content/prefabs/fighter.h"
#include "game/controller/ragdoll_controller.h"
#include "game/entities/ragdoll.h"
#include "game/ragdoll/ragdoll_creature.h"
#include "game/ragdoll/ragdoll_limb.h"
#include "runtime/core/engine.h"
#include "runtime/core/game_object.h"
#include "runtime/core/scene.h"
#include "runtime/physics/box2d_convert.h"
#include "runtime/physics/box_collider_2d.h"
#include "runtime/physics/collider_2d.h"
#include "runtime/physics/collision_2d.h"
#include "runtime/physics/hinge_joint_2d.h"
#include "runtime/physics/physics_world.h"
#include "runtime/physics/physics_layers.h"
#include "runtime/physics/rigidbody_2d.h"

// Heap allocations made through operator new, so the runtime case can report how many its step
// makes (Box2D's own allocators use malloc and pool after warm-up).
namespace {
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
// g++ pairs the replaced operator new with free() and warns; they are a matching pair here.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace {

// N real fighters on the test map, walking to and fro so the controllers, muscles and contacts
// all work every step. The raw case steps a copy of the same Box2D world (bodies, fixtures,
// joints, mass data, taken after the first step) with only the muscle rule applied by hand;
// a fighter's own limbs pass through each other in both (per-pair ignores in ours, a negative
// group in the copy).
constexpr float kDt = 0.02F;
constexpr int kWarmUpSteps = 150;
constexpr float kTwoPi = 6.28318530717958647692F;
constexpr float kDegToRad = kTwoPi / 360.0F;

struct Fighters {
    Runtime::Engine engine;
    std::vector<Karvo::Content::FighterParts> fighters;
    std::vector<Runtime::Component*> components;
    std::vector<Karvo::Controller::RagdollController*> controllers;
    std::vector<RagdollCreatures::RagdollCreature*> creatures;

    explicit Fighters(int count) {
        Runtime::PhysicsLayers::Reset();
        engine.SetTargetFrameRate(50);
        Karvo::Content::BuildTestMap(nullptr);
        // Rows on the ground and on the ledges' height, spread across the floor.
        for (int i = 0; i < count; ++i) {
            const float x = -14.0F + 28.0F * static_cast<float>(i % 12) / 11.0F;
            const float feet = 0.05F + 4.0F * static_cast<float>(i / 12);
            auto f = Karvo::Content::BuildFighter(nullptr, {x, feet + Karvo::Content::FighterRootHeight()},
                                                  i % 2 == 0 ? Engine::Entities::FactionType::Ally
                                                             : Engine::Entities::FactionType::Enemy,
                                                  Runtime::Color::white());
            f.ragdoll->SetWeapon(Engine::Entities::WeaponType::Boxer, 100.0F);
            controllers.push_back(f.controller);
            creatures.push_back(f.body.creature);
            fighters.push_back(f);
        }
        engine.RunFrame(); // Awake/Start, joints made, first step
        engine.scenes().activeScene().CollectComponents(components);
    }

    /// Walk direction flips every 1.5 s, half the fighters the other way.
    void Steer(int step) {
        for (std::size_t i = 0; i < controllers.size(); ++i) {
            const bool right = ((step / 75) + static_cast<int>(i)) % 2 == 0;
            controllers[i]->moveVector = {right ? 1.0F : -1.0F, 0.0F};
        }
    }

    /// One fixed step as the engine runs it (every component's FixedUpdate, Box2D, contact
    /// call-outs) plus the bodies' ground aggregation and the due timers (the ignores that end),
    /// on a clock advanced as a frame would; returns the allocations the controllers made.
    long Step(int step) {
        Steer(step);
        Runtime::Clock& clock = engine.clock();
        clock.time += kDt;
        clock.unscaledTime += kDt;
        clock.fixedTime += kDt;
        clock.inFixedStep = true;
        long controllerAllocations = 0;
        for (Runtime::Component* c : components) {
            if (!c->isActiveAndEnabled()) {
                continue;
            }
            if (dynamic_cast<Karvo::Controller::RagdollController*>(c) != nullptr) {
                const long before = g_allocations.load(std::memory_order_relaxed);
                c->FixedUpdate();
                controllerAllocations += g_allocations.load(std::memory_order_relaxed) - before;
            } else {
                c->FixedUpdate();
            }
        }
        Runtime::PhysicsWorld& world = engine.scenes().activeScene().physics();
        world.Step(kDt);
        world.DeliverContacts();
        clock.inFixedStep = false;
        for (RagdollCreatures::RagdollCreature* creature : creatures) {
            creature->Update();
        }
        engine.timers().RunDue();
        return controllerAllocations;
    }
};

/// Flags the fighters whose limbs began touching the hole's trigger in the raw world.
struct HoleListener final : b2ContactListener {
    std::vector<b2Fixture*> holes;
    std::unordered_map<const b2Body*, int> fighterOf;
    std::vector<bool> thrown;

    void BeginContact(b2Contact* contact) override {
        b2Fixture* a = contact->GetFixtureA();
        b2Fixture* b = contact->GetFixtureB();
        const bool aHole = std::find(holes.begin(), holes.end(), a) != holes.end();
        const bool bHole = std::find(holes.begin(), holes.end(), b) != holes.end();
        if (aHole == bHole) {
            return;
        }
        const auto it = fighterOf.find((aHole ? b : a)->GetBody());
        if (it != fighterOf.end()) {
            thrown[static_cast<std::size_t>(it->second)] = true;
        }
    }
};

void PhysicsStep_RawBox2D(benchmark::State& state) {
    Fighters scene(static_cast<int>(state.range(0)));
    KarvoBench::Box2DMirror mirror(scene.engine.scenes().activeScene().physics().native());
    struct Limb {
        b2Body* body;
        float inertia; // about the centre, as the limb read it at creation
    };
    std::vector<Limb> limbs;
    // The centres get the controllers' walking pull, so both cases simulate the same walk.
    std::vector<b2Body*> centres;
    int group = 0;
    for (const auto& f : scene.fighters) {
        --group;
        centres.push_back(mirror.Copy(f.body.creature->centerOfMass->rigidbody->native()));
        for (const auto& ref : f.body.creature->ragdollLimbs) {
            b2Body* copy = mirror.Copy(ref->rigidbody->native());
            for (b2Fixture* fx = copy->GetFixtureList(); fx != nullptr; fx = fx->GetNext()) {
                b2Filter filter = fx->GetFilterData();
                filter.groupIndex = static_cast<int16>(group);
                fx->SetFilterData(filter);
            }
            limbs.push_back({copy, ref->currentInertia * ref->muscleForce});
        }
    }
    b2World& world = mirror.world();
    // The hole's rule, as the controllers apply it: a limb entering the hole's trigger throws
    // its fighter back up (without it the copies fall out of the map and stop colliding).
    const int holeLayer = Runtime::PhysicsLayers::NameToLayer("Hole");
    HoleListener hole;
    for (b2Body* b = scene.engine.scenes().activeScene().physics().native().GetBodyList(); b != nullptr; b = b->GetNext()) {
        for (b2Fixture* f = b->GetFixtureList(); f != nullptr; f = f->GetNext()) {
            const Runtime::Collider2D* c = Runtime::ColliderOf(f);
            if (c != nullptr && holeLayer >= 0 && c->gameObject().layer == holeLayer) {
                hole.holes.push_back(mirror.Copy(f));
            }
        }
    }
    for (std::size_t i = 0; i < scene.fighters.size(); ++i) {
        for (const auto& ref : scene.fighters[i].body.creature->ragdollLimbs) {
            hole.fighterOf[mirror.Copy(ref->rigidbody->native())] = static_cast<int>(i);
        }
    }
    hole.thrown.assign(scene.fighters.size(), false);
    world.SetContactListener(&hole);
    int stepCount = 1;
    auto step = [&] {
        for (std::size_t i = 0; i < centres.size(); ++i) {
            if (hole.thrown[i]) {
                hole.thrown[i] = false;
                centres[i]->SetLinearVelocity({0.0F, 0.0F});
                centres[i]->ApplyLinearImpulseToCenter({0.0F, static_cast<float>(scene.controllers[i]->jumpForce)}, true);
            }
        }
        for (std::size_t i = 0; i < centres.size(); ++i) {
            const bool right = ((stepCount / 75) + static_cast<int>(i)) % 2 == 0;
            b2Vec2 v = centres[i]->GetLinearVelocity();
            v.x += ((right ? 18.0F : -18.0F) - v.x) * 0.5F;
            centres[i]->SetLinearVelocity(v);
        }
        ++stepCount;
        for (const Limb& l : limbs) {
            b2Body* b = l.body;
            b->SetAngularVelocity(std::remainder(0.0F - b->GetAngle(), kTwoPi) / kDt * (1.0F + kDt * b->GetAngularDamping()));
            b2MassData md;
            b->GetMassData(&md);
            md.I = l.inertia + md.mass * b2Dot(md.center, md.center);
            b->SetMassData(&md);
        }
        world.Step(kDt, Runtime::PhysicsWorld::kVelocityIterations, Runtime::PhysicsWorld::kPositionIterations);
    };
    for (int i = 0; i < kWarmUpSteps; ++i) {
        step();
    }
    for (auto _ : state) {
        step();
    }
    double height = 0.0;
    for (const b2Body* c : centres) {
        height += c->GetPosition().y / static_cast<double>(centres.size());
    }
    state.counters["centre_y"] = height;
    state.counters["bodies"] = static_cast<double>(limbs.size());
    state.counters["contacts"] = static_cast<double>(world.GetContactCount());
}

void PhysicsStep_Runtime(benchmark::State& state) {
    Fighters scene(static_cast<int>(state.range(0)));
    int stepCount = 1;
    for (int i = 0; i < kWarmUpSteps; ++i) {
        scene.Step(stepCount++);
    }
    const long allocationsBefore = g_allocations.load();
    long controllerAllocations = 0;
    long steps = 0;
    for (auto _ : state) {
        controllerAllocations += scene.Step(stepCount++);
        ++steps;
    }
    const double perStep = 1.0 / static_cast<double>(std::max(steps, 1L));
    long alive = 0;
    for (const auto* c : scene.controllers) {
        alive += c->ragdoll->IsAlive() ? 1 : 0;
    }
    double height = 0.0;
    for (const auto* c : scene.creatures) {
        height += c->centerOfMass->transform().position().y / static_cast<double>(scene.creatures.size());
    }
    state.counters["centre_y"] = height;
    state.counters["bodies"] = static_cast<double>(scene.fighters.size() * 11);
    state.counters["contacts"] = static_cast<double>(scene.engine.scenes().activeScene().physics().contactCount());
    state.counters["allocs/step"] = static_cast<double>(g_allocations.load() - allocationsBefore) * perStep;
    state.counters["loco_allocs/step"] = static_cast<double>(controllerAllocations) * perStep;
    state.counters["alive"] = static_cast<double>(alive);
}

} // namespace

BENCHMARK(PhysicsStep_RawBox2D)->Arg(1)->Arg(4)->Arg(12)->Arg(40)->Unit(benchmark::kMicrosecond);
BENCHMARK(PhysicsStep_Runtime)->Arg(1)->Arg(4)->Arg(12)->Arg(40)->Unit(benchmark::kMicrosecond);
