#pragma once
#include <array>
#include <cstddef>
#include <vector>

#include "runtime/core/vector2.h"

struct SDL_Vertex;

namespace Runtime {

class GameLoop;
struct WorldView;

/// Internal to the world render pass: cuts the triangles of masked sprites down to the parts
/// inside the engine's sprite masks, in output pixels. A cut triangle keeps its first corner's
/// colour and carries its texels over to the cut corners. Reuses its buffers. Main thread only.
class MaskClipper {
public:
    /// Takes the enabled masks of `engine` as `view` shows them this frame.
    void Begin(const GameLoop& engine, const WorldView& view);
    /// Replaces the triangles from `first` to the end of `vertices` by their parts inside the
    /// masks (all of them go when there is no mask).
    void Clip(std::vector<SDL_Vertex>& vertices, std::size_t first);
    /// The same for one quad, the six vertices from `first` (triangles a b c and a c d): cut
    /// whole, it makes fewer triangles than its two halves would.
    void ClipQuad(std::vector<SDL_Vertex>& vertices, std::size_t first);

private:
    /// Appends to _kept the parts inside each mask of the convex piece with `count` corners.
    void Cut(const SDL_Vertex* corners, int count);

    struct Quad {
        std::array<Vector2, 4> corners; // counter-clockwise in output pixels
        Vector2 min;
        Vector2 max;
    };

    std::vector<Quad> _quads;
    std::vector<SDL_Vertex> _kept;
    std::vector<Vector2> _polygon;
    std::vector<Vector2> _scratch;
};

} // namespace Runtime
