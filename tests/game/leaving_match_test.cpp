/*
 * Checks how a player gets out of a duel, through the settings popup or through a victory or game
 * over popup. The fixture loads the match with a display and sends keys, controller buttons and
 * taps through the real input path, running a frame after each change. Results are raised through
 * the scene's callback instead of being fought for. They refuse input at first, and RunSeconds
 * carries the tests past that hold.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/ui/joystick.h"
#include "game/ui/level_scene_vesus.h"
#include "game/ui/popup_game_over.h"
#include "game/ui/popup_setting.h"
#include "game/ui/popup_victory.h"
#include "game/ui/result_dismissal.h"
#include "runtime/core/game_object.h"
#include "runtime/core/time.h"
#include "runtime/input/gamepad_button.h"
#include "runtime/input/input.h"
#include "runtime/input/key_code.h"
#include "runtime/render/display.h"
#include "runtime/ui/button.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/event_system.h"
#include "runtime/ui/rect_transform.h"
#include "tests/game/campaign_match_fixture.h"

namespace KarvoTest {
namespace {

using Karvo::Manager::LevelManager;
using Karvo::UI::LevelSceneVesus;
using Karvo::UI::PopupGameOver;
using Karvo::UI::PopupSetting;
using Karvo::UI::PopupVictory;
using Runtime::Vector2;

/// A versus duel with a display, so keys, controllers and taps arrive as in the game.
class LeavingMatchTest : public MatchTest {
protected:
    LeavingMatchTest() {
        engine->AttachDisplay(std::make_unique<Runtime::Display>(Runtime::DisplayConfig{}));
        // Mode and map are static and are set before the scene loads, so that it is built for this
        // duel whatever ran earlier.
        LevelManager::currentMode = LevelManager::GameMode::Vesus;
        LevelManager::currentMap = 1;
        scene = &LoadMatch<LevelSceneVesus>(LevelSceneVesus::kSceneName);
        Frames(5);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine->RunFrame();
        }
    }
    Runtime::Input& input() { return engine->display()->input(); }
    /// A key (or a controller button) pressed for a frame and let go.
    void PressKey(int key) {
        // The press and the release fall in separate frames, so at least one frame sees the key
        // down.
        input().InjectKey(key, true);
        Frames(1);
        input().InjectKey(key, false);
        Frames(1);
    }
    void PressStart() {
        input().InjectGamepadButton(0, Runtime::GamepadButton::Start, true);
        Frames(1);
        input().InjectGamepadButton(0, Runtime::GamepadButton::Start, false);
        Frames(1);
    }
    /// A finger down and up at `at` (view pixels, y up).
    void Tap(Vector2 at) {
        engine->eventSystem().QueueDown(0, at);
        Frames(1);
        engine->eventSystem().QueueUp(0, at);
        Frames(1);
    }
    static Vector2 Centre(const Runtime::RectTransform& rect, const Runtime::Canvas* canvas) {
        // World positions are in canvas units while taps are in view pixels: at a scale of 0.5,
        // (400, 200) becomes (200, 100).
        return rect.WorldPosition() * (canvas != nullptr ? canvas->scaleFactor() : 1.0F);
    }
    Vector2 PadCentre() const { return Centre(*scene->joystickLeft->background, scene->joystickLeft->canvas()); }
    static Vector2 ButtonCentre(Runtime::GameObject& popup, const std::string& name) {
        // Inactive children are searched too. If no name matches, the test is marked as failed but
        // carries on with the zero point.
        for (Runtime::Button* button : popup.GetComponentsInChildren<Runtime::Button>(true)) {
            if (button->gameObject().name() == name) {
                const auto* rect = button->GetComponent<Runtime::RectTransform>();
                return Centre(*rect, button->gameObject().GetComponentInParent<Runtime::Canvas>());
            }
        }
        ADD_FAILURE() << "no button " << name;
        return {};
    }

    LevelSceneVesus* scene = nullptr;
    /// A spot of the backdrop: top middle, away from the panel's buttons and the pads.
    const Vector2 backdrop{960.0F, 1040.0F};
};

TEST_F(LeavingMatchTest, EscapeAndAControllersStartOpenTheSettingsOverTheMatchAndCloseThemAgain) {
    for (const char* way : {"Escape", "Start"}) {
        SCOPED_TRACE(way);
        const bool key = std::string(way) == "Escape";
        key ? PressKey(Runtime::KeyCode::Escape) : PressStart();
        ASSERT_TRUE(PopupSetting::IsShowing());
        EXPECT_FLOAT_EQ(Runtime::Time::timeScale(), 0.0F) << "the match is paused";
        // The same key or button now closes the popup, which has to work while game time stands
        // still. The time scale must then be back at 1, or the duel would stay frozen.
        key ? PressKey(Runtime::KeyCode::Escape) : PressStart();
        EXPECT_FALSE(PopupSetting::IsShowing());
        EXPECT_FLOAT_EQ(Runtime::Time::timeScale(), 1.0F);
    }
}

TEST_F(LeavingMatchTest, AResultAnswersOnlyADeliberateTapAwayFromThePadsOrAKeyAfterAMoment) {
    // Noted before the result appears, so that a reward paid too early would show as a difference.
    const std::int32_t coins = dataManager().data.coin;
    scene->sceneCallback.OnLevelCompleted(true);
    Frames(1);
    ASSERT_TRUE(PopupVictory::IsShowing());
    Runtime::GameObject& popup = PopupVictory::GetInstance()->gameObject();

    // Taps at once, the one meant for the pad and one on the claim button, answer nothing.
    Tap(backdrop);
    // The early tap on the claim button matters most: it must neither close the popup nor pay the
    // reward.
    Tap(ButtonCentre(popup, "BtnClaim"));
    Tap(PadCentre());
    EXPECT_TRUE(PopupVictory::IsShowing());
    EXPECT_EQ(dataManager().data.coin, coins);
    // Escape over a result leaves the settings shut.
    PressKey(Runtime::KeyCode::Escape);
    EXPECT_FALSE(PopupSetting::IsShowing());

    // One second outlasts the hold. From here the place of the tap decides: the pad is still
    // ignored and the backdrop is accepted.
    RunSeconds(1.0);
    Tap(PadCentre());
    EXPECT_TRUE(PopupVictory::IsShowing()) << "a tap on the pad is not meant for the result";
    Tap(backdrop);
    EXPECT_FALSE(PopupVictory::IsShowing());
    EXPECT_EQ(dataManager().data.coin, coins + PopupVictory::kReward) << "a tap takes the plain reward";
}

TEST_F(LeavingMatchTest, AfterItsMomentAResultTakesAKeyOrItsButtons) {
    scene->sceneCallback.OnLevelCompleted(false);
    Frames(1);
    ASSERT_TRUE(PopupGameOver::IsShowing());
    auto* hold = PopupGameOver::GetInstance()->GetComponent<Karvo::UI::ResultDismissal>();
    ASSERT_NE(hold, nullptr);
    PressKey(Runtime::KeyCode::Return);
    EXPECT_TRUE(PopupGameOver::IsShowing()) << "too soon";
    // During the hold every button in the popup is switched off, those on inactive objects
    // included, so a click cannot get round the wait.
    for (Runtime::Button* button : PopupGameOver::GetInstance()->gameObject().GetComponentsInChildren<Runtime::Button>(true)) {
        EXPECT_FALSE(button->interactable()) << button->gameObject().name();
    }
    RunSeconds(1.0);
    EXPECT_TRUE(hold->Ready());
    for (Runtime::Button* button : PopupGameOver::GetInstance()->gameObject().GetComponentsInChildren<Runtime::Button>(true)) {
        EXPECT_TRUE(button->interactable()) << button->gameObject().name();
    }
    // The same key that was refused above closes the popup now, so the elapsed time is what makes
    // the difference.
    PressKey(Runtime::KeyCode::Return);
    EXPECT_FALSE(PopupGameOver::IsShowing());
}

} // namespace
} // namespace KarvoTest
