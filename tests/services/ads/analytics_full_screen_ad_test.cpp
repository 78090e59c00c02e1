/*
 * Checks ad analytics in two ways. The first test stacks the decorators as analytics over lazy
 * slot over generic over multi over guarded over a scripted network ad, then follows a show down
 * the stack and a click back up it. A recording analytics manager turns each logged event into one
 * text line, so the whole log can be compared at once. The second test skips the stack and checks
 * the helpers that turn formats and results into the strings those events carry.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "services/ads/ad_event.h"
#include "services/ads/analytics_full_screen_ad.h"
#include "services/ads/analytics_utils.h"
#include "services/ads/capper.h"
#include "services/ads/generic_full_screen_ad.h"
#include "services/ads/guarded_full_screen_ad.h"
#include "services/ads/lazy_full_screen_ad.h"
#include "services/ads/lock_capper.h"
#include "services/ads/multi_full_screen_ad.h"
#include "services/ads/null_retrier.h"
#include "tests/support/ads_fixture.h"
#include "tests/support/scripted_full_screen_ad.h"

namespace {

using KarvoTest::AdScript;
using KarvoTest::LoadAnswer;
using KarvoTest::ScriptedFullScreenAd;
using KarvoTest::ShowAnswer;
using Quill::AdFormat;
using Quill::AdResult;

// Flattens each event to "name key=value key=value", with parameters in the order Parameters()
// yields them. The expected strings therefore depend on format coming before result.
class RecordingAnalytics : public Quill::IAnalyticsManager {
public:
    Quill::Task<bool> Initialize() override { return Quill::FromResult(true); }
    void Destroy() override {}
    void LogEvent(const Quill::IAnalyticsEvent& e) override {
        std::string line = e.EventName();
        for (const auto& [name, value] : e.Parameters()) {
            line += " " + name + "=" + Quill::ToString(value);
        }
        events.push_back(line);
    }
    std::vector<std::string> events;
};

class AnalyticsFullScreenAdTest : public KarvoTest::AdsTest {};

TEST_F(AnalyticsFullScreenAdTest, EveryShowOfTheWholeStackIsOneEventAndClicksReachTheTop) {
    // One instant fill and one unrewarded show are scripted. NoReward is what becomes Canceled at
    // the top of the stack.
    AdScript script;
    script.loads = {{LoadAnswer::Fill}};
    script.shows = {{ShowAnswer::NoReward}};
    auto network = std::make_shared<ScriptedFullScreenAd>(script);
    auto multi = std::make_shared<Quill::MultiFullScreenAd>();
    multi->AddItem(std::make_shared<Quill::Internal::GuardedFullScreenAd>(network));
    auto slot = std::make_shared<Quill::Internal::LazyFullScreenAd>(std::make_shared<Quill::Internal::Capper>(0.1F));
    auto analytics = std::make_shared<RecordingAnalytics>();
    auto ad = std::make_shared<Quill::Internal::AnalyticsFullScreenAd>(slot, analytics, AdFormat::Rewarded);
    int clicks = 0;
    // The observer is added while the slot is still empty, so the click check also proves that
    // events arrive from an ad attached later. Only the third callback is set; the other two are
    // null.
    ad->AddObserver({nullptr, nullptr, [&] { ++clicks; }});

    // Nothing has been given to the slot yet. The result is read without advancing time, so the
    // refusal has to be immediate, and it still has to be logged as an event.
    Quill::Task<AdResult> early = ad->Show();
    EXPECT_EQ(early.Result(), AdResult::NotInitialized);
    slot->SetAd(std::make_shared<Quill::Internal::GenericFullScreenAd>(
        multi, std::make_shared<Quill::Internal::LockCapper>(), std::make_shared<Quill::Internal::LockCapper>(),
        std::make_shared<Quill::Internal::NullRetrier>()));
    // Load is not called anywhere in this test, yet the stack must report loaded as soon as the
    // slot has its ad.
    EXPECT_TRUE(ad->IsLoaded());
    Quill::Task<AdResult> shown = ad->Show();
    RunSeconds(0.2);
    ASSERT_TRUE(shown.IsCompleted());
    EXPECT_EQ(shown.Result(), AdResult::Canceled);
    // The click is raised at the very bottom, after the show has already completed, and has to
    // climb through each decorator to reach the counter.
    network->DispatchClicked();
    EXPECT_EQ(clicks, 1) << "forwarded through every layer";
    // Comparing the full list also proves that IsLoaded and the click add no event of their own.
    EXPECT_EQ(analytics->events, (std::vector<std::string>{"quill_ad format=rewarded result=not_initialized",
                                                           "quill_ad format=rewarded result=canceled"}));
}

TEST(AnalyticsUtilsTest, NamesFormatsAndResults) {
    using Quill::Internal::AnalyticsUtils;
    EXPECT_EQ(AnalyticsUtils::MakeLibraryEvent("ad"), "quill_ad");
    // Banner and Rectangle share "null" with the Null format and with a value outside the enum;
    // the four full-screen formats have names of their own.
    const std::pair<AdFormat, const char*> formats[] = {
        {AdFormat::Banner, "null"},          {AdFormat::Rectangle, "null"},
        {AdFormat::AppOpen, "app_open"},     {AdFormat::Interstitial, "interstitial"},
        {AdFormat::RewardedInterstitial, "rewarded_interstitial"}, {AdFormat::Rewarded, "rewarded"},
        {AdFormat::Null, "null"},            {static_cast<AdFormat>(42), "null"}};
    for (const auto& [format, name] : formats) {
        EXPECT_EQ(AnalyticsUtils::ParseAdFormat(format), name);
    }
    // The cast of -1 checks that a result outside the enum falls back to "null" instead of
    // borrowing another result's name.
    const std::pair<AdResult, const char*> results[] = {
        {AdResult::Failed, "failed"},         {AdResult::Canceled, "canceled"},
        {AdResult::Completed, "completed"},   {AdResult::NotInitialized, "not_initialized"},
        {AdResult::NotConfigured, "not_configured"}, {AdResult::Capped, "capped"},
        {AdResult::NoInternet, "no_internet"}, {AdResult::NotLoaded, "not_loaded"},
        {static_cast<AdResult>(-1), "null"}};
    for (const auto& [result, name] : results) {
        EXPECT_EQ(AnalyticsUtils::ParseAdResult(result), name);
    }
    const Quill::AdEvent event(AdFormat::Interstitial, AdResult::Capped);
    EXPECT_EQ(event.EventName(), "quill_ad");
    EXPECT_EQ(event.Parameters(), (Quill::AnalyticsParameters{{"format", std::string("interstitial")},
                                                              {"result", std::string("capped")}}));
}

} // namespace
