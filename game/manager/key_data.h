#pragma once

namespace Karvo::Manager {

/// Keys of the game's records in the data store.
struct KeyData {
    struct Key {
        /// The player's record (DataManager::Data).
        static constexpr const char* dataGame = "dataGame";
        /// The level and match-choice record (LevelManager::Data).
        static constexpr const char* dataLevel = "dataLevel";
    };
};

} // namespace Karvo::Manager
