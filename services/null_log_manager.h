#pragma once
#include "services/i_log_manager.h"
#include "services/logger.h"
#include "services/once_task.h"

namespace Quill {

/// Writes "file:line: member[: message]" through the engine's default logger.
class NullLogManager : public ILogManager {
public:
    /// Yields true at once; repeated calls return the first task.
    Task<bool> Initialize() override;
    void Destroy() override {}
    void Log(std::string_view message, std::string_view memberName, std::string_view sourceFilePath,
             int sourceLineNumber) override;
    /// The text Log writes.
    static std::string Format(std::string_view message, std::string_view memberName, std::string_view sourceFilePath,
                              int sourceLineNumber);

private:
    OnceTask<bool> _initializer;
};

} // namespace Quill
