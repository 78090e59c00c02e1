/*
 * Moves the player's record between memory and the store and guards the coin balance. Initialize
 * runs Load once and hands later callers the same task. The game then changes `data` in memory,
 * and nothing reaches the store until Save, which SpendCoin, AddCoin and SaveWith call themselves.
 * Load has to come first, since a Save before it would write the defaults over the stored record.
 */
#include "game/manager/data_manager.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "runtime/core/errors.h"

namespace Karvo::Manager {

namespace {

Quill::Task<bool> LoadNow(DataManager& manager) {
    manager.Load();
    co_return true;
}

} // namespace

// The member names have to match those in ReadRecord: a field added to only one of the two would
// not survive a save and a load.
void to_json(Quill::Json& json, const DataManager::Data& data) {
    json = Quill::Json::object();
    json["coin"] = data.coin;
    json["ruby"] = data.ruby;
    json["isRated"] = data.isRated;
    json["session"] = data.session;
    json["FTUE"] = data.FTUE;
    json["swordLevel"] = data.swordLevel;
    json["spearLevel"] = data.spearLevel;
    json["lancerLevel"] = data.lancerLevel;
    json["axeLevel"] = data.axeLevel;
    json["soccerLevel"] = data.soccerLevel;
    json["boxerLevel"] = data.boxerLevel;
    json["hpPotion"] = data.hpPotion;
    json["manaPotion"] = data.manaPotion;
    json["adRewardedComplete"] = data.adRewardedComplete;
    json["adInterstitialComplete"] = data.adInterstitialComplete;
}

void ReadRecord(Quill::RecordReader& reader, DataManager::Data& data) {
    // Counts are never negative; levels stay where the damage and price rules cannot overflow.
    constexpr std::int32_t kMaxCount = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMaxLevel = DataManager::Data::kMaxWeaponLevel;
    reader.Int32("coin", data.coin, 0, kMaxCount);
    reader.Int32("ruby", data.ruby, 0, kMaxCount);
    reader.Bool("isRated", data.isRated);
    reader.Int32("session", data.session, 0, kMaxCount);
    reader.Bool("FTUE", data.FTUE);
    // A stored level of 0 is read as 1, and one of 5000 as 1000.
    reader.Int32("swordLevel", data.swordLevel, 1, kMaxLevel);
    reader.Int32("spearLevel", data.spearLevel, 1, kMaxLevel);
    reader.Int32("lancerLevel", data.lancerLevel, 1, kMaxLevel);
    reader.Int32("axeLevel", data.axeLevel, 1, kMaxLevel);
    reader.Int32("soccerLevel", data.soccerLevel, 1, kMaxLevel);
    reader.Int32("boxerLevel", data.boxerLevel, 1, kMaxLevel);
    reader.Int32("hpPotion", data.hpPotion, 0, kMaxCount);
    reader.Int32("manaPotion", data.manaPotion, 0, kMaxCount);
    reader.Int32("adRewardedComplete", data.adRewardedComplete, 0, kMaxCount);
    reader.Int32("adInterstitialComplete", data.adInterstitialComplete, 0, kMaxCount);
}

DataManager::DataManager(std::shared_ptr<Quill::IDataManager> defaultDataManager)
    : _defaultDataManager(std::move(defaultDataManager)) {
    if (_defaultDataManager == nullptr) {
        throw Runtime::Error("DataManager needs a data store.");
    }
}

Quill::Task<bool> DataManager::Initialize() {
    return _initialization.Get([this] { return LoadNow(*this); });
}

// The current record is the fallback, so on a first run the defaults, 1000 coins among them, stay
// in place.
void DataManager::Load() { data = _defaultDataManager->Get<Data>(Key, data); }

void DataManager::Save() { _defaultDataManager->Set<Data>(Key, data); }

bool DataManager::SpendCoin(std::int32_t price) {
    // A negative price is refused because subtracting it would add coins; a price equal to the
    // balance passes and leaves 0.
    if (price < 0 || data.coin < price) {
        return false;
    }
    data.coin -= price;
    Save();
    return true;
}

void DataManager::AddCoin(std::int32_t amount) {
    if (amount <= 0) {
        return;
    }
    // The amount is cut before the addition, so the sum cannot overflow: at 2147483000 coins the
    // room is 647, and adding 1000 ends at 2147483647. A negative balance counts as 0.
    const std::int32_t room = std::numeric_limits<std::int32_t>::max() - std::max(data.coin, 0);
    data.coin = std::max(data.coin, 0) + std::min(amount, room);
    Save();
}

void DataManager::SaveWith(const std::function<void()>& alsoWrite) {
    _defaultDataManager->WriteTogether([&] {
        Save();
        alsoWrite();
    });
}

} // namespace Karvo::Manager
