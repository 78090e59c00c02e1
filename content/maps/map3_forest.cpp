/*
 * Builds the forest map with a MapKit, from the sky and tree rows forward to the ground, pit,
 * ledges, walls and markers. The pit has two separate halves: brambles that are only drawn, and a
 * Hole trigger that physics sees. Their positions are matched by hand, so move them together with
 * the ground edges.
 */
#include "content/maps/map_kit.h"
#include "content/maps/maps.h"
#include "runtime/core/game_object.h"

namespace Karvo::Content {

using Runtime::Color;

// Wooden ledges in a pine forest, with a bramble pit in the middle of the ground that throws
// whoever falls in back up. A log bridge spans the pit; canopy ledges and a lookout sit above.
Runtime::GameObject& BuildForestMap(Runtime::Transform* parent) {
    MapKit kit(parent, "Map3", {Color::Hex(0x6D8B3A), Color::Hex(0xA0703F), Color::Hex(0x3E2C1C)});
    const MapMarkers markers{.location1 = {-12.0F, 2.3F},
                             .location2 = {13.0F, 2.3F},
                             .leftBottom = {-23.5F, -6.0F},
                             .rightTop = {23.5F, 19.0F},
                             .bottom = -9.0F};
    const Runtime::Bounds area = MapKit::Surroundings(markers);

    kit.Sky(area, Color::Hex(0xCFE8C8), Color::Hex(0x5C9EAD), 28);
    kit.Cloud({-14.0F, 15.0F}, 7.0F, Color::Hex(0xF1F8EE, 0.85F), MapOrder::Far);
    kit.Cloud({9.0F, 17.0F}, 9.0F, Color::Hex(0xF1F8EE, 0.8F), MapOrder::Far);
    // Hills and both Pines rows each take the next salt of the kit, so adding or reordering such
    // calls reshapes the ones after them.
    kit.Hills(area.min().x, area.max().x, -2.0F, 14.0F, 22.0F, 7, Color::Hex(0x8DB596), MapOrder::Far + 1);
    kit.Pines(area.min().x, area.max().x, -1.0F, 9.0F, 14.0F, 16, Color::Hex(0x4F7F62), MapOrder::Mid);
    kit.Pines(area.min().x, area.max().x, -1.5F, 6.0F, 10.0F, 11, Color::Hex(0x2F5643), MapOrder::Near);
    kit.Box({area.center.x, (area.min().y - 1.0F) * 0.5F}, {area.size().x, -1.0F - area.min().y}, Color::Hex(0x2A2118),
            MapOrder::Near);
    // Brambles at the bottom of the pit.
    for (int i = 0; i < 6; ++i) {
        // Six spikes, each one unit wide, at x -2.5 to 2.5 fill the pit from -3 to 3 exactly.
        const float x = -2.5F + static_cast<float>(i);
        kit.Shape({{x - 0.5F, -3.2F}, {x + 0.5F, -3.2F}, {x, -1.9F}}, Color::Hex(0x5E3A2E), MapOrder::Trim);
    }

    kit.Ground("GroundLeft", -22.5F, -3.0F, 0.0F, 2.5F);
    kit.Ground("GroundRight", 3.0F, 22.5F, 0.0F, 2.5F);
    // Grass for the left ground: 9.75 to each side of -12.75 gives -22.5 to -3, the same edges as
    // GroundLeft. Change both together.
    kit.Box({-12.75F, -0.12F}, {19.5F, 0.25F}, Color::Hex(0x9CCC65), MapOrder::Trim, 0.1F);
    kit.Box({12.75F, -0.12F}, {19.5F, 0.25F}, Color::Hex(0x9CCC65), MapOrder::Trim, 0.1F);
    // Spans the gap between the two grounds, whose undersides are at -2.5.
    kit.Hole("BramblePit", -3.0F, 3.0F, -2.2F);
    constexpr float tier = MapRules::tier;
    kit.Ledge("BranchLeft", -18.0F, -11.0F, tier);
    kit.Ledge("BranchRight", 11.0F, 18.0F, tier);
    kit.Ledge("LogBridge", -2.5F, 2.5F, tier);
    kit.Ledge("CanopyLeft", -8.5F, -3.5F, 2.0F * tier);
    kit.Ledge("CanopyRight", 4.0F, 9.0F, 2.0F * tier);
    kit.Ledge("Lookout", 13.0F, 17.0F, 3.0F * tier);
    // Top 19 minus height 25 ends at -6, level with the leftBottom marker.
    kit.Wall("BorderLeft", -23.0F, 19.0F, 25.0F);
    kit.Wall("BorderRight", 23.0F, 19.0F, 25.0F);
    kit.Markers(markers);
    return kit.root();
}

} // namespace Karvo::Content
