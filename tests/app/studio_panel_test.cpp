/*
 * Tests the two halves of the studio tools: the log that copies bridge messages with sensitive
 * parts masked, and the panel drawn over the game. Log cases go through the plugin manager's
 * shared message tap, as real traffic would. Panel tests queue pointer events on a running engine
 * with sandbox ads and check that a press changes either the panel's state or the game's counter,
 * never both.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/studio/bridge_message_log.h"
#include "app/studio/studio_panel.h"
#include "native/desktop_sandbox_ads.h"
#include "runtime/core/game_loop.h"
#include "runtime/core/game_object.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/image.h"
#include "runtime/ui/pointer_handlers.h"
#include "runtime/ui/ui_factory.h"
#include "services/message_tap.h"
#include "services/plugin_manager.h"
#include "tests/support/sandbox_ads_fixture.h"

namespace {

using Karvo::App::BridgeMessageLog;
using Karvo::App::StudioPanel;
using Karvo::Native::SandboxAdAnswer;

TEST(BridgeMessageLogTest, KeepsTheLastMessagesWithIdsKeysAndTokensMasked) {
    // Each case gives a raw tag and text with the form the log must show. Masks keep the length of
    // what they hide: the seven digits of 5551234 become seven stars. An ad unit id keeps its
    // first four characters, while plain values such as true, view sizes and error messages stay
    // readable.
    const struct {
        const char* tag;
        const char* text;
        const char* tagShown;
        const char* textShown;
    } cases[] = {
        {"AdMobRewardedAd_onLoaded_ca-app-pub-1234567/8901", "", "AdMobRewardedAd_onLoaded_ca-a*******************", ""},
        {"AdMobBridgeCreateRewardedAd", "ca-app-pub-1234567/8901", "AdMobBridgeCreateRewardedAd", "ca-a*******************"},
        {"AdjustBridgeInitialize", R"({"appToken":"k4rv0d3skt0p","environment":"sandbox"})", "AdjustBridgeInitialize",
         R"({"appToken":"************","environment":"sandbox"})"},
        {"UnityAdsBridgeInitialize", R"({"settings":{"gameId":"5551234","test":true},"n":3})", "UnityAdsBridgeInitialize",
         R"({"settings":{"gameId":"*******","test":true},"n":3})"},
        {"IronSourceBridgeInitialize", R"({"callback_tag":"IronSourceBridgeInitialize3","message":"app-key-1234"})",
         "IronSourceBridgeInitialize", R"({"callback_tag":"IronSourceBridgeInitialize3","message":"************"})"},
        {"Platform_testConnection", "true", "Platform_testConnection", "true"},
        {"Platform_getViewSize", R"({"width":1080,"height":1920})", "Platform_getViewSize", R"({"width":1080,"height":1920})"},
        {"AdMobRewardedAd_onFailedToLoad_x", R"({"code":3,"message":"No fill."})", "AdMobRewardedAd_onFailedToLoad_*",
         R"({"code":3,"message":"No fill."})"},
    };
    BridgeMessageLog log;
    for (const auto& c : cases) {
        // The log is never passed to the tap here; it has to exist before the message is sent to
        // gain an entry.
        Quill::PluginManager::messageTap().Notify({Quill::BridgeMessage::Direction::In, c.tag, c.text});
        ASSERT_FALSE(log.entries().empty());
        EXPECT_EQ(log.entries().back().tag, c.tagShown) << c.tag;
        EXPECT_EQ(log.entries().back().text, c.textShown) << c.text;
        EXPECT_EQ(log.entries().back().direction, "in");
    }
    // Exactly kKept numbered messages push out the eight cases above, so the front entry must be
    // number 0. One entry too many or too few kept would show in the size or in the front.
    for (std::size_t i = 0; i < BridgeMessageLog::kKept; ++i) {
        Quill::PluginManager::messageTap().Notify({Quill::BridgeMessage::Direction::Out, "Tag", std::to_string(i)});
    }
    EXPECT_EQ(log.entries().size(), BridgeMessageLog::kKept);
    EXPECT_EQ(log.entries().front().text, "0") << "the oldest go first";
}

/// Counts presses that reach the game.
class PressCounter : public Runtime::Component, public Runtime::IPointerDownHandler {
public:
    int presses = 0;
    void OnPointerDown(const Runtime::PointerEventData&) override { ++presses; }
};

class StudioPanelTest : public KarvoTest::SandboxAdsTest {};

TEST_F(StudioPanelTest, PressesOnThePanelWorkItsButtonsAndNeverReachTheGame) {
    // A game button the size of the view, under the panel.
    auto& canvas = Runtime::UiFactory::CreateCanvas(engine->scenes().activeScene(), "Canvas");
    auto& image = Runtime::UiFactory::CreateImage(canvas.transform(), "Everywhere", {0.0F, 0.0F}, {960.0F, 540.0F},
                                                  {1920.0F, 1080.0F}, Runtime::Color::white());
    auto& game = image.gameObject().AddComponent<PressCounter>();
    StudioPanel inspector(*engine, sandbox.get());
    const auto press = [&](Runtime::Vector2 atYDown) {
        // Panel rectangles count y from the top and pointer events from the bottom, so 500 down
        // becomes 580 up. Down and up are queued together and handled in a single frame.
        const Runtime::Vector2 at{atYDown.x, 1080.0F - atYDown.y};
        engine->eventSystem().QueueDown(Runtime::PointerEventData::kMouse, at);
        engine->eventSystem().QueueUp(Runtime::PointerEventData::kMouse, at);
        engine->RunFrame();
    };
    const auto centre = [&](const std::string& label) {
        // The button list is read afresh for each label, so the label must belong to what the
        // panel shows at that moment. A missing label fails the test but lets it go on with a zero
        // position.
        for (const StudioPanel::Button& b : inspector.buttons()) {
            if (b.label == label) {
                return Runtime::Vector2{b.rect.x + b.rect.w / 2.0F, b.rect.y + b.rect.h / 2.0F};
            }
        }
        ADD_FAILURE() << "no button " << label;
        return Runtime::Vector2{};
    };

    // This spot lies within the panel's width but the panel is still closed, so the press must
    // fall through to the game button.
    press({StudioPanel::kPanel.x + 100.0F, 500.0F});
    EXPECT_EQ(game.presses, 1) << "closed, the inspector takes nothing";
    inspector.Toggle();
    press(centre("NEVER"));
    EXPECT_EQ(sandbox->forcedShow(), SandboxAdAnswer::Show::Never);
    press(centre("NO FILL"));
    EXPECT_EQ(sandbox->forcedLoad(), SandboxAdAnswer::Load::NoFill);
    press(centre("FRAMES"));
    EXPECT_EQ(inspector.tab(), StudioPanel::Tab::Frames);
    EXPECT_EQ(game.presses, 1) << "presses on the panel are the inspector's";
    // The panel is still open here, so this shows that it takes presses only over its own area and
    // not across the whole view.
    press({200.0F, 500.0F});
    EXPECT_EQ(game.presses, 2) << "beside the panel the game is played as usual";
    EXPECT_GT(inspector.timings().count(), 0U);
}

} // namespace
