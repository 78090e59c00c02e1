// The enemy-strategy document as it arrives from remote configuration: any bytes must either
// parse into levels or be refused with a message, and a document judged usable must really hold
// every level the campaign asks for, with lists the spawner can index.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/manager/enemy_strategy.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    using Karvo::Manager::EnemyConfig;
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    try {
        const EnemyConfig config = EnemyConfig::Parse(text);
        if (!config.Problem(30).empty()) {
            return 0;
        }
        if (config.LevelEnenyStrategys.size() < 30) {
            __builtin_trap();
        }
        for (const auto& level : config.LevelEnenyStrategys) {
            if (level.Enemies().size() != level.Hps().size() || level.Enemies().size() > EnemyConfig::kWeaponKinds) {
                __builtin_trap();
            }
            for (std::size_t i = 0; i < level.Enemies().size(); ++i) {
                if (level.Enemies()[i] < 0 || level.Hps()[i] < 0) {
                    __builtin_trap();
                }
            }
        }
    } catch (const std::exception&) {
        // Refused: the caller falls back to the packaged document.
    }
    return 0;
}
