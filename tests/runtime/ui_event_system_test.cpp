/*
 * Drives pointer input through the engine's event system and checks which widgets receive which
 * calls. Tests queue down, move and up inputs, and engine->RunFrame() delivers them in order to
 * recorder components that keep a text log, so a frame has to run before a log is read. The SDL
 * tests put a stage in front: an Input held by the fixture turns SDL events into queue entries for
 * that same event system, using a ViewFit. Queued positions are canvas units with y up, while SDL
 * positions have y down. The last test does without the engine and steps an Input by itself with
 * BeginFrame().
 */
#include <SDL.h>

#include <string>
#include <vector>

#include "runtime/core/game_loop.h"
#include "runtime/core/game_object.h"
#include "runtime/core/scene.h"
#include "runtime/input/input.h"
#include "runtime/input/key_code.h"
#include "runtime/ui/button.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/event_system.h"
#include "runtime/ui/image.h"
#include "runtime/ui/input_field.h"
#include "runtime/ui/on_screen_keyboard.h"
#include "runtime/ui/pointer_handlers.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/ui_factory.h"
#include "tests/support/engine_fixture.h"

namespace {

using Runtime::PointerEventData;
using Runtime::Vector2;

/// Records every pointer call it gets as "<kind><pointer id>".
class Recorder : public Runtime::Component,
                 public Runtime::IPointerDownHandler,
                 public Runtime::IDragHandler,
                 public Runtime::IPointerUpHandler,
                 public Runtime::IPointerClickHandler {
public:
    // Kept in order of delivery, so comparing the whole vector checks sequence and count as well
    // as content.
    std::vector<std::string> calls;
    // Overwritten by calls of every kind; after a full press it holds the position of the last one
    // delivered.
    Vector2 lastPosition;
    void OnPointerDown(const PointerEventData& e) override { Record("down", e); }
    void OnDrag(const PointerEventData& e) override { Record("drag", e); }
    void OnPointerUp(const PointerEventData& e) override { Record("up", e); }
    void OnPointerClick(const PointerEventData& e) override { Record("click", e); }

private:
    // The literal plus std::to_string gives a std::string: a "down" from pointer 0 is logged as
    // "down0".
    void Record(const char* kind, const PointerEventData& e) {
        calls.push_back(kind + std::to_string(e.pointerId));
        lastPosition = e.position;
    }
};

using Calls = std::vector<std::string>;

// Headless canvases keep the reference size (1920×1080, scale 1): pixels equal canvas units.
class EventSystemTest : public KarvoTest::EngineTest {
protected:
    // The base class is constructed first, so engine and its active scene exist when the canvas is
    // made.
    EventSystemTest() : canvas(Runtime::UiFactory::CreateCanvas(engine->scenes().activeScene(), "Canvas")) {}

    /// A 200×200 widget centred at `centre` on `parent` with a recorder.
    Recorder& Widget(Runtime::Transform& parent, const char* name, Vector2 centre) {
        // Anchoring at {0, 0} makes the offset count from the parent's bottom-left corner, so on a
        // canvas `centre` is also the position to press. A widget at {500, 500} covers 400 to 600
        // on both axes.
        auto& image = Runtime::UiFactory::CreateImage(parent, name, {0.0F, 0.0F}, centre, {200.0F, 200.0F},
                                                      Runtime::Color::white());
        // The recorder sits on the same object as the image: the image is what a press hits, the
        // recorder is what handles it.
        return image.gameObject().AddComponent<Recorder>();
    }

    Runtime::EventSystem& events() { return engine->eventSystem(); }

    Runtime::Canvas& canvas;
};

TEST_F(EventSystemTest, PressGoesToTheTopmostTargetAndItKeepsThePointerUntilRelease) {
    // Below covers x 400 to 600 and Above 450 to 650. A press at 540 lies in both, so draw order
    // decides; one at 430 lies in Below alone.
    Recorder& below = Widget(canvas.transform(), "Below", {500, 500});
    Recorder& above = Widget(canvas.transform(), "Above", {550, 500}); // drawn later: on top
    auto& hidden = Runtime::UiFactory::CreateImage(canvas.transform(), "NotATarget", {0, 0}, {550, 500}, {200, 200},
                                                   Runtime::Color::white());
    // This image is drawn last and covers the same area as Above, so it would take the press if it
    // still counted as a target.
    hidden.raycastTarget = false;

    events().QueueDown(0, {540, 500});
    events().QueueMove(0, {1500, 900}); // far outside both
    events().QueueUp(0, {1500, 900});
    engine->RunFrame();

    EXPECT_EQ(above.calls, (Calls{"down0", "drag0", "up0"})) << "released elsewhere: no click";
    EXPECT_TRUE(below.calls.empty());
    EXPECT_EQ(above.lastPosition, Vector2(1500, 900));

    // The release is 10 units from the press but still on the widget, so it clicks. No move was
    // queued, and the changed position at release adds no drag call.
    events().QueueDown(0, {430, 500}); // only the lower one is here
    events().QueueUp(0, {430, 510});
    engine->RunFrame();
    EXPECT_EQ(below.calls, (Calls{"down0", "up0", "click0"}));
}

TEST_F(EventSystemTest, EachFingerIsRoutedOnItsOwn) {
    Recorder& left = Widget(canvas.transform(), "Left", {300, 300});
    Recorder& right = Widget(canvas.transform(), "Right", {1600, 300});

    // The two presses are interleaved within one frame. Pointer 1 is released while pointer 0 is
    // still dragging, which must not end or redirect pointer 0's press.
    events().QueueDown(0, {300, 300});
    events().QueueDown(1, {1600, 300});
    events().QueueMove(0, {320, 300});
    events().QueueMove(1, {1620, 300});
    events().QueueUp(1, {1620, 300});
    events().QueueMove(0, {340, 300});
    events().QueueUp(0, {340, 300});
    engine->RunFrame();

    EXPECT_EQ(left.calls, (Calls{"down0", "drag0", "drag0", "up0", "click0"}));
    EXPECT_EQ(right.calls, (Calls{"down1", "drag1", "up1", "click1"}));
    // A release clears the pointer's captured object, leaving the id free for a new press.
    EXPECT_EQ(events().pressedObject(0), nullptr);
}

TEST_F(EventSystemTest, RoutingFollowsCanvasOrderParentsAndActivity) {
    // A handler on the parent gets the presses on its child's graphic.
    auto& panel = Runtime::UiFactory::CreateRect(canvas.transform(), "Panel", {0, 0}, {500, 500}, {400, 400});
    Recorder& parent = panel.gameObject().AddComponent<Recorder>();
    Runtime::UiFactory::CreateImage(panel.transform(), "Child", {0.5F, 0.5F}, {}, {100, 100}, Runtime::Color::white());

    // A canvas with a higher sorting order covers another spot, whatever the scene order.
    Runtime::Canvas& top = Runtime::UiFactory::CreateCanvas(engine->scenes().activeScene(), "Top", 5);
    // Created after Top, so going by creation order would put it in front; the sorting orders 5
    // and -5 must win over that.
    Runtime::Canvas& bottom = Runtime::UiFactory::CreateCanvas(engine->scenes().activeScene(), "Bottom", -5);
    Recorder& onTop = Widget(top.transform(), "OnTop", {1400, 500});
    Recorder& underneath = Widget(bottom.transform(), "Underneath", {1400, 500});

    // An inactive widget is not hit.
    Recorder& off = Widget(canvas.transform(), "Off", {1000, 800});
    // Deactivated before any input is queued, so the press at {1000, 800} finds no handler there.
    off.gameObject().SetActive(false);

    // One pointer id makes three complete presses in a single frame. This works because each
    // release ends the capture before the next down is routed.
    for (const Vector2 at : {Vector2{500, 500}, Vector2{1400, 500}, Vector2{1000, 800}}) {
        events().QueueDown(3, at);
        events().QueueUp(3, at);
    }
    engine->RunFrame();
    EXPECT_EQ(parent.calls, (Calls{"down3", "up3", "click3"}));
    EXPECT_EQ(onTop.calls, (Calls{"down3", "up3", "click3"}));
    EXPECT_TRUE(underneath.calls.empty());
    EXPECT_TRUE(off.calls.empty());
}

TEST_F(EventSystemTest, APressedObjectDestroyedMidPressIsSkippedAndAVirtualPointerPressesItsTarget) {
    Recorder& gone = Widget(canvas.transform(), "Gone", {300, 300});
    events().QueueDown(0, {300, 300});
    engine->RunFrame();
    // Pointer 0 is still down here. The following frame runs before more input is queued, so the
    // move and release arrive for an object that is already gone. The `gone` reference must not be
    // read after that, which is why no log is checked.
    Runtime::Destroy(gone.gameObject());
    engine->RunFrame();
    events().QueueMove(0, {310, 300});
    events().QueueUp(0, {310, 300});
    engine->RunFrame(); // nothing to follow, nothing crashes

    Recorder& target = Widget(canvas.transform(), "Target", {900, 300});
    const int id = events().AllocateVirtualPointerId();
    EXPECT_GE(id, PointerEventData::kFirstVirtual);
    Runtime::Ref<Runtime::GameObject> object(target.gameObject());
    // Far from the widget: a virtual pointer needs no hit.
    events().Queue({Runtime::PointerInput::Kind::Down, id, {0, 0}, object});
    // The target object travels with each input, and the position is only passed along. The widget
    // covers x 800 to 1000, yet the release at {50, 0} still ends in a click, whereas an ordinary
    // pointer released off its widget gets none.
    events().Queue({Runtime::PointerInput::Kind::Move, id, {50, 0}, object});
    events().Queue({Runtime::PointerInput::Kind::Up, id, {50, 0}, object});
    engine->RunFrame();
    EXPECT_EQ(target.calls, (Calls{"down" + std::to_string(id), "drag" + std::to_string(id), "up" + std::to_string(id),
                                   "click" + std::to_string(id)}));
}

TEST_F(EventSystemTest, ButtonClicksOnlyWhenInteractableAndReleasedOnItAndTintsWhilePressed) {
    auto& image = Runtime::UiFactory::CreateImage(canvas.transform(), "Button", {0, 0}, {400, 400}, {300, 120},
                                                  Runtime::Color::Hex(0x3366FF));
    auto& button = image.gameObject().AddComponent<Runtime::Button>();
    int clicks = 0;
    // The lambda counts into a local by reference, so clicks must not be delivered after the test
    // body ends.
    button.onClick.AddListener([&] { ++clicks; });

    // Down and up go into separate frames here, because the pressed state and tint can only be
    // observed between them.
    events().QueueDown(0, {400, 400});
    engine->RunFrame();
    EXPECT_TRUE(button.pressed());
    EXPECT_EQ(image.tint, button.pressedColor);
    EXPECT_EQ(image.color, Runtime::Color::Hex(0x3366FF)) << "the tint leaves the graphic's own colour alone";
    events().QueueUp(0, {410, 400});
    engine->RunFrame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image.tint, button.normalColor);

    // The button spans x 250 to 550 and y 340 to 460, so the release at {1200, 900} is outside and
    // the count stays at 1.
    events().QueueDown(0, {400, 400});
    events().QueueUp(0, {1200, 900}); // slid off
    engine->RunFrame();
    EXPECT_EQ(clicks, 1);

    // Disabling must block the click even though press and release both land on the button; the
    // tint is read after a frame has run.
    button.SetInteractable(false);
    events().QueueDown(0, {400, 400});
    events().QueueUp(0, {400, 400});
    engine->RunFrame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image.tint, button.disabledColor);
}

TEST_F(EventSystemTest, TapsOnATextFieldOpenItsOnScreenKeysWhichTypeUntilDone) {
    auto& box = Runtime::UiFactory::CreateImage(canvas.transform(), "Field", {0, 0}, {400, 800}, {600, 120}, Runtime::Color::white());
    auto& field = box.gameObject().AddComponent<Runtime::InputField>();
    // Ten 150-wide columns from x = 210; five 80-high rows from y = 450 down.
    auto& keys = Runtime::OnScreenKeyboard::Create(canvas.transform(), {0, 0}, {960, 250}, {1500, 400}, {});
    // This link lets the field open the keys, so it has to be set before the first tap.
    field.keyboard = &keys;
    // Gives the centre of a key, with row 0 at the top. For key(5, 2), x = 210 + 150 * 5.5 = 1035
    // and y = 410 - 160 = 250. The fifth row has its centre at y = 90, which the taps on shift,
    // space, delete and done use directly.
    const auto key = [](int column, int row) { return Vector2{210.0F + 150.0F * (static_cast<float>(column) + 0.5F), 410.0F - 80.0F * static_cast<float>(row)}; };
    // Runs a frame per tap, so one key's effect, such as shift, is in place before the next tap is
    // routed.
    const auto tap = [this](Vector2 at) {
        events().QueueDown(0, at);
        events().QueueUp(0, at);
        engine->RunFrame();
    };
    EXPECT_FALSE(keys.isOpen());
    tap({400, 800});
    ASSERT_TRUE(keys.isOpen()) << "a tap on the field opens the keys";
    EXPECT_TRUE(field.focused());

    tap(key(5, 2));        // h
    tap({360, 90});        // shift
    tap(key(7, 1));        // I
    tap(key(9, 3));        // ?
    tap({810, 90});        // space
    tap(key(0, 0));        // 1
    // Removes the 1 just typed and leaves the space before it, hence the trailing blank in the
    // expected text.
    tap({1260, 90});       // delete
    EXPECT_EQ(field.text(), "hI? ");
    EXPECT_TRUE(keys.shifted());

    tap({1560, 90}); // done
    // The tap has already run one frame; this second one allows the closing to take effect a frame
    // later.
    engine->RunFrame();
    EXPECT_FALSE(field.focused());
    EXPECT_FALSE(keys.isOpen()) << "done ends the entry and the keys go";
    tap(key(5, 2));
    EXPECT_EQ(field.text(), "hI? ") << "a closed keyboard types nothing";
}

// SDL events, as the display hands them over, become pointers with small ids.
class InputPointerTest : public EventSystemTest {
protected:
    static constexpr int kW = 1920;
    static constexpr int kH = 1080;

    // Finger coordinates are fractions of the output from its top-left corner: x 0.25 on a
    // 1920-wide output is pixel 480. The default touch device only has to differ from
    // SDL_MOUSE_TOUCHID, which marks fingers synthesised from the mouse.
    void Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 7) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = touch;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        input.Handle(e, fit, events());
    }
    void Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so the member filled in has to match the type: motion events are
        // read from `motion`, button events from `button`.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.button = button;
            e.button.x = x;
            e.button.y = y;
            e.button.which = which;
        }
        input.Handle(e, fit, events());
    }

    // Events are handed to this Input directly, and engine->RunFrame() is needed only to deliver
    // the pointers it queues.
    Runtime::Input input;
    // Not const, so a test can swap in another output shape before it sends events.
    Runtime::ViewFit fit = Runtime::ViewFit::Of({1920.0F, 1080.0F}, kW, kH);
};

TEST_F(InputPointerTest, FingersGetTheLowestFreeIdsAndTouchCopiesOfTheMouseAreDropped) {
    Recorder& left = Widget(canvas.transform(), "Left", {480, 540});
    Recorder& right = Widget(canvas.transform(), "Right", {1440, 540});

    Finger(SDL_FINGERDOWN, 9001, 0.25F, 0.5F);
    Finger(SDL_FINGERDOWN, 42, 0.75F, 0.5F);
    // Finger 9001 held id 0 and finger 42 holds id 1. Lifting the first frees 0 while 1 stays
    // taken, so the next finger gets 0, not 2.
    Finger(SDL_FINGERUP, 9001, 0.25F, 0.5F);
    Finger(SDL_FINGERDOWN, 77, 0.25F, 0.5F); // takes the freed id 0
    Finger(SDL_FINGERDOWN, 5, 0.5F, 0.5F, SDL_MOUSE_TOUCHID); // a mouse click echoed as a finger
    // This lands on Right, so a forwarded copy would show up as a second entry in its log.
    Mouse(SDL_MOUSEBUTTONDOWN, 1440, 540, SDL_TOUCH_MOUSEID); // a finger echoed as a mouse
    engine->RunFrame();
    EXPECT_EQ(left.calls, (Calls{"down0", "up0", "click0", "down0"}));
    EXPECT_EQ(right.calls, (Calls{"down1"}));

    // The real mouse, y down on screen: row 540 of 1080 is the middle.
    Recorder& middle = Widget(canvas.transform(), "Middle", {960, 200});
    Mouse(SDL_MOUSEMOTION, 960, 880); // hover: no pointer
    Mouse(SDL_MOUSEBUTTONDOWN, 960, 880);
    Mouse(SDL_MOUSEMOTION, 970, 880);
    Mouse(SDL_MOUSEBUTTONUP, 970, 880);
    engine->RunFrame();
    const std::string m = std::to_string(PointerEventData::kMouse);
    EXPECT_EQ(middle.calls, (Calls{"down" + m, "drag" + m, "up" + m, "click" + m}));
    // The y axis is flipped: 1080 - 880 = 200 in canvas units.
    EXPECT_EQ(middle.lastPosition, Vector2(970, 200));
}

TEST_F(InputPointerTest, PointersOnAnOutputOfAnotherShapeLandInTheLogicalView) {
    // A square output shows the 16:9 view 960 px wide, with 210 px bars above and below.
    fit = Runtime::ViewFit::Of({1920.0F, 1080.0F}, 960.0F, 960.0F);
    Recorder& middle = Widget(canvas.transform(), "Middle", {960, 540});
    Recorder& corner = Widget(canvas.transform(), "Corner", {100, 100});
    // The view is 540 pixels high and scaled by one half. Pixel row 480 is 480 - 210 = 270 below
    // the view's top, so 540 in canvas units, the middle on both axes.
    Mouse(SDL_MOUSEBUTTONDOWN, 480, 480);
    Mouse(SDL_MOUSEBUTTONUP, 480, 480);
    // Aims 50 output pixels in from the left and 50 above the view's bottom edge, at row 700 of
    // 960. At half scale that is {100, 100} in canvas units.
    Finger(SDL_FINGERDOWN, 3, 50.0F / 960.0F, (960.0F - 210.0F - 50.0F) / 960.0F);
    engine->RunFrame();
    const std::string m = std::to_string(PointerEventData::kMouse);
    EXPECT_EQ(middle.calls, (Calls{"down" + m, "up" + m, "click" + m}));
    EXPECT_EQ(middle.lastPosition, Vector2(960, 540));
    EXPECT_EQ(corner.calls, (Calls{"down0"})) << "a touch near the view's bottom-left corner";
    EXPECT_EQ(corner.lastPosition, Vector2(100, 100));

    // The mouse position (what pointer actions read) is in view pixels too, y down.
    Mouse(SDL_MOUSEMOTION, 240, 210 + 135);
    // x is 240 * 2 = 480, and y is (345 - 210) * 2 = 270, with no flip. The value is current as
    // soon as Handle returns; no frame is run first.
    EXPECT_EQ(input.mousePosition(), Vector2(480, 270));
    Mouse(SDL_MOUSEBUTTONDOWN, 480, 480, 0, SDL_BUTTON_RIGHT);
    EXPECT_TRUE(input.GetMouseButton(Runtime::MouseButton::Right));
    engine->RunFrame();
    EXPECT_EQ(middle.calls, (Calls{"down" + m, "up" + m, "click" + m})) << "a right click is a button, not a pointer";
}

TEST(InputInjection, InjectedKeysAndPadsApplyAtTheNextFrameStart) {
    Runtime::Input input;
    input.InjectKey(Runtime::KeyCode::Space, true);
    // The y value is out of range on purpose. Clamping works on each axis separately: 2.0 becomes
    // 1.0 while 0.5 stays as it is.
    input.InjectGamepadStick(1, {0.5F, 2.0F});
    input.InjectGamepadButton(1, Runtime::GamepadButton::South, true);
    EXPECT_FALSE(input.GetKey(Runtime::KeyCode::Space));

    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyDown(Runtime::KeyCode::Space));
    // Injecting into pad index 1 makes the count 2, since it covers the indices up to the highest
    // one used.
    EXPECT_EQ(input.gamepadCount(), 2);
    EXPECT_EQ(input.GamepadStick(1), Vector2(0.5F, 1.0F)) << "clamped to the stick's range";
    EXPECT_TRUE(input.GetGamepadButtonDown(1, Runtime::GamepadButton::South));
    EXPECT_EQ(input.GamepadStick(5), Vector2()) << "a pad that is not there reads centred";

    input.InjectKey(Runtime::KeyCode::Space, false);
    // A second frame start separates edges from held state. The released key reports its up edge,
    // while the pad button, not injected again, stays held but loses its down edge.
    input.BeginFrame();
    EXPECT_FALSE(input.GetKey(Runtime::KeyCode::Space));
    EXPECT_TRUE(input.GetKeyUp(Runtime::KeyCode::Space));
    EXPECT_TRUE(input.GetGamepadButton(1, Runtime::GamepadButton::South));
    EXPECT_FALSE(input.GetGamepadButtonDown(1, Runtime::GamepadButton::South));
}

} // namespace
