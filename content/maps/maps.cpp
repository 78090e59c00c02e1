#include "content/maps/maps.h"

#include <array>

#include "runtime/core/game_object.h"
#include "runtime/io/resources.h"

namespace Karvo::Content {

std::string MapPath(int number) { return "Prefabs/Maps/Map" + std::to_string(number); }

void RegisterMaps() {
    using Builder = Runtime::GameObject& (*)(Runtime::Transform*);
    constexpr std::array<Builder, kCampaignMapNumber> builders{BuildArenaMap,    BuildRooftopsMap, BuildForestMap,
                                                               BuildIceCaveMap, BuildLavaPitMap,  BuildCastleMap};
    for (std::size_t i = 0; i < builders.size(); ++i) {
        Runtime::Resources::RegisterTemplate(MapPath(static_cast<int>(i) + 1), builders[i]);
    }
}

} // namespace Karvo::Content
