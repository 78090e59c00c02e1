#include "content/maps/map_kit.h"
#include "content/maps/maps.h"
#include "runtime/core/game_object.h"

namespace Karvo::Content {

using Runtime::Color;

// A wide lava pit with a basalt pillar in the middle: the lava on either side of the pillar
// throws whoever falls in back up. Ledges climb toward the corners under a burning sky.
Runtime::GameObject& BuildLavaPitMap(Runtime::Transform* parent) {
    MapKit kit(parent, "Map5", {Color::Hex(0x5D4A4A), Color::Hex(0x8C6B5D), Color::Hex(0x2B1E22)});
    const MapMarkers markers{.location1 = {-13.0F, 2.3F},
                             .location2 = {13.0F, 2.3F},
                             .leftBottom = {-23.5F, -6.0F},
                             .rightTop = {23.5F, 19.0F},
                             .bottom = -9.0F};
    const Runtime::Bounds area = MapKit::Surroundings(markers);

    kit.Sky(area, Color::Hex(0xFF7B39), Color::Hex(0x2D0F1E), 28);
    kit.Peaks(area.min().x, area.max().x, -2.0F, 8.0F, 15.0F, 5, Color::Hex(0x4A1F24), MapOrder::Far);
    // Glowing crater tops and drifting smoke.
    kit.Cloud({-15.0F, 16.0F}, 9.0F, Color::Hex(0x3A2A2E, 0.75F), MapOrder::Far + 1);
    kit.Cloud({12.0F, 14.0F}, 7.0F, Color::Hex(0x3A2A2E, 0.7F), MapOrder::Far + 1);
    kit.Peaks(area.min().x, area.max().x, -2.0F, 4.0F, 8.0F, 8, Color::Hex(0x2E1418), MapOrder::Mid);
    kit.Box({area.center.x, (area.min().y - 1.0F) * 0.5F}, {area.size().x, -1.0F - area.min().y}, Color::Hex(0x1E1014),
            MapOrder::Near);
    // The lava itself, with a brighter crust and bubbles.
    kit.Box({0.0F, -2.6F}, {12.0F, 3.0F}, Color::Hex(0xFF5722), MapOrder::Near + 1);
    kit.Box({0.0F, -1.25F}, {12.0F, 0.35F}, Color::Hex(0xFFC857), MapOrder::Near + 2, 0.15F);
    for (int i = 0; i < 8; ++i) {
        const float x = -5.5F + 11.0F * MapKit::Jitter(i, 51);
        kit.Disc({x, -1.6F - 1.0F * MapKit::Jitter(i, 52)}, 0.3F + 0.4F * MapKit::Jitter(i, 53), Color::Hex(0xFFE082),
                 MapOrder::Near + 2);
    }

    kit.Ground("GroundLeft", -22.5F, -6.0F, 0.0F, 3.0F);
    kit.Ground("GroundRight", 6.0F, 22.5F, 0.0F, 3.0F);
    kit.Ground("Pillar", -2.0F, 2.0F, 2.5F, 8.0F);
    kit.Hole("LavaLeft", -6.0F, -2.0F, -2.2F);
    kit.Hole("LavaRight", 2.0F, 6.0F, -2.2F);
    constexpr float tier = MapRules::tier;
    kit.Ledge("BasaltLeft", -13.0F, -7.0F, tier);
    kit.Ledge("BasaltRight", 7.0F, 13.0F, tier);
    kit.Ledge("Arch", -5.0F, 5.0F, 2.0F * tier);
    kit.Ledge("CornerLeft", -22.5F, -17.0F, 2.0F * tier);
    kit.Ledge("CornerRight", 17.0F, 22.5F, 2.0F * tier);
    kit.Wall("BorderLeft", -23.0F, 19.0F, 25.0F);
    kit.Wall("BorderRight", 23.0F, 19.0F, 25.0F);
    kit.Markers(markers);
    return kit.root();
}

} // namespace Karvo::Content
