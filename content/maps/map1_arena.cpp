/*
 * Builds the stadium map with a MapKit: backdrop first, then the solid floor, ledges and walls,
 * then the markers. One set of markers sizes the scenery and later feeds the MapView, so the two
 * agree. Stands, lamps and turf are sprites without colliders.
 */
#include <cmath>

#include "content/maps/map_kit.h"
#include "content/maps/maps.h"
#include "runtime/core/game_object.h"

namespace Karvo::Content {

using Runtime::Color;

// A stadium floor at sunset: a flat ground, two side stands, a centre ledge with a crown above
// it and two corner perches. No hole: the walls keep everyone in.
Runtime::GameObject& BuildArenaMap(Runtime::Transform* parent) {
    MapKit kit(parent, "Map1", {Color::Hex(0x8D6E63), Color::Hex(0xD9A86C), Color::Hex(0x4E342E)});
    const MapMarkers markers{.location1 = {-8.0F, 2.3F},
                             .location2 = {8.0F, 2.3F},
                             .leftBottom = {-22.5F, -4.0F},
                             .rightTop = {22.5F, 20.0F},
                             .bottom = -10.0F};
    // The corners grown by the kit's margin: x from -38.5 to 38.5 and y from -16 to 32.
    const Runtime::Bounds area = MapKit::Surroundings(markers);

    kit.Sky(area, Color::Hex(0xFFB36B), Color::Hex(0x3B2C5E), 28);
    kit.Disc({6.0F, 9.0F}, 7.0F, Color::Hex(0xFFE08A), MapOrder::Far);
    kit.Cloud({-12.0F, 16.0F}, 8.0F, Color::Hex(0xF7C9A9, 0.8F), MapOrder::Far);
    kit.Cloud({15.0F, 18.5F}, 6.0F, Color::Hex(0xF7C9A9, 0.7F), MapOrder::Far);
    // Stands rise toward the sides; a crowd of dots on each tier.
    const Color stand = Color::Hex(0x4A3550);
    // Each tier starts 3.5 further out and 2.2 higher: tier 0 at x 12 and y 2, tier 3 at x 22.5
    // and y 8.6.
    for (int tier = 0; tier < 4; ++tier) {
        const float t = static_cast<float>(tier);
        const float inner = 12.0F + 3.5F * t;
        const float top = 2.0F + 2.2F * t;
        for (const float side : {-1.0F, 1.0F}) {
            const float x0 = side * inner;
            const float x1 = side * (area.max().x);
            // On the left side x1 is less than x0, so the width needs fabs; the centre formula
            // works for both signs.
            kit.Box({(x0 + x1) * 0.5F, (top + area.min().y) * 0.5F}, {std::fabs(x1 - x0), top - area.min().y}, stand,
                    MapOrder::Mid);
            for (int k = 0; k < 9; ++k) {
                const float x = side * (inner + 0.9F + 1.3F * static_cast<float>(k));
                // Nine fans with a stride of 11 keep the indices of different tiers apart, and the
                // salt differs by side so the crowds are not mirrored.
                const Color fan = MapKit::Jitter(k + tier * 11, side > 0 ? 7 : 3) > 0.5F ? Color::Hex(0xE57373) : Color::Hex(0x64B5F6);
                kit.Disc({x, top + 0.35F}, 0.7F, fan, MapOrder::Mid + 1);
            }
        }
    }
    // Floodlights.
    for (const float x : {-19.0F, 19.0F}) {
        kit.Box({x, 9.0F}, {0.5F, 18.0F}, Color::Hex(0x2E2238), MapOrder::Near);
        kit.Box({x, 18.5F}, {3.2F, 1.4F}, Color::Hex(0x2E2238), MapOrder::Near, 0.3F);
        kit.Disc({x - 0.8F, 18.5F}, 0.9F, Color::Hex(0xFFF6D5), MapOrder::Near + 1);
        kit.Disc({x + 0.8F, 18.5F}, 0.9F, Color::Hex(0xFFF6D5), MapOrder::Near + 1);
    }
    // The pitch under the floor.
    kit.Box({0.0F, (area.min().y - 1.0F) * 0.5F}, {area.size().x, -area.min().y + 1.0F}, Color::Hex(0x3E2A24), MapOrder::Near);

    kit.Ground("Ground", -21.5F, 21.5F, 0.0F, 3.0F);
    // Turf flush with the floor: it covers y from -0.3 to 0 and has no collider.
    kit.Box({0.0F, -0.15F}, {43.0F, 0.3F}, Color::Hex(0x7CB342), MapOrder::Trim, 0.1F);
    constexpr float tier = MapRules::tier;
    kit.Ledge("StandLeft", -15.0F, -8.0F, tier);
    kit.Ledge("StandRight", 8.0F, 15.0F, tier);
    kit.Ledge("Centre", -5.0F, 5.0F, 2.0F * tier);
    kit.Ledge("PerchLeft", -21.5F, -16.0F, 2.0F * tier);
    kit.Ledge("PerchRight", 16.0F, 21.5F, 2.0F * tier);
    kit.Ledge("Crown", -2.0F, 2.0F, 3.0F * tier);
    // Both walls run from y 20 down to -4, the heights of the rightTop and leftBottom markers.
    kit.Wall("BorderLeft", -22.0F, 20.0F, 24.0F);
    kit.Wall("BorderRight", 22.0F, 20.0F, 24.0F);
    kit.Markers(markers);
    return kit.root();
}

} // namespace Karvo::Content
