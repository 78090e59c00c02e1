#include "content/maps/map_kit.h"
#include "content/maps/maps.h"
#include "runtime/core/game_object.h"

namespace Karvo::Content {

using Runtime::Color;

// The campaign's castle courtyard: 71 units of unbroken floor, wide enough for a crowd and for
// enemies arriving a third of the width away. The floor is a "Border" so enemies that fall
// through the first ledge they meet as they appear still land on it. Wooden scaffolds give
// two tiers of high ground.
Runtime::GameObject& BuildCastleMap(Runtime::Transform* parent) {
    MapKit kit(parent, "Map6", {Color::Hex(0x9E9E9E), Color::Hex(0xA1785A), Color::Hex(0x4B4453)});
    const MapMarkers markers{.location1 = {-4.0F, 2.3F},
                             .location2 = {12.0F, 2.3F},
                             .leftBottom = {-36.5F, -4.0F},
                             .rightTop = {36.5F, 24.0F},
                             .bottom = -10.0F};
    const Runtime::Bounds area = MapKit::Surroundings(markers);

    kit.Sky(area, Color::Hex(0xF6C28B), Color::Hex(0x4A3B6B), 28);
    kit.Disc({-18.0F, 19.0F}, 3.5F, Color::Hex(0xFFF3D6), MapOrder::Far);
    kit.Cloud({8.0F, 20.0F}, 10.0F, Color::Hex(0xFBE3C8, 0.75F), MapOrder::Far);
    kit.Cloud({30.0F, 17.0F}, 7.0F, Color::Hex(0xFBE3C8, 0.7F), MapOrder::Far);
    kit.Hills(area.min().x, area.max().x, -1.0F, 12.0F, 20.0F, 9, Color::Hex(0x8A7A9E), MapOrder::Far + 1);
    // The keep and its towers behind the courtyard.
    const Color stone = Color::Hex(0x5E5470);
    const Color roof = Color::Hex(0x8E3B46);
    kit.Box({0.0F, 5.0F}, {60.0F, 12.0F}, stone, MapOrder::Mid);
    // Stone courses and arrow slits, so the curtain wall reads as masonry up close.
    const Color mortar = Color::Hex(0x544A66);
    for (int row = 0; row < 5; ++row) {
        kit.Box({0.0F, 0.5F + 2.2F * static_cast<float>(row)}, {60.0F, 0.12F}, mortar, MapOrder::Mid);
    }
    for (int k = 0; k < 10; ++k) {
        kit.Box({-27.0F + 6.0F * static_cast<float>(k), 9.0F}, {0.3F, 1.4F}, Color::Hex(0x2A2435), MapOrder::Mid, 0.1F);
    }
    for (int k = 0; k < 24; ++k) {
        kit.Box({-29.0F + 2.5F * static_cast<float>(k), 11.5F}, {1.2F, 1.2F}, stone, MapOrder::Mid);
    }
    kit.Tower(-30.0F, -1.0F, 18.0F, 6.0F, true, stone, roof, MapOrder::Mid);
    kit.Tower(-12.0F, -1.0F, 15.0F, 5.0F, false, stone, Color::Hex(0x2A2435), MapOrder::Mid);
    kit.Tower(4.0F, -1.0F, 21.0F, 8.0F, true, stone, roof, MapOrder::Mid);
    kit.Tower(20.0F, -1.0F, 15.0F, 5.0F, false, stone, Color::Hex(0x2A2435), MapOrder::Mid);
    kit.Tower(31.0F, -1.0F, 18.0F, 6.0F, true, stone, roof, MapOrder::Mid);
    // Banners on the curtain wall.
    for (const float x : {-21.0F, -3.0F, 12.0F, 26.0F}) {
        kit.Box({x, 7.5F}, {1.6F, 4.0F}, Color::Hex(0xC0392B), MapOrder::Near);
        kit.Box({x, 7.5F}, {0.5F, 4.0F}, Color::Hex(0xF1C40F), MapOrder::Near + 1);
    }
    kit.Box({area.center.x, (area.min().y - 1.0F) * 0.5F}, {area.size().x, -1.0F - area.min().y}, Color::Hex(0x3A3440),
            MapOrder::Near);

    kit.Floor("Courtyard", -35.5F, 35.5F, 0.0F, 3.0F);
    constexpr float tier = MapRules::tier;
    kit.Ledge("ScaffoldFarLeft", -30.0F, -23.0F, tier);
    kit.Ledge("ScaffoldLeft", -14.0F, -6.0F, tier);
    kit.Ledge("ScaffoldRight", 6.0F, 14.0F, tier);
    kit.Ledge("ScaffoldFarRight", 23.0F, 30.0F, tier);
    kit.Ledge("WalkwayLeft", -21.0F, -15.0F, 2.0F * tier);
    kit.Ledge("WalkwayMiddle", -3.0F, 3.0F, 2.0F * tier);
    kit.Ledge("WalkwayRight", 16.0F, 22.0F, 2.0F * tier);
    kit.Wall("BorderLeft", -36.0F, 24.0F, 27.0F);
    kit.Wall("BorderRight", 36.0F, 24.0F, 27.0F);
    kit.Markers(markers);
    return kit.root();
}

} // namespace Karvo::Content
