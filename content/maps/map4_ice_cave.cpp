/*
 * Builds the ice cave with a MapKit: a rocky backdrop, a ceiling with stalactites, crystals, then
 * the solid ground, ledges and walls, and the markers last. Stalactites, crystals and snow caps
 * are drawn shapes without colliders. Random-looking sizes come from Jitter with fixed salts, so
 * the cave looks the same each time it is built.
 */
#include "content/maps/map_kit.h"
#include "content/maps/maps.h"
#include "runtime/core/game_object.h"

namespace Karvo::Content {

using Runtime::Color;

// An ice cave: snow-capped ice ledges at staggered heights, a crevasse on the left that bounces
// fighters back up, crystals on the rock and stalactites hanging from the ceiling.
Runtime::GameObject& BuildIceCaveMap(Runtime::Transform* parent) {
    MapKit kit(parent, "Map4", {Color::Hex(0x7FA7C9), Color::Hex(0xA9DCF0), Color::Hex(0x34405E)});
    const MapMarkers markers{.location1 = {-17.0F, 2.3F},
                             .location2 = {10.0F, 2.3F},
                             .leftBottom = {-22.5F, -5.0F},
                             .rightTop = {22.5F, 18.0F},
                             .bottom = -9.0F};
    const Runtime::Bounds area = MapKit::Surroundings(markers);

    kit.Sky(area, Color::Hex(0x2C3E66), Color::Hex(0x101629), 28);
    // Far rock: pale peaks rising from below and hanging from above.
    kit.Peaks(area.min().x, area.max().x, -1.0F, 6.0F, 11.0F, 9, Color::Hex(0x3B4F7A), MapOrder::Far);
    for (int i = 0; i < 14; ++i) {
        // The area is 77 wide, so the 14 stalactites stand 5.5 apart, starting at x -35.75. At no
        // more than 1.1 to each side they cannot touch.
        const float x = area.min().x + area.size().x * (static_cast<float>(i) + 0.5F) / 14.0F;
        const float len = 1.5F + 2.5F * MapKit::Jitter(i, 41);
        const float half = 0.6F + 0.5F * MapKit::Jitter(i, 42);
        kit.Shape({{x - half, 17.5F}, {x + half, 17.5F}, {x, 17.5F - len}}, Color::Hex(0x9BC4E2), MapOrder::Mid);
    }
    // Solid rock from y 17.4 to the top of the area at 30. It starts 0.1 below the flat stalactite
    // bases and is ordered one above them, which hides the joint.
    kit.Box({area.center.x, (17.4F + area.max().y) * 0.5F}, {area.size().x, area.max().y - 17.4F}, Color::Hex(0x1B2440),
            MapOrder::Mid + 1);
    for (int i = 0; i < 7; ++i) {
        // The random part is less than 2 while the step is 6.5, so crystals stay in order and
        // apart.
        const float x = -20.0F + 6.5F * static_cast<float>(i) + 2.0F * MapKit::Jitter(i, 43);
        const float h = 1.5F + 1.5F * MapKit::Jitter(i, 44);
        // The feet go 0.2 below the ground surface, and the uneven upper points give a slanted
        // tip.
        kit.Shape({{x - 0.5F, -0.2F}, {x + 0.5F, -0.2F}, {x + 0.2F, h}, {x - 0.3F, h * 0.8F}}, Color::Hex(0x7DF9FF, 0.75F),
                  MapOrder::Near);
    }
    kit.Box({area.center.x, (area.min().y - 1.0F) * 0.5F}, {area.size().x, -1.0F - area.min().y}, Color::Hex(0x1A2036),
            MapOrder::Near);

    kit.Ground("GroundLeft", -21.5F, -12.0F, 0.0F, 2.5F);
    kit.Ground("GroundRight", -8.0F, 21.5F, 0.0F, 2.5F);
    // Its edges equal the inner edges of the two grounds; keep them equal when moving either one.
    kit.Hole("Crevasse", -12.0F, -8.0F, -2.2F);
    constexpr float tier = MapRules::tier;
    kit.Ledge("IceLeft", -19.0F, -13.0F, tier);
    kit.Ledge("IceMiddle", -5.0F, 2.0F, tier);
    kit.Ledge("IceHigh", -10.0F, -4.0F, 2.0F * tier);
    kit.Ledge("IceRight", 5.0F, 12.0F, 2.0F * tier);
    kit.Ledge("IceShelf", 15.0F, 21.5F, tier);
    kit.Ledge("IceTop", 12.5F, 18.0F, 3.0F * tier);
    // Snow caps on the ground.
    kit.Box({-16.75F, -0.12F}, {9.5F, 0.25F}, Color::Hex(0xF4FBFF), MapOrder::Trim, 0.1F);
    kit.Box({6.75F, -0.12F}, {29.5F, 0.25F}, Color::Hex(0xF4FBFF), MapOrder::Trim, 0.1F);
    kit.Wall("BorderLeft", -22.0F, 18.0F, 23.0F);
    kit.Wall("BorderRight", 22.0F, 18.0F, 23.0F);
    kit.Markers(markers);
    return kit.root();
}

} // namespace Karvo::Content
