/*
 * Assembles the on-screen match joystick from discs and triangles and wires the pieces into a
 * JoyPad. LeftPlayerPad and RightPlayerPad only fill in a layout; BuildJoyPad turns a layout into
 * objects, and the registered template calls it with the default layout. Creation order matters,
 * because later siblings draw over earlier ones: halo, base, dim arrows, handle, lit arrows. The
 * halo and the lit arrows start inactive.
 */
#include "content/ui/joy_pad_template.h"

#include "game/ui/joy_pad.h"
#include "game/ui/joystick_input.h"
#include "runtime/core/game_loop.h"
#include "runtime/core/game_object.h"
#include "runtime/core/scene.h"
#include "runtime/core/transform.h"
#include "runtime/io/resources.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/image.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/ui_factory.h"
#include "runtime/ui/ui_polygon.h"

namespace Karvo::Content {

using Runtime::Color;
using Runtime::Vector2;

namespace {

constexpr float kBaseDiameter = 320.0F;
constexpr float kRimWidth = 12.0F;
constexpr float kHandleDiameter = 136.0F;
constexpr float kArrowSize = 46.0F;
// Arrow marks sit just inside the rim.
constexpr float kArrowOffset = kBaseDiameter * 0.5F - kRimWidth - kArrowSize * 0.75F;

const Color kRim = Color::Hex(0xFFFFFF, 0.28F);
const Color kReady = Color::Hex(0xFFC93C, 0.9F);
constexpr float kReadyHalo = 22.0F;
const Color kBase = Color::Hex(0x0B1220, 0.42F);
const Color kArrowDim = Color::Hex(0xFFFFFF, 0.32F);
const Color kArrowLit = Color::Hex(0xFFD54A, 0.95F);
const Color kHandleRim = Color::Hex(0xFFFFFF, 0.9F);
const Color kHandleFace = Color::Hex(0xD5DEEA, 0.95F);

// The JoyPad itself only catches pointers; the base and handle draw it.
const Color kTouchArea = Color::clear();

Runtime::Image& Disc(Runtime::Transform& parent, const char* name, float diameter, Color color) {
    // A corner radius of half the side turns the square image into a circle.
    return Runtime::UiFactory::CreateImage(parent, name, {0.5F, 0.5F}, {}, {diameter, diameter}, color, diameter * 0.5F);
}

/// A triangle pointing along `dir` (a unit axis), placed `kArrowOffset` from the base's centre.
Runtime::GameObject& Arrow(Runtime::Transform& base, const char* name, Vector2 dir, Color color) {
    // The offset comes to 160 - 12 - 34.5 = 113.5, so the 46-unit square ends at 136.5, short of
    // the rim's inner edge at 148.
    Runtime::RectTransform& rect =
        Runtime::UiFactory::CreateRect(base, name, {0.5F, 0.5F}, dir * kArrowOffset, {kArrowSize, kArrowSize});
    auto& shape = rect.gameObject().AddComponent<Runtime::UiPolygon>();
    shape.color = color;
    shape.raycastTarget = false;
    // Tip on the `dir` edge, base corners on the opposite edge (a flat, wide chevron).
    const Vector2 side{-dir.y, dir.x};
    const Vector2 centre{0.5F, 0.5F};
    // Points are fractions of the rect. For up, `dir` (0, 1) gives `side` (-1, 0): the tip lands
    // at (0.5, 0.95), the base corners at (0, 0.3) and (1, 0.3).
    shape.points = {centre + dir * 0.45F, centre - dir * 0.2F + side * 0.5F, centre - dir * 0.2F - side * 0.5F};
    return rect.gameObject();
}

} // namespace

JoyPadLayout LeftPlayerPad() {
    JoyPadLayout left;
    left.name = "JoyPadLeft";
    left.devices = Engine::UI::JoystickInput::LeftPlayerDevices();
    return left;
}

JoyPadLayout RightPlayerPad() {
    JoyPadLayout right;
    right.name = "JoyPadRight";
    // Mirrors the default anchor across the parent's width: 1 - 0.14 = 0.86, at the same height.
    right.anchor = {1.0F - right.anchor.x, right.anchor.y};
    right.devices = Engine::UI::JoystickInput::RightPlayerDevices();
    return right;
}

Engine::UI::JoyPad& BuildJoyPad(Runtime::Transform& parent, const JoyPadLayout& layout) {
    Runtime::Image& area =
        Runtime::UiFactory::CreateImage(parent, layout.name, layout.anchor, layout.position, layout.touchArea, kTouchArea);
    Runtime::Transform& root = area.transform();

    // Behind the base: a gold halo while the fighter's skill is charged.
    Runtime::Image& ready = Disc(root, "SkillReady", kBaseDiameter + 2.0F * kReadyHalo, kReady);
    // The halo is 320 + 2 * 22 = 364 across, so a 22-unit ring of it shows around the base.
    ready.raycastTarget = false;
    ready.gameObject().SetActive(false);
    Runtime::Image& rim = Disc(root, "Background", kBaseDiameter, kRim);
    Runtime::Transform& base = rim.transform();
    // 320 - 2 * 12 = 296 across, which leaves 12 units of the rim disc uncovered all round.
    Disc(base, "Fill", kBaseDiameter - 2.0F * kRimWidth, kBase).raycastTarget = false;
    struct Mark {
        const char* dim;
        const char* lit;
        Vector2 dir;
    };
    // Keep the order up, down, left, right: the lit arrows are handed to the pad by index below.
    const Mark marks[] = {{"UpMark", "Up", {0, 1}}, {"DownMark", "Down", {0, -1}}, {"LeftMark", "Left", {-1, 0}},
                          {"RightMark", "Right", {1, 0}}};
    for (const Mark& m : marks) {
        Arrow(base, m.dim, m.dir, kArrowDim);
    }
    Runtime::Image& handle = Disc(base, "Handle", kHandleDiameter, kHandleRim);
    handle.raycastTarget = false;
    // 136 - 16 = 120 across, leaving an 8-unit ring; as a child of the handle it moves along with
    // it.
    Disc(handle.transform(), "Face", kHandleDiameter - 16.0F, kHandleFace).raycastTarget = false;
    // The lit arrow draws over the handle, which travels across it.
    Runtime::GameObject* lit[4] = {};
    for (int i = 0; i < 4; ++i) {
        lit[i] = &Arrow(base, marks[i].lit, marks[i].dir, kArrowLit);
        lit[i]->SetActive(false);
    }

    auto& pad = area.gameObject().AddComponent<Engine::UI::JoyPad>();
    pad.background = rim.rectTransform();
    pad.handle = handle.rectTransform();
    pad.up = lit[0];
    pad.down = lit[1];
    pad.left = lit[2];
    pad.right = lit[3];
    pad.skillReady = &ready;
    pad.SetMode(layout.type);
    // Small drifts of a resting thumb read as a tap, not as steering.
    pad.deadZone = 0.15F;
    // The handle stops inside the rim.
    pad.handleRange = 0.6F;

    auto& devices = area.gameObject().AddComponent<Engine::UI::JoystickInput>();
    devices.devices = layout.devices;
    return pad;
}

void RegisterJoyPad() {
    Runtime::Resources::RegisterTemplate(kJoyPadPath, [](Runtime::Transform* parent) -> Runtime::GameObject& {
        if (parent == nullptr) {
            // Runs when the template is instantiated, not when it is registered, so the canvas
            // goes into the scene active at that moment.
            parent = &Runtime::UiFactory::CreateCanvas(Runtime::GameLoop::Current().scenes().activeScene(), "JoyPadCanvas")
                          .transform();
        }
        return BuildJoyPad(*parent).gameObject();
    });
}

} // namespace Karvo::Content
