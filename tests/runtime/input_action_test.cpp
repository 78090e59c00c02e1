/*
 * Feeds injected key, mouse, pad and pointer events to input actions and checks the phases and
 * values their handlers receive. The fixture attaches a display, whose input takes the raw events,
 * and one PlayerInput that owns the actions. A test adds an action with its bindings, lets Watch
 * hook a Reports to it, injects events and runs a frame so that the action sees them. The phase
 * letters build up over the whole test, so one string comparison checks both what was reported and
 * what was not.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/game_object.h"
#include "runtime/core/scene.h"
#include "runtime/input/input.h"
#include "runtime/input/input_action.h"
#include "runtime/input/key_code.h"
#include "runtime/input/player_input.h"
#include "runtime/render/display.h"
#include "tests/support/engine_fixture.h"

namespace {

using Runtime::GamepadButton;
using Runtime::InputAction;
using Runtime::InputActionPhase;
using Runtime::InputActionType;
using Runtime::InputBinding;
using Runtime::KeyCode;
using Runtime::MouseButton;
using Runtime::Vector2;

/// Every report of one action, as "S", "P", "C".
struct Reports {
    std::string phases;
    std::vector<Vector2> values;
    // Both members grow together, so values[i] belongs to phases[i]. A phase outside the three
    // becomes "?", which makes the string comparison fail instead of passing unnoticed.
    void Record(const InputAction::CallbackContext& c) {
        phases += c.started() ? "S" : c.performed() ? "P" : c.canceled() ? "C" : "?";
        values.push_back(c.ReadValue());
    }
};

class InputActionTest : public KarvoTest::EngineTest {
protected:
    InputActionTest() {
        // The display has to come first, because raw() reaches the input through it.
        engine->AttachDisplay(std::make_unique<Runtime::Display>(Runtime::DisplayConfig{}));
        input = &Runtime::GameObject::Create("Input").AddComponent<Runtime::PlayerInput>();
    }
    Runtime::Input& raw() { return engine->display()->input(); }
    InputAction& Watch(InputAction& action, Reports& into) {
        // The handler holds a reference, so the Reports must outlive the last event its action
        // reports.
        action.AddHandler([&into](const InputAction::CallbackContext& c) { into.Record(c); });
        return action;
    }

    Runtime::PlayerInput* input;
};

// A button action reports Started and Performed in the frame it goes down, nothing while it is
// held, Canceled when let go; a press and release inside one frame still gives all three.
struct ButtonCase {
    const char* name;
    InputBinding binding;
    // True presses and false lets go, so one test body can drive all three devices.
    std::function<void(Runtime::Input&, bool)> press;
};

TEST_F(InputActionTest, ButtonsReportStartedPerformedAndCanceledForKeysMouseAndPads) {
    // The pad events come from pad 1 while the binding names no pad.
    const std::vector<ButtonCase> cases{
        {"key", InputBinding::Key(KeyCode::E), [](Runtime::Input& in, bool down) { in.InjectKey(KeyCode::E, down); }},
        {"mouse", InputBinding::Mouse(MouseButton::Right),
         [](Runtime::Input& in, bool down) { in.InjectMouseButton(MouseButton::Right, down); }},
        {"any pad", InputBinding::Gamepad(GamepadButton::West),
         [](Runtime::Input& in, bool down) { in.InjectGamepadButton(1, GamepadButton::West, down); }},
    };
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.name);
        Reports r;
        InputAction& action = Watch(input->AddAction(c.name, InputActionType::Button).AddBinding(c.binding), r);
        c.press(raw(), true);
        engine->RunFrame();
        EXPECT_EQ(r.phases, "SP");
        EXPECT_EQ(action.phase(), InputActionPhase::Performed);
        RunSeconds(0.2);
        EXPECT_EQ(r.phases, "SP") << "holding reports nothing";
        c.press(raw(), false);
        engine->RunFrame();
        EXPECT_EQ(r.phases, "SPC");
        // Stops the test here if a report is missing, since the indexing below would run past the
        // end.
        ASSERT_EQ(r.values.size(), 3U);
        EXPECT_EQ(r.values[1], Vector2(1.0F, 0.0F));
        EXPECT_EQ(r.values[2], Vector2(0.0F, 0.0F));

        // Both events arrive before the frame, which then finds the button up again. An action
        // that compared only the state at each frame would miss the tap.
        c.press(raw(), true);
        c.press(raw(), false);
        engine->RunFrame();
        EXPECT_EQ(r.phases, "SPCSPC") << "a tap shorter than a frame";
    }
}

TEST_F(InputActionTest, AButtonWithTwoBindingsEndsWhenTheLastOneIsLetGo) {
    Reports r;
    Watch(input->AddAction("Fire", InputActionType::Button)
              .AddBinding(InputBinding::Key('f'))
              .AddBinding(InputBinding::Mouse(MouseButton::Left)),
          r);
    raw().InjectKey('f', true);
    engine->RunFrame();
    raw().InjectMouseButton(MouseButton::Left, true);
    engine->RunFrame();
    // The mouse button still holds the action here, so neither the second press nor this release
    // may add a letter.
    raw().InjectKey('f', false);
    engine->RunFrame();
    EXPECT_EQ(r.phases, "SP");
    raw().InjectMouseButton(MouseButton::Left, false);
    engine->RunFrame();
    EXPECT_EQ(r.phases, "SPC");
}

TEST_F(InputActionTest, APointerValueReportsOnEveryChangeOnly) {
    Reports r;
    Watch(input->AddAction("Point", InputActionType::Value).AddBinding(InputBinding::PointerPosition()), r);
    raw().InjectMousePosition({100.0F, 50.0F});
    engine->RunFrame();
    EXPECT_EQ(r.phases, "SP");
    RunSeconds(0.1);
    EXPECT_EQ(r.phases, "SP") << "a still pointer reports nothing";
    // A further change adds a single P: the action stays in progress, with no C and no new S in
    // between.
    raw().InjectMousePosition({120.0F, 60.0F});
    engine->RunFrame();
    EXPECT_EQ(r.phases, "SPP");
    EXPECT_EQ(r.values.back(), Vector2(120.0F, 60.0F));
}

// Switching the actions off in the middle of a press must not leave a held state behind (a
// grab that never lets go).
TEST_F(InputActionTest, DisablingThePlayerInputCancelsAPressInProgress) {
    Reports r;
    Watch(input->AddAction("Grab", InputActionType::Button).AddBinding(InputBinding::Key('g')), r);
    raw().InjectKey('g', true);
    engine->RunFrame();
    input->SetEnabled(false);
    // Checked before any frame runs, so the cancel has to be reported from within SetEnabled
    // itself.
    EXPECT_EQ(r.phases, "SPC");
    engine->RunFrame();
    raw().InjectKey('g', false);
    engine->RunFrame();
    EXPECT_EQ(r.phases, "SPC") << "nothing more while off";
    // The key went up while the input was off, so switching on again finds nothing held and starts
    // nothing.
    input->SetEnabled(true);
    engine->RunFrame();
    EXPECT_EQ(r.phases, "SPC");
}

// Counts calls whatever their phase, so one press makes two: Started and Performed.
struct Counter : Runtime::Component {
    int calls = 0;
    void OnAction(const InputAction::CallbackContext&) { ++calls; }
};

TEST_F(InputActionTest, AComponentHandlerIsSkippedOnceItsComponentIsDestroyed) {
    auto& counter = Runtime::GameObject::Create("Counter").AddComponent<Counter>();
    input->AddAction("Fire", InputActionType::Button).AddBinding(InputBinding::Key('f')).AddHandler(counter, &Counter::OnAction);
    raw().InjectKey('f', true);
    engine->RunFrame();
    EXPECT_EQ(counter.calls, 2);
    // After the next frame counter refers to a destroyed component and must not be read. The test
    // therefore has no count to compare and passes by getting through the release.
    Runtime::Destroy(counter.gameObject());
    engine->RunFrame();
    raw().InjectKey('f', false);
    engine->RunFrame(); // reported to a destroyed handler: must not run it
    SUCCEED();
}

} // namespace
