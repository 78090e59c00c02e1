#pragma once
#include <vector>

#include "runtime/core/bounds.h"
#include "runtime/core/color.h"
#include "runtime/core/component.h"
#include "runtime/core/vector2.h"

namespace Runtime {

class GameLoop;

/// An orthographic camera looking at the world from its transform's position (rotation is not
/// used). Screen points are logical view pixels with y down. Main thread only.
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

    /// Width in pixels of the engine's logical view, which the mapping uses: never the size of
    /// the output, so what the camera sees is the same at every window size and with no drawing.
    float pixelWidth() const { return viewSize().x; }
    /// Height in pixels of the logical view.
    float pixelHeight() const { return viewSize().y; }
    /// Width over height of the logical view.
    float aspect() const { return pixelWidth() / pixelHeight(); }
    /// Logical view pixels per world unit.
    float pixelsPerUnit() const;
    /// The world rectangle on screen.
    Bounds viewBounds() const;

    /// World point (units) to logical view pixels (y down).
    Vector2 WorldToScreenPoint(Vector2 world) const;
    /// Logical view pixels (y down) to a world point.
    Vector2 ScreenToWorldPoint(Vector2 screen) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    Vector2 viewSize() const;
};

} // namespace Runtime
