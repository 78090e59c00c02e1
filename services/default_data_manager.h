#pragma once
#include <memory>
#include <string>

#include "runtime/io/preferences.h"
#include "services/i_data_manager.h"
#include "services/once_task.h"

namespace Quill {

/// The typed key/value store over the engine's preferences: each record is one compact JSON text.
class DefaultDataManager : public IDataManager {
public:
    /// Keeps `preferences` (shared: the process has one preferences store); it must not be null.
    explicit DefaultDataManager(std::shared_ptr<Runtime::Preferences> preferences);

    /// Yields true; nothing to prepare. Repeated calls return the first task.
    Task<bool> Initialize() override;
    void Destroy() override {}

    std::string GetString(const std::string& key) override;
    void SetString(const std::string& key, const std::string& text) override;
    /// One preferences transaction (Runtime::Preferences::WriteTogether).
    void WriteTogether(const std::function<void()>& writes) override;

private:
    std::shared_ptr<Runtime::Preferences> _preferences;
    OnceTask<bool> _initialization;
};

} // namespace Quill
