#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "game/manager/key_data.h"
#include "services/i_data_manager.h"
#include "services/i_service.h"
#include "services/once_task.h"

namespace Karvo::Manager {

/// Keeps the player's record: read once at start-up, changed in place by the game through `data`,
/// written to the store only by Save().
class DataManager : public Quill::IService {
public:
    /// The player's record. Members are stored under these names, in this order.
    struct Data {
        std::int32_t coin = 1000;
        std::int32_t ruby = 0;
        bool isRated = false;
        std::int32_t session = 0;
        bool FTUE = false;
        std::int32_t swordLevel = 1;
        std::int32_t spearLevel = 1;
        std::int32_t lancerLevel = 1;
        std::int32_t axeLevel = 1;
        std::int32_t soccerLevel = 1;
        std::int32_t boxerLevel = 1;
        std::int32_t hpPotion = 0;
        std::int32_t manaPotion = 0;
        std::int32_t adRewardedComplete = 0;
        std::int32_t adInterstitialComplete = 0;

        /// Highest weapon level a stored record may hold: an upgrade costs 1000 × level coins,
        /// so no player reaches it, and the price and damage rules stay far from overflow.
        static constexpr std::int32_t kMaxWeaponLevel = 1000;

        bool operator==(const Data&) const = default;
    };

    /// The store key of the record.
    static constexpr const char* Key = KeyData::Key::dataGame;

    /// Keeps the store (not null) and starts from a default record.
    explicit DataManager(std::shared_ptr<Quill::IDataManager> defaultDataManager);

    /// Loads the record on the first call and yields true; later calls return the first task.
    Quill::Task<bool> Initialize() override;
    void Destroy() override {}

    /// Replaces `data` with the stored record; the current one stays when nothing is stored.
    void Load();
    /// Writes `data` to the store.
    void Save();
    /// Writes `data` and whatever `alsoWrite` records in one write (a counter and the event it raised).
    void SaveWith(const std::function<void()>& alsoWrite);

    /// Pays `price` coins and saves at once; false (and nothing changes) when the balance is
    /// short or the price negative. The balance never goes below 0.
    bool SpendCoin(std::int32_t price);
    /// Adds `amount` (not negative) coins, stopping at the largest balance, and saves at once.
    void AddCoin(std::int32_t amount);

    /// The one live record; read and changed in place.
    Data data;

private:
    std::shared_ptr<Quill::IDataManager> _defaultDataManager;
    Quill::OnceTask<bool> _initialization;
};

/// Compact JSON, members in declaration order.
void to_json(Quill::Json& json, const DataManager::Data& data);
/// Reads the members present; a member of the wrong type, or a text that is not an object, throws.
/// Counts are read as 0 or more and weapon levels as 1 to kMaxWeaponLevel (clamped, with a warning).
void ReadRecord(Quill::RecordReader& reader, DataManager::Data& data);

} // namespace Karvo::Manager
