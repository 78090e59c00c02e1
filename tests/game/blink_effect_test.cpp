/*
 * Tests the blinking of a sprite, first on the blink component alone and then through a dying limb
 * that starts it. Each test starts a blink with an end callback, runs engine frames, and checks
 * the sprite's visibility, the running flag and how often the callback came. The cases also cover
 * a restart during a blink, a missing sprite and a sprite destroyed halfway.
 */
#include <gtest/gtest.h>

#include "game/ragdoll/blink_effect.h"
#include "game/ragdoll/ragdoll_limb.h"
#include "runtime/core/game_object.h"
#include "runtime/core/scene.h"
#include "runtime/physics/box_collider_2d.h"
#include "runtime/physics/rigidbody_2d.h"
#include "runtime/render/sprite_renderer.h"
#include "tests/support/engine_fixture.h"

namespace {

using Engine::Components::BlinkEffect;

class BlinkEffectTest : public KarvoTest::EngineTest {
protected:
    Runtime::Scene& scene() { return engine->scenes().activeScene(); }
};

TEST_F(BlinkEffectTest, TogglesAboutEveryTenthOfASecondAndEndsVisibleOnce) {
    Runtime::GameObject& o = scene().CreateGameObject("Limb");
    auto& sprite = o.AddComponent<Runtime::SpriteRenderer>();
    auto& blink = o.AddComponent<BlinkEffect>();
    blink.SetSprite(&sprite);
    int ended = 0;
    blink.StartBlink([&] { ++ended; }, 2.0F);

    int toggles = 0;
    bool last = sprite.visible;
    double endedAt = -1.0;
    const double start = engine->clock().time;
    // 200 frames are about 3.3 s, well past the 2 s blink, so a second callback or a toggle after
    // the end would be counted too.
    for (int frame = 0; frame < 200; ++frame) {
        engine->RunFrame();
        if (sprite.visible != last) {
            ++toggles;
            last = sprite.visible;
        }
        // The negative start value marks the end as not yet seen, so the time is taken once, on
        // the first frame after the callback.
        if (ended == 1 && endedAt < 0.0) {
            endedAt = engine->clock().time - start;
        }
    }
    // ~0.1 s toggles over 2 s at 60 frames a second, the last one being the forced show.
    EXPECT_GE(toggles, 16);
    // At 60 frames a second 0.1 s is six frames, which gives 20 toggles in 2 s; if each toggle
    // takes a seventh frame there are about 17. The range allows for both.
    EXPECT_LE(toggles, 21);
    EXPECT_NEAR(endedAt, 2.0, 0.05);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(sprite.visible);
    EXPECT_FALSE(blink.isBlinking);
}

TEST_F(BlinkEffectTest, ASecondStartContinuesTheRunningTimers) {
    Runtime::GameObject& o = scene().CreateGameObject("Limb");
    auto& sprite = o.AddComponent<Runtime::SpriteRenderer>();
    auto& blink = o.AddComponent<BlinkEffect>();
    blink.SetSprite(&sprite);
    int first = 0;
    int second = 0;
    blink.StartBlink([&] { ++first; }, 2.0F);
    RunSeconds(0.5);
    blink.StartBlink([&] { ++second; }, 1.0F);
    // This brings the total to 0.95 s, just short of the second call's 1 s; the next 0.1 s passes
    // it at 1.05 s. The second call thus replaces the duration and the callback but keeps the
    // elapsed time.
    RunSeconds(0.45);
    EXPECT_TRUE(blink.isBlinking);
    RunSeconds(0.1);
    EXPECT_FALSE(blink.isBlinking) << "1 s in total, not 1 s from the second start";
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(BlinkEffectTest, WithoutASpriteNothingHappens) {
    auto& blink = scene().CreateGameObject("Bare").AddComponent<BlinkEffect>();
    int ended = 0;
    blink.StartBlink([&] { ++ended; }, 0.1F);
    RunSeconds(0.5);
    EXPECT_FALSE(blink.isBlinking);
    EXPECT_EQ(ended, 0);

    // The sprite's object destroyed mid-blink: it stops without calling back.
    Runtime::GameObject& other = scene().CreateGameObject("Sprite");
    blink.SetSprite(&other.AddComponent<Runtime::SpriteRenderer>());
    blink.StartBlink([&] { ++ended; }, 1.0F);
    RunSeconds(0.2);
    Runtime::Destroy(other);
    RunSeconds(1.5);
    EXPECT_FALSE(blink.isBlinking);
    EXPECT_EQ(ended, 0);
}

TEST_F(BlinkEffectTest, DyingLimbFadesToHalfAlphaAndBlinksTwoSeconds) {
    Runtime::GameObject& o = scene().CreateGameObject("Limb");
    o.AddComponent<Runtime::Rigidbody2D>();
    o.AddComponent<Runtime::BoxCollider2D>();
    auto& sprite = o.AddComponent<Runtime::SpriteRenderer>();
    sprite.color = Runtime::Color(0.2F, 0.4F, 0.6F, 1.0F);
    auto& limb = o.AddComponent<RagdollCreatures::RagdollLimb>();
    ASSERT_NE(o.GetComponent<BlinkEffect>(), nullptr) << "added at creation";

    int ended = 0;
    limb.Dying([&] { ++ended; });
    // Only the alpha is halved; the blue value stands for the colour channels that must stay as
    // they were.
    EXPECT_FLOAT_EQ(sprite.color.a, 0.5F);
    EXPECT_FLOAT_EQ(sprite.color.b, 0.6F);
    RunSeconds(1.9);
    EXPECT_EQ(ended, 0);
    RunSeconds(0.2);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(sprite.visible);

    // Without a blink component, Dying does nothing.
    Runtime::Destroy(*o.GetComponent<BlinkEffect>());
    // A frame runs between the destruction and the next Dying call, so that the limb no longer
    // finds the component.
    engine->RunFrame();
    limb.Dying([&] { ++ended; });
    RunSeconds(2.5);
    EXPECT_EQ(ended, 1);
}

} // namespace
