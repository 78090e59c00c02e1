#pragma once
#include <cstdint>

namespace Karvo::Controller {

/// The potions a player carries into a campaign match.
enum class BoosterType : std::int32_t { hp_potion = 0, mana_potion = 1 };

} // namespace Karvo::Controller
