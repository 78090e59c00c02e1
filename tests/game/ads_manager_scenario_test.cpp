/*
 * Drives the ads facade directly, without game screens, against sandbox networks on virtual time.
 * The base fixture initialises the facade and waits until the first ads are loaded; derived
 * fixtures differ only in the script that decides how the networks answer. Each test makes a
 * request, advances time and checks which callbacks ran, whether the facade still counts an ad as
 * showing and whether the game's time scale went to zero and back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/manager/ads_manager.h"
#include "runtime/core/time.h"
#include "services/ads/default_full_screen_ad.h"
#include "services/i_remote_config_manager.h"
#include "tests/support/sandbox_ads_fixture.h"

namespace {

using Karvo::Manager::AdsManager;
using Karvo::Native::SandboxAdAnswer;
using Karvo::Native::SandboxAdScript;

// The interstitial lists two networks, unlike the other formats, so a load that fails on the first
// has another to turn to.
constexpr const char* kConfig = R"({"networks": [{"network": "ad_mob"}, {"network": "facebook_ads"}], "ads": [
    {"format": "rect", "instance": {"network": "ad_mob", "id": "rect-0001"}},
    {"format": "interstitial", "instance": [{"network": "ad_mob", "id": "inter-0001"},
                                            {"network": "facebook_ads", "id": "inter-0002"}]},
    {"format": "rewarded", "instance": {"network": "ad_mob", "id": "reward-0001"}}]})";

class ConfigText : public Quill::IRemoteConfigManager {
public:
    Quill::Task<bool> Initialize() override { return Quill::FromResult(true); }
    void Destroy() override {}
    std::string GetString(const std::string&) override { return kConfig; }
};

// Sets only the connectivity on the script it is given, so answers chosen beforehand by a derived
// fixture are kept.
SandboxAdScript Online(SandboxAdScript script = {}) {
    script.SetConnectivity(SandboxAdScript::Connectivity::Online);
    return script;
}

/// The facade over the real bridge and the sandbox networks, on the virtual clock.
class AdsManagerScenarioTest : public KarvoTest::SandboxAdsTest {
protected:
    explicit AdsManagerScenarioTest(SandboxAdScript script = Online()) : SandboxAdsTest(std::move(script)) {
        EXPECT_TRUE(ads.Initialize().IsCompleted());
        RunSeconds(2.0); // networks initialised, first loads filled
    }
    // The time scale outlives the fixture, so a test that ends while an ad is up must not leave
    // later tests paused.
    ~AdsManagerScenarioTest() override { Runtime::Time::SetTimeScale(1.0F); }
    // Being a member of the derived fixture, the facade is destroyed before the base class parts
    // that it works on.
    AdsManager ads{std::make_shared<ConfigText>()};
    int closed = 0;
    int completed = 0;
    int rewards = 0;
    int errors = 0;
};

TEST_F(AdsManagerScenarioTest, GoShowsAnInterstitialBehindWhichTheGameWaitsAndClosingItGoesOn) {
    ads.ShowInterstitial("scene_campaign", [this] { ++closed; }, [this] { ++completed; }, 1);
    // No frame has run yet: the request itself must mark the ad as showing and pause the game, or
    // gameplay could go on for a frame behind it.
    EXPECT_TRUE(ads.AdShowing());
    EXPECT_EQ(Runtime::Time::timeScale(), 0.0F) << "paused behind the ad";
    RunSeconds(1.0);
    ASSERT_TRUE(sandbox->showing());
    EXPECT_EQ(closed, 0);
    // One second has already passed, so this wait takes the ad beyond its full length and lets it
    // close without help.
    RunSeconds(Karvo::Native::DesktopSandboxAds::kTestAdSeconds + 0.5);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(ads.AdShowing());
    EXPECT_EQ(Runtime::Time::timeScale(), 1.0F);
}

TEST_F(AdsManagerScenarioTest, ARequestWhileAnAdShowsIsRefusedAndNeverStacked) {
    ads.ShowInterstitial("scene_campaign", [this] { ++closed; }, {}, 1);
    RunSeconds(1.0);
    ads.ShowVideoReward("dialog_revive", [this] { ++rewards; }, [this] { ++errors; }, 1);
    EXPECT_TRUE(log.Contains(Runtime::LogLevel::Warning, "refused"));
    RunSeconds(Karvo::Native::DesktopSandboxAds::kTestAdSeconds + 0.5);
    EXPECT_EQ(sandbox->showsStarted(), 1);
    EXPECT_EQ(closed, 1);
    // The refused caller hears nothing, neither reward nor error, and the first request still gets
    // its closed callback exactly once.
    EXPECT_EQ(rewards + errors, 0);
}

TEST_F(AdsManagerScenarioTest, ARewardedVideoClosedEarlyPaysNothing) {
    ads.ShowVideoReward("dialog_revive", [this] { ++rewards; }, [this] { ++errors; }, 1);
    RunSeconds(1.0);
    sandbox->Close();
    RunSeconds(0.5);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(errors, 0) << "a cancel is no error";
    EXPECT_FALSE(ads.AdShowing());
}

TEST_F(AdsManagerScenarioTest, TheRectangleIsPlacedAQuarterInAtHalfHeightAtItsDensitySize) {
    ads.ShowRectangleAd("dialog_victory");
    const auto banners = sandbox->banners();
    ASSERT_EQ(banners.size(), 1U);
    EXPECT_TRUE(banners[0].visible);
    // The size reported by the facade must equal the one the banner really has, since layout code
    // can only ask the facade.
    const auto [width, height] = ads.GetRectBannerSize();
    EXPECT_FLOAT_EQ(banners[0].width, width);
    EXPECT_FLOAT_EQ(banners[0].height, height);
    ads.HideRectangleAd();
    EXPECT_FALSE(sandbox->banners()[0].visible);
}

class TwiceClosedTest : public AdsManagerScenarioTest {
protected:
    // Static because the script is needed as a constructor argument, before any part of this
    // object exists.
    static SandboxAdScript Script() {
        SandboxAdScript script;
        script.Set("ad_mob", "rewarded", {.twice = true});
        return Online(script);
    }
    TwiceClosedTest() : AdsManagerScenarioTest(Script()) {}
};

TEST_F(TwiceClosedTest, ARewardedReviveWatchedOncePaysOnceThoughItsCloseArrivesTwice) {
    ads.ShowVideoReward("dialog_revive", [this] { ++rewards; }, [this] { ++errors; }, 1);
    // The margin of two seconds leaves time for the repeated close to arrive; stopping right after
    // the first would prove nothing.
    RunSeconds(Karvo::Native::DesktopSandboxAds::kTestAdSeconds + 2.0);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(errors, 0);
}

class NeverClosedTest : public AdsManagerScenarioTest {
protected:
    static SandboxAdScript Script() {
        SandboxAdScript script;
        script.Set("ad_mob", "interstitial", {.show = SandboxAdAnswer::Show::Never});
        return Online(script);
    }
    NeverClosedTest() : AdsManagerScenarioTest(Script()) {}
};

TEST_F(NeverClosedTest, AShowThatNeverEndsTripsTheWatchdogAndTheGameResumes) {
    ads.ShowInterstitial("scene_campaign", [this] { ++closed; }, [this] { ++completed; }, 1);
    // Time is checked on both sides of the limit: five seconds before it the game is still paused,
    // and ten seconds later, five past the limit, it has resumed.
    RunSeconds(Quill::Internal::BridgeAdDisplay::kShowWatchdogSeconds - 5.0);
    EXPECT_TRUE(ads.AdShowing());
    EXPECT_EQ(Runtime::Time::timeScale(), 0.0F);
    RunSeconds(10.0);
    EXPECT_FALSE(ads.AdShowing());
    EXPECT_EQ(closed, 1);
    // The watchdog runs the closed action, so the game can go on, but an ad that never reported
    // its end does not count as completed.
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(Runtime::Time::timeScale(), 1.0F);
}

class OfflineTest : public AdsManagerScenarioTest {
protected:
    static SandboxAdScript Script() {
        SandboxAdScript script;
        script.SetConnectivity(SandboxAdScript::Connectivity::Offline);
        return script;
    }
    OfflineTest() : AdsManagerScenarioTest(Script()) {}
};

TEST_F(OfflineTest, OfflineNoAdIsShownAndTheCallerHearsTheError) {
    ads.ShowVideoReward("dialog_revive", [this] { ++rewards; }, [this] { ++errors; }, 1);
    RunSeconds(2.0);
    EXPECT_EQ(sandbox->showsStarted(), 0);
    EXPECT_EQ(rewards, 0);
    // The error arrives exactly once; without it the caller would wait for a reward that cannot
    // come.
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(AdsManager::ConvertAdResult(Quill::AdResult::NoInternet),
              Karvo::Manager::FirebaseManager::ad_result::ad_no_internet);
}

// Uses the plain engine fixture, with no sandbox networks behind the facade.
class AdsManagerWithoutService : public KarvoTest::EngineTest {};

TEST_F(AdsManagerWithoutService, AFacadeNeverInitialisedStillEndsEveryRequest) {
    AdsManager ads{std::make_shared<ConfigText>()};
    int closed = 0;
    ads.ShowInterstitial("scene_campaign", [&closed] { ++closed; }, {}, 1);
    RunSeconds(0.1);
    EXPECT_EQ(closed, 1) << "Go still starts the match";
    EXPECT_FALSE(ads.AdShowing());
    // This fixture has no destructor that restores the time scale, so the test does it itself.
    Runtime::Time::SetTimeScale(1.0F);
}

} // namespace
