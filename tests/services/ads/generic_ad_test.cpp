/*
 * Exercises the generic full-screen and banner decorators over scripted network ads. A full-screen
 * show passes the display capper, then a connectivity test, then a short wait for a load if
 * nothing is ready; afterwards it reloads, and a completed show starts the cap. Tests script the
 * network's answers, advance simulated time, and read back load times, show records and the number
 * of connectivity tests. Those counts show which step a refused show stopped at, which its result
 * alone would not.
 */
#include <gtest/gtest.h>

#include <memory>

#include "services/ads/capper.h"
#include "services/ads/generic_banner_ad.h"
#include "services/ads/generic_full_screen_ad.h"
#include "services/ads/lock_capper.h"
#include "services/ads/null_retrier.h"
#include "services/ads/retrier.h"
#include "tests/support/ads_fixture.h"
#include "tests/support/scripted_banner_ad.h"
#include "tests/support/scripted_full_screen_ad.h"

namespace {

using KarvoTest::LoadAnswer;
using KarvoTest::ShowAnswer;
using Quill::AdResult;
using Quill::Internal::Capper;
using Quill::Internal::GenericFullScreenAd;
using Quill::Internal::LockCapper;

// The default ad has a 30 s display capper, a load capper that is left unlocked and no retries, so
// tests of shows see only the loads they cause themselves. Tests of load capping and retries build
// their own decorator over the same network ad.
class GenericAdTest : public KarvoTest::AdsTest {
protected:
    GenericAdTest()
        : network(std::make_shared<KarvoTest::ScriptedFullScreenAd>(script)),
          displayCapper(std::make_shared<Capper>(30.0F)),
          ad(std::make_shared<GenericFullScreenAd>(network, displayCapper, std::make_shared<LockCapper>(),
                                                   std::make_shared<Quill::Internal::NullRetrier>())) {}

    /// Loads the network ad through the decorator, filled at once.
    void Preload() {
        // The fill has no delay, so the result can be read without advancing time. Load times are
        // cleared afterwards so that later counts leave out this preparation.
        script.loads.push_back({LoadAnswer::Fill});
        ASSERT_TRUE(ad->Load().Result());
        script.loadTimes.clear();
    }
    AdResult ShowAndWait(double seconds = 1.0) {
        Quill::Task<AdResult> show = ad->Show();
        RunSeconds(seconds);
        EXPECT_TRUE(show.IsCompleted());
        // An unfinished show is reported as NotConfigured, a result no test here expects, so the
        // caller's comparison fails too.
        return show.IsCompleted() ? show.Result() : AdResult::NotConfigured;
    }

    // Members are initialised in declaration order: the script must precede the network ad that
    // uses it, and the network ad and display capper must precede the decorator built from them.
    KarvoTest::AdScript script;
    std::shared_ptr<KarvoTest::ScriptedFullScreenAd> network;
    std::shared_ptr<Capper> displayCapper;
    std::shared_ptr<GenericFullScreenAd> ad;
};

TEST_F(GenericAdTest, ALoadCapperRefusesLoadsWithinItsWindowAndAllowsThemAfter) {
    auto capped = std::make_shared<GenericFullScreenAd>(network, std::make_shared<LockCapper>(),
                                                        std::make_shared<Capper>(30.0F),
                                                        std::make_shared<Quill::Internal::NullRetrier>());
    EXPECT_FALSE(capped->Load().Result()) << "no fill";
    // The first load at 0 s starts the 30 s window even though it got no fill. The call at 29 s is
    // refused and does not extend the window, so the one at 30.1 s goes through. Three calls thus
    // make two network loads.
    RunSeconds(29.0);
    EXPECT_FALSE(capped->Load().Result());
    EXPECT_EQ(script.loadTimes.size(), 1U) << "a refused load leaves the network ad alone";
    RunSeconds(1.1);
    script.loads.push_back({LoadAnswer::Fill});
    EXPECT_TRUE(capped->Load().Result());
    EXPECT_EQ(script.loadTimes.size(), 2U);
}

TEST_F(GenericAdTest, AFailedLoadIsRetriedOnScheduleUntilItFillsAndASuccessStopsTheRetries) {
    auto retried = std::make_shared<GenericFullScreenAd>(network, std::make_shared<LockCapper>(),
                                                         std::make_shared<LockCapper>(),
                                                         std::make_shared<Quill::Internal::Retrier>(2.0F, 1.0F, 2.0F));
    script.loads = {{LoadAnswer::NoFill}, {LoadAnswer::NoFill}, {LoadAnswer::Fill}};
    // Load reports its own first attempt; the retries run on behind it. With a constant 2 s wait
    // they come at 2 and 4 s, and the fill at 4 s means there is none at 6 s.
    EXPECT_FALSE(retried->Load().Result());
    RunSeconds(10.0);
    EXPECT_EQ(script.loadTimes, (std::vector<double>{0, 2, 4}));
    EXPECT_TRUE(retried->IsLoaded());

    // Without a retrier a failed load stays failed.
    script.loadTimes.clear();
    // Both decorators share this network ad, which is still loaded from the retried run, so it is
    // emptied before the next case.
    network->loaded = false;
    EXPECT_FALSE(ad->Load().Result());
    RunSeconds(60.0);
    EXPECT_EQ(script.loadTimes.size(), 1U);
}

TEST_F(GenericAdTest, ACappedShowStartsNoLoad) {
    displayCapper->Cap();
    EXPECT_EQ(ShowAndWait(), AdResult::Capped);
    // Both counts at zero show that the cap is checked before the connectivity test and before any
    // load.
    EXPECT_TRUE(script.loadTimes.empty());
    EXPECT_EQ(connectionTests, 0);
}

TEST_F(GenericAdTest, OfflineTheShowIsNoInternetAndNoLoadIsAttempted) {
    online = false;
    EXPECT_EQ(ShowAndWait(), AdResult::NoInternet) << "nothing loaded";
    EXPECT_TRUE(script.loadTimes.empty());

    // Loading works while offline, and the total of two connectivity tests matches the two shows,
    // so Load runs no test of its own. The second show proves that even a loaded ad is held back
    // without a connection.
    Preload();
    EXPECT_EQ(ShowAndWait(), AdResult::NoInternet) << "loaded";
    EXPECT_TRUE(network->IsLoaded()) << "the ad stays loaded";
    EXPECT_TRUE(script.loadTimes.empty());
    EXPECT_TRUE(script.showRecords.empty());
    EXPECT_EQ(connectionTests, 2);
}

TEST_F(GenericAdTest, WithNothingLoadedAShowLoadsAndShowsOnlyWhatArrivesWithinAHundredMilliseconds) {
    // The fill lands after 50 ms, but the show does not go ahead at once: it is still pending at
    // 0.1 s and done by 0.2 s.
    script.loads.push_back({LoadAnswer::Fill, 0.05});
    Quill::Task<AdResult> quick = ad->Show();
    RunSeconds(0.1);
    EXPECT_FALSE(quick.IsCompleted()) << "answers after the connectivity test and 100 ms";
    RunSeconds(0.1);
    ASSERT_TRUE(quick.IsCompleted());
    EXPECT_EQ(quick.Result(), AdResult::Completed);
    EXPECT_EQ(script.showRecords.size(), 1U);

    // The completed show above capped the display for 30 s; without this wait the next result
    // would be Capped instead of NotLoaded.
    RunSeconds(31.0);
    script.loadTimes.clear();
    // A fill after 0.5 s misses the 100 ms wait, so the show gives up. The rest of the simulated
    // second lets the load finish and leave the ad ready.
    script.loads = {{LoadAnswer::Fill, 0.5}};
    EXPECT_EQ(ShowAndWait(), AdResult::NotLoaded) << "a late fill";
    EXPECT_EQ(script.loadTimes.size(), 1U);
    EXPECT_TRUE(network->IsLoaded()) << "it still lands, ready for the next show";
}

TEST_F(GenericAdTest, OnlyACompletedShowCapsAndEveryShowThatReachedTheAdReloads) {
    const struct {
        ShowAnswer::Kind answer;
        AdResult result;
        // The rewarded case has to come last: it caps the display, and a case after it would get
        // Capped instead of its own result.
        bool caps;
    } cases[] = {{ShowAnswer::NoReward, AdResult::Canceled, false},
                 {ShowAnswer::FailToShow, AdResult::Failed, false},
                 {ShowAnswer::Reward, AdResult::Completed, true}};
    for (const auto& c : cases) {
        Preload();
        script.shows.push_back({c.answer, 0.5});
        EXPECT_EQ(ShowAndWait(), c.result);
        EXPECT_EQ(script.loadTimes.size(), 1U) << "the next ad is loaded after every show";
        EXPECT_EQ(displayCapper->IsCapped(), c.caps) << static_cast<int>(c.result);
    }
    Preload();
    // Counting from the rewarded request, that show ends between 0.5 and 1 s, so its cap lifts
    // between 30.5 and 31 s. The request at 29 s is therefore refused and the one at 31 s allowed.
    RunSeconds(28.0);
    EXPECT_EQ(ShowAndWait(), AdResult::Capped);
    RunSeconds(1.0);
    EXPECT_EQ(ShowAndWait(), AdResult::Completed) << "the interval runs from the completed show";
}

TEST_F(GenericAdTest, ABannerGetsTheNetworksTopLeftCoordinates) {
    KarvoTest::AdScript bannerScript;
    auto banner = std::make_shared<KarvoTest::ScriptedBannerAd>(bannerScript);
    Quill::Internal::GenericBannerAd generic(banner, std::make_shared<LockCapper>(),
                                             std::make_shared<Quill::Internal::NullRetrier>());
    generic.SetAnchor({0.25F, 0.2F});
    generic.SetPosition({100.0F, 400.0F});
    generic.SetSize({300.0F, 250.0F});
    generic.SetIsVisible(true);
    // Only the vertical values are flipped: anchor 0.2 becomes 1 - 0.2 = 0.8, and position 400 is
    // measured from the other edge of a screen 1920 high. Horizontal values and the size pass
    // through unchanged.
    EXPECT_EQ(banner->anchor, (Quill::AdVector{0.25F, 0.8F}));
    EXPECT_EQ(banner->position, (Quill::AdVector{100.0F, 1520.0F})) << "1920 - 400";
    EXPECT_EQ(banner->size, (Quill::AdVector{300.0F, 250.0F}));
    EXPECT_TRUE(banner->visible);
}

TEST_F(GenericAdTest, AMissingInnerAdIsAConfigurationError) {
    // The constructor itself throws, so bad wiring shows up before any load or show. The second
    // check covers a missing display capper as well as the missing ad.
    EXPECT_THROW(GenericFullScreenAd(nullptr, displayCapper, std::make_shared<LockCapper>(),
                                     std::make_shared<Quill::Internal::NullRetrier>()),
                 Runtime::Error);
    EXPECT_THROW(GenericFullScreenAd(network, nullptr, std::make_shared<LockCapper>(),
                                     std::make_shared<Quill::Internal::NullRetrier>()),
                 Runtime::Error);
}

} // namespace
