#pragma once
#include <optional>
#include <vector>

#include "runtime/core/bounds.h"
#include "runtime/core/component.h"
#include "runtime/core/game_object.h"
#include "runtime/core/ref.h"
#include "runtime/core/vector2.h"

namespace Runtime {

class Camera;

/// One slot of a CameraRig2D: a followed object and its share of the framing.
struct CameraTarget {
    /// The followed object (its transform); an empty slot is skipped.
    Ref<GameObject> object;
    /// Pull on the framing centre relative to the other slots; slots at 0 or below are skipped.
    float weight = 1.0F;
};

/// Sits on a Camera's object and moves it, every LateUpdate and on game time, toward the weighted
/// centre of its targets, optionally zooming so that every target stays in view and keeping the
/// view inside a rectangle. Main thread only.
class CameraRig2D : public Component {
public:
    /// Slots a rig always has (match code addresses slots 0 to 2).
    static constexpr int kMinTargets = 3;

    /// Followed slots, at least kMinTargets.
    std::vector<CameraTarget> targets = std::vector<CameraTarget>(kMinTargets);
    /// Seconds for the view to close about two thirds of the gap to its goal; 0 or less snaps.
    float smoothTime = 0.15F;
    /// Zoom so that every target, with `margin` around it, stays in view.
    bool zoomToFit = false;
    /// Orthographic sizes the zoom stays within (world units, half height).
    float minSize = 7.0F;
    float maxSize = 9.0F;
    /// Room kept between a framed target and the view's edge, world units.
    Vector2 margin{3.0F, 2.5F};
    /// Where the targets sit in the view, as a fraction of the view's half size: (0, -0.3) puts
    /// the view's centre 0.3 half-heights below them, so they stand clear of controls along the
    /// bottom of the screen.
    Vector2 lookOffset{};
    /// Drawn on top of the framing (a shake), world units: the camera stands this far off the
    /// framed spot for the frame, and the next frame frames from the spot, not from the shake.
    Vector2 shake{};
    /// When set, the view stays inside this rectangle (centred on it along a side shorter than the view).
    std::optional<Bounds> limits;

    /// Puts `target` (null empties the slot) in slot `index`, growing the list as needed; a
    /// negative index is logged and ignored.
    void SetTarget(int index, Transform* target, float weight = 1.0F);
    /// The transform in slot `index`; null for an empty or missing slot.
    Transform* GetTarget(int index) const;
    /// Weighted centre of the usable slots; empty when there is none.
    std::optional<Vector2> FramingCentre() const;
    /// The orthographic size the zoom aims at for the current targets (minSize..maxSize).
    float FramingSize(Vector2 centre, float aspect) const;
    /// Jumps to the framing at once (scene start, after a teleport).
    void Snap();

    void LateUpdate() override;

private:
    /// Moves toward the framing by `blend` (1 = all the way).
    void Frame(float blend);
    Camera* camera() const;
    /// Takes the shake drawn last frame back off the camera, before framing from its spot.
    void Unshake();

    /// The shake the camera stands off by now.
    Vector2 _shaken{};
};

} // namespace Runtime
