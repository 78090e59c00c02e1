/*
 * Assembles a map under one root object from two kinds of parts. Solid parts go through Piece,
 * which makes the object and sets its physics layer, and Solid, which gives it a matching collider
 * and sprite. Scenery calls all end in Box, Disc or Shape, which hang collider-free sprites under
 * a shared Background child. Peaks, Hills, Skyline and Pines advance a common salt counter, so
 * their order in a map affects how they look. Markers attaches the MapView that the map is used
 * through.
 */
#include "content/maps/map_kit.h"

#include <algorithm>
#include <cstdint>

#include "content/prefabs/color_splats.h"
#include "game/match/map_view.h"
#include "game/ragdoll/moving_platform.h"
#include "runtime/core/game_object.h"
#include "runtime/core/log.h"
#include "runtime/core/scene.h"
#include "runtime/physics/box_collider_2d.h"
#include "runtime/physics/physics_layers.h"
#include "runtime/physics/rigidbody_2d.h"
#include "runtime/render/sprite_renderer.h"

namespace Karvo::Content {

using Runtime::Bounds;
using Runtime::Color;
using Runtime::GameObject;
using Runtime::SpriteRenderer;
using Runtime::Transform;
using Runtime::Vector2;

namespace {

// Blends alpha along with the colour channels. The weight is not clamped; callers here keep it
// within 0 to 1.
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

float Between(float lo, float hi, float t) { return lo + (hi - lo) * t; }

} // namespace

MapKit::MapKit(Transform* parent, const std::string& name, const MapLook& look) : _look(look) {
    _root = &GameObject::Create(name, parent);
}

// Gives a repeatable value from 0 up to but not including 1. The same index and salt give the same
// result, so use different salts or index ranges for properties that should vary independently.
float MapKit::Jitter(int i, int salt) {
    // A 32-bit integer hash (lowbias32): well spread, and the same on every platform.
    auto x = static_cast<std::uint32_t>(i) * 0x9E3779B9U + static_cast<std::uint32_t>(salt) * 0x85EBCA6BU;
    x ^= x >> 16;
    x *= 0x7FEB352DU;
    x ^= x >> 15;
    x *= 0x846CA68BU;
    x ^= x >> 16;
    // Keeps the top 24 bits, which a float holds exactly, so the result cannot round up to 1.
    return static_cast<float>(x >> 8) / static_cast<float>(1U << 24);
}

Bounds MapKit::Surroundings(const MapMarkers& m) {
    // A zoomed-out or unclamped view may look past the corners; scenery covers that too.
    const Vector2 room{16.0F, 12.0F};
    // Adds 16 units at each side and 12 above and below: corners (-23.5, -6) and (23.5, 19) become
    // (-39.5, -18) and (39.5, 31).
    return Bounds::FromMinMax(m.leftBottom - room, m.rightTop + room);
}

// Positions are local to the map root. An unknown layer name is logged but the piece is still
// made.
GameObject& MapKit::Piece(const std::string& name, const char* layer, Vector2 position) {
    GameObject& o = _root->scene().CreateGameObject(name, &_root->transform());
    const int index = Runtime::PhysicsLayers::NameToLayer(layer);
    if (index < 0) {
        Runtime::Log::Error(std::string("Map piece ") + name + ": no physics layer \"" + layer + "\"; it stays on Default.");
    }
    // Turns the -1 style "not found" result into layer 0.
    o.layer = std::max(index, 0);
    o.transform().SetLocalPosition(position);
    return o;
}

// Collider, sprite and splat mask all get the same size and offset, so what is seen is what is
// hit. Change them together.
SpriteRenderer& MapKit::Solid(GameObject& object, Vector2 size, Vector2 offset, Color color, int order) {
    auto& box = object.AddComponent<Runtime::BoxCollider2D>();
    box.SetSize(size);
    box.SetOffset(offset);
    auto& sprite = object.AddComponent<SpriteRenderer>();
    sprite.MakePlatform(size, color);
    // Deep blocks keep small corners: a big rounding would turn them into pills.
    sprite.cornerRadius = std::min(sprite.cornerRadius, 0.25F);
    sprite.offset = offset;
    sprite.sortingOrder = order;
    // Map pieces never move: the world pass may cache them.
    sprite.isStatic = true;
    AddSplatMask(object, size, offset);
    return sprite;
}

// Takes the left and right edges and the walkable surface, and converts them to a centre: -22.5 to
// -3 with top 0 and depth 2.5 sits at (-12.75, -1.25) and measures 19.5 by 2.5.
SpriteRenderer& MapKit::Ground(const std::string& name, float x0, float x1, float top, float depth) {
    GameObject& o = Piece(name, "Platform", {(x0 + x1) * 0.5F, top - depth * 0.5F});
    return Solid(o, {x1 - x0, depth}, {}, _look.ground, MapOrder::Platform);
}

SpriteRenderer& MapKit::Ledge(const std::string& name, float x0, float x1, float top, float depth) {
    GameObject& o = Piece(name, "Platform", {(x0 + x1) * 0.5F, top - depth * 0.5F});
    return Solid(o, {x1 - x0, depth}, {}, _look.ledge, MapOrder::Platform);
}

// Unlike Ground, the object's origin lies on the surface and the box hangs below it through the
// offset. It is also on the "Border" layer instead of "Platform".
SpriteRenderer& MapKit::Floor(const std::string& name, float x0, float x1, float top, float depth) {
    GameObject& o = Piece(name, "Border", {(x0 + x1) * 0.5F, top});
    return Solid(o, {x1 - x0, depth}, {0.0F, -depth * 0.5F}, _look.ground, MapOrder::Platform);
}

// The x is the wall's centre line, and height is measured downward from top.
SpriteRenderer& MapKit::Wall(const std::string& name, float x, float top, float height, float width) {
    GameObject& o = Piece(name, "Border", {x, top});
    return Solid(o, {width, height}, {0.0F, -height * 0.5F}, _look.wall, MapOrder::Wall);
}

// Travel is an offset from the starting place, not an end point: a ledge with top 0 and travel (0,
// 2) has its surface at 2 at the far end.
SpriteRenderer& MapKit::MovingLedge(const std::string& name, float x0, float x1, float top, Runtime::Vector2 travel, float speed) {
    SpriteRenderer& sprite = Ledge(name, x0, x1, top);
    sprite.isStatic = false; // it moves: the world pass must not cache it in the backdrop
    GameObject& o = sprite.gameObject();
    // Kinematic and moved through its body, so friction carries what stands on it.
    o.AddComponent<Runtime::Rigidbody2D>().SetBodyType(Runtime::RigidbodyType2D::Kinematic);
    auto& platform = o.AddComponent<RagdollCreatures::MovingPlatform>();
    // Worked out once, from where the ledge is now, so place the map before adding moving ledges.
    platform.targetPosition = o.transform().position() + travel;
    platform.speed = speed;
    return sprite;
}

// An invisible trigger centred on y; the map has to draw the pit itself.
GameObject& MapKit::Hole(const std::string& name, float x0, float x1, float y, float height) {
    GameObject& o = Piece(name, "Hole", {(x0 + x1) * 0.5F, y});
    auto& trigger = o.AddComponent<Runtime::BoxCollider2D>();
    trigger.SetSize({x1 - x0, height});
    trigger.SetIsTrigger(true);
    return o;
}

// Call once per map, as each call adds another MapView and another set of marker objects.
MapView& MapKit::Markers(const MapMarkers& m) {
    AddColorSplats(*_root);
    auto& view = _root->AddComponent<MapView>();
    view.location1 = &Piece("Location1", "Default", m.location1);
    view.location2 = &Piece("Location2", "Default", m.location2);
    view.leftBottom = &Piece("LeftBottom", "Default", m.leftBottom);
    view.rightTop = &Piece("RightTop", "Default", m.rightTop);
    // Only the height of this marker is given; its x is the midpoint of the two corners.
    view.bottomLocation = &Piece("BottomLocation", "Default", {(m.leftBottom.x + m.rightTop.x) * 0.5F, m.bottom});
    return view;
}

GameObject& MapKit::Scenery(Vector2 position) {
    // The Background parent is made on first use and left unmoved, so scenery positions remain
    // local to the map.
    if (_background == nullptr) {
        _background = &_root->scene().CreateGameObject("Background", &_root->transform());
    }
    GameObject& o = _root->scene().CreateGameObject("Scenery", &_background->transform());
    o.transform().SetLocalPosition(position);
    return o;
}

SpriteRenderer& MapKit::Box(Vector2 centre, Vector2 size, Color color, int order, float corner) {
    auto& sprite = Scenery(centre).AddComponent<SpriteRenderer>();
    // A corner of 0 selects the plain rectangle shape.
    sprite.shape = corner > 0.0F ? Runtime::SpriteShape::RoundedRectangle : Runtime::SpriteShape::Rectangle;
    sprite.isStatic = true;
    sprite.cornerRadius = corner;
    sprite.size = size;
    sprite.color = color;
    sprite.sortingOrder = order;
    return sprite;
}

SpriteRenderer& MapKit::Disc(Vector2 centre, float diameter, Color color, int order) {
    auto& sprite = Scenery(centre).AddComponent<SpriteRenderer>();
    sprite.shape = Runtime::SpriteShape::Circle;
    sprite.isStatic = true;
    sprite.size = {diameter, diameter};
    sprite.color = color;
    sprite.sortingOrder = order;
    return sprite;
}

// The points are taken by value because they are rewritten relative to the centroid before the
// sprite takes them over.
SpriteRenderer& MapKit::Shape(std::vector<Vector2> points, Color color, int order) {
    // Points are map-local; the sprite sits at their centroid so culling sees the right place.
    Vector2 centroid{};
    for (const Vector2& p : points) {
        centroid += p;
    }
    // The average of the corners, not the centre of area. With no points it stays at zero, which
    // avoids dividing by zero.
    centroid = points.empty() ? centroid : centroid / static_cast<float>(points.size());
    for (Vector2& p : points) {
        p -= centroid;
    }
    auto& sprite = Scenery(centroid).AddComponent<SpriteRenderer>();
    sprite.shape = Runtime::SpriteShape::Polygon;
    sprite.isStatic = true;
    sprite.points = std::move(points);
    sprite.color = color;
    sprite.sortingOrder = order;
    return sprite;
}

// Stacks horizontal strips from bottom to top. An area 49 high with 28 bands gives steps of 1.75,
// the first strip centred 0.875 above the lower edge.
void MapKit::Sky(const Bounds& area, Color bottom, Color top, int bands) {
    bands = std::max(bands, 1);
    const float step = area.size().y / static_cast<float>(bands);
    for (int i = 0; i < bands; ++i) {
        // Dividing by bands - 1 makes the first strip exactly the bottom colour and the last
        // exactly the top one. A single band takes the bottom colour, since the division would be
        // by zero.
        const float t = bands > 1 ? static_cast<float>(i) / static_cast<float>(bands - 1) : 0.0F;
        const float y = area.min().y + step * (static_cast<float>(i) + 0.5F);
        // A little overlap so no seam shows between bands.
        Box({area.center.x, y}, {area.size().x, step + 0.05F}, Mix(bottom, top, t), MapOrder::Sky);
    }
}

void MapKit::Peaks(float x0, float x1, float base, float lo, float hi, int count, Color color, int order) {
    const int salt = ++_salt;
    // The max guards the division; with a count of 0 the loop adds nothing, though a salt is still
    // used up.
    const float spacing = (x1 - x0) / static_cast<float>(std::max(count, 1));
    for (int i = 0; i < count; ++i) {
        // Each peak stays between 0.2 and 0.8 of its own slot, so neighbours are less than 1.6
        // slots apart. Half widths are at least 0.8 of a slot, so the bases leave no gap between
        // peaks.
        const float x = x0 + spacing * (static_cast<float>(i) + 0.2F + 0.6F * Jitter(i, salt));
        // Index offsets of 100 and 200 keep height and width independent of position while count
        // is at most 100.
        const float h = Between(lo, hi, Jitter(i + 100, salt));
        const float half = spacing * Between(0.8F, 1.2F, Jitter(i + 200, salt));
        Shape({{x - half, base}, {x + half, base}, {x + half * 0.08F, base + h}, {x - half * 0.08F, base + h}}, color, order);
    }
}

// Here lo and hi are disc diameters, not heights.
void MapKit::Hills(float x0, float x1, float base, float lo, float hi, int count, Color color, int order) {
    const int salt = ++_salt;
    const float spacing = (x1 - x0) / static_cast<float>(std::max(count, 1));
    for (int i = 0; i < count; ++i) {
        const float d = Between(lo, hi, Jitter(i, salt));
        const float x = x0 + spacing * (static_cast<float>(i) + 0.5F) + spacing * 0.3F * (Jitter(i + 50, salt) - 0.5F);
        // The centre lies 0.2 of the diameter under the base, so 0.3 of it rises above: a disc of
        // 20 makes a hill 6 high.
        Disc({x, base - d * 0.2F}, d, color, order);
    }
}

void MapKit::Skyline(float x0, float x1, float base, float lo, float hi, Color color, Color windows, int order) {
    const int salt = ++_salt;
    int i = 0;
    for (float x = x0; x < x1; ++i) {
        // Buildings are 2.5 to 5 wide, and the last one is cut to end at x1.
        const float w = std::min(Between(2.5F, 5.0F, Jitter(i, salt)), x1 - x);
        const float h = Between(lo, hi, Jitter(i + 300, salt));
        Box({x + w * 0.5F, base + h * 0.5F}, {w - 0.15F, h}, color, order);
        // Fully transparent windows turn them off, and a sliver left at the right edge gets none.
        if (windows.a > 0.0F && w > 1.6F) {
            int k = 0;
            // A building 6 high has rows at 1, 2.3, 3.6 and 4.9 above the base; one 4 wide has
            // columns at 0.8, 1.9 and 3 from its left edge.
            for (float wy = base + 1.0F; wy < base + h - 0.8F; wy += 1.3F) {
                for (float wx = x + 0.8F; wx < x + w - 0.6F; wx += 1.1F, ++k) {
                    // Lights roughly 38 percent of the windows. As k runs on across rows, each
                    // window of a building draws its own value.
                    if (Jitter(i * 97 + k, salt) > 0.62F) {
                        Box({wx, wy}, {0.45F, 0.6F}, windows, order + 1);
                    }
                }
            }
        }
        // Advance last, because the window loops still need x as the left edge.
        x += w;
    }
}

void MapKit::Pines(float x0, float x1, float base, float lo, float hi, int count, Color color, int order) {
    const int salt = ++_salt;
    const float spacing = (x1 - x0) / static_cast<float>(std::max(count, 1));
    const Color trunk = Mix(color, Color::black(), 0.35F);
    for (int i = 0; i < count; ++i) {
        const float h = Between(lo, hi, Jitter(i, salt));
        const float x = x0 + spacing * (static_cast<float>(i) + 0.2F + 0.6F * Jitter(i + 40, salt));
        // This is half the width of the lower cone: a pine 10 high gets a cone 8.4 wide.
        const float w = h * 0.42F;
        // The trunk ends at 0.2 of the height, slightly above the lower cone's base at 0.15, so
        // the two join without a gap.
        Box({x, base + h * 0.1F}, {h * 0.08F, h * 0.2F}, trunk, order);
        // Two tiers: a wide lower cone and a narrower upper one.
        Shape({{x - w, base + h * 0.15F}, {x + w, base + h * 0.15F}, {x, base + h * 0.75F}}, color, order);
        Shape({{x - w * 0.7F, base + h * 0.5F}, {x + w * 0.7F, base + h * 0.5F}, {x, base + h}}, color, order);
    }
}

// Three discs of different sizes over a rounded slab. The slab's corner radius is half its height,
// so its ends are fully round. The whole spans about 0.9 of the given width.
void MapKit::Cloud(Vector2 centre, float width, Color color, int order) {
    const float d = width * 0.42F;
    Disc({centre.x - width * 0.28F, centre.y - d * 0.1F}, d * 0.8F, color, order);
    Disc({centre.x, centre.y + d * 0.12F}, d, color, order);
    Disc({centre.x + width * 0.3F, centre.y - d * 0.08F}, d * 0.75F, color, order);
    Box({centre.x, centre.y - d * 0.25F}, {width * 0.85F, d * 0.4F}, color, order, d * 0.2F);
}

// Top is where the wall ends; a roof or battlements rise above it. Width 6 and top 18 put the
// roof's tip at 24.6.
void MapKit::Tower(float x, float base, float top, float width, bool roof, Color color, Color roofColor, int order) {
    Box({x, (base + top) * 0.5F}, {width, top - base}, color, order);
    if (roof) {
        const float half = width * 0.62F;
        Shape({{x - half, top}, {x + half, top}, {x, top + width * 1.1F}}, roofColor, order);
        // Roofed towers get neither battlements nor the window slit. Without a roof, roofColor is
        // used for the slit instead.
        return;
    }
    // Battlements: three merlons across the top.
    const float merlon = width / 5.0F;
    for (int k = 0; k < 3; ++k) {
        // Merlons and gaps are each a fifth of the width: on a tower 5 wide they are centred at
        // -2, 0 and 2.
        Box({x - width * 0.5F + merlon * (0.5F + 2.0F * static_cast<float>(k)), top + merlon * 0.5F}, {merlon, merlon}, color,
            order);
    }
    // A dark window slit reads as a tower, not a block.
    Box({x, top - (top - base) * 0.25F}, {width * 0.12F, width * 0.35F}, roofColor, order + 1, width * 0.05F);
}

} // namespace Karvo::Content
