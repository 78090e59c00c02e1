/*
 * Draws weapons from simple sprite parts and hands out the outlines that hit shapes are built
 * from. Each drawing lies along +x with the grip near the origin. Its first sprite goes on the
 * object passed in, the others on children, and the layers take sorting orders from `order` up to
 * `order` + 2. TurnedBack supplies a child turned to point the same drawing along −y, and Down
 * makes that turn on bare points, so the two must stay in step.
 */
#include "content/prefabs/weapon_art.h"

#include <cmath>
#include <string>
#include <utility>

#include "runtime/core/color.h"
#include "runtime/core/game_object.h"
#include "runtime/core/scene.h"
#include "runtime/core/transform.h"
#include "runtime/render/sprite_renderer.h"

namespace Karvo::Content {

using Engine::Entities::WeaponType;
using Runtime::Color;
using Runtime::GameObject;
using Runtime::SpriteRenderer;
using Runtime::SpriteShape;
using Runtime::Vector2;

namespace {

// A dark outline thick enough to read at about 45 pixels a unit, on light and dark maps alike.
constexpr float kRim = 0.04F;
// Drawings are this much thicker across than the collider shapes they stand for: a 0.13-thick
// blade is a 6-pixel line at 1280x720; the hit shapes stay as tuned.
constexpr float kArtThickness = 1.8F;
constexpr float kQuarterTurn = 90.0F;

const Color kSteel = Color::Hex(0xD5DEE8);
const Color kDarkSteel = Color::Hex(0x8C99A8);
const Color kWood = Color::Hex(0x8B5A2B);
const Color kGold = Color::Hex(0xE2B84A);
const Color kGlove = Color::Hex(0xD94040);
const Color kLeather = Color::Hex(0x5A3A22);
const Color kBallPatch = Color::Hex(0x22252B);
const Color kLanceRed = Color::Hex(0xB23A48);

// Runs from x = 0.2, just past the grip, to the tip at 1.3. SwordBladeOutline returns these same
// points, so an edit here moves the drawing and the outline together.
const std::vector<Vector2> kBlade{{0.2F, -0.065F}, {1.1F, -0.065F}, {1.3F, 0.0F}, {1.1F, 0.065F}, {0.2F, 0.065F}};
const std::vector<Vector2> kShaft{{-0.35F, -0.06F}, {0.25F, -0.1F}, {2.1F, -0.02F}, {2.2F, 0.0F},
                                  {2.1F, 0.02F},    {0.25F, 0.1F},  {-0.35F, 0.06F}};
const std::vector<Vector2> kLeaf{{1.3F, 0.0F}, {1.45F, -0.11F}, {1.62F, -0.08F}, {1.85F, 0.0F}, {1.62F, 0.08F}, {1.45F, 0.11F}};
// A bearded head on the forearm's far side of the handle's end.
const std::vector<Vector2> kAxeHead{{0.58F, 0.05F}, {0.82F, 0.05F}, {1.0F, -0.12F},
                                    {1.04F, -0.5F}, {0.74F, -0.4F}, {0.56F, -0.1F}};

/// `points` (drawn along +x) made kArtThickness times thicker across.
std::vector<Vector2> Thick(std::vector<Vector2> points) {
    // The list came in by value, so scaling it leaves the shared outline alone. A blade edge at y
    // = 0.065 moves to 0.117, which draws 0.234 thick instead of 0.13; points on the axis stay
    // put.
    for (Vector2& p : points) {
        p.y *= kArtThickness;
    }
    return points;
}

Vector2 Direction(float degrees) {
    const float r = degrees * 3.14159265F / 180.0F;
    return {std::cos(r), std::sin(r)};
}

// The corners lie `r` from `c`, the first straight up at 90 degrees and the others 72 apart,
// counter-clockwise.
std::vector<Vector2> Pentagon(Vector2 c, float r) {
    std::vector<Vector2> p;
    for (int k = 0; k < 5; ++k) {
        const Vector2 d = Direction(90.0F + 72.0F * static_cast<float>(k)) * r;
        p.push_back({c.x + d.x, c.y + d.y});
    }
    return p;
}

// Adds a new sprite to `on` itself, so it may run only once per object; further parts need
// ChildPart. Callers adjust the rim or corners through the returned reference.
SpriteRenderer& Part(GameObject& on, SpriteShape shape, Vector2 size, Vector2 offset, Color color, int order) {
    auto& s = on.AddComponent<SpriteRenderer>();
    s.shape = shape;
    s.size = size;
    s.offset = offset;
    s.color = color;
    s.rimWidth = kRim;
    s.sortingOrder = order;
    return s;
}

/// A drawn-only part on a child object (an object carries one sprite).
SpriteRenderer& ChildPart(GameObject& weapon, const char* name, SpriteShape shape, Vector2 size, Vector2 offset,
                          Color color, int order) {
    GameObject& o = weapon.scene().CreateGameObject(name, &weapon.transform());
    return Part(o, shape, size, offset, color, order);
}

SpriteRenderer& PolygonPart(GameObject& on, std::vector<Vector2> points, Color color, int order) {
    // The points carry both shape and place, so the size stays at one and the offset at zero.
    auto& s = Part(on, SpriteShape::Polygon, {1.0F, 1.0F}, {}, color, order);
    s.points = std::move(points);
    return s;
}

SpriteRenderer& ChildPolygon(GameObject& weapon, const char* name, std::vector<Vector2> points, Color color, int order) {
    GameObject& o = weapon.scene().CreateGameObject(name, &weapon.transform());
    return PolygonPart(o, std::move(points), color, order);
}

} // namespace

// A quarter turn clockwise: the blade tip (1.3, 0) goes to (0, −1.3), and +y goes to +x.
Vector2 Down(Vector2 p) { return {p.y, -p.x}; }

// The fist faces +x with the thumb on the +y side. The sprite returned is the cuff, not the
// glove's circle, so a caller that recolours the result changes the cuff alone.
SpriteRenderer& DrawGlove(GameObject& on, int order) {
    auto& glove =
        Part(on, SpriteShape::Circle, {2.0F * kGloveRadius, 2.0F * kGloveRadius}, {0.06F, 0.0F}, kGlove, order);
    glove.rimColor = Color::Hex(0x7A1E1E);
    glove.rimWidth = 0.035F;
    ChildPart(on, "Thumb", SpriteShape::Circle, {0.15F, 0.15F}, {0.0F, 0.17F}, kGlove, order).rimColor =
        Color::Hex(0x7A1E1E);
    auto& cuff =
        ChildPart(on, "Cuff", SpriteShape::RoundedRectangle, {0.14F, 0.3F}, {-0.12F, 0.0F}, Color::Hex(0xF2F2F2), order);
    cuff.cornerRadius = 0.04F;
    return cuff;
}

SpriteRenderer& DrawBall(GameObject& on, int order) {
    constexpr float r = kBallRadius;
    const Vector2 c = kBallCentre;
    auto& ball = Part(on, SpriteShape::Circle, {2.0F * r, 2.0F * r}, c, Color::Hex(0xF7F7F2), order);
    ball.rimColor = kBallPatch;
    ball.rimWidth = 0.03F;
    ChildPolygon(on, "Patch", Pentagon(c, 0.1F), kBallPatch, order + 1);
    // The outer patches sit in the same five directions as the corners of the centre patch, at 0.8
    // of the radius.
    for (int k = 0; k < 5; ++k) {
        const Vector2 d = Direction(90.0F + 72.0F * static_cast<float>(k)) * (r * 0.8F);
        ChildPolygon(on, "Patch", Pentagon({c.x + d.x, c.y + d.y}, 0.06F), kBallPatch, order + 1);
    }
    return ball;
}

SpriteRenderer& DrawSword(GameObject& on, int order) {
    auto& blade = PolygonPart(on, Thick(kBlade), kSteel, order);
    blade.rimColor = kDarkSteel;
    // Centred at 0.62 and 0.8 long, it spans 0.22 to 1.02 and stays within the blade's straight
    // part, which ends at 1.1.
    ChildPart(on, "Fuller", SpriteShape::Rectangle, {0.8F, 0.045F}, {0.62F, 0.0F}, kDarkSteel, order + 1);
    // Spans x = 0.11 to 0.23, which hides the blade's square end at 0.2.
    ChildPart(on, "Guard", SpriteShape::RoundedRectangle, {0.12F, 0.5F}, {0.17F, 0.0F}, kGold, order + 1).cornerRadius = 0.04F;
    ChildPart(on, "Hilt", SpriteShape::RoundedRectangle, {0.3F, 0.14F}, {0.0F, 0.0F}, kLeather, order + 1).cornerRadius = 0.04F;
    ChildPart(on, "Pommel", SpriteShape::Circle, {0.18F, 0.18F}, {-0.16F, 0.0F}, kGold, order + 1);
    return blade;
}

SpriteRenderer& DrawLance(GameObject& on, int order) {
    auto& shaft = PolygonPart(on, Thick(kShaft), Color::Hex(0xC7CFD9), order);
    shaft.rimColor = kDarkSteel;
    // The cone guard in front of the hand.
    ChildPolygon(on, "Vamplate", {{0.1F, -0.28F}, {0.32F, -0.16F}, {0.32F, 0.16F}, {0.1F, 0.28F}}, kLanceRed, order + 1);
    // The stripes shrink with the shaft's taper: as drawn it is about 0.259 thick at x = 0.9 and
    // 0.173 at 1.45, just under the stripes' 0.26 and 0.18.
    ChildPart(on, "Stripe", SpriteShape::Rectangle, {0.07F, 0.26F}, {0.9F, 0.0F}, kLanceRed, order + 1);
    ChildPart(on, "Stripe", SpriteShape::Rectangle, {0.07F, 0.18F}, {1.45F, 0.0F}, kLanceRed, order + 1);
    return shaft;
}

SpriteRenderer& DrawSpear(GameObject& on, int order) {
    // Spans x = −0.425 to 1.325, a little past the leaf's base at 1.3, and the binding covers the
    // joint.
    auto& shaft = Part(on, SpriteShape::RoundedRectangle, {1.75F, 0.07F * kArtThickness}, {0.45F, 0.0F}, kWood, order);
    shaft.cornerRadius = 0.05F;
    auto& head = ChildPolygon(on, "Head", Thick(kLeaf), kSteel, order + 1);
    head.rimColor = kDarkSteel;
    ChildPart(on, "Binding", SpriteShape::Rectangle, {0.1F, 0.17F}, {1.3F, 0.0F}, kLeather, order + 2);
    return head;
}

SpriteRenderer& DrawAxe(GameObject& on, int order) {
    auto& handle = Part(on, SpriteShape::RoundedRectangle, {1.05F, 0.09F * kArtThickness}, {0.3F, 0.0F}, kWood, order);
    handle.cornerRadius = 0.06F;
    // Passed without Thick, so the drawn head has the same shape as AxeHeadOutline.
    auto& head = ChildPolygon(on, "Head", kAxeHead, kSteel, order + 1);
    head.rimColor = kDarkSteel;
    ChildPart(on, "Cap", SpriteShape::RoundedRectangle, {0.18F, 0.16F}, {0.72F, 0.04F}, kDarkSteel, order + 2)
        .cornerRadius = 0.03F;
    return head;
}

// This outline and the next two stay along +x at their unthickened size; pass the points through
// Down to match a drawing under TurnedBack.
std::vector<Vector2> SwordBladeOutline() { return kBlade; }
std::vector<Vector2> LanceShaftOutline() { return kShaft; }
std::vector<Vector2> SpearHeadOutline() { return kLeaf; }

// Already turned to −y, unlike the outlines above: (1.04, −0.5) becomes (−0.5, −1.04). Turning a
// copy keeps kAxeHead along +x for DrawAxe.
std::vector<Vector2> AxeHeadOutline() {
    std::vector<Vector2> points = kAxeHead;
    for (Vector2& p : points) {
        p = Down(p);
    }
    return points;
}

GameObject& TurnedBack(GameObject& weapon) {
    GameObject& o = weapon.scene().CreateGameObject("Face", &weapon.transform());
    // Negative is clockwise, the same turn as Down.
    o.transform().SetLocalRotation(-kQuarterTurn);
    return o;
}

GameObject& BuildWeaponArt(Runtime::Transform* parent, WeaponType type, int order) {
    GameObject& root = GameObject::Create("WeaponArt", parent);
    switch (type) {
    case WeaponType::Boxer: {
        // The pair, one glove a little behind and above the other.
        GameObject& back = root.scene().CreateGameObject("GloveBack", &root.transform());
        back.transform().SetLocalPosition({-0.18F, 0.22F});
        DrawGlove(back, order);
        GameObject& front = root.scene().CreateGameObject("GloveFront", &root.transform());
        // A glove's three sprites share one order, so the higher order lifts the whole front glove
        // over the back one.
        DrawGlove(front, order + 2);
        break;
    }
    case WeaponType::Soccer:
        DrawBall(root, order);
        break;
    case WeaponType::Sword:
        DrawSword(root, order);
        break;
    case WeaponType::Lancer:
        DrawLance(root, order);
        break;
    case WeaponType::Spear:
        DrawSpear(root, order);
        break;
    case WeaponType::Axe:
        DrawAxe(root, order);
        break;
    // Has no drawing, so the caller gets a bare root.
    case WeaponType::Random:
        break;
    }
    return root;
}

} // namespace Karvo::Content
