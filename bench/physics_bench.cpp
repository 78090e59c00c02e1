#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "bench/allocation_counter.h"
#include "bench/box2d_mirror.h"
#include "bench/match_services.h"
#include "content/maps/test_map.h"
#include "content/prefabs/fighter.h"
#include "content/prefabs/projectiles.h"
#include "game/controller/fire_axe.h"
#include "game/controller/fire_boxers.h"
#include "game/controller/force_boot.h"
#include "game/controller/force_move.h"
#include "game/controller/force_rotate.h"
#include "game/controller/force_rotate_up_down.h"
#include "game/controller/ragdoll_controller.h"
#include "game/entities/flyer.h"
#include "game/entities/ragdoll.h"
#include "game/entities/weapon.h"
#include "game/entities/weapon_kind.h"
#include "game/ragdoll/ragdoll_creature.h"
#include "game/ragdoll/ragdoll_limb.h"
#include "runtime/core/game_loop.h"
#include "runtime/core/game_object.h"
#include "runtime/core/scene.h"
#include "runtime/io/resources.h"
#include "runtime/physics/box2d_convert.h"
#include "runtime/physics/box_collider_2d.h"
#include "runtime/physics/collider_2d.h"
#include "runtime/physics/collision_2d.h"
#include "runtime/physics/fixed_joint_2d.h"
#include "runtime/physics/hinge_joint_2d.h"
#include "runtime/physics/physics_world.h"
#include "runtime/physics/physics_layers.h"
#include "runtime/physics/rigidbody_2d.h"
#include "runtime/physics/wheel_joint_2d.h"

namespace {

// N real fighters on the test map, walking to and fro so the controllers, muscles and contacts
// all work every step, each holding one of the six weapons in turn and firing it on its own beat
// (the mana booster on, so every shot goes off): gloves and axes fly, blades spin, lances dash,
// balls kick. The raw case steps a copy of the same Box2D world (bodies, fixtures, joints, mass
// data, taken after the first step) with the muscle rule and the weapons' actions applied by
// hand; a fighter's own limbs and weapons pass through each other in both (per-pair ignores in
// ours, a negative group in the copy).
constexpr float kDt = 0.02F;
constexpr int kWarmUpSteps = 150;
// Every case measures the same steps, so growing piles cost both sides alike.
constexpr int kMeasuredSteps = 600;
// The raw pile may differ from ours by this share of contacts before the comparison is void.
constexpr double kPileTolerance = 0.25;
// Mean contacts per measured step of the runtime case, by fighter count (it runs first).
std::unordered_map<long, double> g_runtimeContacts;
constexpr float kTwoPi = 6.28318530717958647692F;
constexpr float kDegToRad = kTwoPi / 360.0F;
// Every fighter fires every 1.6 s, fighter i kFireStagger steps after fighter i - 1. A blade's
// motion (2 s) makes it skip every other beat in both worlds; an axe (1.5 s) is back in time.
constexpr int kFireEverySteps = 80;
constexpr int kFireStagger = 7;
// So many health points nobody dies: the crowd stays whole for the whole run.
constexpr float kEndlessHealth = 1.0e6F;

using Engine::Entities::WeaponType;

WeaponType WeaponOf(std::size_t fighter) {
    return Engine::Entities::RealWeaponKinds()[fighter % Engine::Entities::kRealWeaponKindCount].type;
}

bool FiresAt(int step, std::size_t fighter) {
    return (step + static_cast<int>(fighter) * kFireStagger) % kFireEverySteps == 0;
}

int Steps(float seconds) { return static_cast<int>(std::lround(seconds / kDt)); }

std::atomic<long> g_controllerAllocations{0};

/// The plain locomotion, counting the allocations its fixed step makes.
class CountingController final : public Karvo::Controller::RagdollController {
public:
    void FixedUpdate() override {
        const long before = KarvoBench::Allocations();
        RagdollController::FixedUpdate();
        g_controllerAllocations.fetch_add(KarvoBench::Allocations() - before,
                                          std::memory_order_relaxed);
    }
};

struct Fighters {
    Runtime::GameLoop engine;
    KarvoBench::MatchServices services{engine};
    std::vector<Karvo::Content::FighterParts> fighters;
    std::vector<Karvo::Controller::RagdollController*> controllers;
    std::vector<RagdollCreatures::RagdollCreature*> creatures;

    explicit Fighters(int count) {
        Runtime::PhysicsLayers::Reset();
        // On the virtual clock a frame at 50 fps is exactly one fixed step.
        engine.SetTargetFrameRate(50);
        Karvo::Content::RegisterProjectiles();
        Karvo::Content::BuildTestMap(nullptr);
        const Karvo::Content::AddLocomotion counting =
            [](Runtime::GameObject& root) -> Karvo::Controller::RagdollController& {
            return root.AddComponent<CountingController>();
        };
        // Rows on the ground and on the ledges' height, spread across the floor.
        for (int i = 0; i < count; ++i) {
            const float x = -14.0F + 28.0F * static_cast<float>(i % 12) / 11.0F;
            const float feet = 0.05F + 4.0F * static_cast<float>(i / 12);
            auto f = Karvo::Content::BuildFighter(nullptr, {x, feet + Karvo::Content::FighterRootHeight()},
                                                  i % 2 == 0 ? Engine::Entities::FactionType::Ally
                                                             : Engine::Entities::FactionType::Enemy,
                                                  Runtime::Color::white(), counting);
            f.ragdoll->SetWeapon(WeaponOf(static_cast<std::size_t>(i)), kEndlessHealth);
            controllers.push_back(f.controller);
            creatures.push_back(f.body.creature);
            fighters.push_back(f);
        }
        engine.RunFrame(); // Awake/Start, joints made, first step
        for (const auto& f : fighters) {
            f.ragdoll->Weapon()->ActiveBoosterMana();
        }
    }

    /// Walk direction flips every 1.5 s, half the fighters the other way.
    void Steer(int step) {
        for (std::size_t i = 0; i < controllers.size(); ++i) {
            const bool right = ((step / 75) + static_cast<int>(i)) % 2 == 0;
            controllers[i]->moveVector = {right ? 1.0F : -1.0F, 0.0F};
        }
    }

    /// One frame as the game runs it without a display: the fighters due fire, then one fixed
    /// step (every component's FixedUpdate, Box2D, contact call-outs), every Update (skills,
    /// projectiles' lives, the bodies' ground aggregation), timers, tweens and destroys.
    void Step(int step) {
        Steer(step);
        for (std::size_t i = 0; i < controllers.size(); ++i) {
            if (FiresAt(step, i)) {
                controllers[i]->OnFire();
            }
        }
        engine.RunFrame();
    }

    long Flyers() {
        long n = 0;
        for (const Runtime::GameObject* o : engine.scenes().activeScene().RootObjects()) {
            n += o->GetComponent<Engine::Entities::Flyer>() != nullptr ? 1 : 0;
        }
        return n;
    }
};

b2Vec2 Up(const b2Body& body) { return b2Rot(body.GetAngle()).GetYAxis(); }

/// The weapons' actions done by hand in the raw world on the same beat, so both worlds carry
/// the same physics: gloves and axes launched as kinematic triggers of the projectile templates'
/// shapes at the skills' speeds and removed after a projectile's life (the axe flown back to the
/// hand), the lance's dash and the ball's kick as the same impulses, and the blades' motions as a
/// motor in place of the weld, the blade a trigger meanwhile and back in the hand at the end.
/// Hits do not cut a flight short here (one that hits fades out a second later in ours).
class RawWeapons {
public:
    RawWeapons(const Fighters& scene, KarvoBench::Box2DMirror& mirror) : _mirror(mirror) {
        const auto prototype = [](const char* path) {
            Runtime::GameObject& o = Runtime::Resources::Instantiate(path);
            const auto& flyer = *o.GetComponent<Engine::Entities::Flyer>();
            return Prototype{o.GetComponent<Runtime::Rigidbody2D>()->native(),
                             flyer.timeToDie + Engine::Entities::Flyer::kLifeFadeSeconds};
        };
        const Prototype glove = prototype(Karvo::Content::kBoxerFlyerPath);
        const Prototype axe = prototype(Karvo::Content::kAxeFlyerPath);
        for (const auto& f : scene.fighters) {
            _fire.push_back(Action(f, glove, axe));
        }
        _busyUntil.assign(_fire.size(), 0);
    }

    /// Fires the fighters due at `step`, runs the motions' due steps and removes spent projectiles.
    void Step(int step) {
        for (std::size_t i = 0; i < _fire.size(); ++i) {
            if (FiresAt(step, i) && step >= _busyUntil[i] && _fire[i]) {
                _busyUntil[i] = step + _fire[i](step);
            }
        }
        for (std::size_t i = 0; i < _due.size();) {
            if (_due[i].at <= step) {
                auto run = std::move(_due[i].run);
                _due.erase(_due.begin() + static_cast<std::ptrdiff_t>(i));
                run();
            } else {
                ++i;
            }
        }
        for (std::size_t i = 0; i < _shots.size();) {
            if (_shots[i].removeAt <= step) {
                _mirror.world().DestroyBody(_shots[i].body);
                _shots.erase(_shots.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                ++i;
            }
        }
    }

    std::size_t InFlight() const { return _shots.size(); }

private:
    struct Prototype {
        const b2Body* body;
        float life; // seconds
    };
    struct Shot {
        b2Body* body;
        int removeAt;
    };
    struct Due {
        int at;
        std::function<void()> run;
    };
    /// Runs one action at a step; returns the steps it keeps the weapon busy.
    using Fire = std::function<int(int step)>;

    b2Body* CopyOf(const Runtime::GameObject* o) const {
        const auto* body = o != nullptr ? o->GetComponent<Runtime::Rigidbody2D>() : nullptr;
        return body != nullptr ? _mirror.Copy(body->native()) : nullptr;
    }

    b2Body* Launch(const Prototype& p, b2Vec2 at, float angle, b2Vec2 velocity, float spin, int removeAt) {
        b2Body* b = _mirror.Spawn(*p.body);
        b->SetTransform(at, angle);
        b->SetLinearVelocity(velocity);
        b->SetAngularVelocity(spin);
        _shots.push_back({b, removeAt});
        return b;
    }

    static void SetSensor(b2Body& body, bool sensor) {
        for (b2Fixture* f = body.GetFixtureList(); f != nullptr; f = f->GetNext()) {
            f->SetSensor(sensor);
        }
    }

    /// The motion of a blade: the weld swapped for a motor turning at each of `phases`
    /// (rad/s, steps) in turn, then the blade put back where it was held.
    Fire Motion(b2Body* blade, b2Joint* weld, float torque, std::vector<std::pair<float, int>> phases) {
        return [this, blade, weld, torque, phases](int step) {
            b2Joint* held = _mirror.Copy(weld);
            if (held == nullptr) {
                return 0;
            }
            b2Body* arm = held->GetBodyA() == blade ? held->GetBodyB() : held->GetBodyA();
            const b2Vec2 grip = b2MulT(arm->GetTransform(), blade->GetPosition());
            const float turn = blade->GetAngle() - arm->GetAngle();
            b2RevoluteJointDef def;
            def.bodyA = arm;
            def.bodyB = blade;
            // The grip, where the weld holds the blade.
            const b2Vec2 anchor = held->GetBodyB() == blade ? held->GetAnchorB() : held->GetAnchorA();
            def.localAnchorA = arm->GetLocalPoint(anchor);
            def.localAnchorB = blade->GetLocalPoint(anchor);
            def.enableMotor = true;
            def.maxMotorTorque = torque;
            def.motorSpeed = phases.front().first;
            _mirror.world().DestroyJoint(held);
            SetSensor(*blade, true);
            auto* motor = static_cast<b2RevoluteJoint*>(_mirror.world().CreateJoint(&def));
            int at = step;
            for (std::size_t k = 1; k < phases.size(); ++k) {
                at += phases[k - 1].second;
                _due.push_back({at, [motor, speed = phases[k].first] { motor->SetMotorSpeed(speed); }});
            }
            at += phases.back().second;
            _due.push_back({at, [this, weld, motor, arm, blade, grip, turn] {
                                _mirror.world().DestroyJoint(motor);
                                blade->SetTransform(b2Mul(arm->GetTransform(), grip), arm->GetAngle() + turn);
                                blade->SetLinearVelocity(arm->GetLinearVelocity());
                                blade->SetAngularVelocity(arm->GetAngularVelocity());
                                SetSensor(*blade, false);
                                _mirror.CopyJoint(*weld);
                            }});
            return at - step;
        };
    }

    Fire Action(const Karvo::Content::FighterParts& f, const Prototype& glove, const Prototype& axe) {
        using namespace Karvo::Controller;
        const Engine::Entities::Weapon& weapon = *f.ragdoll->Weapon();
        b2Body* held = CopyOf(&weapon.gameObject());
        switch (weapon.type) {
        case WeaponType::Boxer: {
            const auto& skill = *weapon.GetComponent<FireBoxers>();
            std::vector<b2Body*> gloves;
            for (const auto& g : skill.boxers) {
                gloves.push_back(CopyOf(g.get()));
            }
            return [this, gloves, glove, speed = skill.bulletSpeed](int step) {
                // Both fly the way the first points.
                const float angle = gloves.front()->GetAngle();
                const b2Vec2 d = -b2Rot(angle).GetYAxis();
                for (b2Body* g : gloves) {
                    Launch(glove, g->GetPosition() + FireBoxers::kSpawnDistance * d, angle, speed * d, 0.0F,
                           step + Steps(glove.life));
                }
                return 0;
            };
        }
        case WeaponType::Soccer: {
            const auto& boot = *weapon.GetComponent<ForceBoot>();
            std::vector<b2Body*> boots;
            for (const auto& b : boot.boots) {
                boots.push_back(_mirror.Copy(b->native()));
            }
            return [boots, mover = CopyOf(boot.mover.get()), force = boot.forceSpeed](int) {
                for (b2Body* b : boots) {
                    b->ApplyLinearImpulseToCenter(-force * Up(*mover), true);
                }
                return 0;
            };
        }
        case WeaponType::Sword: {
            const auto& skill = *weapon.GetComponent<ForceRotate>();
            const Runtime::JointMotor2D motor = skill.wheelJoin->motor();
            return Motion(held, skill.holder->native(), motor.maxMotorTorque,
                          {{motor.motorSpeed * kDegToRad, Steps(ForceRotate::kSpinSeconds)}});
        }
        case WeaponType::Lancer: {
            const auto& skill = *weapon.GetComponent<ForceMove>();
            std::vector<b2Body*> limbs;
            for (const auto& limb : f.body.creature->ragdollLimbs) {
                limbs.push_back(_mirror.Copy(limb->rigidbody->native()));
            }
            b2Body* centre = _mirror.Copy(f.body.creature->centerOfMass->rigidbody->native());
            return [limbs, centre, held, force = skill.forceSpeed](int) {
                const float vx = centre->GetLinearVelocity().x;
                for (b2Body* limb : limbs) {
                    limb->SetLinearVelocity({vx, 0.0F});
                }
                centre->ApplyLinearImpulseToCenter(-force * Up(*held), true);
                return Steps(ForceMove::kDashSeconds);
            };
        }
        case WeaponType::Spear: {
            const auto& skill = *weapon.GetComponent<ForceRotateUpDown>();
            const float speed = ForceRotateUpDown::kSwingSpeed * kDegToRad;
            const int swing = Steps(ForceRotateUpDown::kSwingSeconds);
            return Motion(held, skill.holder->native(), skill.wheelJoin->motor().maxMotorTorque,
                          {{-speed, swing}, {speed, swing}});
        }
        case WeaponType::Axe: {
            return [this, held, axe](int step) {
                const b2Vec2 d = -Up(*held);
                const int out = Steps(FireAxe::kThrowSeconds);
                const int back = Steps(FireAxe::kReturnSeconds);
                b2Body* thrown = Launch(axe, held->GetPosition() + FireAxe::kSpawnDistance * d, held->GetAngle(),
                                        (FireAxe::kThrowDistance / FireAxe::kThrowSeconds) * d,
                                        kTwoPi / FireAxe::kThrowSeconds, step + out + back);
                _due.push_back({step + out, [thrown, held] {
                                    const float t = 1.0F / FireAxe::kReturnSeconds;
                                    thrown->SetLinearVelocity(t * (held->GetPosition() - thrown->GetPosition()));
                                    const float turn = std::remainder(held->GetAngle() - thrown->GetAngle(), kTwoPi);
                                    thrown->SetAngularVelocity(t * turn);
                                }});
                return out + back;
            };
        }
        default: return {};
        }
    }

    KarvoBench::Box2DMirror& _mirror;
    std::vector<Fire> _fire;
    std::vector<int> _busyUntil;
    std::vector<Due> _due;
    std::vector<Shot> _shots;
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
        // Limbs and weapons alike (a body never made, as a weapon hidden from the start, has no copy).
        for (const Runtime::Rigidbody2D* body : f.body.root->GetComponentsInChildren<Runtime::Rigidbody2D>(true)) {
            b2Body* copy = mirror.Copy(body->native());
            for (b2Fixture* fx = copy != nullptr ? copy->GetFixtureList() : nullptr; fx != nullptr; fx = fx->GetNext()) {
                b2Filter filter = fx->GetFilterData();
                filter.groupIndex = static_cast<int16>(group);
                fx->SetFilterData(filter);
            }
        }
        for (const auto& ref : f.body.creature->ragdollLimbs) {
            limbs.push_back({mirror.Copy(ref->rigidbody->native()), ref->currentInertia * ref->muscleForce});
        }
    }
    RawWeapons weapons(scene, mirror);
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
        weapons.Step(stepCount);
        ++stepCount;
        for (const Limb& l : limbs) {
            b2Body* b = l.body;
            b->SetAngularVelocity(std::remainder(0.0F - b->GetAngle(), kTwoPi) / kDt * (1.0F + kDt * b->GetAngularDamping()));
        }
        world.Step(kDt, Runtime::PhysicsWorld::kVelocityIterations, Runtime::PhysicsWorld::kPositionIterations);
    };
    // The muscles' inertia, as ours sets it (once: it does not change while they are all tense).
    for (const Limb& l : limbs) {
        b2MassData md;
        l.body->GetMassData(&md);
        md.I = l.inertia + md.mass * b2Dot(md.center, md.center);
        l.body->SetMassData(&md);
    }
    for (int i = 0; i < kWarmUpSteps; ++i) {
        step();
    }
    double contacts = 0.0;
    for (auto _ : state) {
        step();
        contacts += world.GetContactCount();
    }
    contacts /= static_cast<double>(kMeasuredSteps);
    state.counters["contacts/step"] = contacts;
    if (const auto ours = g_runtimeContacts.find(state.range(0)); ours != g_runtimeContacts.end() && ours->second > 0.0) {
        const double share = contacts / ours->second;
        state.counters["pile_vs_ours"] = share;
        if (std::fabs(share - 1.0) > kPileTolerance) {
            state.SkipWithError("the raw pile is not like ours: the comparison is void");
        }
    }
    double height = 0.0;
    for (const b2Body* c : centres) {
        height += c->GetPosition().y / static_cast<double>(centres.size());
    }
    state.counters["centre_y"] = height;
    state.counters["bodies"] = static_cast<double>(limbs.size());
    state.counters["contacts"] = static_cast<double>(world.GetContactCount());
    state.counters["flyers"] = static_cast<double>(weapons.InFlight());
}

void PhysicsStep_Runtime(benchmark::State& state) {
    Fighters scene(static_cast<int>(state.range(0)));
    int stepCount = 1;
    for (int i = 0; i < kWarmUpSteps; ++i) {
        scene.Step(stepCount++);
    }
    const long allocationsBefore = KarvoBench::Allocations();
    const long controllerAllocationsBefore = g_controllerAllocations.load();
    long steps = 0;
    double contacts = 0.0;
    Runtime::PhysicsWorld& physics = scene.engine.scenes().activeScene().physics();
    for (auto _ : state) {
        scene.Step(stepCount++);
        ++steps;
        contacts += physics.contactCount();
    }
    g_runtimeContacts[state.range(0)] = contacts / static_cast<double>(std::max(steps, 1L));
    state.counters["contacts/step"] = g_runtimeContacts[state.range(0)];
    const long controllerAllocations = g_controllerAllocations.load() - controllerAllocationsBefore;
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
    state.counters["allocs/step"] = static_cast<double>(KarvoBench::Allocations() - allocationsBefore) * perStep;
    state.counters["loco_allocs/step"] = static_cast<double>(controllerAllocations) * perStep;
    state.counters["alive"] = static_cast<double>(alive);
    state.counters["flyers"] = static_cast<double>(scene.Flyers());
}

} // namespace

// Ours first: the raw case checks its pile against ours.
BENCHMARK(PhysicsStep_Runtime)->Arg(1)->Arg(4)->Arg(12)->Arg(40)->Unit(benchmark::kMicrosecond)->Iterations(kMeasuredSteps);
BENCHMARK(PhysicsStep_RawBox2D)->Arg(1)->Arg(4)->Arg(12)->Arg(40)->Unit(benchmark::kMicrosecond)->Iterations(kMeasuredSteps);
