/*
 * Creates the attribution plugin and starts it with the stored token, at most once per manager,
 * through a task that is kept and shared.
 */
#include "game/manager/adjust_manager.h"

#include <utility>

#include "services/adjust_config.h"
#include "services/i_adjust.h"
#include "services/plugin_manager.h"

namespace Karvo::Manager {

std::string AdjustManager::BuildAppToken() { return KARVO_ADJUST_APP_TOKEN; }

AdjustManager::AdjustManager(std::string appToken) : _appToken(std::move(appToken)) {}

Quill::Task<bool> AdjustManager::Initialize() {
    // The result is ready at once: true means the start call returned, not that a server answered.
    return initializationTask.Get([this]() -> Quill::Task<bool> {
        auto adjust = Quill::PluginManager::CreatePlugin<Quill::IAdjust>();
        Quill::AdjustConfig config;
        config.SetToken(_appToken).SetEnvironment(Quill::AdjustEnvironment::Production);
        adjust->Initialize(config);
        return Quill::FromResult(true);
    });
}

} // namespace Karvo::Manager
