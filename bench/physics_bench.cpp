#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "runtime/core/engine.h"
#include "runtime/core/game_object.h"
#include "runtime/core/scene.h"
#include "runtime/physics/box_collider_2d.h"
#include "runtime/physics/collision_2d.h"
#include "runtime/physics/hinge_joint_2d.h"
#include "runtime/physics/physics_world.h"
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

// A stand-in for N ragdolls until the ragdoll body set replaces it: N chains of 12 hinged boxes
// lying on the ground (every link touching it, so every step has contacts to report), each link
// wiggled every step by a move-rotation "muscle" around its resting angle, never sleeping. The
// scene is stable rather than a chaotic pile, so both cases simulate the same states; they build
// the same bodies, shapes, joints and limits in the same order and drive the same targets.
constexpr int kLinks = 12;
constexpr float kDt = 0.02F;
constexpr float kLinkW = 0.25F;
constexpr float kLinkH = 0.6F;
constexpr int kWarmUpSteps = 150;

constexpr float kDegToRad = 3.14159265358979323846F / 180.0F;

/// Link `link` of chain `chain`, lying along x (turned 90°, its local top pointing left).
b2Vec2 LinkPosition(int chain, int chains, int link) {
    const float chainX = (static_cast<float>(chain) - static_cast<float>(chains) * 0.5F) * 8.0F;
    return {chainX + kLinkH * static_cast<float>(link), 0.5F + kLinkW * 0.5F};
}
/// The muscle target of a link at a step, degrees.
float Target(int link, int step) { return 90.0F + 8.0F * std::sin(0.15F * static_cast<float>(step) + static_cast<float>(link)); }

void PhysicsStep_RawBox2D(benchmark::State& state) {
    const int chains = static_cast<int>(state.range(0));
    b2World world(b2Vec2(0.0F, -9.81F));
    b2BodyDef groundDef;
    b2Body* ground = world.CreateBody(&groundDef);
    b2PolygonShape floor;
    floor.SetAsBox(200.0F, 0.5F);
    ground->CreateFixture(&floor, 0.0F);

    std::vector<b2Body*> links;
    for (int c = 0; c < chains; ++c) {
        b2Body* previous = nullptr;
        for (int i = 0; i < kLinks; ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position = LinkPosition(c, chains, i);
            def.angle = 90.0F * kDegToRad;
            def.allowSleep = false;
            def.angularDamping = 0.05F;
            b2Body* body = world.CreateBody(&def);
            b2PolygonShape box;
            box.SetAsBox(kLinkW * 0.5F, kLinkH * 0.5F);
            b2FixtureDef fixture;
            fixture.shape = &box;
            fixture.density = 1.0F / (kLinkW * kLinkH);
            fixture.friction = 0.4F;
            body->CreateFixture(&fixture);
            b2RevoluteJointDef joint;
            const b2Vec2 top = body->GetWorldPoint(b2Vec2(0.0F, kLinkH * 0.5F));
            if (previous != nullptr) {
                joint.Initialize(previous, body, top);
                joint.enableLimit = true;
                joint.lowerAngle = -0.8F;
                joint.upperAngle = 0.8F;
                world.CreateJoint(&joint);
            }
            links.push_back(body);
            previous = body;
        }
    }
    int steps = 0;
    auto step = [&] {
        for (std::size_t i = 0; i < links.size(); ++i) {
            b2Body* b = links[i];
            const float target = Target(static_cast<int>(i % kLinks), steps) * kDegToRad;
            b->SetAngularVelocity(std::remainder(target - b->GetAngle(), 2.0F * b2_pi) / kDt * (1.0F + kDt * b->GetAngularDamping()));
        }
        world.Step(kDt, 8, 3);
        ++steps;
    };
    for (int i = 0; i < kWarmUpSteps; ++i) {
        step();
    }
    for (auto _ : state) {
        step();
    }
    state.counters["bodies"] = static_cast<double>(links.size());
    state.counters["contacts"] = static_cast<double>(world.GetContactCount());
}

/// What a limb component costs the delivery: it hears every contact.
struct LimbStub : Runtime::Component {
    long heard = 0;
    void OnCollisionEnter2D(const Runtime::Collision2D&) override { ++heard; }
    void OnCollisionStay2D(const Runtime::Collision2D&) override { ++heard; }
    void OnCollisionExit2D(const Runtime::Collision2D&) override { ++heard; }
};

void PhysicsStep_Runtime(benchmark::State& state) {
    const int chains = static_cast<int>(state.range(0));
    Runtime::Engine engine;
    Runtime::Scene& scene = engine.scenes().activeScene();
    Runtime::GameObject& floor = scene.CreateGameObject("Floor");
    floor.AddComponent<Runtime::BoxCollider2D>().SetSize({400.0F, 1.0F});

    std::vector<Runtime::Rigidbody2D*> links;
    for (int c = 0; c < chains; ++c) {
        // Limbs under a fighter root, as a ragdoll template builds them.
        Runtime::GameObject& root = scene.CreateGameObject("Fighter");
        Runtime::Rigidbody2D* previous = nullptr;
        for (int i = 0; i < kLinks; ++i) {
            Runtime::GameObject& limb = scene.CreateGameObject("Limb", &root.transform());
            // Built inactive, as a template is, so each fixture is made once at its final size.
            limb.SetActive(false);
            const b2Vec2 p = LinkPosition(c, chains, i);
            limb.transform().SetPosition({p.x, p.y});
            limb.transform().SetRotation(90.0F);
            auto& rb = limb.AddComponent<Runtime::Rigidbody2D>();
            rb.SetSleepMode(Runtime::RigidbodySleepMode2D::NeverSleep);
            limb.AddComponent<Runtime::BoxCollider2D>().SetSize({kLinkW, kLinkH});
            if (previous != nullptr) {
                auto& hinge = limb.AddComponent<Runtime::HingeJoint2D>();
                hinge.SetAnchor({0.0F, kLinkH * 0.5F});
                hinge.SetConnectedBody(previous);
                hinge.SetUseLimits(true);
                hinge.SetLimits({-0.8F / kDegToRad, 0.8F / kDegToRad});
            }
            limb.AddComponent<LimbStub>();
            limb.SetActive(true);
            links.push_back(&rb);
            previous = &rb;
        }
    }
    Runtime::PhysicsWorld& world = scene.physics();
    int stepCount = 0;
    auto step = [&] {
        for (std::size_t i = 0; i < links.size(); ++i) {
            links[i]->MoveRotation(Target(static_cast<int>(i % kLinks), stepCount));
        }
        world.Step(kDt);
        world.DeliverContacts();
        ++stepCount;
    };
    for (int i = 0; i < kWarmUpSteps; ++i) {
        step();
    }
    const long allocationsBefore = g_allocations.load();
    long steps = 0;
    for (auto _ : state) {
        step();
        ++steps;
    }
    state.counters["bodies"] = static_cast<double>(links.size());
    state.counters["contacts"] = static_cast<double>(world.contactCount());
    state.counters["allocs/step"] = static_cast<double>(g_allocations.load() - allocationsBefore) / static_cast<double>(std::max(steps, 1L));
}

} // namespace

BENCHMARK(PhysicsStep_RawBox2D)->Arg(1)->Arg(4)->Arg(12)->Arg(40)->Unit(benchmark::kMicrosecond);
BENCHMARK(PhysicsStep_Runtime)->Arg(1)->Arg(4)->Arg(12)->Arg(40)->Unit(benchmark::kMicrosecond);
