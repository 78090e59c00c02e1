/*
 * Registers one builder for each map number as the resource template at that map's path.
 */
#include "content/maps/maps.h"

#include <array>

#include "game/match/map_view.h"
#include "runtime/core/game_object.h"
#include "runtime/io/resources.h"

namespace Karvo::Content {

void RegisterMaps() {
    using Builder = Runtime::GameObject& (*)(Runtime::Transform*);
    // The slot sets the map number: slot 0 becomes map 1, slot 5 map 6. Too few entries would
    // still compile, leaving null builders.
    constexpr std::array<Builder, kCampaignMapNumber> builders{BuildArenaMap,    BuildRooftopsMap, BuildForestMap,
                                                               BuildIceCaveMap, BuildLavaPitMap,  BuildCastleMap};
    for (std::size_t i = 0; i < builders.size(); ++i) {
        Runtime::Resources::RegisterTemplate(MapView::TemplatePath(static_cast<int>(i) + 1), builders[i]);
    }
}

} // namespace Karvo::Content
