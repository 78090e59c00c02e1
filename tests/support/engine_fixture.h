#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "runtime/core/game_loop.h"
#include "runtime/core/log.h"
#include "runtime/core/random.h"

namespace KarvoTest {

/// A headless engine on the virtual clock (60 frames a second), with the log captured.
class EngineTest : public ::testing::Test {
protected:
    EngineTest() : engine(std::make_unique<Runtime::GameLoop>()) { Runtime::Random::Seed(1234); }

    /// Runs frames until `seconds` of unscaled time have passed.
    void RunSeconds(double seconds) {
        const double end = engine->clock().unscaledTime + seconds;
        while (engine->clock().unscaledTime + 1e-9 < end) {
            engine->RunFrame();
        }
    }

    Runtime::LogCapture log;
    std::unique_ptr<Runtime::GameLoop> engine;
};

} // namespace KarvoTest
