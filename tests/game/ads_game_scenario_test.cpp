/*
 * Plays the ad flows as the player meets them, from the game's own screens and popups down to
 * simulated ad networks. The fixture installs a real message bridge, starts the sandbox networks,
 * registers the ads facade as a service and lets two virtual seconds pass so that the first ads
 * are loaded. Tests then press buttons or request videos, run frames and compare three views of
 * the same event: what the sandbox shows, which scene is active with what time scale, and which
 * analytics events were recorded.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/manager/ads_manager.h"
#include "game/manager/i_game_ads.h"
#include "game/ui/level_scene_vesus.h"
#include "game/ui/popup_confirm.h"
#include "game/ui/popup_setting.h"
#include "game/ui/popup_waiting.h"
#include "game/ui/vesus_scene.h"
#include "native/desktop_message_bridge.h"
#include "native/desktop_plugin_manager.h"
#include "native/desktop_sandbox_ads.h"
#include "runtime/core/time.h"
#include "services/i_remote_config_manager.h"
#include "services/plugin_manager.h"
#include "tests/game/analytics_fixture.h"
#include "tests/support/scoped_native_install.h"

namespace KarvoTest {
namespace {

using Karvo::Manager::AdsManager;
using Karvo::Native::DesktopSandboxAds;
using Karvo::Native::SandboxAdScript;

// Interstitials and the rectangle come from one network and rewarded videos from another, so the
// network name seen in a test also proves that the right format was asked for.
constexpr const char* kConfig = R"({"networks": [{"network": "ad_mob"}, {"network": "iron_source", "app_id": "key-1"}],
  "ads": [{"format": "rect", "instance": {"network": "ad_mob", "id": "rect-0001"}},
          {"format": "interstitial", "instance": {"network": "ad_mob", "id": "inter-0001"}},
          {"format": "rewarded", "instance": {"network": "iron_source", "id": "reward-0001"}}]})";

// Serves the same document whatever key is asked for and completes its initialisation at once,
// which lets the fixture expect the facade's own initialisation to be complete without running a
// frame.
class ConfigText : public Quill::IRemoteConfigManager {
public:
    Quill::Task<bool> Initialize() override { return Quill::FromResult(true); }
    void Destroy() override {}
    std::string GetString(const std::string&) override { return kConfig; }
};

// Builds the script in one expression, so that a derived fixture can hand it to the base
// constructor.
SandboxAdScript Connectivity(SandboxAdScript::Connectivity connectivity) {
    SandboxAdScript script;
    script.SetConnectivity(connectivity);
    return script;
}

/// The game's screens and popups with analytics recorded, and the real ads facade over the real
/// bridge and the sandbox networks of a 1920×1080 view (density 3), on the virtual clock.
class AdsGameScenarioTest : public AnalyticsTest {
protected:
    explicit AdsGameScenarioTest(SandboxAdScript script = {}) {
        EXPECT_TRUE(InitializeAnalytics());
        bridge.SetViewProvider([] { return std::optional<Karvo::Native::DesktopView>({1920, 1080}); });
        Quill::PluginManager::InitializePlugins();
        sandbox = std::make_unique<DesktopSandboxAds>(bridge, std::move(script),
                                                      [] { return Karvo::Native::DesktopMessageBridge::DensityForView(1920, 1080); });
        // The screens find the facade through the service locator, while tests use the member;
        // both must be the same object for their results to be comparable.
        Karvo::Manager::ServiceLocator::AddService<Karvo::Manager::IGameAds>(ads);
        EXPECT_TRUE(ads->Initialize().IsCompleted());
        PlayLevel(Karvo::Manager::EnemyStrategy(1, "duel", 2, 0, {1}, {10}));
        RunSeconds(2.0); // networks initialised, first loads filled
    }
    ~AdsGameScenarioTest() override {
        // The sandbox was built on the bridge member, so it goes first, while the bridge still
        // exists. The time scale is global, and a test that stops in the middle of an ad would
        // leave it at zero for the next one.
        sandbox.reset();
        Quill::PluginManager::Reset();
        Runtime::Time::SetTimeScale(1.0F);
    }

    std::string ActiveScene() const { return engine->scenes().activeScene().name(); }
    /// The "ad_result" of every "track_ad" recorded, oldest first.
    std::vector<std::string> AdResults() const {
        std::vector<std::string> results;
        for (const auto& event : store_.Last(-1)) {
            for (const auto& [key, value] : event.parameters) {
                if (event.name == "track_ad" && key == "ad_result") {
                    results.push_back(Quill::ToString(value));
                }
            }
        }
        return results;
    }
    // The pointer leads into a copy that the next call overwrites, so it shows the state at the
    // time of the call and must be fetched again after running frames. It is null unless there is
    // exactly one banner and that is a rectangle.
    const DesktopSandboxAds::Banner* Rectangle() const {
        rectangles = sandbox->banners();
        return rectangles.size() == 1 && rectangles[0].format == "rectangle" ? &rectangles[0] : nullptr;
    }

    Karvo::Native::DesktopMessageBridge bridge;
    Karvo::Native::DesktopPluginManager plugins;
    // The installers point at the two members above and are declared after them, so they are
    // destroyed first and never refer to a dead bridge or plugin manager.
    ScopedBridgeInstall installBridge{&bridge};
    ScopedPluginManagerInstall installPlugins{&plugins};
    std::unique_ptr<DesktopSandboxAds> sandbox;
    std::shared_ptr<AdsManager> ads = std::make_shared<AdsManager>(std::make_shared<ConfigText>());
    mutable std::vector<DesktopSandboxAds::Banner> rectangles;
};

TEST_F(AdsGameScenarioTest, GoShowsAnInterstitialTheGameWaitsPausedBehindAndClosingItStartsTheMatch) {
    auto& screen = LoadMatch<Karvo::UI::VesusScene>(Karvo::UI::VesusScene::kSceneName);
    screen.OnGoClick();
    RunSeconds(1.0);
    ASSERT_TRUE(sandbox->showing()) << "the test ad is on screen";
    EXPECT_EQ(sandbox->showing()->network, "ad_mob");
    EXPECT_EQ(Runtime::Time::timeScale(), 0.0F) << "paused behind it";
    EXPECT_TRUE(Karvo::UI::PopupWaiting::IsShowing());
    EXPECT_EQ(ActiveScene(), Karvo::UI::VesusScene::kSceneName) << "the match waits for the ad";
    EXPECT_EQ(AdResults(), std::vector<std::string>{"ad_start"});

    sandbox->Close(); // an interstitial closed at any time counts as shown
    // The scene change takes a number of frames that the test does not fix; the limit of 600 turns
    // a match that never starts into a failure instead of an endless loop.
    for (int i = 0; i < 600 && ActiveScene() != Karvo::UI::LevelSceneVesus::kSceneName; ++i) {
        engine->RunFrame();
    }
    EXPECT_EQ(ActiveScene(), Karvo::UI::LevelSceneVesus::kSceneName) << "closing it starts the match";
    EXPECT_EQ(AdResults(), (std::vector<std::string>{"ad_start", "ad_done"}));
    EXPECT_FALSE(Karvo::UI::PopupWaiting::IsShowing());
    EXPECT_EQ(Runtime::Time::timeScale(), 1.0F);
}

TEST_F(AdsGameScenarioTest, ARewardedVideoClosedEarlyIsCanceledAndPaysNothingWatchedToTheEndItPaysOnce) {
    int rewards = 0;
    int errors = 0;
    ads->ShowVideoReward("dialog_revive", [&] { ++rewards; }, [&] { ++errors; }, 1);
    RunSeconds(1.0);
    ASSERT_TRUE(sandbox->showing());
    EXPECT_EQ(sandbox->showing()->network, "iron_source");
    // Closing after about one second, before the ad has run its time, is what makes this a cancel:
    // neither callback runs.
    sandbox->Close();
    RunSeconds(0.5);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(errors, 0) << "a cancel is no error";
    EXPECT_EQ(AdResults(), (std::vector<std::string>{"ad_start", "ad_cancel"}));

    RunSeconds(2.0); // the video loads again by itself
    ads->ShowVideoReward("dialog_revive", [&] { ++rewards; }, [&] { ++errors; }, 1);
    // Nobody closes the ad this time; the wait covers its full length plus a margin, so it ends by
    // itself and earns the reward.
    RunSeconds(DesktopSandboxAds::kTestAdSeconds + 1.5);
    EXPECT_EQ(rewards, 1);
    // The list has grown over both requests, which shows that the canceled one was not reported
    // again.
    EXPECT_EQ(AdResults(), (std::vector<std::string>{"ad_start", "ad_cancel", "ad_start", "ad_done"}));
}

TEST_F(AdsGameScenarioTest, TheRectangleShowsOnlyUnderPopupsThatWantItAtAQuarterInAndHalfHeightAtDensitySize) {
    LoadMatch<Karvo::UI::VesusScene>(Karvo::UI::VesusScene::kSceneName);
    // The banner already exists when the scene is up but stays hidden, so a popup only has to make
    // it visible.
    ASSERT_NE(Rectangle(), nullptr);
    EXPECT_FALSE(Rectangle()->visible);

    Karvo::UI::PopupSetting::GetInstance()->Show({});
    RunSeconds(0.1);
    EXPECT_FALSE(Rectangle()->visible) << "the settings do not want it";

    Karvo::UI::PopupConfirm::GetInstance()->Show(Karvo::UI::PopupConfirm::kOutOfCoin, [] {}, [] {}, nullptr, true);
    RunSeconds(0.1);
    const DesktopSandboxAds::Banner* rect = Rectangle();
    ASSERT_TRUE(rect->visible && rect->loaded) << "the out-of-coin question wants it";
    // Centred at (1920 / 4, 1080 / 2), 3 × 300 by 3 × 250, placed by its top-left corner (y down).
    EXPECT_FLOAT_EQ(rect->width, 900.0F);
    EXPECT_FLOAT_EQ(rect->height, 750.0F);
    // The left edge comes to 30 and, on the next line, the top edge to 165.
    EXPECT_FLOAT_EQ(rect->x, 480.0F - 450.0F);
    EXPECT_FLOAT_EQ(rect->y, 540.0F - 375.0F);

    Karvo::UI::PopupConfirm::GetInstance()->ButtonNoPressed();
    RunSeconds(0.1);
    EXPECT_FALSE(Rectangle()->visible) << "gone with the popup that wanted it, though the settings stay open";
}

class OfflineAdsGameScenarioTest : public AdsGameScenarioTest {
protected:
    OfflineAdsGameScenarioTest() : AdsGameScenarioTest(Connectivity(SandboxAdScript::Connectivity::Offline)) {}
};

TEST_F(OfflineAdsGameScenarioTest, OfflineGoStartsTheMatchWithoutAnAdAndReportsNoInternet) {
    auto& screen = LoadMatch<Karvo::UI::VesusScene>(Karvo::UI::VesusScene::kSceneName);
    screen.OnGoClick();
    for (int i = 0; i < 600 && ActiveScene() != Karvo::UI::LevelSceneVesus::kSceneName; ++i) {
        engine->RunFrame();
    }
    // A failed ad must not hold the player back: the match starts although no show was ever begun.
    EXPECT_EQ(ActiveScene(), Karvo::UI::LevelSceneVesus::kSceneName);
    EXPECT_EQ(sandbox->showsStarted(), 0);
    EXPECT_EQ(AdResults(), (std::vector<std::string>{"ad_start", "ad_no_internet"}));
}

} // namespace
} // namespace KarvoTest
