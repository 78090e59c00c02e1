#pragma once
#include <cstdint>
#include <vector>

#include "runtime/core/bounds.h"
#include "runtime/core/color.h"
#include "runtime/core/component.h"
#include "runtime/core/vector2.h"
#include "runtime/render/sprite_mask.h"

namespace Runtime {

/// The procedural shapes a sprite draws (the game ships no bitmap art).
enum class SpriteShape {
    Rectangle,
    /// Corners rounded by cornerRadius.
    RoundedRectangle,
    /// Diameter = the smaller side of size.
    Circle,
    /// A stadium along the longer side of size: a limb.
    Capsule,
    /// A convex (or star-shaped around its centroid) outline through `points`.
    Polygon,
};

/// A world-space sprite drawn by the WorldRenderPass through the main camera, rotated and scaled
/// with its transform, lower sortingOrder first. Fields are read at draw time. Main thread only.
class SpriteRenderer : public Component {
public:
    /// What is drawn.
    SpriteShape shape = SpriteShape::Rectangle;
    /// Fill colour; its alpha fades the whole sprite (rim and highlight included).
    Color color = Color::white();
    /// Drawn size in local units (the transform's scale applies on top).
    Vector2 size{1.0F, 1.0F};
    /// Centre of the shape in local units.
    Vector2 offset{};
    /// Rounded-rectangle corner radius, local units.
    float cornerRadius = 0.15F;
    /// Outline thickness inside the shape, local units; 0 draws none.
    float rimWidth = 0.0F;
    /// Outline colour; an alpha of 0 means a darker shade of `color`.
    Color rimColor = Color::clear();
    /// A lighter band along the top edge (rectangles only): reads as a ledge.
    bool highlight = false;
    /// Polygon outline in local units.
    std::vector<Vector2> points;
    /// Higher draws later (on top); equal orders draw in the order they were enabled.
    int sortingOrder = 0;
    /// Hidden sprites are skipped (blinking toggles this).
    bool visible = true;
    /// Mirror across the local y axis.
    bool flipX = false;
    /// Mirror across the local x axis.
    bool flipY = false;
    /// Whether sprite masks cut it (see SpriteMask).
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;
    /// Promises that the sprite neither moves nor changes while it is enabled (map pieces and
    /// scenery): the world pass may then draw it once into a cached backdrop. Changes made to it
    /// later show once it has been disabled and enabled again.
    bool isStatic = false;

    /// The fill's alpha, 0 to 1.
    float alpha() const { return color.a; }
    /// Keeps the colour, changes its alpha (clamped to 0 to 1).
    void SetAlpha(float alpha);
    /// Whether the pass draws it: visible, enabled, on an active object, not fully transparent.
    bool isDrawn() const;
    /// The outline colour actually used (see rimColor), with the sprite's alpha.
    Color EffectiveRimColor() const;
    /// World bounds of the drawn rectangle (rotation and scale included).
    Bounds bounds() const;

    /// A stick-figure limb: a vertical capsule `length` long, `thickness` wide, with a rim.
    void MakeLimb(float length, float thickness, Color fill);
    /// A head: a circle of `diameter` with a rim.
    void MakeHead(float diameter, Color fill);
    /// A platform: a rounded rectangle with a darker rim and a lit top edge.
    void MakePlatform(Vector2 platformSize, Color fill);

    /// Enabled sprite renderers of every engine, in the order they were enabled (render pass).
    static const std::vector<SpriteRenderer*>& all();
    /// Enable order, for stable ordering of equal sortingOrder.
    std::uint64_t enableSerial() const { return _serial; }

    void OnEnable() override;
    void OnDisable() override;

private:
    std::uint64_t _serial = 0;
};

} // namespace Runtime
