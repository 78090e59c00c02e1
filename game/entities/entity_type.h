#pragma once
#include <cstdint>

namespace Engine::Entities {

/// What kind of entity an object is; set in its template.
enum class EntityType : std::int32_t {
    Unknown = 0,
    Weapon = 1,
    Bullet = 2,
    Player = 3,
    Enemy = 4,
};

} // namespace Engine::Entities
