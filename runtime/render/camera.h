#pragma once
#include <vector>

#include "runtime/core/bounds.h"
#include "runtime/core/color.h"
#include "runtime/core/component.h"
#include "runtime/core/vector2.h"

namespace Runtime {

class GameLoop;

/// An orthographic camera looking at the world from its transform's position (rotation is not
/// used). Screen points are pixels with y down, as Input reports them. Main thread only.
class Camera : public Component {
public:
    /// Half the visible height, world units.
    float orthographicSize = 5.0F;
    /// What the world pass clears to before drawing sprites.
    Color backgroundColor = Color::Hex(0x1B2333);

    /// The first active and enabled camera of the running engine, or null.
    static Camera* main();
    /// The first active and enabled camera of `engine`, or null.
    static Camera* main(const GameLoop& engine);

    /// Screen width in pixels the mapping uses (the world pass sets it every frame; 1280 until then).
    float pixelWidth() const { return _pixelWidth; }
    /// Screen height in pixels (720 until the first frame).
    float pixelHeight() const { return _pixelHeight; }
    /// Sizes ≤ 0 are ignored.
    void SetPixelSize(float width, float height);
    /// Width over height.
    float aspect() const { return _pixelWidth / _pixelHeight; }
    /// Pixels per world unit.
    float pixelsPerUnit() const;
    /// The world rectangle on screen.
    Bounds viewBounds() const;

    /// World point (units) to screen pixels (y down).
    Vector2 WorldToScreenPoint(Vector2 world) const;
    /// Screen pixels (y down) to a world point.
    Vector2 ScreenToWorldPoint(Vector2 screen) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    float _pixelWidth = 1280.0F;
    float _pixelHeight = 720.0F;
};

} // namespace Runtime
