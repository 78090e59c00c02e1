/*
 * Checks which analytics events FirebaseManager sends, with which parameters, and when it stays
 * silent. The static Track calls are made directly and the results are read back from the event
 * store, the saved preferences and the captured log. A successful initialisation has to come
 * first, because before it the calls leave neither an event nor a changed counter. Completed ads
 * also go through the DataManager record, whose counters number the follow-up events and must
 * survive a relaunch. The parameterised part makes start-up fail in four ways and expects the same
 * quiet outcome from each.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "game/manager/data_manager.h"
#include "game/manager/firebase_manager.h"
#include "runtime/io/preferences.h"
#include "tests/game/analytics_fixture.h"

namespace KarvoTest {
namespace {

using Karvo::Manager::DataManager;
using Karvo::Manager::FirebaseManager;
using Quill::AnalyticsParameters;
using Runtime::LogLevel;
using F = FirebaseManager;
using Text = std::string;
using Int = std::int64_t;

/// The local time 2021-03-04 05:06:07.089.
std::chrono::system_clock::time_point March4th2021() {
    // The tm fields count years from 1900 and months from 0, so 2 is March. A tm_isdst of -1
    // leaves it to mktime to find out whether summer time applies. A time_t holds whole seconds
    // here, which is why the 89 milliseconds are added afterwards.
    std::tm local{};
    local.tm_year = 2021 - 1900;
    local.tm_mon = 2;
    local.tm_mday = 4;
    local.tm_hour = 5;
    local.tm_min = 6;
    local.tm_sec = 7;
    local.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&local)) + std::chrono::milliseconds(89);
}

class FirebaseManagerTest : public AnalyticsTest {
protected:
    // The saved level that the cases below expect when they pass level 0. It differs from the
    // levels passed explicitly, so a mix-up would show.
    FirebaseManagerTest() { levels->data.level = 7; }
};

// One Track call with the event it must produce: operation labels a failure, track makes the call,
// and name and parameters are compared with the first event that call adds.
struct CatalogueCase {
    const char* operation;
    std::function<void()> track;
    std::string name;
    AnalyticsParameters parameters;
};

// Runs the cases in sequence against one store, so events pile up and each case has to find its
// own by position. The order of the cases matters at the end, where the last stored name is
// checked.
TEST_F(FirebaseManagerTest, EveryTrackOperationSendsItsEventWithTypedParametersInOrder) {
    using Karvo::Manager::LevelManager;
    ASSERT_TRUE(InitializeAnalytics());
    // Text and Int spell out the type of each value, since a bare literal would leave the choice
    // between text and number to conversion. Parameters are listed in the order they are sent,
    // which the comparison includes.
    const std::vector<CatalogueCase> cases = {
        {"TrackPlay",
         [] {
             F::TrackPlay(F::category::scene_campaign, 3, F::level_result::level_start, F::weapon_type::weapon_selected,
                          "sword_breaker", F::game_mode::campaign);
         },
         "track_play",
         {{"category", Text("scene_campaign")},
          {"level", Int{3}},
          {"level_result", Text("level_start")},
          {"weapon_type", Text("weapon_selected")},
          {"weapon_name", Text("sword_breaker")},
          {"game_mode", Text("campaign")}}},
        {"TrackPlayVesus",
         [] {
             F::TrackPlayVesus(F::category::dialog_defeat, 4, F::level_result::level_fail, F::weapon_type::weapon_random,
                               "axe_berserker", F::weapon_type::weapon_selected, "boxer", F::game_mode::vesus_2p);
         },
         "track_play",
         {{"category", Text("dialog_defeat")},
          {"map", Int{4}},
          {"level_result", Text("level_fail")},
          {"weapon_type", Text("weapon_random")},
          {"weapon_name", Text("axe_berserker")},
          {"enemy_weapon_type", Text("weapon_selected")},
          {"enemy_weapon_name", Text("boxer")},
          {"game_mode", Text("vesus_2p")}}},
        {"TrackAd with level 0 (the saved level)",
         [] { F::TrackAd(F::category::scene_campaign, "ad_start", F::ad_format::interstitial, 0); },
         "track_ad",
         {{"category", Text("scene_campaign")},
          {"level", Int{7}},
          {"ad_result", Text("ad_start")},
          {"ad_format", Text("interstitial")}}},
        {"TrackSoftCurrencySink",
         [] { F::TrackSoftCurrencySink(F::category::dialog_revive, F::sink_type::sink_coins, 500, "id1", "revive_by_hard_currency", 0); },
         "track_soft_curency",
         {{"category", Text("dialog_revive")},
          {"level", Int{7}},
          {"id", Text("id1")},
          {"sink_type", Text("sink_coins")},
          {"value", Int{500}},
          {"reason", Text("revive_by_hard_currency")}}},
        {"TrackSoftCurrencySource lists the id twice",
         [] { F::TrackSoftCurrencySource(F::category::dialog_revive, F::source_type::source_revive, 1, "id1", "revive_by_hard_currency", 5); },
         "track_soft_curency",
         {{"category", Text("dialog_revive")},
          {"level", Int{5}},
          {"id", Text("id1")},
          {"source_type", Text("source_revive")},
          {"value", Int{1}},
          {"id", Text("id1")},
          {"reason", Text("revive_by_hard_currency")}}},
        {"TrackBooster",
         [] { F::TrackBooster(F::category::scene_campaign, "hp_potion", F::booster_result::booster_used); },
         "track_booster",
         {{"category", Text("scene_campaign")},
          {"level", Int{7}},
          {"booster_name", Text("hp_potion")},
          {"booster_result", Text("booster_used")},
          {"value", Int{1}}}},
        {"TrackUpgrade",
         [] { F::TrackUpgrade(F::category::dialog_booster, "lancer", 4); },
         "track_upgrade",
         {{"category", Text("dialog_booster")},
          {"level", Int{7}},
          {"upgrade_name", Text("lancer")},
          {"level_upgrade", Int{4}},
          {"value", Int{1}}}},
        {"TrackClick with level 0 (the saved level)",
         [] { F::TrackClick(F::category::scene_home, "button_campaign", 0); },
         "track_click",
         {{"category", Text("scene_home")}, {"level", Int{7}}, {"button_name", Text("button_campaign")}}},
        {"TrackClick with the completed level",
         [] { F::TrackClick(F::category::dialog_victory, "button_claim", 6); },
         "track_click",
         {{"category", Text("dialog_victory")}, {"level", Int{6}}, {"button_name", Text("button_claim")}}},
        {"TrackConversion", [] { F::TrackConversion("conversion_play_vesus"); }, "conversion_play_vesus", {}},
        {"TrackConversionClickInterstitial", [] { F::TrackConversionClickInterstitial(); },
         "conversion_click_interstitial", {}},
        {"TrackConversionClickRewarded", [] { F::TrackConversionClickRewarded(); }, "conversion_click_rewarded", {}},
        {"TrackConversionAd(rewarded), first", [] { F::TrackConversionAd(F::ad_format::rewarded); },
         "conversion_complete_rewarded", {}},
    };
    for (const CatalogueCase& c : cases) {
        SCOPED_TRACE(c.operation);
        // Last(-1) is used as the whole log, oldest first, so its size before the call is the
        // index of the first event the call adds.
        const std::size_t before = store_.Last(-1).size();
        c.track();
        const auto events = store_.Last(-1);
        // Stops the test here if nothing was sent, because the index used below would then be out
        // of range. More than one new event is allowed: a completed ad adds two.
        ASSERT_GT(events.size(), before);
        EXPECT_EQ(events[before].name, c.name);
        // The parameters are a sequence of pairs rather than a map, so the id listed twice by
        // TrackSoftCurrencySource counts as two entries.
        EXPECT_EQ(events[before].parameters, c.parameters);
        // The same millisecond stamp is expected for each case, so the time must come from a fixed
        // clock and not from the running one.
        EXPECT_EQ(events[before].timeMs, 1'600'000'000'000);
    }
    // The last case completes a rewarded ad. The loop checked its first event, and this is the
    // numbered one that follows it.
    EXPECT_EQ(Names().back(), "conversion_complete_rewarded_times_1");
    EXPECT_TRUE(log.Lines(LogLevel::Error).empty());
}

TEST_F(FirebaseManagerTest, TheTransactionIdIsTheLocalTimeAndJoinsBothHalvesOfACurrencyPair) {
    ASSERT_TRUE(InitializeAnalytics());
    // The clock has to be replaced before GetId is called, as the id is made from the time it
    // returns.
    F::SetClock(March4th2021);
    const std::string id = F::GetId();
    // Two digits each for year, month, day, hour, minute and second, then three for milliseconds:
    // 21 03 04 05 06 07 089. The leading zeros keep the length at 15.
    EXPECT_EQ(id, "210304050607089");
    F::TrackSoftCurrencySink(F::category::scene_home, F::sink_type::sink_free, 1, id, "FTUE", 0);
    F::TrackSoftCurrencySource(F::category::scene_home, F::source_type::source_coins, 1000, id, "FTUE", 0);
    const auto events = store_.Last(-1);
    // Guards the fixed indexes used below.
    ASSERT_EQ(events.size(), 2U);
    // In both events the id follows category and level, hence index 2. The source event repeats it
    // after source_type and value, at index 5.
    EXPECT_EQ(events[0].parameters[2], (std::pair<std::string, Quill::AnalyticsValue>{"id", id}));
    EXPECT_EQ(events[1].parameters[2], (std::pair<std::string, Quill::AnalyticsValue>{"id", id}));
    EXPECT_EQ(events[1].parameters[5], (std::pair<std::string, Quill::AnalyticsValue>{"id", id}));
}

TEST_F(FirebaseManagerTest, CompletedInterstitialsCountThreeTimesAndTheCounterIsSavedWithItsEvent) {
    ASSERT_TRUE(InitializeAnalytics());
    // A reference to the live record, not a copy, so the later checks see the counter as the calls
    // change it.
    auto& data = Karvo::Manager::ServiceLocator::GetService<DataManager>()->data;
    F::TrackConversionAd(F::ad_format::interstitial);
    // A crash right now: the live record is never saved, yet the counter already is.
    EXPECT_EQ(store->Get(DataManager::Key, DataManager::Data{}).adInterstitialComplete, 1);
    // With the one above this makes four completions. The counter stops at 3, and the fourth sends
    // the plain event without a numbered one.
    for (int i = 0; i < 3; ++i) {
        F::TrackConversionAd(F::ad_format::interstitial);
    }
    EXPECT_EQ(Names(), (std::vector<std::string>{
                           "conversion_complete_interstitial", "conversion_complete_interstitial_times_1",
                           "conversion_complete_interstitial", "conversion_complete_interstitial_times_2",
                           "conversion_complete_interstitial", "conversion_complete_interstitial_times_3",
                           "conversion_complete_interstitial"}));
    EXPECT_EQ(data.adInterstitialComplete, 3);
    EXPECT_EQ(store->Get(DataManager::Key, DataManager::Data{}).adInterstitialComplete, 3);
    // Interstitial and rewarded ads are counted apart.
    EXPECT_EQ(data.adRewardedComplete, 0);
    F::TrackConversionAd(F::ad_format::banner);
    // Three completions with two events each and a fourth with one make 7, so the banner has added
    // nothing.
    EXPECT_EQ(Names().size(), 7U) << "a banner is not a conversion";
}

TEST_F(FirebaseManagerTest, ARelaunchAfterTheFirstCompletedAdGoesOnToTheSecond) {
    ASSERT_TRUE(InitializeAnalytics());
    F::TrackConversionAd(F::ad_format::rewarded);
    // The next launch reads the record as stored; nothing else was saved in between.
    auto relaunched = std::make_shared<DataManager>(store);
    relaunched->Load();
    // The old manager has to go first: the locator keeps the first registration of a type, so
    // adding the reloaded one on top would leave the old in use. Removal needs the pointer of the
    // registered object itself.
    Karvo::Manager::ServiceLocator::RemoveService<DataManager>(Karvo::Manager::ServiceLocator::GetService<DataManager>().get());
    Karvo::Manager::ServiceLocator::AddService(relaunched);
    F::TrackConversionAd(F::ad_format::rewarded);
    // The name ending in 2 shows that the count was taken from the stored record, as the reloaded
    // manager shares nothing else with the first.
    EXPECT_EQ(Names(), (std::vector<std::string>{"conversion_complete_rewarded", "conversion_complete_rewarded_times_1",
                                                 "conversion_complete_rewarded", "conversion_complete_rewarded_times_2"}));
}

TEST_F(FirebaseManagerTest, NothingIsSentBeforeTheDependencyCheckHasSucceeded) {
    // Calls made before initialisation are dropped, not queued: the last check of this test finds
    // just the event sent after it.
    F::TrackClick(F::category::scene_home, "button_campaign", 0);
    F::TrackConversionAd(F::ad_format::interstitial);
    F::TrackConversion("conversion_play_campaign");
    EXPECT_TRUE(Names().empty());
    // The counter must not move either, or the first ad that is really reported would be numbered
    // 2.
    EXPECT_EQ(Karvo::Manager::ServiceLocator::GetService<DataManager>()->data.adInterstitialComplete, 0);
    ASSERT_TRUE(InitializeAnalytics());
    // Repeated calls hand back one and the same task, so asking again does not start a second
    // check.
    EXPECT_TRUE(firebase.Initialize().SameAs(firebase.Initialize()));
    F::TrackConversion("conversion_play_campaign");
    EXPECT_EQ(Names(), std::vector<std::string>{"conversion_play_campaign"});
}

// The ways in which start-up is made to fail. Arrange turns a value into the matching state of the
// SDK bindings or the database.
enum class Failure { Unavailable, CheckThrows, StoreUnwritable, NoAnalyticsSdk };

// The name becomes the suffix of the test name, and errorLine is a part of the message that must
// be found in the log.
struct FailureCase {
    const char* name;
    Failure failure;
    const char* errorLine;
};

class AnalyticsFailureTest : public FirebaseManagerTest, public ::testing::WithParamInterface<FailureCase> {
protected:
    // Must run before Initialize, which is the call that meets the arranged failure.
    void Arrange(Failure failure) {
        sqlite3* db = engine->preferences()->connection();
        switch (failure) {
        case Failure::Unavailable:
            // The bindings get the address of a fixture member, which lives as long as the test
            // that uses it.
            Quill::Internal::FirebaseBindings::InstallApp(&unavailableApp);
            break;
        case Failure::CheckThrows:
            Quill::Internal::FirebaseBindings::InstallApp(&failingApp);
            break;
        case Failure::StoreUnwritable:
            // Makes SQLite refuse writes on this connection while reads go on working, so creating
            // the tables is the step that fails.
            sqlite3_exec(db, "PRAGMA query_only=1", nullptr, nullptr, nullptr);
            break;
        case Failure::NoAnalyticsSdk:
            Quill::Internal::FirebaseBindings::InstallAnalytics(nullptr);
            break;
        }
    }

    Karvo::Sdk::FirebaseApp unavailableApp{Quill::Internal::DependencyStatus::UnavailableMissing};
    // The text given here has to reappear in the error line expected for CheckThrows.
    Karvo::Sdk::FirebaseApp failingApp{Quill::Internal::DependencyStatus::Available, "the check crashed"};
};

TEST_P(AnalyticsFailureTest, TheGateStaysClosedWithOneErrorLine) {
    const FailureCase& c = GetParam();
    Arrange(c.failure);
    // The task is kept while the engine runs for a moment, so that work finishing in later frames
    // can complete it.
    Quill::Task<bool> init = firebase.Initialize();
    RunSeconds(0.1);
    ASSERT_TRUE(init.IsCompleted());
    EXPECT_FALSE(init.IsFaulted()) << "a failure of the SDK must not end start-up";
    // The failure arrives as a result of false rather than as an exception. The result is read
    // after completion has been asserted.
    EXPECT_FALSE(init.Result());
    EXPECT_FALSE(F::initCompleted());
    // These calls come before the log is read, so the single error line also proves that a closed
    // gate does not complain again at each call.
    F::TrackClick(F::category::scene_home, "button_vesus", 0);
    F::TrackConversionAd(F::ad_format::interstitial);
    const auto errors = log.Lines(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1U);
    EXPECT_NE(errors[0].find(c.errorLine), std::string::npos) << errors[0];
    // Lifts the write block again for what still uses this connection. In the cases that never set
    // it, this changes nothing.
    sqlite3_exec(engine->preferences()->connection(), "PRAGMA query_only=0", nullptr, nullptr, nullptr);
    EXPECT_TRUE(Names().empty());
}

// Each row becomes a test of its own, named by the lambda. GoogleTest accepts only letters, digits
// and underscores in such names, so the name field has to keep to them.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnalyticsFailureTest,
    ::testing::Values(
        FailureCase{"Unavailable", Failure::Unavailable, "Could not resolve all Firebase dependencies: UnavailableMissing"},
        FailureCase{"CheckThrows", Failure::CheckThrows, "analytics is off for this run: the check crashed"},
        FailureCase{"StoreUnwritable", Failure::StoreUnwritable,
                    "AnalyticsStore: cannot create the tables: attempt to write a readonly database"},
        FailureCase{"NoAnalyticsSdk", Failure::NoAnalyticsSdk, "Cannot find Firebase.Analytics.FirebaseAnalytics"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace KarvoTest
