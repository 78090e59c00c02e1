/*
 * Simulates an hour of random show requests against two ad slots and checks the spacing rules on
 * what was really shown. Both slots sit on one shared capper, which must keep any two shows at
 * least 0.1 s apart, while the interstitial slot also has a 30 s display capper. Each scripted ad
 * writes its shows into its script, and the test reads those records once the hour is over.
 * Minimum counts make sure the run held enough shows and refusals for the checks to mean
 * something.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "runtime/core/random.h"
#include "services/ads/capper.h"
#include "services/ads/generic_full_screen_ad.h"
#include "services/ads/guarded_full_screen_ad.h"
#include "services/ads/lazy_full_screen_ad.h"
#include "services/ads/lock_capper.h"
#include "services/ads/retrier.h"
#include "tests/support/ads_fixture.h"
#include "tests/support/scripted_full_screen_ad.h"

namespace {

using KarvoTest::AdScript;
using KarvoTest::LoadAnswer;
using KarvoTest::ScriptedFullScreenAd;
using KarvoTest::ShowAnswer;
using KarvoTest::ShowRecord;
using Quill::AdResult;

class DisplayCapperHourTest : public KarvoTest::AdsTest {
protected:
    /// A slot over the shared capper, its format's display capper, and a guarded scripted ad.
    std::shared_ptr<Quill::Internal::LazyFullScreenAd> Slot(AdScript& script, std::shared_ptr<Quill::ICapper> display) {
        // The layers are built from the inside out: scripted ad, guard, generic ad with its
        // cappers and retrier, then the slot. The script is passed by reference because the test
        // later reads the show records from it, so it must outlive the slot.
        auto generic = std::make_shared<Quill::Internal::GenericFullScreenAd>(
            std::make_shared<Quill::Internal::GuardedFullScreenAd>(std::make_shared<ScriptedFullScreenAd>(script)),
            std::move(display), std::make_shared<Quill::Internal::Capper>(5.0F),
            std::make_shared<Quill::Internal::Retrier>(1.0F, 2.0F, 8.0F));
        auto slot = std::make_shared<Quill::Internal::LazyFullScreenAd>(shared);
        slot->SetAd(generic);
        return slot;
    }

    /// Fills within 0-2 s most of the time; shows last 0.5-20 s and end every way.
    static void Randomise(AdScript& script) {
        // The script is filled up front. Requests come about 3 s apart on average, so an hour
        // makes roughly 1,200, and 2000 entries leave room to spare.
        for (int i = 0; i < 2000; ++i) {
            script.loads.push_back({Runtime::Random::value() < 0.8F ? LoadAnswer::Fill : LoadAnswer::NoFill,
                                    Runtime::Random::Range(0.0F, 2.0F)});
            // One draw picks the ending: below 0.6 a reward, from there to 0.85 no reward, and the
            // rest a failure, so about 60, 25 and 15 percent.
            const float outcome = Runtime::Random::value();
            script.shows.push_back({outcome < 0.6F   ? ShowAnswer::Reward
                                    : outcome < 0.85F ? ShowAnswer::NoReward
                                                      : ShowAnswer::FailToShow,
                                    Runtime::Random::Range(0.5F, 20.0F)});
        }
    }

    // Every slot in a test gets this same capper, which is what links the two formats. With a
    // capper per slot, an interstitial could start over a rewarded ad.
    std::shared_ptr<Quill::Internal::Capper> shared = std::make_shared<Quill::Internal::Capper>(0.1F);
};

TEST_F(DisplayCapperHourTest, NoShowEverStartsWithinTheIntervalsOverAnHourOfRequests) {
    // These counters are static and outlive a single test, so they are reset before the run;
    // otherwise an earlier peak could spoil the check for one ad on screen.
    ScriptedFullScreenAd::onScreen = 0;
    ScriptedFullScreenAd::mostOnScreen = 0;
    AdScript interstitialScript, rewardedScript;
    Randomise(interstitialScript);
    Randomise(rewardedScript);
    constexpr float kInterval = 30.0F;
    auto interstitial = Slot(interstitialScript, std::make_shared<Quill::Internal::Capper>(kInterval));
    // The rewarded slot has no timed display interval, since a LockCapper caps only while locked.
    // Only the shared gap spaces its shows.
    auto rewarded = Slot(rewardedScript, std::make_shared<Quill::Internal::LockCapper>());

    std::vector<Quill::Task<AdResult>> requests;
    while (Now() < 3600.0) {
        RunSeconds(Runtime::Random::Range(0.02F, 6.0F));
        requests.push_back((Runtime::Random::value() < 0.5F ? interstitial : rewarded)->Show());
    }
    // A show lasts at most 20 s, so 30 s more lets the last requests finish before their results
    // are read.
    RunSeconds(30.0);

    int capped = 0;
    for (const auto& r : requests) {
        ASSERT_TRUE(r.IsCompleted());
        capped += r.Result() == AdResult::Capped;
    }
    EXPECT_EQ(ScriptedFullScreenAd::mostOnScreen, 1) << "never two full-screen ads at once";

    std::vector<ShowRecord> all = interstitialScript.showRecords;
    all.insert(all.end(), rewardedScript.showRecords.begin(), rewardedScript.showRecords.end());
    // The two record lists are merged in order of start time. Checking neighbours is then enough:
    // if each show starts after the previous one ended, no two overlap.
    std::sort(all.begin(), all.end(), [](const ShowRecord& a, const ShowRecord& b) { return a.start < b.start; });
    ASSERT_GT(all.size(), 50U) << "the hour had shows to check";
    EXPECT_GT(capped, 50) << "and requests that came too soon";
    for (std::size_t i = 1; i < all.size(); ++i) {
        EXPECT_GE(all[i].start - all[i - 1].end, 0.1 - 1e-6) << "show " << i << " at " << all[i].start;
    }
    const auto& shows = interstitialScript.showRecords;
    int completed = 0;
    for (std::size_t i = 1; i < shows.size(); ++i) {
        // Only a completed show starts the 30 s interval, so pairs that follow a canceled or
        // failed one are skipped. For example, after a completed show that ends at 100 s the next
        // interstitial may not start before 130 s. The 1e-6 allows for rounding.
        if (shows[i - 1].result == AdResult::Completed) {
            ++completed;
            EXPECT_GE(shows[i].start - shows[i - 1].end, kInterval - 1e-6) << "interstitial " << i;
        }
    }
    // Without enough completed shows the interval check above would pass having compared almost
    // nothing.
    EXPECT_GT(completed, 5);
}

} // namespace
