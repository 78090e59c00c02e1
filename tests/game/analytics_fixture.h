#pragma once
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "game/manager/firebase_manager.h"
#include "sdk/analytics_store.h"
#include "sdk/firebase_analytics.h"
#include "sdk/firebase_app.h"
#include "services/firebase/firebase_bindings.h"
#include "tests/game/campaign_match_fixture.h"
#include "tests/support/firebase_test_bindings.h"

namespace KarvoTest {

/// A match-ready engine whose analytics go to the desktop store in its preferences database,
/// stamped by a clock the test holds.
class AnalyticsTest : public MatchTest {
protected:
    AnalyticsTest() { Quill::Internal::FirebaseBindings::InstallAnalytics(&analytics); }
    ~AnalyticsTest() override {
        Quill::Internal::FirebaseBindings::InstallAnalytics(nullptr);
        Karvo::Manager::FirebaseManager::ResetForNewProcess();
        Karvo::Manager::FirebaseManager::SetClock({});
    }

    /// Runs the analytics service's initialisation to its end; yields its result.
    bool InitializeAnalytics() {
        Quill::Task<bool> init = firebase.Initialize();
        RunSeconds(0.1);
        return init.IsCompleted() && init.Result();
    }

    /// Every recorded event's name, oldest first.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& event : store_.Last(-1)) {
            names.push_back(event.name);
        }
        return names;
    }

    std::chrono::system_clock::time_point now{std::chrono::milliseconds(1'600'000'000'000)};
    Karvo::Sdk::FirebaseApp app;
    FirebaseTestBindings bindings{app};
    Karvo::Sdk::AnalyticsStore store_{*engine->preferences()};
    Karvo::Sdk::FirebaseAnalytics analytics{store_, [this] { return now; }};
    Karvo::Manager::FirebaseManager firebase;
};

} // namespace KarvoTest
