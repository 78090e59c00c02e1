// The saved game record as read at start-up: any bytes stored under "dataGame" must load as a
// record (or the defaults), never crash, and whatever loaded must save and load back unchanged.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "game/manager/data_manager.h"
#include "runtime/io/preferences.h"
#include "services/default_data_manager.h"

namespace {

using Karvo::Manager::DataManager;

Quill::DefaultDataManager& Store() {
    static Quill::DefaultDataManager store(std::make_shared<Runtime::Preferences>(Runtime::Preferences::kInMemory));
    return store;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    Quill::DefaultDataManager& store = Store();
    store.SetString(DataManager::Key, std::string(reinterpret_cast<const char*>(bytes), size));
    const DataManager::Data loaded = store.Get<DataManager::Data>(DataManager::Key, DataManager::Data{});

    store.Set<DataManager::Data>(DataManager::Key, loaded);
    const DataManager::Data again = store.Get<DataManager::Data>(DataManager::Key, DataManager::Data{1, 2});
    if (!(again == loaded)) {
        __builtin_trap();
    }
    return 0;
}
