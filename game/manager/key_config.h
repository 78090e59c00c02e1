#pragma once

namespace Karvo::Manager {

/// Remote-configuration keys of the game's documents.
struct KeyConfig {
    struct Ads {
        /// Key of the ads configuration text.
        static constexpr const char* ads_config = "ads_config";
    };
    struct ConfigLevel {
        /// Key of the enemy-strategy document.
        static constexpr const char* enemy_strategy = "enemy_strategy";
    };
};

} // namespace Karvo::Manager
