#pragma once
#include "runtime/core/component.h"
#include "runtime/core/vector2.h"

namespace Runtime {

/// A rectangle in canvas units (y up, origin at the canvas's bottom-left).
struct CanvasRect {
    float x = 0.0F;
    float y = 0.0F;
    float width = 0.0F;
    float height = 0.0F;
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

/// Layout of a UI object inside its parent's rectangle: anchors and pivot as fractions of the
/// parent, anchored position and size delta in canvas units. The object's local scale scales
/// it (and its children) about the pivot.
class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5F, 0.5F};
    Vector2 anchorMax{0.5F, 0.5F};
    Vector2 pivot{0.5F, 0.5F};
    Vector2 anchoredPosition{};
    Vector2 sizeDelta{100.0F, 100.0F};

    /// Sets both anchors.
    void SetAnchors(Vector2 min, Vector2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    /// Stretches over the whole parent with no margin.
    void Stretch();

    /// Unscaled rectangle in the parent's own space.
    CanvasRect LocalRect() const;
    /// The final rectangle on the canvas (scales applied).
    CanvasRect WorldRect() const;
    /// Maps a point of this rectangle's unscaled space to the canvas.
    Vector2 Map(Vector2 local) const;
    /// Width and height before scaling.
    Vector2 size() const;
    /// The pivot's point on the canvas (scales applied).
    Vector2 WorldPosition() const;
    /// Moves the anchored position so that the pivot lands on `canvasPoint`.
    void SetWorldPosition(Vector2 canvasPoint);

private:
    const RectTransform* ParentRect() const;
    CanvasRect ParentSpace() const;
};

} // namespace Runtime
