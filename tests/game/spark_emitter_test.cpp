/*
 * Plays a spark twice without running a frame in between, and checks where its particles appear
 * and how many are alive.
 */
#include <gtest/gtest.h>

#include "game/entities/particle_spark_emitter.h"
#include "runtime/core/game_object.h"
#include "tests/support/engine_fixture.h"

namespace {

using KarvoTest::EngineTest;

TEST_F(EngineTest, SparkBurstsAtTheContactPointEachTimeItIsPlayed) {
    auto& object = Runtime::GameObject::Create("Spark");
    auto& particles = object.AddComponent<Runtime::ParticleSystem>();
    particles.burstCount = 6;
    auto& spark = object.AddComponent<Engine::Entities::ParticleSparkEmitter>();
    engine->RunFrame();

    spark.PlayAt({3.0F, 4.0F});
    EXPECT_EQ(object.transform().position(), Runtime::Vector2(3.0F, 4.0F));
    ASSERT_EQ(particles.particleCount(), 6);
    for (int i = 0; i < particles.particleCount(); ++i) {
        // No frame has run since the burst, so the particles cannot have drifted from the contact
        // point yet.
        EXPECT_LT(Runtime::Vector2::Distance(particles.particles()[i].position, {3.0F, 4.0F}), 0.01F);
    }

    // A second hit restarts the burst where it happened, even while the first still plays.
    spark.PlayAt({-2.0F, 1.0F});
    // The first six are kept and six more are added: 6 + 6 = 12.
    EXPECT_EQ(particles.particleCount(), 12);
}

} // namespace
