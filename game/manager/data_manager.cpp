#include "game/manager/data_manager.h"

#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

#include "runtime/core/errors.h"

namespace Karvo::Manager {

namespace {

// Integers are read only when they fit: a converting read would silently wrap or truncate them.
void ReadInt(const Quill::Json& json, const char* name, std::int32_t& out) {
    const auto it = json.find(name);
    if (it == json.end()) {
        return;
    }
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    if (it->is_number_unsigned()) {
        const auto value = it->get<std::uint64_t>();
        if (value <= static_cast<std::uint64_t>(kMax)) {
            out = static_cast<std::int32_t>(value);
            return;
        }
    } else if (it->is_number_integer()) {
        const auto value = it->get<std::int64_t>();
        if (value >= kMin && value <= kMax) {
            out = static_cast<std::int32_t>(value);
            return;
        }
    }
    throw std::invalid_argument(std::string(name) + " is not a 32-bit integer: " + it->dump());
}

void ReadBool(const Quill::Json& json, const char* name, bool& out) {
    const auto it = json.find(name);
    if (it == json.end()) {
        return;
    }
    if (!it->is_boolean()) {
        throw std::invalid_argument(std::string(name) + " is not a boolean: " + it->dump());
    }
    out = it->get<bool>();
}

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
    if (!json.is_object()) {
        throw std::invalid_argument("the record is not a JSON object: " + std::string(json.type_name()));
    }
    ReadInt(json, "coin", data.coin);
    ReadInt(json, "ruby", data.ruby);
    ReadBool(json, "isRated", data.isRated);
    ReadInt(json, "session", data.session);
    ReadBool(json, "FTUE", data.FTUE);
    ReadInt(json, "swordLevel", data.swordLevel);
    ReadInt(json, "spearLevel", data.spearLevel);
    ReadInt(json, "lancerLevel", data.lancerLevel);
    ReadInt(json, "axeLevel", data.axeLevel);
    ReadInt(json, "soccerLevel", data.soccerLevel);
    ReadInt(json, "boxerLevel", data.boxerLevel);
    ReadInt(json, "hpPotion", data.hpPotion);
    ReadInt(json, "manaPotion", data.manaPotion);
    ReadInt(json, "adRewardedComplete", data.adRewardedComplete);
    ReadInt(json, "adInterstitialComplete", data.adInterstitialComplete);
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

} // namespace Karvo::Manager
