#include "game/manager/data_manager.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "runtime/core/errors.h"
#include "services/record_json.h"

namespace Karvo::Manager {

namespace {

Quill::Task<bool> LoadNow(DataManager& manager) {
    manager.Load();
    co_return true;
}

} // namespace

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

void from_json(const Quill::Json& json, DataManager::Data& data) {
    using Quill::RecordJson;
    RecordJson::RequireObject(json);
    RecordJson::ReadInt32(json, "coin", data.coin);
    RecordJson::ReadInt32(json, "ruby", data.ruby);
    RecordJson::ReadBool(json, "isRated", data.isRated);
    RecordJson::ReadInt32(json, "session", data.session);
    RecordJson::ReadBool(json, "FTUE", data.FTUE);
    RecordJson::ReadInt32(json, "swordLevel", data.swordLevel);
    RecordJson::ReadInt32(json, "spearLevel", data.spearLevel);
    RecordJson::ReadInt32(json, "lancerLevel", data.lancerLevel);
    RecordJson::ReadInt32(json, "axeLevel", data.axeLevel);
    RecordJson::ReadInt32(json, "soccerLevel", data.soccerLevel);
    RecordJson::ReadInt32(json, "boxerLevel", data.boxerLevel);
    RecordJson::ReadInt32(json, "hpPotion", data.hpPotion);
    RecordJson::ReadInt32(json, "manaPotion", data.manaPotion);
    RecordJson::ReadInt32(json, "adRewardedComplete", data.adRewardedComplete);
    RecordJson::ReadInt32(json, "adInterstitialComplete", data.adInterstitialComplete);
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

void DataManager::Load() { data = _defaultDataManager->Get<Data>(Key, data); }

void DataManager::Save() { _defaultDataManager->Set<Data>(Key, data); }

bool DataManager::SpendCoin(std::int32_t price) {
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
    const std::int32_t room = std::numeric_limits<std::int32_t>::max() - std::max(data.coin, 0);
    data.coin = std::max(data.coin, 0) + std::min(amount, room);
    Save();
}

} // namespace Karvo::Manager
