/*
 * Drives the ad plugins of four networks against the desktop sandbox, which stands in for the
 * native side and answers their loads and shows. A test creates an ad, starts a Load or Show task
 * and hangs a continuation on it, then calls Play so that time passes and messages travel before
 * it looks at the result. What the sandbox answers comes from the script given to the fixture, or
 * from an answer forced just before the call. Several tests also send raw close or failure
 * messages over the bridge, to check that only the show or load they belong to can be ended by
 * them. An ad has to be loaded again before each further show.
 */
#include <gtest/gtest.h>

#include <optional>

#include "native/sandbox_ad_overlay.h"
#include "services/ads/ad_mob.h"
#include "services/ads/bridge_ad_loader.h"
#include "services/ads/default_full_screen_ad.h"
#include "services/ads/i_ad_mob.h"
#include "services/ads/i_facebook_ads.h"
#include "services/ads/i_iron_source.h"
#include "services/ads/i_unity_ads.h"
#include "services/task_extensions.h"
#include "tests/support/sandbox_ads_fixture.h"

namespace {

using Karvo::Native::SandboxAdAnswer;
using Karvo::Native::SandboxAdScript;
using Quill::AdResult;

// Builds a script with one entry. The callers use designated initialisers, so the half of the
// answer they leave out, load or show, keeps its default.
SandboxAdScript Script(const char* network, const char* format, SandboxAdAnswer answer) {
    SandboxAdScript script;
    script.Set(network, format, answer);
    return script;
}

/// The network layer of an ad's stack.
Quill::AdStatus NetworkStatus(Quill::IAd& ad) {
    Quill::AdStatus status = ad.Status();
    // Descends through the first inner status of each layer. If no layer is called "network" the
    // loop stops at the innermost one and that is returned, so a wrong layer name shows up as odd
    // values, not as an error.
    while (status.layer != "network" && !status.inner.empty()) {
        // The inner status is copied into a temporary first, because it lives inside `status`
        // itself and would be overwritten while being assigned from.
        status = Quill::AdStatus(status.inner.front());
    }
    return status;
}

// Adds an AdMob plugin and ways to wait for a task to the sandbox fixture. Without a script the
// sandbox gives its default answers, with which loads succeed and shows run to their end.
class SandboxAdNetworkTest : public KarvoTest::SandboxAdsTest {
public:
    explicit SandboxAdNetworkTest(SandboxAdScript script = {}) : SandboxAdsTest(std::move(script)) {}
    std::optional<bool> Load(const std::shared_ptr<Quill::IAd>& ad, double seconds = 1.0) {
        return Wait(ad->Load(), seconds);
    }
    template <class T>
    std::optional<T> Wait(Quill::Task<T> task, double seconds) {
        // Stays empty if the task has not finished after `seconds`, so callers can tell "no answer
        // yet" from an answer of false. That is why they compare with an optional and don't just
        // test for true.
        std::optional<T> value;
        Quill::TaskExtensions::Forget(Quill::TaskExtensions::Then(std::move(task), [&value](T v) { value = v; }));
        Play(seconds);
        return value;
    }
    // Members are initialised after the base class, so the plugin is created only once the sandbox
    // fixture has been constructed with its script.
    std::shared_ptr<Quill::IAdMob> admob = Quill::PluginManager::CreatePlugin<Quill::IAdMob>();
};

TEST_F(SandboxAdNetworkTest, AnInterstitialInitialisesLoadsOnAWorkerAndIsWatchedToTheEnd) {
    EXPECT_EQ(Wait(admob->Initialize(), 0.5), std::optional<bool>(true));
    const auto ad = admob->CreateInterstitialAd("ca-app-pub-sandbox/interstitial");
    ASSERT_TRUE(ad);
    EXPECT_EQ(admob->CreateInterstitialAd("ca-app-pub-sandbox/interstitial"), ad) << "one ad per kind and id";
    // Both sides are cast to IAd so that pointers of one type are compared.
    EXPECT_NE(std::static_pointer_cast<Quill::IAd>(admob->CreateRewardedAd("ca-app-pub-sandbox/interstitial")),
              std::static_pointer_cast<Quill::IAd>(ad))
        << "the same id of another kind is another ad";
    EXPECT_EQ(Load(ad), std::optional<bool>(true));
    std::optional<AdResult> result;
    Quill::TaskExtensions::Forget(Quill::TaskExtensions::Then(ad->Show(), [&](AdResult r) { result = r; }));
    Play(1.0);
    ASSERT_TRUE(sandbox->showing());
    // One second in, the test ad is up but the task is still open: a show answers when the ad
    // ends, not when it appears.
    EXPECT_FALSE(result);
    // Together with the second already played this passes the full length of the test ad, so it
    // ends by itself and counts as watched.
    Play(Karvo::Native::DesktopSandboxAds::kTestAdSeconds);
    EXPECT_EQ(result, std::optional<AdResult>(AdResult::Completed));
    EXPECT_FALSE(sandbox->showing());
    EXPECT_TRUE(log.Contains("AdMob: CreateFullScreenAd")) << "creation is logged";
    EXPECT_FALSE(log.Contains("ca-app-pub-sandbox/interstitial")) << "ids are never logged whole";
}

TEST_F(SandboxAdNetworkTest, ARewardedAdClosedEarlyIsCanceledAndASecondCloseIsIgnored) {
    const auto ad = admob->CreateRewardedAd("rewarded-id-0001");
    ASSERT_EQ(Load(ad), std::optional<bool>(true));
    // Gathered in a list and not in an optional, since a second answer to the same show would
    // otherwise just overwrite the first unseen.
    std::vector<AdResult> results;
    Quill::TaskExtensions::Forget(Quill::TaskExtensions::Then(ad->Show(), [&](AdResult r) { results.push_back(r); }));
    Play(1.0);
    sandbox->Close();
    Play(0.5);
    ASSERT_EQ(results, std::vector<AdResult>{AdResult::Canceled});
    // A repeated or stray close pays nothing and ends nothing.
    bridge.Send("AdMobRewardedAd_onClosed_rewarded-id-0001", "true");
    // Gives the stray message time to arrive. It carries "true", yet the show was already settled
    // as Canceled and must not turn into a reward or add a second result.
    Play(0.5);
    EXPECT_EQ(results, std::vector<AdResult>{AdResult::Canceled});
}

TEST_F(SandboxAdNetworkTest, AForcedAnswerOverridesTheScriptOnceForTheNextLoadOrShow) {
    const auto ad = admob->CreateRewardedAd("rewarded-id-0003");
    sandbox->ForceNextLoad(SandboxAdAnswer::Load::NoFill);
    // The default script would fill this load, so false can only come from the forced answer.
    EXPECT_EQ(Load(ad), std::optional<bool>(false));
    EXPECT_FALSE(sandbox->forcedLoad()) << "used up";
    EXPECT_EQ(Load(ad), std::optional<bool>(true)) << "the script again";

    // Each case gives the forced answer, how long to play and what must have come back by then.
    // Watch needs a second more than the ad's length to reach its end, while Never gets the same
    // time and must still have no result.
    const struct {
        SandboxAdAnswer::Show show;
        double seconds;
        std::optional<AdResult> result;
    } cases[] = {
        {SandboxAdAnswer::Show::FailToShow, 1.0, AdResult::Failed},
        {SandboxAdAnswer::Show::CloseEarly, Karvo::Native::DesktopSandboxAds::kTestAdSeconds, AdResult::Canceled},
        {SandboxAdAnswer::Show::Watch, Karvo::Native::DesktopSandboxAds::kTestAdSeconds + 1.0, AdResult::Completed},
        // Last: after its watchdog the ad sits out its quarantine.
        {SandboxAdAnswer::Show::Never, Karvo::Native::DesktopSandboxAds::kTestAdSeconds + 1.0, std::nullopt},
    };
    // The same ad goes through all the cases, so each round starts with a fresh load, and a case
    // that left a show open would spoil the one after it.
    for (const auto& c : cases) {
        ASSERT_EQ(Load(ad), std::optional<bool>(true));
        sandbox->ForceNextShow(c.show);
        std::vector<AdResult> results;
        Quill::TaskExtensions::Forget(Quill::TaskExtensions::Then(ad->Show(), [&](AdResult r) { results.push_back(r); }));
        Play(c.seconds);
        // An empty list becomes nullopt so that "no answer" can be compared with the Never case.
        // The number printed on failure is the forced answer.
        EXPECT_EQ(results.empty() ? std::nullopt : std::optional<AdResult>(results[0]), c.result) << static_cast<int>(c.show);
        EXPECT_FALSE(sandbox->forcedShow());
        if (c.show == SandboxAdAnswer::Show::Never) {
            EXPECT_EQ(NetworkStatus(*ad).state, "showing");
            // The watchdog has been running since the show began, so what is left is its full time
            // minus the seconds just played. The tolerance covers the frames by which the clock
            // moves.
            EXPECT_NEAR(NetworkStatus(*ad).secondsLeft, Quill::Internal::BridgeAdDisplay::kShowWatchdogSeconds - c.seconds, 0.1)
                << "the watchdog's time left";
            // The game's watchdog ends it as Failed; the test ad stays up until it is closed.
            Play(Quill::Internal::BridgeAdDisplay::kShowWatchdogSeconds);
            EXPECT_EQ(NetworkStatus(*ad).lastResult, "failed");
            EXPECT_EQ(results, std::vector<AdResult>{AdResult::Failed});
            // The watchdog settles only the game's side. The sandbox knows nothing of it and still
            // has its ad up, which is why it has to be closed by hand here.
            ASSERT_TRUE(sandbox->showing());
            sandbox->Close();
            Play(0.5);
            EXPECT_EQ(results.size(), 1U) << "its late close is ignored";
        }
    }
}

class SilentShowTest : public SandboxAdNetworkTest {
protected:
    // Only the show answer is replaced. Loads keep the default and succeed, which the test needs
    // to get as far as showing.
    SilentShowTest() : SandboxAdNetworkTest(Script("ad_mob", "rewarded", {.show = SandboxAdAnswer::Show::Never})) {}
};

TEST_F(SilentShowTest, AShowNeverAnsweredFailsByTheWatchdogAndALateCloseIsIgnored) {
    const auto ad = admob->CreateRewardedAd("rewarded-id-0002");
    ASSERT_EQ(Load(ad), std::optional<bool>(true));
    std::vector<AdResult> results;
    Quill::TaskExtensions::Forget(Quill::TaskExtensions::Then(ad->Show(), [&](AdResult r) { results.push_back(r); }));
    // Stops one second short of the watchdog, and the next Play ends one second past it, so the
    // failure is pinned to that two-second window.
    Play(Quill::Internal::BridgeAdDisplay::kShowWatchdogSeconds - 1.0);
    EXPECT_TRUE(results.empty());
    Play(2.0);
    EXPECT_EQ(results, std::vector<AdResult>{AdResult::Failed});
    bridge.Send("AdMobRewardedAd_onClosed_rewarded-id-0002", "true");
    Play(0.5);
    EXPECT_EQ(results, std::vector<AdResult>{AdResult::Failed});

    // Until its quarantine ends the ad is not shown again: its late close would be taken for
    // the next show's and pay for an ad nobody watched.
    int showsSent = 0;
    const auto tap = Quill::PluginManager::messageTap().AddObserver([&](const Quill::BridgeMessage& m) {
        // Adds one for each outgoing message with "_show_" in its tag, the comparison counting as
        // 0 or 1. Watching the bridge tells a show refused on the game's side from one that was
        // sent and failed.
        showsSent += m.direction == Quill::BridgeMessage::Direction::Out && m.tag.find("_show_") != std::string::npos;
    });
    // Loading still works in quarantine; only showing is refused.
    ASSERT_EQ(Load(ad), std::optional<bool>(true));
    // Half a second is far too short for the watchdog, so this Failed is the immediate refusal.
    EXPECT_EQ(Wait(ad->Show(), 0.5), std::optional<AdResult>(AdResult::Failed));
    EXPECT_EQ(showsSent, 0) << "nothing was sent";
    // Some of the quarantine has passed already during the calls above, so playing its full length
    // again is sure to go beyond its end.
    Play(Quill::Internal::BridgeAdDisplay::kQuarantineSeconds);
    ASSERT_EQ(Load(ad), std::optional<bool>(true));
    // The result is not waited for, because the script leaves this show unanswered as well. Only
    // the message sent matters.
    Quill::TaskExtensions::Forget(ad->Show());
    Play(0.5);
    EXPECT_EQ(showsSent, 1) << "shown again afterwards";
    // The observer refers to the local counter, so it has to be removed before the test returns.
    Quill::PluginManager::messageTap().RemoveObserver(tap);
}

class SilentLoadTest : public SandboxAdNetworkTest {
protected:
    // The format "*" takes in the interstitial used below without naming its kind.
    SilentLoadTest() : SandboxAdNetworkTest(Script("ad_mob", "*", {.load = SandboxAdAnswer::Load::Never})) {}
};

TEST_F(SilentLoadTest, ALoadNeverAnsweredTimesOutAsNoFillAndAMalformedFailureEndsItToo) {
    const auto ad = admob->CreateInterstitialAd("interstitial-0003");
    std::vector<Quill::AdLoadResult> reports;
    Quill::AdObserver observer;
    observer.OnLoadResult = [&](const Quill::AdLoadResult& r) { reports.push_back(r); };
    ad->AddObserver(observer);
    std::optional<bool> loaded;
    Quill::TaskExtensions::Forget(Quill::TaskExtensions::Then(ad->Load(), [&](bool v) { loaded = v; }));
    // One second before the time-out the load must still be open, and the two seconds after it
    // carry the clock past the limit.
    Play(Quill::Internal::BridgeAdLoader::kLoadTimeOutSeconds - 1.0);
    EXPECT_FALSE(loaded);
    Play(2.0);
    EXPECT_EQ(loaded, std::optional<bool>(false));
    // The time-out is also reported to observers, once, with the network's name, just as the task
    // answers false.
    ASSERT_EQ(reports.size(), 1U);
    EXPECT_EQ(reports[0].Network, "ad_mob");

    // A failure payload without its fields still ends the pending load.
    loaded.reset();
    Quill::TaskExtensions::Forget(Quill::TaskExtensions::Then(ad->Load(), [&](bool v) { loaded = v; }));
    // Lets the new load get under way, so there is something pending for the failure to end. The
    // time-out is far off, so the false below can only come from the message.
    Play(0.5);
    bridge.Send("AdMobInterstitialAd_onFailedToLoad_interstitial-0003", "{\"code\":\"x\"}");
    Play(0.1);
    EXPECT_EQ(loaded, std::optional<bool>(false));
}

// Two networks have an ad at the same time, but only the AdMob one is shown. A Facebook close,
// valid in itself, must be matched to its own ad and not to whatever is on screen.
TEST_F(SandboxAdNetworkTest, ACloseFromAnotherNetworksAdDoesNotEndTheShowOnScreen) {
    auto facebook = Quill::PluginManager::CreatePlugin<Quill::IFacebookAds>();
    const auto mine = admob->CreateInterstitialAd("admob-inter-0004");
    const auto other = facebook->CreateInterstitialAd("facebook-inter-0004");
    ASSERT_EQ(Load(mine), std::optional<bool>(true));
    std::vector<AdResult> results;
    Quill::TaskExtensions::Forget(Quill::TaskExtensions::Then(mine->Show(), [&](AdResult r) { results.push_back(r); }));
    Play(0.5);
    bridge.Send("FacebookInterstitialAd_onClosed_facebook-inter-0004", "");
    Play(0.5);
    EXPECT_TRUE(results.empty()) << "only the ad on screen ends its show";
    // With the second already played this goes past the ad's length, which proves that the show
    // was still running normally after the foreign close.
    Play(Karvo::Native::DesktopSandboxAds::kTestAdSeconds);
    EXPECT_EQ(results, std::vector<AdResult>{AdResult::Completed});
}

TEST_F(SandboxAdNetworkTest, ARectangleIsPlacedByItsTopLeftCornerAtItsSize) {
    const auto banner = admob->CreateBannerAd("rect-0005", Quill::AdMobBannerAdSize::MediumRectangle);
    ASSERT_TRUE(banner);
    EXPECT_EQ(Load(banner), std::optional<bool>(true));
    // With the anchor in the middle, the position names the centre of the rectangle. The sandbox
    // reports the top left corner, so half the size is taken off: x is 270 - 450 = -180 and y is
    // 960 - 375 = 585. The negative x shows that the banner is not pushed back onto the screen.
    banner->SetAnchor({0.5F, 0.5F});
    banner->SetPosition({270.0F, 960.0F});
    banner->SetSize({900.0F, 750.0F});
    banner->SetIsVisible(true);
    // Read with no Play in between, so the setters must have reached the sandbox at once.
    const auto banners = sandbox->banners();
    ASSERT_EQ(banners.size(), 1U);
    EXPECT_EQ(banners[0].format, "rectangle");
    EXPECT_TRUE(banners[0].visible);
    EXPECT_FLOAT_EQ(banners[0].x, 270.0F - 450.0F);
    EXPECT_FLOAT_EQ(banners[0].y, 960.0F - 375.0F);
    EXPECT_FLOAT_EQ(banners[0].width, 900.0F);
    EXPECT_FLOAT_EQ(banners[0].height, 750.0F);
}

/// One full-screen kind of the networks that report through network-level tags.
struct NetworkKind {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores, as GoogleTest demands.
    const char* name;
    // Decides what an early close means: Canceled for a rewarded ad, Completed for an
    // interstitial, which has nothing to earn.
    bool rewarded;
    /// Creates the ad (initialising its network first).
    std::function<std::shared_ptr<Quill::IFullScreenAd>(SandboxAdNetworkTest&)> create;
    /// A rewarded close of another ad of the network, and one of this ad.
    std::function<void(Karvo::Native::DesktopMessageBridge&)> foreignClose;
    std::function<void(Karvo::Native::DesktopMessageBridge&)> ownClose;
};

class NetworkLevelTagsTest : public SandboxAdNetworkTest, public testing::WithParamInterface<NetworkKind> {};

// Shows one ad twice. The first show gets a foreign close, which must change nothing, and is then
// closed early. The second runs to its end and is followed by a repeat of its own close, which
// must add no third result.
TEST_P(NetworkLevelTagsTest, LoadsShowsToTheEndOrEarlyAndIgnoresRepeatedAndStrayCloses) {
    const NetworkKind& kind = GetParam();
    const auto ad = kind.create(*this);
    ASSERT_TRUE(ad);
    // A load may answer "not yet" (the video arrives by itself); it fills within a second or two.
    for (int i = 0; i < 5 && Load(ad, 0.5) != std::optional<bool>(true); ++i) {
    }
    // The loop above gives up after five tries of half a second, so an ad that never fills fails
    // here and not in a confusing way at Show.
    ASSERT_TRUE(ad->IsLoaded());
    std::vector<AdResult> results;
    Quill::TaskExtensions::Forget(Quill::TaskExtensions::Then(ad->Show(), [&](AdResult r) { results.push_back(r); }));
    Play(0.5);
    ASSERT_TRUE(sandbox->showing());
    kind.foreignClose(bridge);
    Play(0.5);
    EXPECT_TRUE(results.empty()) << "a close of another ad ends nothing";
    sandbox->Close();
    Play(0.5);
    EXPECT_EQ(results, std::vector<AdResult>{kind.rewarded ? AdResult::Canceled : AdResult::Completed})
        << "closed before the end: a rewarded video earns nothing";

    // The ad was used up by the first show and needs a new fill, for which up to ten tries, or
    // five seconds, are allowed.
    for (int i = 0; i < 10 && Load(ad, 0.5) != std::optional<bool>(true); ++i) {
    }
    Quill::TaskExtensions::Forget(Quill::TaskExtensions::Then(ad->Show(), [&](AdResult r) { results.push_back(r); }));
    Play(Karvo::Native::DesktopSandboxAds::kTestAdSeconds + 1.0);
    // Must be an assert, since the next line reads the second element.
    ASSERT_EQ(results.size(), 2U);
    EXPECT_EQ(results[1], AdResult::Completed) << "watched to the end";
    // Sent when no show is open any more, so there is nothing left for it to settle.
    kind.ownClose(bridge);
    Play(0.5);
    EXPECT_EQ(results.size(), 2U) << "a repeated close pays nothing";
    EXPECT_FALSE(log.Contains("sandbox-placement-0006")) << "ids are never logged whole";
}

// Initialises the network, then makes the ad. A second create with another placement must return
// the very same object, as this network has one ad per kind whatever the id.
std::shared_ptr<Quill::IFullScreenAd> IronSourceAd(SandboxAdNetworkTest& test, bool rewarded) {
    auto plugin = Quill::PluginManager::CreatePlugin<Quill::IIronSource>();
    EXPECT_EQ(test.Wait(plugin->Initialize("sandbox-app-key"), 0.5), std::optional<bool>(true));
    auto ad = rewarded ? plugin->CreateRewardedAd("sandbox-placement-0006")
                       : plugin->CreateInterstitialAd("sandbox-placement-0006");
    EXPECT_EQ(rewarded ? plugin->CreateRewardedAd("another") : plugin->CreateInterstitialAd("another"), ad)
        << "one shared ad of each kind";
    return ad;
}

std::shared_ptr<Quill::IFullScreenAd> UnityAd(SandboxAdNetworkTest& test, bool rewarded) {
    auto plugin = Quill::PluginManager::CreatePlugin<Quill::IUnityAds>();
    EXPECT_EQ(test.Wait(plugin->Initialize("sandbox-game-id", false), 0.5), std::optional<bool>(true));
    // The kind is part of the id, so the two Unity cases use different ads and the log check can
    // still look for the common ending.
    const std::string id = rewarded ? "Rewarded_sandbox-placement-0006" : "Interstitial_sandbox-placement-0006";
    auto ad = rewarded ? plugin->CreateRewardedAd(id) : plugin->CreateInterstitialAd(id);
    // For the interstitial case this asks for a rewarded ad under an id already taken, and must
    // get the existing interstitial back.
    EXPECT_EQ(plugin->CreateRewardedAd(id), ad) << "the first kind made for an id keeps it";
    return ad;
}

// The two networks tell their ads apart differently, and so the foreign closes differ. IronSource
// has one tag per kind and no id, so the other kind's tag is the foreign one. Unity sends all
// closes under one tag and names the ad in the JSON, so there the foreign close differs by its
// ad_id.
INSTANTIATE_TEST_SUITE_P(
    Networks, NetworkLevelTagsTest,
    testing::Values(
        NetworkKind{"IronSourceInterstitial", false, [](auto& t) { return IronSourceAd(t, false); },
                    [](auto& b) { b.Send("IronSourceBridgeOnRewardedAdClosed", "true"); },
                    [](auto& b) { b.Send("IronSourceBridgeOnInterstitialAdClosed", ""); }},
        NetworkKind{"IronSourceRewarded", true, [](auto& t) { return IronSourceAd(t, true); },
                    [](auto& b) { b.Send("IronSourceBridgeOnInterstitialAdClosed", ""); },
                    [](auto& b) { b.Send("IronSourceBridgeOnRewardedAdClosed", "true"); }},
        NetworkKind{"UnityInterstitial", false, [](auto& t) { return UnityAd(t, false); },
                    [](auto& b) { b.Send("UnityAdsBridgeOnClosed", R"({"ad_id":"Rewarded_other","rewarded":true})"); },
                    [](auto& b) {
                        // Claims a reward for an interstitial on purpose: after the show is
                        // settled even that must have no effect.
                        b.Send("UnityAdsBridgeOnClosed", R"({"ad_id":"Interstitial_sandbox-placement-0006","rewarded":true})");
                    }},
        NetworkKind{"UnityRewarded", true, [](auto& t) { return UnityAd(t, true); },
                    [](auto& b) { b.Send("UnityAdsBridgeOnClosed", R"({"ad_id":"Rewarded_other","rewarded":true})"); },
                    [](auto& b) {
                        b.Send("UnityAdsBridgeOnClosed", R"({"ad_id":"Rewarded_sandbox-placement-0006","rewarded":true})");
                    }}),
    [](const testing::TestParamInfo<NetworkKind>& info) { return std::string(info.param.name); });

// Unlike a close that names another ad, one that can't be read can't be matched to any ad. It ends
// the show on screen as Failed, so the game is not left waiting and no reward is given.
TEST_F(SandboxAdNetworkTest, AMalformedUnityCloseFailsTheShowOnScreenAndEarnsNothing) {
    const auto ad = UnityAd(*this, true);
    for (int i = 0; i < 5 && Load(ad, 0.5) != std::optional<bool>(true); ++i) {
    }
    std::vector<AdResult> results;
    Quill::TaskExtensions::Forget(Quill::TaskExtensions::Then(ad->Show(), [&](AdResult r) { results.push_back(r); }));
    Play(0.5);
    // The id is a number where the other closes have text, and the rewarded field is absent.
    bridge.Send("UnityAdsBridgeOnClosed", R"({"ad_id":7})");
    Play(0.2);
    EXPECT_EQ(results, std::vector<AdResult>{AdResult::Failed});
    EXPECT_TRUE(log.Contains(Runtime::LogLevel::Error, "UnityAds: unreadable close"));
}

TEST_F(SandboxAdNetworkTest, TheTestAdTakesEveryPointerWhileUpItsCloseButtonClosesItAndATapElsewhereClicks) {
    Karvo::Native::SandboxAdOverlay overlay(*sandbox);
    const Runtime::Vector2 view{1920.0F, 1080.0F};
    using Kind = Runtime::PointerInput::Kind;
    // Sends one pointer event to the middle of a rectangle and returns whether the overlay kept
    // it. The rectangles count y from the top and the events from the bottom: in this view of
    // height 1080, a rectangle at y 100 with height 40 has its middle at 120 from the top, so the
    // event gets 960.
    const auto input = [&](Kind kind, int id, Runtime::PixelRect r) {
        // The middle of `r` (y down), as the event system gives it (y up).
        return overlay.Intercept({kind, id, {r.x + r.w / 2, view.y - (r.y + r.h / 2)}, {}}, view);
    };
    const Runtime::PixelRect close = Karvo::Native::SandboxAdOverlay::CloseButton(view);
    const Runtime::PixelRect panel = Karvo::Native::SandboxAdOverlay::Panel(view);
    EXPECT_FALSE(input(Kind::Down, 0, close)) << "with no test ad up the game gets its pointers";
    EXPECT_FALSE(input(Kind::Up, 0, close));

    const auto ad = admob->CreateRewardedAd("rewarded-id-0007");
    ASSERT_EQ(Load(ad), std::optional<bool>(true));
    int clicks = 0;
    Quill::AdObserver observer;
    observer.OnClicked = [&] { ++clicks; };
    ad->AddObserver(observer);
    std::vector<AdResult> results;
    Quill::TaskExtensions::Forget(Quill::TaskExtensions::Then(ad->Show(), [&](AdResult r) { results.push_back(r); }));
    Play(0.5);
    ASSERT_TRUE(sandbox->showing());
    // Pointer 1 taps the ad and pointer 2 the close button. Separate ids keep the two presses
    // apart, as the overlay follows each pointer from its press to its release.
    EXPECT_TRUE(input(Kind::Down, 1, panel));
    EXPECT_TRUE(input(Kind::Up, 1, panel));
    EXPECT_TRUE(input(Kind::Down, 2, close));
    // A move is taken as well, so dragging over the test ad does nothing in the game behind it.
    EXPECT_TRUE(input(Kind::Move, 2, close));
    EXPECT_TRUE(input(Kind::Up, 2, close));
    Play(0.5);
    // Exactly one: the press on the close button must not count as a click on the ad.
    EXPECT_EQ(clicks, 1) << "the tap on the ad";
    EXPECT_EQ(results, std::vector<AdResult>{AdResult::Canceled}) << "closed before the end: no reward";
    EXPECT_FALSE(sandbox->showing());

    // A press begun on the test ad is the ad's to its end, even once the ad has gone.
    ASSERT_EQ(Load(ad), std::optional<bool>(true));
    Quill::TaskExtensions::Forget(ad->Show());
    Play(0.5);
    EXPECT_TRUE(input(Kind::Down, 3, panel));
    // Takes the ad away between press and release, which is the case the next two checks tell
    // apart: pointer 3 began on the ad and stays with it, while pointer 4 begins afterwards and
    // belongs to the game.
    sandbox->Close();
    EXPECT_TRUE(input(Kind::Up, 3, panel)) << "the release does not reach the game behind";
    EXPECT_FALSE(input(Kind::Down, 4, panel));
    Play(0.5); // the close reaches the game: no show is left up for the next test
}

} // namespace
