#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/manager/enemy_strategy.h"
#include "game/manager/key_data.h"
#include "services/i_data_manager.h"
#include "services/i_remote_config_manager.h"
#include "services/i_service.h"
#include "services/once_task.h"

namespace Engine::Entities {
/// The weapon kinds (Random = 0, Boxer = 1 … Axe = 6), defined with the weapons.
enum class WeaponType : std::int32_t;
} // namespace Engine::Entities

namespace Karvo::Manager {

/// Where the player stands and what the next match is: the saved level and choices ("dataLevel"),
/// the selection of the match being set up or played (process-wide), and every campaign level's
/// enemy strategy. Main thread only.
class LevelManager : public Quill::IService {
public:
    enum class GameMode : std::int32_t { Campaign = 0, Vesus = 1 };
    /// How a weapon of the match was picked.
    enum class weapon_type : std::int32_t { weapon_random = 0, weapon_selected = 1 };
    using EnemyConfig = Karvo::Manager::EnemyConfig;

    /// The saved record. Members are stored under these names, in this order.
    struct Data {
        std::int32_t weaponLevel = 1;
        std::int32_t booster = 0;
        /// The campaign level to play next, 1 to MaxLevel.
        std::int32_t level = 1;
        /// The versus map, 1 to MaxMapVesus; 0 draws one.
        std::int32_t map = 0;
        bool healthBarOn = true;
        /// A WeaponType value; 0 (Random) draws one.
        std::int32_t playerWeapon = 0;
        std::int32_t enemyWeapon = 0;
        /// Versus: a second player on this device steers the opponent.
        bool player2 = false;

        bool operator==(const Data&) const = default;
    };

    static constexpr const char* Key = KeyData::Key::dataLevel;
    /// Where the packaged enemy-strategy document lives (also the remote default).
    static constexpr const char* kPackagedEnemyStrategy = "Configs/enemy_strategy";

    static constexpr std::int32_t MaxLevel = 30;
    static constexpr std::int32_t MaxMapVesus = 5;

    static inline GameMode currentMode = GameMode::Campaign;
    /// The versus map (1 to 5), or 6 in a campaign match.
    static inline std::int32_t currentMap = 0;
    static inline weapon_type weaponType = weapon_type::weapon_random;
    /// The player's weapon for this match; never Random once a match starts.
    static inline Engine::Entities::WeaponType weapon = static_cast<Engine::Entities::WeaponType>(1);
    static inline weapon_type enemy_weaponType = weapon_type::weapon_random;
    static inline Engine::Entities::WeaponType enemy_weapon = static_cast<Engine::Entities::WeaponType>(1);

    /// Keeps both services (not null) and starts from a default record.
    LevelManager(std::shared_ptr<Quill::IDataManager> defaultDataManager,
                 std::shared_ptr<Quill::IRemoteConfigManager> remoteConfigManager);

    /// Runs Load() on the first call and yields true (or fails with Load's failure); later calls
    /// return the first task.
    Quill::Task<bool> Initialize() override;
    void Destroy() override {}

    /// Reads the record and the enemy strategy. A remote strategy that cannot be used gives way to
    /// the packaged one (one error line); a packaged one that cannot be used throws.
    void Load();
    /// Writes `data` under "dataLevel".
    void Save();

    /// The strategy of `level` (1 to the document's length); 0 means the saved level. Throws for
    /// a level the document does not hold.
    const EnemyStrategy& GetEnemyStrategy(std::int32_t level) const;

    /// How many popups the active scene shows on its popup layer; 0 without one.
    static std::int32_t PopupCount();

    Data data;
    EnemyConfig enemyConfig{nlohmann::json::object()};

    /// Why `text` cannot be the enemy-strategy document (empty when it can). Touches no state, so
    /// remote configuration may call it on its worker thread before it stores a fetched document.
    static std::string EnemyStrategyProblem(std::string_view text);

private:
    static std::optional<EnemyConfig> ParseEnemyStrategy(std::string_view text, std::string& problem);
    Quill::Task<bool> InitializeImpl();
    EnemyConfig LoadEnemyConfig();
    void KeepRecordInRange();

    std::shared_ptr<Quill::IDataManager> _defaultDataManager;
    std::shared_ptr<Quill::IRemoteConfigManager> _remoteConfigManager;
    Quill::OnceTask<bool> initializationTask;
};

/// Compact JSON, members in declaration order.
void to_json(Quill::Json& json, const LevelManager::Data& data);
/// Reads the members present; Load keeps the level, map and weapons within what the game plays.
void ReadRecord(Quill::RecordReader& reader, LevelManager::Data& data);

} // namespace Karvo::Manager
