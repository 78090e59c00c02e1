#pragma once
#include <cstddef>
#include <vector>

#include "runtime/core/component.h"
#include "runtime/core/ref.h"
#include "runtime/core/vector2.h"

namespace Runtime {
class Text;
} // namespace Runtime

namespace Karvo::Match {

/// Numbers over hit fighters: each hit shows the damage it did at the fighter, rising and fading
/// over kFrames frames of the loop; hits on the same spot within kMergeFrames of the last one add
/// up in its number (a spin's many contacts read as one total). Drawing only. The template's
/// labels are reused in turn (the oldest gives way when all are showing). Put it on the HUD
/// canvas. Main thread only.
class DamageNumbers : public Runtime::Component {
public:
    /// One number: its text and a dark copy drawn under it, both under the HUD canvas, anchored
    /// at its bottom-left corner, inactive while unused.
    struct Label {
        Runtime::Ref<Runtime::Text> text;
        Runtime::Ref<Runtime::Text> shadow;
    };
    // Template data.
    std::vector<Label> labels;

    static constexpr int kFrames = 40;
    /// How far a number rises over its life, world units.
    static constexpr float kRise = 1.4F;
    /// A hit within this many frames of the last number and this near it (world units) adds to it.
    static constexpr int kMergeFrames = 15;
    static constexpr float kMergeDistance = 1.5F;
    /// How far apart numbers shown one after another stand, world units.
    static constexpr float kFanOut = 0.9F;
    /// Where the shadow sits under the text, canvas units.
    static constexpr Runtime::Vector2 kShadowOffset{4.0F, -4.0F};

    /// Shows `damage` at `world` (a total rounded, at least 1).
    void Show(Runtime::Vector2 world, float damage);
    /// Moves and fades the numbers shown.
    void LateUpdate() override;

    /// Numbers showing now.
    int Showing() const;

private:
    struct Live {
        /// Where the hit was, and where its number stands (fanned out from it).
        Runtime::Vector2 hit;
        Runtime::Vector2 world;
        float total = 0.0F;
        int age = -1;
    };
    void Place(const Label& label, const Live& live) const;

    std::vector<Live> _live;
    std::size_t _next = 0;
    /// The label shown last, while it may still take hits.
    std::size_t _last = 0;
};

} // namespace Karvo::Match
