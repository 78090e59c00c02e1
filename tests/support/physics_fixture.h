#pragma once
#include <string>
#include <vector>

#include "runtime/core/game_object.h"
#include "runtime/core/scene.h"
#include "runtime/physics/box_collider_2d.h"
#include "runtime/physics/collider_2d.h"
#include "runtime/physics/collision_2d.h"
#include "runtime/physics/physics_2d.h"
#include "runtime/physics/physics_layers.h"
#include "runtime/physics/physics_world.h"
#include "runtime/physics/rigidbody_2d.h"
#include "tests/support/engine_fixture.h"

namespace KarvoTest {

/// One recorded contact or trigger call-out.
struct ContactRecord {
    std::string kind;  // "enter", "stay", "exit", "trigger-enter", "trigger-exit"
    std::string other; // the other collider's object
    int points = 0;
    Runtime::Vector2 point{};
    Runtime::Vector2 normal{};
    Runtime::Vector2 relativeVelocity{};
};

/// Records every contact call-out its object receives.
struct ContactRecorder : Runtime::Component {
    std::vector<ContactRecord> records;

    void Add(const char* kind, const Runtime::Collision2D& c) {
        records.push_back({kind, c.gameObject().name(), c.contactCount, c.GetContact(0).point, c.GetContact(0).normal,
                           c.relativeVelocity});
    }
    void OnCollisionEnter2D(const Runtime::Collision2D& c) override { Add("enter", c); }
    void OnCollisionStay2D(const Runtime::Collision2D& c) override { Add("stay", c); }
    void OnCollisionExit2D(const Runtime::Collision2D& c) override { Add("exit", c); }
    void OnTriggerEnter2D(Runtime::Collider2D& other) override { records.push_back({"trigger-enter", other.gameObject().name()}); }
    void OnTriggerExit2D(Runtime::Collider2D& other) override { records.push_back({"trigger-exit", other.gameObject().name()}); }

    int Count(const std::string& kind) const {
        int n = 0;
        for (const auto& r : records) {
            n += r.kind == kind ? 1 : 0;
        }
        return n;
    }
    /// Kinds in order with repeats collapsed ("enter", "stay", "exit").
    std::vector<std::string> Sequence() const {
        std::vector<std::string> out;
        for (const auto& r : records) {
            if (out.empty() || out.back() != r.kind) {
                out.push_back(r.kind);
            }
        }
        return out;
    }
};

/// A headless engine with the physics layer table and gravity back at their defaults.
class PhysicsTest : public EngineTest {
protected:
    static constexpr float kStep = 0.02F;

    PhysicsTest() {
        Runtime::PhysicsLayers::Reset();
        Runtime::Physics2D::SetGravity({0.0F, -9.81F});
    }
    ~PhysicsTest() override {
        Runtime::PhysicsLayers::Reset();
        Runtime::Physics2D::SetGravity({0.0F, -9.81F});
    }

    Runtime::Scene& scene() { return engine->scenes().activeScene(); }
    Runtime::PhysicsWorld& world() { return scene().physics(); }

    /// Steps the world directly (no FixedUpdate) and hands out its call-outs, `n` times.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) {
            world().Step(kStep);
            world().DeliverContacts();
        }
    }

    /// A static box collider (no Rigidbody2D).
    Runtime::BoxCollider2D& StaticBox(const std::string& name, Runtime::Vector2 position, Runtime::Vector2 size) {
        Runtime::GameObject& o = scene().CreateGameObject(name);
        o.transform().SetPosition(position);
        auto& box = o.AddComponent<Runtime::BoxCollider2D>();
        box.SetSize(size);
        return box;
    }

    /// A dynamic body with a collider of type C.
    template <class C = Runtime::BoxCollider2D>
    C& Body(const std::string& name, Runtime::Vector2 position) {
        Runtime::GameObject& o = scene().CreateGameObject(name);
        o.transform().SetPosition(position);
        o.AddComponent<Runtime::Rigidbody2D>();
        return o.AddComponent<C>();
    }
};

} // namespace KarvoTest
