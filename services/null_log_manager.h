#pragma once
#include "services/i_log_manager.h"
#include "services/logger.h"

namespace Quill {

/// Writes "file:line: member[: message]" through the engine's default logger.
class NullLogManager : public ILogManager {
public:
    Task<bool> Initialize() override;
    void Destroy() override {}
    void Log(std::string_view message, std::string_view memberName, std::string_view sourceFilePath,
             int sourceLineNumber) override;
    /// The text Log writes.
    static std::string Format(std::string_view message, std::string_view memberName, std::string_view sourceFilePath,
                              int sourceLineNumber);
};

} // namespace Quill
