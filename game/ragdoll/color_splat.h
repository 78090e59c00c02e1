#pragma once
#include <vector>

#include "runtime/core/component.h"
#include "runtime/core/ref.h"
#include "runtime/core/vector2.h"

namespace Runtime {
class SpriteRenderer;
}

namespace RagdollCreatures {

/// One splat stain, hidden until it starts: at start it takes one of `sprites` at random, shows
/// only inside sprite masks (the walls and platforms), draws at sorting order 5 and gets a random
/// size (0.5 to 1.5 times its template scale) and a random turn. Main thread only.
class ColorSplat : public Runtime::Component {
public:
    /// The stain outlines to pick from (polygons in local units).
    std::vector<std::vector<Runtime::Vector2>> sprites;
    /// Own, found at start.
    Runtime::Ref<Runtime::SpriteRenderer> spriteRenderer;

    /// Sorting order of every splat.
    static constexpr int kSortingOrder = 5;

    void Awake() override;
    void Start() override;
    /// Draws the splat's look again from its template scale (a recycled splat looks new).
    void Randomize();

private:
    Runtime::Vector2 _templateScale{};
    bool _scaleKnown = false;
};

} // namespace RagdollCreatures
