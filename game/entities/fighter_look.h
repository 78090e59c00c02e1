#pragma once
#include <vector>

#include "runtime/core/color.h"
#include "runtime/core/component.h"
#include "runtime/core/ref.h"
#include "runtime/core/vector2.h"

namespace Runtime {
class SpriteRenderer;
} // namespace Runtime

namespace Engine::Components {

/// How a fighter is drawn beyond its side's colour: one variant of its side's palette and build
/// (limb thickness), and a short white flash when it is hit. Drawing only: colliders, masses and
/// rules stay as built, so a variant or a flash never changes a match. The flash counts frames,
/// not seconds, and is lifted before every physics step, so what the step reads (a splat takes
/// the hit limb's colour) is the fighter's own colour. Main thread only.
class FighterLook : public Runtime::Component {
public:
    // Template data.
    /// Every drawn limb of the body, tinted with the fighter's colour.
    std::vector<Runtime::Ref<Runtime::SpriteRenderer>> limbs;
    /// The side's colours and builds (thickness factors of the limbs) the variants go through;
    /// variant i takes colour i and build i / palette size, each wrapping round.
    std::vector<Runtime::Color> palette;
    std::vector<float> builds;
    /// Frames one hit keeps the flash, and how white it starts (0 none, 1 white).
    int flashFrames = 6;
    float flashStrength = 0.8F;

    /// Notes the limbs' drawn colours and sizes as built.
    void Awake() override;
    /// Variant `index` (negative counts as 0); returns its colour, for the fighter's own colour.
    Runtime::Color Vary(int index);
    /// Flashes from the next drawn frame on; a second hit starts the flash again.
    void Flash();
    /// The limbs at their own colours before the step's contacts read them.
    void FixedUpdate() override;
    /// Draws the flash's frame and counts it.
    void LateUpdate() override;

    int FlashFramesLeft() const { return _flashLeft; }

private:
    void Paint(float whiteness);

    std::vector<Runtime::Color> _colors;
    std::vector<Runtime::Vector2> _sizes;
    int _flashLeft = 0;
    bool _painted = false;
};

} // namespace Engine::Components
