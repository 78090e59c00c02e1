#pragma once
#include <cstdint>

namespace Engine::Manager {

/// The game's events. They carry no payload: a listener reads the new state from the services.
enum class MyEventID : std::int32_t {
    Revive = 0,
    Replay = 1,
    GoHome = 2,
    ShowShop = 3,
    UpdateCoin = 4,
    UpdateBoosterQuantity = 5,
    ActiveBoosterHpPotion = 6,
    ActiveBoosterManaPotion = 7,
    DeactiveBoosterManaPotion = 8,
};

} // namespace Engine::Manager
