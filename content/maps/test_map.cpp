/*
 * Builds a small fixed map from the shared layout constants and registers its builder as a
 * template. A local kit creates the pieces one by one under a single root, and that root is what
 * the caller gets back.
 */
#include "content/maps/test_map.h"

#include "content/maps/map_kit.h"
#include "runtime/core/game_object.h"
#include "runtime/io/resources.h"

namespace Karvo::Content {

using Runtime::GameObject;
using Runtime::Transform;

GameObject& BuildTestMap(Transform* parent) {
    using L = TestMapLayout;
    MapKit kit(parent, "TestMap", {Runtime::Color::Hex(0x3E5C76), Runtime::Color::Hex(0x5B7F95), Runtime::Color::Hex(0x2A3550)});

    kit.Ground("GroundLeft", L::left, L::holeLeft, L::groundTop, 1.2F);
    kit.Ground("GroundRight", L::holeRight, L::right, L::groundTop, 1.2F);
    // Ledges clear a standing fighter (about 3.4 tall) so one can walk underneath.
    kit.Ledge("LedgeLeft", -12.0F, -6.0F, 4.5F);
    kit.Ledge("LedgeTop", -2.5F, 2.5F, 8.0F);
    kit.Ledge("LedgeRight", 6.0F, 12.0F, 5.0F);

    // A wall is centred on its x and 1 wide by default, so the half-unit shift puts its inner face
    // exactly on -16.
    kit.Wall("BorderLeft", L::left - 0.5F, 15.0F, 17.0F);
    kit.Wall("BorderRight", L::right + 0.5F, 15.0F, 17.0F);

    // The locomotion bounces a fighter that falls into the gap back up.
    kit.Hole("Hole", L::holeLeft, L::holeRight, -2.2F);

    kit.Markers({.location1 = {-13.0F, 2.4F},
                 .location2 = {13.0F, 2.4F},
                 .leftBottom = {L::left - 1.0F, -5.0F},
                 .rightTop = {L::right + 1.0F, 15.0F},
                 .bottom = L::bottom});
    // The kit only points at the root, so the tree outlives it.
    return kit.root();
}

void RegisterTestMap() {
    Runtime::Resources::RegisterTemplate(kTestMapPath, [](Transform* parent) -> GameObject& { return BuildTestMap(parent); });
}

} // namespace Karvo::Content
