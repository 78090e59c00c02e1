#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <deque>
#include <map>
#include <ctime>
#include <cstdint>
#include <string>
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
// balls kick. The scene is described once, as the runtime built it (bodies, fixtures with their
// collision groups, joints, mass data, after the first step), and the raw case instantiates that
// description in a plain Box2D world and replays what the runtime run handed Box2D step by step
// (see RunRecorder); projectiles and blade motions, which make bodies and joints, are done by hand.
constexpr float kDt = 0.02F;
constexpr int kWarmUpSteps = 150;
// Every case measures the same steps, so growing piles cost both sides alike.
constexpr int kMeasuredSteps = 600;
// Pairs of runs (ours, then raw) for each fighter count.
constexpr int kRepetitions = 3;
// The raw pile may differ from ours by this share of mean contacts per step before the
// comparison is void.
constexpr double kPileTolerance = 0.20;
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
        const auto prototype = [&mirror](const char* path) {
            Runtime::GameObject& o = Runtime::Resources::Instantiate(path);
            const auto& flyer = *o.GetComponent<Engine::Entities::Flyer>();
            return Prototype{mirror.Template(*o.GetComponent<Runtime::Rigidbody2D>()->native()),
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
                                _mirror.Remake(weld);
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
        case WeaponType::Sword: {
            const auto& skill = *weapon.GetComponent<ForceRotate>();
            const Runtime::JointMotor2D motor = skill.wheelJoin->motor();
            return Motion(held, skill.holder->native(), motor.maxMotorTorque,
                          {{motor.motorSpeed * kDegToRad, Steps(ForceRotate::kSpinSeconds)}});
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

/// Which of its values the runtime handed Box2D for a body before a step.
enum CommandBits : std::uint8_t { kVelocity = 1, kSpin = 2, kMuscle = 4, kGravity = 8, kInertia = 16, kPose = 32 };

/// One body's inputs for one step, as the runtime set them (the muscle as its target, so the raw
/// world turns its own limb there the way MoveRotation does).
struct Command {
    std::uint32_t body = 0;
    std::uint8_t what = 0;
    b2Vec2 velocity{0.0F, 0.0F};
    float spin = 0.0F;
    float muscleTarget = 0.0F; // radians
    float gravityScale = 1.0F;
    float inertia = 0.0F; // about the body origin, as b2MassData::I
    b2Vec2 position{0.0F, 0.0F};
    float angle = 0.0F;
};

/// A body of the runtime scene followed by the recording, with its copy in a raw world.
struct Tracked {
    const Runtime::Rigidbody2D* rigidbody;
    const b2Body* source; // its Box2D body when the scene was described
    const RagdollCreatures::RagdollLimb* limb;
};

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

/// The colliders of the described scene, each with the copies of its fixtures in the raw world,
/// so a pair the runtime ignores names the same fixtures there.
struct DescribedColliders {
    std::unordered_map<const Runtime::Collider2D*, std::uint32_t> index;
    std::vector<Runtime::Ref<Runtime::Collider2D>> colliders;
    std::vector<std::vector<b2Fixture*>> copies;

    DescribedColliders(b2World& source, const KarvoBench::Box2DMirror& mirror) {
        for (b2Body* b = source.GetBodyList(); b != nullptr; b = b->GetNext()) {
            for (b2Fixture* f = b->GetFixtureList(); f != nullptr; f = f->GetNext()) {
                Runtime::Collider2D* c = Runtime::ColliderOf(f);
                b2Fixture* copy = mirror.Copy(f);
                if (c == nullptr || copy == nullptr) {
                    continue;
                }
                const auto [at, added] = index.emplace(c, static_cast<std::uint32_t>(colliders.size()));
                if (added) {
                    colliders.emplace_back(*c);
                    copies.emplace_back();
                }
                copies[at->second].push_back(copy);
            }
        }
    }

    /// The index of a described collider still alive, or -1.
    long Find(const Runtime::Collider2D& c) const {
        const auto it = index.find(&c);
        return it != index.end() && colliders[it->second].get() == &c ? static_cast<long>(it->second) : -1;
    }
};

/// A pair of described colliders the runtime began (or stopped) ignoring before a step.
struct IgnoreChange {
    std::uint32_t a = 0;
    std::uint32_t b = 0;
    bool ignore = true;
};

/// The raw world's ignored pairs, by fixture: Box2D's own filter test, then the pair set, as
/// the runtime's filter does it.
class RawIgnores final : public b2ContactFilter {
public:
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        if (!b2ContactFilter::ShouldCollide(a, b)) {
            return false;
        }
        return _pairs.empty() || !std::binary_search(_pairs.begin(), _pairs.end(), Key(a, b));
    }

    /// Ignores (or restores) every fixture pair of the two, then has Box2D filter their contacts
    /// again and wakes their bodies, as IgnoreCollision does.
    void Set(const std::vector<b2Fixture*>& a, const std::vector<b2Fixture*>& b, bool ignore) {
        for (b2Fixture* fa : a) {
            for (b2Fixture* fb : b) {
                const auto key = Key(fa, fb);
                const auto at = std::lower_bound(_pairs.begin(), _pairs.end(), key);
                const bool present = at != _pairs.end() && *at == key;
                if (ignore && !present) {
                    _pairs.insert(at, key);
                } else if (!ignore && present) {
                    _pairs.erase(at);
                }
            }
        }
        for (const auto* side : {&a, &b}) {
            for (b2Fixture* f : *side) {
                f->Refilter();
                f->GetBody()->SetAwake(true);
            }
        }
    }

private:
    using PairKey = std::pair<const b2Fixture*, const b2Fixture*>;
    static PairKey Key(const b2Fixture* a, const b2Fixture* b) { return a < b ? PairKey{a, b} : PairKey{b, a}; }
    std::vector<PairKey> _pairs;
};

/// Records, step by step, what the runtime hands Box2D for the tracked bodies: the velocities the
/// game set (those differing from what the last step left), the muscles' targets, gravity-scale
/// switches and inertia changes. Walking, skills' pushes, the hole's throw-back and the muscles
/// all reach Box2D this way; so do the pairs of described colliders the game ignores (a limb stuck
/// in another, a fighter just dropped on a platform) and stops ignoring.
class RunRecorder final : public Runtime::PhysicsWorld::StepObserver {
public:
    /// Room is made for `steps` steps up front: recording allocates nothing while ours is measured.
    RunRecorder(const std::vector<Tracked>& tracked, const DescribedColliders& colliders, std::size_t steps)
        : _tracked(tracked), _colliders(colliders), _after(tracked.size()) {
        commands.reserve(steps * tracked.size());
        stepStarts.reserve(steps + 1);
        ignores.reserve(steps * kIgnoresPerStepRoom);
        ignoreStarts.reserve(steps + 1);
    }

    void OnIgnoreCollision(const Runtime::Collider2D& a, const Runtime::Collider2D& b, bool ignore) override {
        const Clocked clocked(*this);
        const long ia = _colliders.Find(a);
        const long ib = _colliders.Find(b);
        if (ia >= 0 && ib >= 0) {
            ignores.push_back({static_cast<std::uint32_t>(ia), static_cast<std::uint32_t>(ib), ignore});
        }
    }

    void BeforeNativeStep(b2World&) override {
        const Clocked clocked(*this);
        ignoreStarts.push_back(_pendingIgnores);
        _pendingIgnores = ignores.size();
        stepStarts.push_back(commands.size());
        for (std::uint32_t i = 0; i < _tracked.size(); ++i) {
            const Tracked& t = _tracked[i];
            const b2Body* b = t.rigidbody->native();
            if (b == nullptr || b != t.source) {
                continue;
            }
            After& last = _after[i];
            Command c;
            c.body = i;
            // Moved by the game (held weapons follow their hands, a blade goes back in the hand).
            if (last.known && (!(b->GetPosition() == last.position) || b->GetAngle() != last.angle)) {
                c.what |= kPose;
                c.position = b->GetPosition();
                c.angle = b->GetAngle();
            }
            if (!last.known || !(b->GetLinearVelocity() == last.velocity)) {
                c.what |= kVelocity;
                c.velocity = b->GetLinearVelocity();
            }
            if (t.limb != nullptr && t.limb->isMuscleActive) {
                c.what |= kMuscle;
                c.muscleTarget = t.limb->muscleRotation * kDegToRad;
            } else if (!last.known || b->GetAngularVelocity() != last.spin) {
                c.what |= kSpin;
                c.spin = b->GetAngularVelocity();
            }
            if (!last.known || b->GetGravityScale() != last.gravityScale) {
                c.what |= kGravity;
                c.gravityScale = b->GetGravityScale();
            }
            if (!last.known || b->GetInertia() != last.inertia) {
                c.what |= kInertia;
                c.inertia = b->GetInertia();
            }
            last.gravityScale = b->GetGravityScale();
            last.inertia = b->GetInertia();
            commands.push_back(c);
        }
    }

    void AfterNativeStep(b2World&) override {
        const Clocked clocked(*this);
        for (std::size_t i = 0; i < _tracked.size(); ++i) {
            if (const b2Body* b = _tracked[i].rigidbody->native(); b != nullptr && b == _tracked[i].source) {
                _after[i].velocity = b->GetLinearVelocity();
                _after[i].spin = b->GetAngularVelocity();
                _after[i].position = b->GetPosition();
                _after[i].angle = b->GetAngle();
                _after[i].known = true;
            }
        }
    }

    /// Thread CPU seconds the recording itself took: not the runtime's work, so not counted as ours.
    double seconds = 0.0;

    /// Every step's commands one after another; step k's begin at stepStarts[k].
    std::vector<Command> commands;
    std::vector<std::size_t> stepStarts;
    /// The ignore changes made before each step, in order; step k's begin at ignoreStarts[k]
    /// (those before the first recorded step are in the description).
    std::vector<IgnoreChange> ignores;
    std::vector<std::size_t> ignoreStarts;

    /// The ignore changes made before step k.
    std::pair<const IgnoreChange*, const IgnoreChange*> Ignores(std::size_t k) const {
        if (k >= ignoreStarts.size()) {
            return {nullptr, nullptr};
        }
        const std::size_t end = k + 1 < ignoreStarts.size() ? ignoreStarts[k + 1] : _pendingIgnores;
        return {ignores.data() + ignoreStarts[k], ignores.data() + end};
    }

    /// The commands of step k (none past the end of the recording).
    std::pair<const Command*, const Command*> Step(std::size_t k) const {
        if (k >= stepStarts.size()) {
            return {nullptr, nullptr};
        }
        const std::size_t end = k + 1 < stepStarts.size() ? stepStarts[k + 1] : commands.size();
        return {commands.data() + stepStarts[k], commands.data() + end};
    }

private:
    /// Adds the thread CPU time of its scope to the recording's.
    class Clocked {
    public:
        explicit Clocked(RunRecorder& recorder) : _recorder(recorder), _start(ThreadCpuSeconds()) {}
        ~Clocked() { _recorder.seconds += ThreadCpuSeconds() - _start; }
        Clocked(const Clocked&) = delete;
        Clocked& operator=(const Clocked&) = delete;

    private:
        RunRecorder& _recorder;
        double _start;
    };
    struct After {
        bool known = false;
        b2Vec2 velocity{0.0F, 0.0F};
        float spin = 0.0F;
        b2Vec2 position{0.0F, 0.0F};
        float angle = 0.0F;
        float gravityScale = 1.0F;
        float inertia = 0.0F;
    };
    // Room for so many ignore changes a step on average.
    static constexpr std::size_t kIgnoresPerStepRoom = 32;
    const std::vector<Tracked>& _tracked;
    const DescribedColliders& _colliders;
    std::vector<After> _after;
    std::size_t _pendingIgnores = 0; // where the changes since the last step begin
};

/// One runtime run of N fighters, all the raw case needs of it: the raw world described from its
/// scene before the recording began, the tracked bodies, what the run handed Box2D, and the raw
/// weapons (made from its templates and skills while it ran).
struct RecordedRun {
    std::unique_ptr<KarvoBench::Box2DMirror> description;
    std::unique_ptr<DescribedColliders> colliders;
    // The pairs ignored when the scene was described (a fighter's own parts excepted: their
    // collision group is in the copied filters).
    std::vector<IgnoreChange> ignored;
    std::vector<Tracked> tracked;
    std::unique_ptr<RunRecorder> recorder;
    std::unique_ptr<RawWeapons> weapons;
    double contactsPerStep = 0.0;
    double cpuPerStep = 0.0;
};

// By fighter count, one per repetition of the runtime case, taken in order by the raw case.
std::map<long, std::deque<std::unique_ptr<RecordedRun>>> g_runs;
// By fighter count, the ratio of each pair of runs so far.
std::map<long, std::vector<double>> g_ratios;

void PhysicsStep_Runtime(benchmark::State& state) {
    auto recorded = std::make_unique<RecordedRun>();
    RecordedRun& run = *recorded;
    Fighters scene(static_cast<int>(state.range(0)));
    Runtime::PhysicsWorld& physics = scene.engine.scenes().activeScene().physics();
    // The scene description: the world as the runtime built it, before any recorded step.
    run.description = std::make_unique<KarvoBench::Box2DMirror>(physics.native());
    run.colliders = std::make_unique<DescribedColliders>(physics.native(), *run.description);
    const auto& described = run.colliders->colliders;
    for (std::uint32_t a = 0; a < described.size(); ++a) {
        for (std::uint32_t b = a + 1; b < described.size(); ++b) {
            const Runtime::Collider2D& ca = *described[a].get();
            const Runtime::Collider2D& cb = *described[b].get();
            const bool grouped = ca.collisionGroup() != 0 && ca.collisionGroup() == cb.collisionGroup();
            if (!grouped && physics.IsIgnoring(ca, cb)) {
                run.ignored.push_back({a, b, true});
            }
        }
    }
    for (const auto& f : scene.fighters) {
        for (const Runtime::Rigidbody2D* body : f.body.root->GetComponentsInChildren<Runtime::Rigidbody2D>(true)) {
            if (body->native() != nullptr) {
                run.tracked.push_back({body, body->native(), body->GetComponent<RagdollCreatures::RagdollLimb>()});
            }
        }
    }
    run.recorder = std::make_unique<RunRecorder>(run.tracked, *run.colliders, kWarmUpSteps + kMeasuredSteps);
    physics.SetStepObserver(run.recorder.get());
    int stepCount = 1;
    for (int i = 0; i < kWarmUpSteps; ++i) {
        scene.Step(stepCount++);
    }
    const long allocationsBefore = KarvoBench::Allocations();
    const long controllerAllocationsBefore = g_controllerAllocations.load();
    long steps = 0;
    double contacts = 0.0;
    const double recordingBefore = run.recorder->seconds;
    const double cpuBefore = ThreadCpuSeconds();
    for (auto _ : state) {
        scene.Step(stepCount++);
        ++steps;
        contacts += physics.contactCount();
    }
    const double perStep = 1.0 / static_cast<double>(std::max(steps, 1L));
    const double recording = (run.recorder->seconds - recordingBefore) * perStep;
    run.cpuPerStep = (ThreadCpuSeconds() - cpuBefore) * perStep - recording;
    physics.SetStepObserver(nullptr);
    run.contactsPerStep = contacts * perStep;
    state.counters["contacts/step"] = run.contactsPerStep;
    state.counters["cpu_us/step"] = run.cpuPerStep * 1e6;
    state.counters["recording_us/step"] = recording * 1e6;
    const long controllerAllocations = g_controllerAllocations.load() - controllerAllocationsBefore;
    long alive = 0;
    for (const auto* c : scene.controllers) {
        alive += c->ragdoll->IsAlive() ? 1 : 0;
    }
    double height = 0.0;
    for (const auto* c : scene.creatures) {
        height += c->centerOfMass->transform().position().y / static_cast<double>(scene.creatures.size());
    }
    state.counters["centre_y"] = height;
    state.counters["bodies"] = static_cast<double>(run.tracked.size());
    state.counters["allocs/step"] = static_cast<double>(KarvoBench::Allocations() - allocationsBefore) * perStep;
    state.counters["loco_allocs/step"] = static_cast<double>(controllerAllocations) * perStep;
    state.counters["alive"] = static_cast<double>(alive);
    state.counters["flyers"] = static_cast<double>(scene.Flyers());
    // The raw side's weapons read the scene's templates and skills now, while its engine runs.
    run.weapons = std::make_unique<RawWeapons>(scene, *run.description);
    g_runs[state.range(0)].push_back(std::move(recorded));
}

// The same scene in raw Box2D: the runtime run's description instantiated once more, every
// recorded input replayed on its step (the muscles turned to their recorded targets by the raw
// limbs' own angles, as MoveRotation does), the weapons' projectiles and blade motions done by
// hand, the same warm-up and measured steps. The comparison is void when the piles part: mean
// contacts per measured step beyond kPileTolerance of ours.
void PhysicsStep_RawBox2D(benchmark::State& state) {
    auto runs = g_runs.find(state.range(0));
    if (runs == g_runs.end() || runs->second.empty()) {
        state.SkipWithError("PhysicsStep_Runtime must run first (its recording is replayed)");
        for (auto _ : state) {
        }
        return;
    }
    const std::unique_ptr<RecordedRun> taken = std::move(runs->second.front());
    runs->second.pop_front();
    RecordedRun& run = *taken;
    KarvoBench::Box2DMirror& mirror = *run.description;
    RawWeapons& weapons = *run.weapons;
    std::vector<b2Body*> copies;
    for (const Tracked& t : run.tracked) {
        copies.push_back(mirror.Copy(t.source));
    }
    b2World& world = mirror.world();
    const RunRecorder& recorded = *run.recorder;
    RawIgnores ignores;
    world.SetContactFilter(&ignores);
    const auto& fixtures = run.colliders->copies;
    for (const IgnoreChange& i : run.ignored) {
        ignores.Set(fixtures[i.a], fixtures[i.b], true);
    }
    int stepCount = 1;
    std::size_t replayed = 0;
    auto step = [&] {
        for (auto [i, end] = recorded.Ignores(replayed); i != end; ++i) {
            ignores.Set(fixtures[i->a], fixtures[i->b], i->ignore);
        }
        const auto [first, last] = recorded.Step(replayed);
        {
            for (const Command* command = first; command != last; ++command) {
                const Command& c = *command;
                b2Body* b = copies[c.body];
                if (b == nullptr) {
                    continue;
                }
                if ((c.what & kPose) != 0) {
                    b->SetTransform(c.position, c.angle);
                }
                if ((c.what & kGravity) != 0) {
                    b->SetGravityScale(c.gravityScale);
                }
                if ((c.what & kInertia) != 0) {
                    b2MassData md;
                    b->GetMassData(&md);
                    md.I = c.inertia;
                    b->SetMassData(&md);
                }
                if ((c.what & kVelocity) != 0) {
                    b->SetLinearVelocity(c.velocity);
                }
                if ((c.what & kMuscle) != 0) {
                    b->SetAngularVelocity(std::remainder(c.muscleTarget - b->GetAngle(), kTwoPi) / kDt *
                                          (1.0F + kDt * b->GetAngularDamping()));
                } else if ((c.what & kSpin) != 0) {
                    b->SetAngularVelocity(c.spin);
                }
            }
        }
        ++replayed;
        weapons.Step(stepCount++);
        world.Step(kDt, Runtime::PhysicsWorld::kVelocityIterations, Runtime::PhysicsWorld::kPositionIterations);
    };
    for (int i = 0; i < kWarmUpSteps; ++i) {
        step();
    }
    double contacts = 0.0;
    long steps = 0;
    const double cpuBefore = ThreadCpuSeconds();
    for (auto _ : state) {
        step();
        contacts += world.GetContactCount();
        ++steps;
    }
    const double perStep = 1.0 / static_cast<double>(std::max(steps, 1L));
    const double cpuPerStep = (ThreadCpuSeconds() - cpuBefore) * perStep;
    contacts *= perStep;
    state.counters["contacts/step"] = contacts;
    state.counters["cpu_us/step"] = cpuPerStep * 1e6;
    state.counters["bodies"] = static_cast<double>(run.tracked.size());
    state.counters["flyers"] = static_cast<double>(weapons.InFlight());
    if (run.contactsPerStep > 0.0) {
        const double share = contacts / run.contactsPerStep;
        state.counters["pile_vs_ours"] = share;
        if (std::fabs(share - 1.0) > kPileTolerance) {
            const std::string why = "the raw pile is not like ours (" + std::to_string(contacts) + " against " +
                                    std::to_string(run.contactsPerStep) + " contacts a step): the comparison is void";
            state.SkipWithError(why.c_str());
            return;
        }
    }
    // Thread CPU time, so other processes on the machine do not tilt the ratio.
    const double ratio = cpuPerStep > 0.0 ? run.cpuPerStep / cpuPerStep : 0.0;
    state.counters["ours_over_raw"] = ratio;
    std::vector<double>& ratios = g_ratios[state.range(0)];
    ratios.push_back(ratio);
    if (ratios.size() == static_cast<std::size_t>(kRepetitions)) {
        std::sort(ratios.begin(), ratios.end());
        state.counters["median_ours_over_raw"] = ratios[ratios.size() / 2];
    }
}

// For each N, ours then the raw case replaying it, kRepetitions times over: each ratio comes
// from two runs a few seconds apart, so a change of the machine's load tilts both alike. The
// last raw run of each N gives the median of its ratios.
const bool g_registered = [] {
    for (const long fighters : {1L, 4L, 12L, 40L}) {
        for (int i = 0; i < kRepetitions; ++i) {
            benchmark::RegisterBenchmark("PhysicsStep_Runtime", PhysicsStep_Runtime)
                ->Arg(fighters)
                ->Unit(benchmark::kMicrosecond)
                ->Iterations(kMeasuredSteps);
            benchmark::RegisterBenchmark("PhysicsStep_RawBox2D", PhysicsStep_RawBox2D)
                ->Arg(fighters)
                ->Unit(benchmark::kMicrosecond)
                ->Iterations(kMeasuredSteps);
        }
    }
    return true;
}();

} // namespace
