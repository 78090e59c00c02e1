/*
 * Checks that an open popup cuts the match behind it off from keys and pointers, and that control
 * returns when it closes. Input is injected into the headless display or queued on the event
 * system, and frames are then run so that the joystick can react. The results are read from the
 * stick's direction and from the count of its fire events.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/entities/health.h"
#include "game/entities/ragdoll.h"
#include "game/match/level_view_campaign.h"
#include "game/ui/joystick.h"
#include "game/ui/level_scene_campaign.h"
#include "game/ui/popup_shop.h"
#include "runtime/core/game_object.h"
#include "runtime/input/input.h"
#include "runtime/input/key_code.h"
#include "runtime/render/display.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/event_system.h"
#include "runtime/ui/graphic.h"
#include "runtime/ui/modal_layer.h"
#include "runtime/ui/rect_transform.h"
#include "tests/game/campaign_match_fixture.h"

namespace KarvoTest {
namespace {

using Karvo::Manager::EnemyStrategy;
using Karvo::UI::LevelSceneCampaign;
using Karvo::UI::PopupShop;

/// A campaign match on a headless display, so keys can be pressed; the joystick's fires counted.
class ModalInputTest : public MatchTest {
protected:
    // The display is attached first because Key() reaches the input through it. The enemy's
    // 1000000 hit points keep the match from being won during a test.
    ModalInputTest() {
        engine->AttachDisplay(std::make_unique<Runtime::Display>(Runtime::DisplayConfig{}));
        PlayLevel(EnemyStrategy(1, "duel", 0, 0, {1}, {1000000}));
        scene = &LoadMatch<LevelSceneCampaign>(LevelSceneCampaign::kSceneName);
        scene->joystick->onFire.AddListener([this] { ++fires; });
        engine->RunFrame();
    }
    void Key(int key, bool down) { engine->display()->input().InjectKey(key, down); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine->RunFrame();
        }
    }

    LevelSceneCampaign* scene = nullptr;
    int fires = 0;
};

// Letting go of a held key is what fires, so the risky moment is a release that arrives while a
// popup is open. Opening the popup must already centre the stick without firing.
TEST_F(ModalInputTest, AKeyLetGoBehindAPopupDoesNotAttackAndTheKeysPlayAgainOnceItCloses) {
    Key(Runtime::KeyCode::D, true);
    Frames(5);
    ASSERT_GT(scene->joystick->Direction().x, 0.5F) << "the key holds the stick";
    PopupShop::GetInstance()->Show({});
    EXPECT_TRUE(engine->eventSystem().modalOpen());
    Frames(3);
    EXPECT_EQ(scene->joystick->Direction().x, 0.0F) << "the stick is let go";
    Key(Runtime::KeyCode::D, false);
    Key(Runtime::KeyCode::Space, true);
    Frames(5);
    Key(Runtime::KeyCode::Space, false);
    Frames(5);
    EXPECT_EQ(fires, 0) << "nothing behind a popup attacks";

    PopupShop::GetInstance()->OnBtnCloseClick();
    EXPECT_FALSE(engine->eventSystem().modalOpen());
    // One full press and release after closing gives exactly one fire; a total of 2 would mean an
    // input from behind the popup had been kept for later.
    Key(Runtime::KeyCode::D, true);
    Frames(5);
    Key(Runtime::KeyCode::D, false);
    Frames(5);
    EXPECT_EQ(fires, 1) << "the keys play the stick again";
}

TEST_F(ModalInputTest, APopupBackdropTakesEveryPointer) {
    const Runtime::Canvas* canvas = scene->joystick->canvas();
    ASSERT_NE(canvas, nullptr);
    // Scales the pad's canvas position to the display position the raycast takes.
    const Runtime::Vector2 pad = scene->joystick->background->WorldPosition() * canvas->scaleFactor();
    Runtime::Graphic* before = Runtime::EventSystem::Raycast(*engine, pad);
    ASSERT_NE(before, nullptr);
    // The control case: without a popup the same point hits a graphic outside a modal layer.
    EXPECT_EQ(before->gameObject().GetComponentInParent<Runtime::ModalLayer>(), nullptr);

    PopupShop::GetInstance()->Show({});
    engine->RunFrame();
    Runtime::Graphic* hit = Runtime::EventSystem::Raycast(*engine, pad);
    ASSERT_NE(hit, nullptr);
    EXPECT_NE(hit->gameObject().GetComponentInParent<Runtime::ModalLayer>(), nullptr) << "the popup is on top";
    // Press and release get a frame each, so the stick has the chance to react to both.
    engine->eventSystem().QueueDown(Runtime::PointerEventData::kMouse, pad);
    engine->RunFrame();
    engine->eventSystem().QueueUp(Runtime::PointerEventData::kMouse, pad);
    engine->RunFrame();
    EXPECT_EQ(fires, 0);
    EXPECT_EQ(scene->joystick->Direction(), Runtime::Vector2::zero());
}

} // namespace
} // namespace KarvoTest
