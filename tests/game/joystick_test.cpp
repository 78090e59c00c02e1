/*
 * Plays the joysticks through queued pointer events, injected keys and sticks, and virtual
 * pointers, and checks the resulting input, handle, arrows, taps and fires. Make builds a pad on a
 * canvas and runs the frame in which it starts; a test then queues events, and the next frame
 * delivers them. `fires` counts the onFire calls of every stick made in one test. The device
 * fixture adds a display and a driver that turns keys and controllers into pointers, which takes
 * one frame more. ClickHelper is tested alone by setting the clock by hand.
 */
#include <memory>
#include <string>
#include <vector>

#include "game/ui/click_helper.h"
#include "game/ui/combine_joystick.h"
#include "game/ui/joy_pad.h"
#include "game/ui/joystick_input.h"
#include "runtime/core/game_loop.h"
#include "runtime/core/game_object.h"
#include "runtime/core/scene.h"
#include "runtime/core/time.h"
#include "runtime/input/input.h"
#include "runtime/input/key_code.h"
#include "runtime/render/display.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/event_system.h"
#include "runtime/ui/image.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/ui_factory.h"
#include "tests/support/engine_fixture.h"

namespace {

using Runtime::Vector2;

// With a radius of 100 around this centre, an offset in canvas units is the input in hundredths:
// 50 to the right is 0.5.
constexpr Vector2 kCentre{400.0F, 400.0F};
constexpr float kRadius = 100.0F;

// Headless canvases keep the reference size (scale 1), so pointer pixels equal canvas units.
class JoystickTest : public KarvoTest::EngineTest {
protected:
    /// A joystick of type T whose 200×200 background is centred at kCentre, with arrow markers.
    template <class T>
    T& Make(Runtime::Transform* parent = nullptr) {
        // Without a parent each call makes its own canvas, which is why the table tests destroy
        // the stick's parent and not just the stick.
        if (parent == nullptr) {
            parent = &Runtime::UiFactory::CreateCanvas(engine->scenes().activeScene(), "Canvas").transform();
        }
        // The touch area is much larger than the 200×200 background, so a press well past the rim
        // still reaches the stick.
        auto& area = Runtime::UiFactory::CreateImage(*parent, "Pad", {0, 0}, kCentre, {600, 600}, Runtime::Color::clear());
        auto& base = Runtime::UiFactory::CreateImage(area.transform(), "Background", {0.5F, 0.5F}, {},
                                                     {2 * kRadius, 2 * kRadius}, Runtime::Color::white());
        // The knob is placed off centre, by its anchor and by its offset, so that the centring
        // done at the start can be seen.
        auto& knob = Runtime::UiFactory::CreateImage(base.transform(), "Handle", {0.2F, 0.7F}, {5, 5}, {60, 60},
                                                     Runtime::Color::white());
        // The references are filled in after AddComponent but before the frame below, because
        // Start runs in that frame and works on them.
        T& stick = area.gameObject().template AddComponent<T>();
        stick.background = base.rectTransform();
        stick.handle = knob.rectTransform();
        // The arrows begin inactive, so Lit returns an empty string until the pad lights one.
        for (auto* arrow : {&stick.up, &stick.down, &stick.left, &stick.right}) {
            *arrow = &Runtime::UiFactory::CreateRect(base.transform(), "Arrow", {0.5F, 0.5F}, {}, {10, 10}).gameObject();
            (*arrow)->SetActive(false);
        }
        stick.onFire.AddListener([this] { ++fires; });
        engine->RunFrame(); // Start
        return stick;
    }

    void Down(int id, Vector2 at) { engine->eventSystem().QueueDown(id, at); }
    void Drag(int id, Vector2 at) { engine->eventSystem().QueueMove(id, at); }
    void Up(int id, Vector2 at) { engine->eventSystem().QueueUp(id, at); }
    void Frame() { engine->RunFrame(); }

    // The names of all lit arrows are joined, so two at once give a string such as "upright" that
    // matches no single name and fails the comparison.
    static std::string Lit(const Joystick& j) {
        std::string lit;
        if (j.up->activeSelf()) { lit += "up"; }
        if (j.down->activeSelf()) { lit += "down"; }
        if (j.left->activeSelf()) { lit += "left"; }
        if (j.right->activeSelf()) { lit += "right"; }
        return lit;
    }

    int fires = 0;
};

TEST_F(JoystickTest, PointerOffsetBecomesInputInsideTheUnitCircleWithDeadZoneAndAxisOptions) {
    struct Case {
        const char* name;
        AxisOptions axis;
        float deadZone;
        Vector2 offset; // from the centre, canvas units
        Vector2 input;
    };
    // The offset is divided by the radius, cut to the axis, tested against the dead zone and held
    // to length 1. With a dead zone of 0.2, an offset of 20 gives 0.2 and counts as nothing, while
    // 21 gives 0.21 and is passed on without rescaling. Offset (10, 90) on the horizontal axis
    // keeps only 0.1, so it is nothing too.
    const Case cases[] = {
        {"half way right", AxisOptions::Both, 0.0F, {50, 0}, {0.5F, 0}},
        {"twice the radius stops at length 1", AxisOptions::Both, 0.0F, {0, -200}, {0, -1}},
        {"diagonal far out is normalised", AxisOptions::Both, 0.0F, {300, 300}, {0.70710678F, 0.70710678F}},
        {"at the dead zone is nothing", AxisOptions::Both, 0.2F, {20, 0}, {0, 0}},
        {"just past the dead zone counts", AxisOptions::Both, 0.2F, {21, 0}, {0.21F, 0}},
        {"horizontal only drops y", AxisOptions::Horizontal, 0.0F, {30, 80}, {0.3F, 0}},
        {"vertical only drops x", AxisOptions::Vertical, 0.0F, {30, 80}, {0, 0.8F}},
        {"dead zone after the axis cut", AxisOptions::Horizontal, 0.2F, {10, 90}, {0, 0}},
    };
    for (const Case& c : cases) {
        Joystick& stick = Make<Joystick>();
        stick.axisOptions = c.axis;
        stick.deadZone = c.deadZone;
        // The handle travels input times radius times range: half way right puts it at 0.5 * 100 *
        // 0.5 = 25 units.
        stick.handleRange = 0.5F;
        Down(0, kCentre + c.offset);
        Frame();
        EXPECT_NEAR(stick.input.x, c.input.x, 1e-4F) << c.name;
        EXPECT_NEAR(stick.input.y, c.input.y, 1e-4F) << c.name;
        EXPECT_NEAR(stick.handle->anchoredPosition.x, c.input.x * kRadius * 0.5F, 1e-3F) << c.name;
        EXPECT_NEAR(stick.handle->anchoredPosition.y, c.input.y * kRadius * 0.5F, 1e-3F) << c.name;
        Up(0, kCentre + c.offset);
        Frame();
        EXPECT_EQ(stick.input, Vector2()) << c.name;
        EXPECT_EQ(stick.handle->anchoredPosition, Vector2()) << c.name;
        // The whole canvas goes, so that no pad of an earlier case is left under the point where
        // the next case presses.
        Runtime::Destroy(stick.gameObject().transform().parent()->gameObject());
        Frame();
    }
}

TEST_F(JoystickTest, StartCentresTheHandleTakesAbsoluteTuningAndNeedsACanvas) {
    Joystick& stick = Make<Joystick>();
    stick.handleRange = -2.0F;
    // Make placed the knob at anchor (0.2, 0.7) with an offset of (5, 5), so these values can only
    // come from the stick's own start.
    EXPECT_EQ(stick.handle->anchoredPosition, Vector2());
    EXPECT_EQ(stick.handle->anchorMin, Vector2(0.5F, 0.5F));
    EXPECT_NE(stick.canvas(), nullptr);
    EXPECT_FALSE(log.Contains(Runtime::LogLevel::Error, "not placed inside a canvas"));

    // Outside any canvas: the fixed error, and pointers still do no harm.
    auto& loose = Runtime::GameObject::Create("Loose");
    auto& rect = loose.AddComponent<Runtime::RectTransform>();
    auto& base = Runtime::UiFactory::CreateRect(loose.transform(), "Base", {0.5F, 0.5F}, {}, {100, 100});
    auto& knob = Runtime::UiFactory::CreateRect(base.transform(), "Knob", {0.5F, 0.5F}, {}, {20, 20});
    auto& orphan = loose.AddComponent<Joystick>();
    orphan.background = base;
    orphan.handle = knob;
    // Set before the first frame, so that Start finds the negative value and turns it into 0.3.
    orphan.deadZone = -0.3F;
    Frame();
    EXPECT_TRUE(log.Contains(Runtime::LogLevel::Error, "The Joystick is not placed inside a canvas"));
    EXPECT_FLOAT_EQ(orphan.deadZone, 0.3F);
    // The event is handed straight to OnDrag, since this stick has no canvas to receive pointers
    // through. The base is 100 wide, so its radius is 50 and 500 units are ten radii, cut to
    // length 1.
    orphan.OnDrag({0, rect.WorldPosition() + Vector2{500, 0}, {}, {}});
    EXPECT_FLOAT_EQ(orphan.input.x, 1.0F);
}

TEST_F(JoystickTest, SnappingFollowsTheInputAngleFromUp) {
    struct Case {
        Vector2 offset;
        AxisOptions axis;
        Vector2 direction; // with snapX and snapY
    };
    // The angle is measured from straight up, whatever the side. Snapping drops the magnitude:
    // offset (0, -5) is an input of only 0.05 and still gives a full -1.
    const Case cases[] = {
        {{10, 90}, AxisOptions::Both, {0, 1}},   // 6° from up: vertical wins
        {{90, 10}, AxisOptions::Both, {1, 0}},   // 84°: horizontal
        {{-60, -50}, AxisOptions::Both, {-1, 0}}, // 130°: still horizontal
        {{-30, -90}, AxisOptions::Both, {0, -1}}, // 162°: vertical again
        {{50, 50}, AxisOptions::Both, {1, 0}},   // exactly 45°: horizontal
        {{30, 0}, AxisOptions::Horizontal, {1, 0}},
        {{0, -5}, AxisOptions::Vertical, {0, -1}},
    };
    for (const Case& c : cases) {
        Joystick& stick = Make<Joystick>();
        stick.snapX = true;
        stick.snapY = true;
        stick.axisOptions = c.axis;
        Down(0, kCentre + c.offset);
        Frame();
        EXPECT_EQ(stick.Direction(), c.direction) << c.offset.x << "," << c.offset.y;
        Up(0, kCentre);
        Frame();
        EXPECT_EQ(stick.Direction(), Vector2()) << "zero input snaps to zero";
        Runtime::Destroy(stick.gameObject().transform().parent()->gameObject());
        Frame();
    }
}

TEST_F(JoystickTest, JoyPadTapsOnlyForAQuickPressInsideTheDeadZoneAndFiresOncePerRelease) {
    Engine::UI::JoyPad& pad = Make<Engine::UI::JoyPad>();
    // A dead zone of 0.1 is 10 units here, so the press at 5 stays inside and the drag to 60
    // leaves it.
    pad.deadZone = 0.1F;

    Down(0, kCentre + Vector2{5, 0});
    Frame();
    EXPECT_TRUE(pad.IsPressing());
    // A hold of about 0.1 seconds is still a tap, while the 0.3 seconds further down are too long.
    RunSeconds(0.1);
    Up(0, kCentre);
    Frame();
    EXPECT_TRUE(pad.IsTapped());
    EXPECT_FALSE(pad.IsPressing());
    EXPECT_EQ(fires, 1);
    // Cleared by hand so that the first tap cannot show up in the checks that follow.
    pad.SetIsTapped(false);

    // Press, drag and release are queued together and handled in one frame, in that order. The
    // press is as quick as can be, so only the trip to 0.6 rules out the tap; the release fires
    // all the same.
    Down(0, kCentre);
    Drag(0, kCentre + Vector2{60, 0});
    Up(0, kCentre + Vector2{60, 0});
    Frame();
    EXPECT_FALSE(pad.IsTapped()) << "left the dead zone";
    EXPECT_EQ(fires, 2);

    Down(0, kCentre);
    Frame();
    RunSeconds(0.3);
    Up(0, kCentre);
    Frame();
    EXPECT_FALSE(pad.IsTapped()) << "held too long";
    EXPECT_EQ(fires, 3);

    // Game time is what counts: a long real pause at time scale 0 still taps.
    Down(0, kCentre);
    Frame();
    Runtime::Time::SetTimeScale(0.0F);
    RunSeconds(1.0);
    Up(0, kCentre);
    Frame();
    // The time scale is set through a static call and not through the pad, so it is put back
    // before the test ends.
    Runtime::Time::SetTimeScale(1.0F);
    EXPECT_TRUE(pad.IsTapped());
    EXPECT_EQ(fires, 4);
}

TEST_F(JoystickTest, JoyPadLightsOneArrowHorizontalFirstAndOnlyLeftRightOnTheHorizontalAxis) {
    Engine::UI::JoyPad& pad = Make<Engine::UI::JoyPad>();
    Down(0, kCentre + Vector2{10, 90});
    Frame();
    EXPECT_EQ(Lit(pad), "right") << "any x beats a larger y";
    Drag(0, kCentre + Vector2{0, -40});
    Frame();
    EXPECT_EQ(Lit(pad), "down");
    // An x of -0.01 against a y of 0.8 still lights the left arrow: the sizes are not compared, x
    // only has to differ from zero.
    Drag(0, kCentre + Vector2{-1, 80});
    Frame();
    EXPECT_EQ(Lit(pad), "left");
    Up(0, kCentre);
    Frame();
    EXPECT_EQ(Lit(pad), "");

    pad.axisOptions = AxisOptions::Horizontal;
    // The offsets straight up and down lose their y to the axis cut and leave zero input, so no
    // arrow at all is accepted as well as left or right.
    for (const Vector2 offset : {Vector2{0, 90}, Vector2{-30, 90}, Vector2{0, -90}, Vector2{40, -90}}) {
        Down(0, kCentre + offset);
        Frame();
        EXPECT_EQ(pad.Direction().y, 0.0F);
        EXPECT_TRUE(Lit(pad).empty() || Lit(pad) == "left" || Lit(pad) == "right") << Lit(pad);
        Up(0, kCentre);
        Frame();
    }
}

TEST_F(JoystickTest, JoyPadTracksOneFingerAndAFloatingPadJumpsThereAndReturns) {
    Engine::UI::JoyPad& pad = Make<Engine::UI::JoyPad>();
    pad.SetMode(JoystickType::Floating);
    // The place the pad must come back to, noted before any finger moves it.
    const Vector2 home = pad.fixedPosition;
    EXPECT_EQ(home, kCentre);

    // The finger lands 150 right and 100 up, and the background is then centred under it. The pad
    // also takes this pointer's id, which is what shuts the second finger out.
    Down(0, kCentre + Vector2{150, 100});
    Frame();
    EXPECT_EQ(pad.background->WorldPosition(), kCentre + Vector2(150, 100));
    EXPECT_EQ(pad.pointerId, 0);

    // A second finger on the pad: no jump, no click, and its release is not a fire.
    Down(1, kCentre + Vector2{-200, -200});
    Frame();
    EXPECT_EQ(pad.background->WorldPosition(), kCentre + Vector2(150, 100));
    Up(1, kCentre + Vector2{-200, -200});
    Frame();
    EXPECT_EQ(fires, 0);
    EXPECT_TRUE(pad.IsPressing());
    EXPECT_TRUE(pad.clickHelper.clicksInfo().empty());

    // Only the finger that owns the pad ends the press: the background goes home, the id is
    // cleared and the single fire is counted.
    Up(0, kCentre + Vector2{150, 100});
    Frame();
    EXPECT_EQ(pad.background->WorldPosition(), home);
    EXPECT_EQ(pad.pointerId, Runtime::PointerEventData::kNone);
    EXPECT_EQ(fires, 1);
}

TEST_F(JoystickTest, CombineJoystickDragsItsBackgroundPastTheRimAndNeverTaps) {
    Engine::UI::CombineJoystick& stick = Make<Engine::UI::CombineJoystick>();
    stick.SetMode(JoystickType::Dynamic);
    // The finger is 2.5 radii out. The background follows by the 1.5 radii beyond the rim, 150
    // units, which leaves the finger exactly on the rim and the input at length 1.
    Down(0, kCentre + Vector2{250, 0});
    Frame();
    EXPECT_FLOAT_EQ(stick.background->anchoredPosition.x, 150.0F) << "(2.5 - 1) radii of 100";
    EXPECT_EQ(stick.input, Vector2(1, 0));
    Up(0, kCentre);
    Frame();
    EXPECT_FALSE(stick.IsTapped());
    EXPECT_FALSE(stick.IsPressing());
    EXPECT_EQ(fires, 1);

    stick.SetMode(JoystickType::Fixed);
    const Vector2 before = stick.background->anchoredPosition;
    Down(0, stick.background->WorldPosition() + Vector2{0, 400});
    Frame();
    EXPECT_EQ(stick.background->anchoredPosition, before);
}

TEST_F(JoystickTest, ClickHelperReportsSingleAndPairedClicksOnGameTime) {
    // Times in seconds from the start of the case.
    struct Press {
        double down, up;
    };
    struct Case {
        const char* name;
        bool pairing;
        std::vector<Press> presses;
        double updateAt;
        int singles, doubles, left; // clicks still recorded after the update
    };
    // Presses of 0.2 and 0.25 seconds count as clicks and one of 0.5 does not. With pairing on, a
    // click has to wait for a possible partner: one released at 0.1 is reported by an update at
    // 0.3, but one released at 0.6 is still recorded when the update comes at 0.6. Of three quick
    // clicks the first two pair and the third waits.
    const Case cases[] = {
        {"short and long presses", false, {{0.0, 0.2}, {1.0, 1.5}, {2.0, 2.25}}, 2.25, 2, 0, 0},
        {"two quick clicks pair", true, {{0.0, 0.05}, {0.1, 0.2}}, 0.2, 0, 1, 0},
        {"too far apart: first single, last waits", true, {{0.0, 0.1}, {0.5, 0.6}}, 0.6, 1, 0, 1},
        {"the last one resolves once it can no longer pair", true, {{0.0, 0.1}}, 0.3, 1, 0, 0},
        {"a long last press stays for a later pass", true, {{0.0, 0.4}}, 1.0, 0, 0, 1},
        {"three quick: a pair then a waiting one", true, {{0.0, 0.05}, {0.08, 0.12}, {0.15, 0.2}}, 0.2, 0, 1, 1},
    };
    for (const Case& c : cases) {
        Engine::UI::ClickHelper helper;
        helper.DoubleClickEnabled = c.pairing;
        int singles = 0;
        int doubles = 0;
        helper.OnSingleClick([&] { ++singles; });
        helper.OnDoubleClick([&] { ++doubles; });
        // The clock runs on from case to case, so the times are taken relative to this; the fresh
        // helper carries no clicks over.
        const double start = engine->clock().time;
        for (const Press& p : c.presses) {
            // No frames run here: the helper sees just the times set by hand, which makes the gaps
            // exact.
            engine->clock().time = start + p.down;
            helper.Down();
            engine->clock().time = start + p.up;
            helper.Up();
        }
        engine->clock().time = start + c.updateAt;
        // One update after all the presses, so the number left shows what a single pass does not
        // settle.
        helper.Update();
        EXPECT_EQ(singles, c.singles) << c.name;
        EXPECT_EQ(doubles, c.doubles) << c.name;
        EXPECT_EQ(static_cast<int>(helper.clicksInfo().size()), c.left) << c.name;
    }
    Engine::UI::ClickHelper unpaired;
    unpaired.Up(); // a release with no press is ignored
    EXPECT_TRUE(unpaired.clicksInfo().empty());
}

// Keyboards and pads play a joystick through virtual pointers.
class JoystickDeviceTest : public JoystickTest {
protected:
    // The display has to exist before any test asks for input(), which goes through it. At this
    // size pointer pixels still match canvas units: the touch test below moves 50 pixels and
    // expects 0.5.
    JoystickDeviceTest() {
        Runtime::DisplayConfig config;
        config.width = 1920;
        config.height = 1080;
        engine->AttachDisplay(std::make_unique<Runtime::Display>(config));
    }
    Runtime::Input& input() { return engine->display()->input(); }
    Engine::UI::JoyPad& PadWith(std::vector<Engine::UI::InputDevice> devices) {
        Engine::UI::JoyPad& pad = Make<Engine::UI::JoyPad>();
        // The driver joins after Make has already run the pad's first frame. Its devices are set
        // before the next frame, so it never runs with a list still to be filled.
        auto& driver = pad.gameObject().AddComponent<Engine::UI::JoystickInput>();
        driver.devices = std::move(devices);
        pad.deadZone = 0.1F;
        Frame();
        return pad;
    }
    void Key(int key, bool down) { input().InjectKey(key, down); }
    /// Input read in one frame's Update reaches the joystick at the next frame's input step.
    void Frames(int n = 2) {
        for (int i = 0; i < n; ++i) {
            Frame();
        }
    }
};

TEST_F(JoystickDeviceTest, KeysSteerAndFireOnReleaseExactlyOnce) {
    using Runtime::KeyCode;
    Engine::UI::JoyPad& pad = PadWith({Engine::UI::InputDevice::KeyboardWasd()});
    // Two keys make the direction (1, 1), which is normalised to 0.7071 on each axis, so steering
    // diagonally is no stronger than steering straight.
    Key(KeyCode::D, true);
    Key(KeyCode::W, true);
    Frames();
    EXPECT_TRUE(pad.IsPressing());
    EXPECT_NEAR(pad.Direction().x, 0.7071F, 1e-3F);
    EXPECT_NEAR(pad.Direction().y, 0.7071F, 1e-3F);
    EXPECT_EQ(fires, 0);

    Key(KeyCode::Space, true); // fire while steering: a release, then pressed again
    Frames();
    EXPECT_EQ(fires, 1);
    EXPECT_TRUE(pad.IsPressing());
    EXPECT_GT(pad.Direction().x, 0.5F);
    Key(KeyCode::Space, false);

    Key(KeyCode::D, false);
    Key(KeyCode::W, false);
    // Letting go of the last direction ends the press and fires once; the further frames would
    // show a second fire if there were one.
    Frames(4);
    EXPECT_EQ(fires, 2) << "letting go is a release, once";
    EXPECT_FALSE(pad.IsPressing());

    // Space stays held until the end of the test while the count stays at 3, so holding the fire
    // key does not repeat it.
    Key(KeyCode::Space, true); // idle: a tap at the centre
    Frames(3);
    EXPECT_EQ(fires, 3);
    EXPECT_TRUE(pad.IsTapped());

    // The other side's keys do nothing here.
    Key(KeyCode::RightArrow, true);
    Key(KeyCode::Return, true);
    Frames(3);
    EXPECT_EQ(fires, 3);
    EXPECT_FALSE(pad.IsPressing());
}

TEST_F(JoystickDeviceTest, PadStickSteersReleasingItFiresAndTouchStillWorksWhenIdle) {
    Engine::UI::JoyPad& pad = PadWith(Engine::UI::JoystickInput::LeftPlayerDevices());
    // The length is about 0.22, more than the pad's own dead zone of 0.1, so it is the device's
    // dead zone that holds this back.
    input().InjectGamepadStick(0, {0.2F, 0.1F}); // inside the stick's dead zone
    Frames();
    EXPECT_FALSE(pad.IsPressing());

    input().InjectGamepadStick(0, {-0.9F, 0.0F});
    Frames();
    EXPECT_NEAR(pad.Direction().x, -0.9F, 1e-3F);
    // The button fires once although it is never let go. The second fire comes from the stick
    // returning to the centre.
    input().InjectGamepadButton(0, Runtime::GamepadButton::South, true);
    Frames();
    EXPECT_EQ(fires, 1);
    input().InjectGamepadStick(0, {});
    Frames(3);
    EXPECT_EQ(fires, 2);
    EXPECT_FALSE(pad.IsPressing());

    // The second pad belongs to the other player.
    input().InjectGamepadStick(1, {1.0F, 0.0F});
    Frames();
    EXPECT_FALSE(pad.IsPressing());

    // A finger can take the pad because the controller has let go of it; its release is the third
    // fire.
    Down(0, kCentre + Vector2{0, 50});
    Frame();
    EXPECT_NEAR(pad.Direction().y, 0.5F, 1e-3F);
    Up(0, kCentre);
    Frame();
    EXPECT_EQ(fires, 3);
}

TEST_F(JoystickDeviceTest, WithoutThePointerDeviceThePadIgnoresTouchesAndCodeCanDriveIt) {
    // The list holds the arrow keys alone, so the tap below is ignored even though it lands on the
    // pad.
    Engine::UI::JoyPad& pad = PadWith({Engine::UI::InputDevice::KeyboardArrows()});
    Down(0, kCentre);
    Up(0, kCentre);
    Frames();
    EXPECT_EQ(fires, 0);

    // An autopilot holds a direction and lets go.
    auto pilot = std::make_unique<Engine::UI::VirtualPointer>(pad);
    // A direction longer than 1 is cut to the unit circle, so (0, -2) arrives as (0, -1).
    pilot->Hold({0, -2});
    Frame();
    EXPECT_EQ(pad.Direction(), Vector2(0, -1));
    EXPECT_EQ(pad.pointerId, pilot->pointerId());
    // Fire lets go and presses again at once: the release is counted and the pad is still being
    // pressed afterwards.
    pilot->Fire();
    Frame();
    EXPECT_EQ(fires, 1);
    EXPECT_TRUE(pad.IsPressing());
    pilot.reset(); // a pointer going away lets go
    Frame();
    EXPECT_EQ(fires, 2);
    EXPECT_FALSE(pad.IsPressing());
}

} // namespace
