#pragma once
#include <string>
#include <vector>

#include "runtime/core/bounds.h"
#include "runtime/core/color.h"
#include "runtime/core/vector2.h"

class MapView;

namespace Runtime {
class GameObject;
class SpriteRenderer;
class Transform;
} // namespace Runtime

namespace Karvo::Content {

/// The colours of one map's solid pieces.
struct MapLook {
    Runtime::Color ground;
    Runtime::Color ledge;
    Runtime::Color wall;
};

/// Where a map's five markers go, in map-local units.
struct MapMarkers {
    /// Fighter roots (hips) of the player and the opponent at the start.
    Runtime::Vector2 location1;
    Runtime::Vector2 location2;
    /// Corners of the playable rectangle (the camera's limits).
    Runtime::Vector2 leftBottom;
    Runtime::Vector2 rightTop;
    /// The falling-death level.
    float bottom = 0.0F;
};

/// Layout rules every map keeps, from the fighters' size and jump.
namespace MapRules {
/// A ledge's underside stays this far above any surface under it: a standing fighter (about
/// 3.5 tall) walks beneath.
inline constexpr float headroom = 3.7F;
/// A ledge's top is at most this far above a surface to jump from (a jump lifts the feet about 4.6).
inline constexpr float jumpReach = 4.3F;
/// Thickness of a ledge.
inline constexpr float ledgeDepth = 0.45F;
/// Height between tiers of ledges: within a jump, and with headroom under each.
inline constexpr float tier = 4.2F;
} // namespace MapRules

/// Sorting orders of map pieces: scenery far to near, then walls and platforms under the
/// fighters (10 and up).
namespace MapOrder {
inline constexpr int Sky = -100;
inline constexpr int Far = -90;
inline constexpr int Mid = -80;
inline constexpr int Near = -70;
inline constexpr int Wall = 1;
inline constexpr int Platform = 2;
/// Decoration drawn on a platform's face (grass, snow, glow), still under the fighters.
inline constexpr int Trim = 3;
} // namespace MapOrder

/// Builds one map's tree: solid pieces on the physics layers the fighters know ("Platform"
/// ledges, "Border" walls and floors, "Hole" triggers), the MapView with its markers, and
/// procedural scenery under a "Background" child (no colliders). Units are map-local.
class MapKit {
public:
    /// Starts a root named `name` under `parent` (scene root when null).
    MapKit(Runtime::Transform* parent, const std::string& name, const MapLook& look);

    Runtime::GameObject& root() const { return *_root; }

    // ---- Solid pieces --------------------------------------------------------------------
    /// A "Platform" block whose top edge is at `top`, spanning x0..x1, `depth` deep, in the
    /// ground colour.
    Runtime::SpriteRenderer& Ground(const std::string& name, float x0, float x1, float top, float depth);
    /// A "Platform" ledge in the ledge colour.
    Runtime::SpriteRenderer& Ledge(const std::string& name, float x0, float x1, float top,
                                   float depth = MapRules::ledgeDepth);
    /// A Ledge that goes `travel` away and back at `speed` units per second (a kinematic body
    /// with a MovingPlatform), carrying what stands on it.
    Runtime::SpriteRenderer& MovingLedge(const std::string& name, float x0, float x1, float top, Runtime::Vector2 travel,
                                         float speed);
    /// A "Border" floor block with its origin on its top edge, so limbs on it count as grounded
    /// and fighters that fall through ledges when they appear still land on it.
    Runtime::SpriteRenderer& Floor(const std::string& name, float x0, float x1, float top, float depth);
    /// A "Border" wall centred on `x`, with its origin on its top edge; the shape hangs below.
    Runtime::SpriteRenderer& Wall(const std::string& name, float x, float top, float height, float width = 1.0F);
    /// A "Hole" trigger spanning x0..x1 with its centre at `y`: the locomotion bounces a
    /// fighter that falls into it back up.
    Runtime::GameObject& Hole(const std::string& name, float x0, float x1, float y, float height = 1.5F);
    /// The MapView on the root and its five marker objects, and the map's colour splats.
    MapView& Markers(const MapMarkers& markers);

    // ---- Scenery ---------------------------------------------------------------------------
    /// Horizontal bands from `bottom` (lowest band) to `top` colour over `area`.
    void Sky(const Runtime::Bounds& area, Runtime::Color bottom, Runtime::Color top, int bands);
    /// A rectangle (rounded by `corner`).
    Runtime::SpriteRenderer& Box(Runtime::Vector2 centre, Runtime::Vector2 size, Runtime::Color color, int order,
                                 float corner = 0.0F);
    /// A filled circle.
    Runtime::SpriteRenderer& Disc(Runtime::Vector2 centre, float diameter, Runtime::Color color, int order);
    /// A polygon through `points` (star-shaped around their centroid).
    Runtime::SpriteRenderer& Shape(std::vector<Runtime::Vector2> points, Runtime::Color color, int order);
    /// A row of peaks between x0 and x1 standing on `base`, heights between lo and hi.
    void Peaks(float x0, float x1, float base, float lo, float hi, int count, Runtime::Color color, int order);
    /// Rounded hills (discs sunk into `base`) between x0 and x1, diameters between lo and hi.
    void Hills(float x0, float x1, float base, float lo, float hi, int count, Runtime::Color color, int order);
    /// Building blocks between x0 and x1 on `base`, with lit windows when `windows` has alpha.
    void Skyline(float x0, float x1, float base, float lo, float hi, Runtime::Color color, Runtime::Color windows,
                 int order);
    /// Pine trees between x0 and x1 on `base`, heights between lo and hi.
    void Pines(float x0, float x1, float base, float lo, float hi, int count, Runtime::Color color, int order);
    /// A cloud of overlapping discs about `width` wide.
    void Cloud(Runtime::Vector2 centre, float width, Runtime::Color color, int order);
    /// A castle tower: a body `width` wide from `base` to `top`, battlements or a cone roof.
    void Tower(float x, float base, float top, float width, bool roof, Runtime::Color color, Runtime::Color roofColor,
               int order);

    /// The playable rectangle of `markers` grown by room for any view of it: what scenery covers.
    static Runtime::Bounds Surroundings(const MapMarkers& markers);

    /// A repeatable value in [0, 1) for the i-th piece of scenery: maps look the same in every
    /// run and never draw from the game's seeded random.
    static float Jitter(int i, int salt);

private:
    Runtime::GameObject& Piece(const std::string& name, const char* layer, Runtime::Vector2 position);
    Runtime::GameObject& Scenery(Runtime::Vector2 position);
    Runtime::SpriteRenderer& Solid(Runtime::GameObject& object, Runtime::Vector2 size, Runtime::Vector2 offset,
                                   Runtime::Color color, int order);

    Runtime::GameObject* _root;
    Runtime::GameObject* _background = nullptr;
    MapLook _look;
    int _salt = 0;
};

} // namespace Karvo::Content
