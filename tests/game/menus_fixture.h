/*
 * Prepares menu tests: the constructor turns analytics on, then registers the fake ads and sets up
 * level 1. Tests then press screen handlers, step frames until the wanted scene is active, and
 * count the recorded events.
 */
#pragma once
#include <memory>
#include <string>

#include "game/manager/data_manager.h"
#include "game/manager/enemy_strategy.h"
#include "game/manager/i_game_ads.h"
#include "game/manager/service_locator.h"
#include "services/i_analytics_event.h"
#include "tests/game/analytics_fixture.h"
#include "tests/game/fake_game_ads.h"

namespace KarvoTest {

/// The menus with analytics recorded and the fake ads registered; level 1's boss holds a sword.
class MenusTest : public AnalyticsTest {
protected:
    MenusTest() {
        EXPECT_TRUE(InitializeAnalytics());
        Karvo::Manager::ServiceLocator::AddService<Karvo::Manager::IGameAds>(ads);
        PlayLevel(Karvo::Manager::EnemyStrategy(1, "duel", 2, 0, {1}, {10}));
    }

    std::string ActiveScene() const { return engine->scenes().activeScene().name(); }
    // Gives up quietly after 600 frames, so callers check ActiveScene() afterwards.
    void RunUntilScene(const std::string& name) {
        for (int i = 0; i < 600 && ActiveScene() != name; ++i) {
            engine->RunFrame();
        }
    }
    // With an empty reason the name alone decides; otherwise one "reason" parameter must equal it.
    int Count(const std::string& eventName, const std::string& reason = {}) const {
        int n = 0;
        for (const auto& event : store_.Last(-1)) {
            if (event.name != eventName) {
                continue;
            }
            bool match = reason.empty();
            for (const auto& [key, value] : event.parameters) {
                match = match || (key == "reason" && Quill::ToString(value) == reason);
            }
            n += match ? 1 : 0;
        }
        return n;
    }

    // Built before the constructor body runs, so it is not null when registered there.
    std::shared_ptr<FakeGameAds> ads = std::make_shared<FakeGameAds>();
};

} // namespace KarvoTest
