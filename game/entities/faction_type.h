#pragma once
#include <cstdint>

namespace Engine::Entities {

/// A fighter's side; a fighter, its body and its projectiles never hurt their own side.
enum class FactionType : std::int32_t {
    Unknown = 0,
    /// The player's side; only it reacts to the booster events.
    Ally = 1,
    Enemy = 2,
};

} // namespace Engine::Entities
