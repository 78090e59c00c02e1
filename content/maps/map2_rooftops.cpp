#include "content/maps/map_kit.h"
#include "content/maps/maps.h"
#include "runtime/core/game_object.h"

namespace Karvo::Content {

using Runtime::Color;

// Four roofs at different heights over a night city. The gaps between them have no bounce:
// whoever falls in is gone, but a window cleaner's cradle rides up and down the left one. A
// water-tower deck, a billboard over the middle gap and a vent deck give the high ground.
Runtime::GameObject& BuildRooftopsMap(Runtime::Transform* parent) {
    MapKit kit(parent, "Map2", {Color::Hex(0x5C6B7A), Color::Hex(0xC9A66B), Color::Hex(0x2B3445)});
    // The starts are at most 28.5 apart, so the duel fits one view at its widest zoom.
    const MapMarkers markers{.location1 = {-14.0F, 2.3F},
                             .location2 = {14.5F, 3.8F},
                             .leftBottom = {-24.5F, -6.0F},
                             .rightTop = {24.5F, 18.0F},
                             .bottom = -8.0F};
    const Runtime::Bounds area = MapKit::Surroundings(markers);

    kit.Sky(area, Color::Hex(0x2B3A67), Color::Hex(0x0B1026), 28);
    for (int i = 0; i < 40; ++i) {
        const float x = area.min().x + area.size().x * MapKit::Jitter(i, 21);
        const float y = 8.0F + (area.max().y - 8.0F) * MapKit::Jitter(i, 22);
        kit.Disc({x, y}, 0.12F + 0.12F * MapKit::Jitter(i, 23), Color::Hex(0xE8EEFF, 0.8F), MapOrder::Far);
    }
    kit.Disc({-9.0F, 14.0F}, 4.0F, Color::Hex(0xF2F0D8), MapOrder::Far);
    kit.Disc({-8.2F, 14.5F}, 3.6F, Color::Hex(0x1A2448), MapOrder::Far); // the dark bite of a crescent
    kit.Skyline(area.min().x, area.max().x, -8.0F, 12.0F, 22.0F, Color::Hex(0x1E2A4A), Color::Hex(0x5A6A9A), MapOrder::Far + 2);
    kit.Skyline(area.min().x, area.max().x, -8.0F, 6.0F, 14.0F, Color::Hex(0x141C33), Color::Hex(0xFFD36B, 0.85F), MapOrder::Mid);
    // The street far below the roofs.
    kit.Box({area.center.x, (area.min().y - 8.0F) * 0.5F}, {area.size().x, -8.0F - area.min().y}, Color::Hex(0x0A0E1A),
            MapOrder::Near);

    // Roof blocks reach down to the street: the gaps are shafts.
    kit.Ground("RoofA", -23.5F, -12.0F, 0.0F, 8.0F);
    kit.Ground("RoofB", -8.5F, -1.0F, 2.0F, 10.0F);
    kit.Ground("RoofC", 2.5F, 9.5F, 0.5F, 8.5F);
    kit.Ground("RoofD", 13.0F, 23.5F, 1.5F, 9.5F);
    // Level with roof A at the bottom and with roof B at the top.
    kit.MovingLedge("Cradle", -11.75F, -8.75F, 0.0F, {0.0F, 2.0F}, 1.0F);
    kit.Ledge("WaterTowerDeck", -21.0F, -15.5F, MapRules::tier);
    // The water tower standing on its deck.
    const Color tank = Color::Hex(0x6B4F3A);
    kit.Box({-19.6F, 5.7F}, {0.25F, 2.6F}, tank, MapOrder::Near);
    kit.Box({-16.9F, 5.7F}, {0.25F, 2.6F}, tank, MapOrder::Near);
    kit.Box({-18.25F, 8.3F}, {3.6F, 3.0F}, tank, MapOrder::Near, 0.5F);
    kit.Shape({{-20.3F, 9.7F}, {-16.2F, 9.7F}, {-18.25F, 11.2F}}, Color::Hex(0x4A3628), MapOrder::Near);
    kit.Ledge("Billboard", -3.5F, 5.0F, 2.0F + MapRules::tier);
    kit.Box({0.75F, 7.6F}, {7.5F, 2.6F}, Color::Hex(0xE94F64), MapOrder::Near, 0.2F);
    kit.Box({0.75F, 7.6F}, {6.3F, 0.5F}, Color::Hex(0xFFE3E8), MapOrder::Near + 1, 0.2F);
    kit.Ledge("VentDeck", 16.0F, 21.5F, 1.5F + MapRules::tier);
    kit.Wall("BorderLeft", -24.0F, 18.0F, 26.0F);
    kit.Wall("BorderRight", 24.0F, 18.0F, 26.0F);
    kit.Markers(markers);
    return kit.root();
}

} // namespace Karvo::Content
