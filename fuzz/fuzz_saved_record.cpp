// Every stored record as read at start-up: any bytes stored under a record's key must load as a
// record (or the defaults), never crash or run away, and whatever loaded must save and load
// back to the same text. The desktop remote-config record also goes through its value checks.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "game/manager/data_manager.h"
#include "game/manager/level_manager.h"
#include "runtime/core/log.h"
#include "runtime/io/preferences.h"
#include "sdk/firebase_remote_config.h"
#include "services/default_audio_manager.h"
#include "services/default_data_manager.h"
#include "services/firebase_remote_config_manager.h"

namespace {

Quill::DefaultDataManager& Store() {
    static Quill::DefaultDataManager store(std::make_shared<Runtime::Preferences>(Runtime::Preferences::kInMemory));
    return store;
}

void Require(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

/// Loads `text` as a T, saves what loaded, and checks it loads and saves to the same text again.
template <class T>
void RoundTrip(const std::string& key, const std::string& text) {
    Quill::DefaultDataManager& store = Store();
    store.SetString(key, text);
    const T loaded = store.Get<T>(key, T{});
    store.Set<T>(key, loaded);
    const std::string saved = store.GetString(key);
    store.Set<T>(key, store.Get<T>(key, T{}));
    Require(store.GetString(key) == saved);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static Runtime::LogCapture quiet; // warnings are expected; printing them would only slow the run
    quiet.Clear();
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    RoundTrip<Karvo::Manager::DataManager::Data>(Karvo::Manager::DataManager::Key, text);
    RoundTrip<Karvo::Manager::LevelManager::Data>(Karvo::Manager::LevelManager::Key, text);
    RoundTrip<Quill::DefaultAudioManager::Data>(Quill::DefaultAudioManager::kDataKey, text);
    RoundTrip<Quill::FirebaseRemoteConfigManager::Data>(Quill::FirebaseRemoteConfigManager::Key, text);

    // The desktop binding's own record: values are checked again as they load.
    Quill::DefaultDataManager& store = Store();
    store.SetString(Karvo::Sdk::FirebaseRemoteConfig::Key, text);
    Karvo::Sdk::FirebaseRemoteConfig binding(
        store, {.source = "", .check = [](const std::string& key, const std::string& value) {
                    return key == "enemy_strategy" ? Karvo::Manager::LevelManager::EnemyStrategyProblem(value)
                                                   : std::string();
                }});
    binding.Initialize();
    const auto since = binding.FetchTime().time_since_epoch();
    Require(since.count() >= 0);
    Require(Karvo::Manager::LevelManager::EnemyStrategyProblem(binding.GetString("enemy_strategy")).empty() ||
            binding.GetString("enemy_strategy").empty());
    return 0;
}
