/*
 * Checks how particle systems emit, age, move and draw. MakeSystem gives the particles a fixed
 * life of half a second, so a test can work out how many are alive after a given time. Counts read
 * straight after Play, Emit or Clear show the immediate effect, and those after RunSeconds show
 * emission and ageing over frames. The last test renders through a real display and reads the
 * pixels back.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "runtime/core/game_loop.h"
#include "runtime/core/game_object.h"
#include "runtime/core/scene.h"
#include "runtime/render/camera.h"
#include "runtime/render/display.h"
#include "runtime/render/particle_system.h"
#include "runtime/render/renderer.h"
#include "runtime/render/sprite_renderer.h"
#include "runtime/render/world_render_pass.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/pixel_grab.h"

namespace {

using KarvoTest::EngineTest;
using Runtime::Color;
using Runtime::GameObject;
using Runtime::ParticleSystem;
using Runtime::Vector2;

ParticleSystem& MakeSystem(Vector2 at = {}) {
    auto& o = GameObject::Create("Particles");
    o.transform().SetPosition(at);
    auto& p = o.AddComponent<ParticleSystem>();
    // Equal bounds leave no spread, so particles emitted together also expire together.
    p.startLifetime = {0.5F, 0.5F};
    return p;
}

struct BurstCase {
    int burst;
    int capacity;
    // The smaller of the two numbers above: a burst of 300 into 100 places leaves 100.
    int alive;
};

class ParticleBurstTest : public EngineTest, public ::testing::WithParamInterface<BurstCase> {};

TEST_P(ParticleBurstTest, PlayEmitsTheBurstUpToThePoolCapacity) {
    auto& p = MakeSystem();
    p.SetMaxParticles(GetParam().capacity);
    p.burstCount = GetParam().burst;
    p.Play();
    EXPECT_EQ(p.particleCount(), GetParam().alive);
    // No frame has run since the first Play, so the system is still emitting and the call must
    // change nothing.
    p.Play();
    EXPECT_EQ(p.particleCount(), GetParam().alive) << "Play while emitting does not burst again";
}

// Covers room to spare, an overflowing burst, no burst at all and a pool without any places.
INSTANTIATE_TEST_SUITE_P(Sizes, ParticleBurstTest,
                         ::testing::Values(BurstCase{12, 256, 12}, BurstCase{300, 100, 100}, BurstCase{0, 10, 0}, BurstCase{5, 0, 0}));

TEST_F(EngineTest, ParticlesExpireAfterTheirLifetimeAndAOneShotEnds) {
    auto& p = MakeSystem();
    p.burstCount = 12;
    p.duration = 0.1F;
    p.Play();
    // 0.4 s is past the 0.1 s cycle but short of the 0.5 s life; the 0.2 s added further down goes
    // past both.
    RunSeconds(0.4);
    EXPECT_EQ(p.particleCount(), 12);
    EXPECT_FALSE(p.isEmitting()) << "a one-shot cycle of 0.1 s is over";
    EXPECT_TRUE(p.isPlaying()) << "while its particles live";
    RunSeconds(0.2);
    EXPECT_EQ(p.particleCount(), 0);
    EXPECT_FALSE(p.isPlaying());
}

TEST_F(EngineTest, StopLetsParticlesPlayOutClearRemovesThemAtOnce) {
    auto& p = MakeSystem();
    p.rateOverTime = 60.0F;
    p.looping = true;
    p.Play();
    RunSeconds(0.3);
    const int alive = p.particleCount();
    // 60 per second for 0.3 s makes 18, and none has reached 0.5 s yet. The margin of one allows
    // for where the frames fall.
    EXPECT_NEAR(alive, 18, 1);

    p.Clear();
    EXPECT_EQ(p.particleCount(), 0);
    EXPECT_TRUE(p.isEmitting()) << "clearing does not stop emission";
    RunSeconds(0.2);
    EXPECT_GT(p.particleCount(), 0);

    p.Stop();
    const int stopped = p.particleCount();
    // Stop ends isPlaying at once even though particles remain, unlike a one-shot that runs out,
    // which counts as playing until its last particle is gone.
    EXPECT_FALSE(p.isPlaying());
    engine->RunFrame();
    EXPECT_GT(p.particleCount(), 0) << "stopped particles live on";
    EXPECT_LE(p.particleCount(), stopped) << "and no new ones come";
    RunSeconds(0.6);
    EXPECT_EQ(p.particleCount(), 0);
}

TEST_F(EngineTest, ParticlesKeepTheColourTheyWereEmittedWith) {
    auto& p = MakeSystem();
    p.startColor = Color(1.0F, 0.0F, 0.0F);
    p.Emit(3);
    // Only the next batch may take the new colour. The loop counts by colour and not by index, so
    // the order inside the pool stays open.
    p.startColor = Color(0.0F, 0.0F, 1.0F);
    p.Emit(2);
    ASSERT_EQ(p.particleCount(), 5);
    int red = 0;
    int blue = 0;
    for (int i = 0; i < p.particleCount(); ++i) {
        red += p.particles()[i].color == Color(1.0F, 0.0F, 0.0F) ? 1 : 0;
        blue += p.particles()[i].color == Color(0.0F, 0.0F, 1.0F) ? 1 : 0;
    }
    EXPECT_EQ(red, 3);
    EXPECT_EQ(blue, 2);
}

TEST_F(EngineTest, EmitAtAPointThenFallUnderScaledGravity) {
    // The system stands away from the emission point, so particles that started at its own
    // position would be noticed. With no start speed, gravity is the only thing that moves them.
    auto& p = MakeSystem({9.0F, 9.0F});
    p.startSpeed = {0.0F, 0.0F};
    p.gravityModifier = 2.0F;
    p.EmitAt(4, {1.0F, 2.0F});
    for (int i = 0; i < p.particleCount(); ++i) {
        EXPECT_EQ(p.particles()[i].position, (Vector2{1.0F, 2.0F}));
    }
    RunSeconds(0.3);
    // Free fall of 0.3 s at 2 g: y drops by about 0.88 (frame stepping adds a little).
    EXPECT_NEAR(p.particles()[0].position.y, 2.0F - 0.5F * 2.0F * 9.81F * 0.09F, 0.06F);
    EXPECT_EQ(p.particles()[0].position.x, 1.0F);

    Runtime::Time::SetTimeScale(0.0F);
    // A copy, because the pool entry itself goes on changing.
    const Vector2 frozen = p.particles()[0].position;
    RunSeconds(0.1);
    EXPECT_EQ(p.particles()[0].position, frozen) << "paused game time";
    p.useUnscaledTime = true;
    RunSeconds(0.1);
    EXPECT_LT(p.particles()[0].position.y, frozen.y) << "an effect on a paused popup keeps moving";
}

TEST_F(EngineTest, AFullPoolDropsNewParticlesAndNeverReallocates) {
    auto& p = MakeSystem();
    p.SetMaxParticles(50);
    // Asks for about 1000 live particles against 50 places, so the pool fills within a few frames.
    // The 90 frames outlast the one-second life, so places are also freed and taken again.
    p.rateOverTime = 1000.0F;
    p.startLifetime = {1.0F, 1.0F};
    p.looping = true;
    p.Play();
    // Kept to compare addresses at the end: a pool that moved would show a different pointer.
    const ParticleSystem::Particle* pool = p.particles();
    for (int frame = 0; frame < 90; ++frame) {
        engine->RunFrame();
        ASSERT_LE(p.particleCount(), 50);
    }
    EXPECT_EQ(p.particleCount(), 50);
    EXPECT_EQ(p.particles(), pool) << "the pool is allocated once";
    p.SetMaxParticles(50);
    EXPECT_EQ(p.particleCount(), 50) << "the same capacity keeps the particles";
}

using KarvoTest::PixelGrab;

TEST_F(EngineTest, ParticlesDrawBetweenSpritesBySortingOrderAndFade) {
    constexpr int kWidth = 320;
    Runtime::DisplayConfig config;
    config.width = kWidth;
    config.height = 180;
    engine->AttachDisplay(std::make_unique<Runtime::Display>(config));
    engine->display()->AddPass(std::make_unique<Runtime::WorldRenderPass>());
    std::vector<Uint32> pixels;
    // Added after the world pass so that it grabs a finished picture.
    engine->display()->AddPass(std::make_unique<PixelGrab>(pixels));
    // 18 px per unit; the world origin at the centre pixel (160, 90).
    auto& camera = GameObject::Create("Camera").AddComponent<Runtime::Camera>();
    camera.orthographicSize = 5.0F;
    camera.backgroundColor = Color::Hex(0x000000);
    auto sprite = [](Color c, float size, int order) {
        auto& s = GameObject::Create("Sprite").AddComponent<Runtime::SpriteRenderer>();
        s.color = c;
        s.size = {size, size};
        s.sortingOrder = order;
    };
    // At 18 px per unit the green square reaches 36 px from the centre, the red particle 18 and
    // the blue square 9. The probes sit 0, 12 and 25 px to the right, so each one lands on a
    // different top layer.
    sprite(Color(0.0F, 1.0F, 0.0F), 4.0F, 0);
    sprite(Color(0.0F, 0.0F, 1.0F), 1.0F, 2);
    auto& p = MakeSystem();
    p.startSpeed = {0.0F, 0.0F};
    p.startSize = {2.0F, 2.0F};
    p.startColor = Color(1.0F, 0.0F, 0.0F);
    p.sortingOrder = 1;
    p.fadeOut = false;
    p.Emit(1);
    // Masks off the top byte and leaves red, green and blue. It reads pixels by reference, so each
    // call sees the latest frame.
    auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y * kWidth + x)] & 0xFFFFFFU; };

    engine->RunFrame();
    ASSERT_FALSE(pixels.empty());
    EXPECT_EQ(at(160, 90), 0x0000FFU) << "the higher sprite on top";
    EXPECT_EQ(at(172, 90), 0xFF0000U) << "the particle over the lower sprite";
    EXPECT_EQ(at(185, 90), 0x00FF00U) << "outside the particle";

    p.fadeOut = true;
    // One frame has already aged the particle, so it is taken off to land on 0.25 s of 0.5 s. A
    // frame is a thirtieth of the life, about 8 levels of red, which is more than the tolerance of
    // 6.
    RunSeconds(0.25 - 1.0 / 60.0);
    EXPECT_NEAR(static_cast<int>(at(172, 90) >> 16), 128, 6) << "half its life: half faded over the green";
}

} // namespace
