/*
 * Formats a message with its call site and writes it to the engine log; Log does not depend on
 * Initialize having run.
 */
#include "services/null_log_manager.h"

#include "runtime/core/log.h"

namespace Quill {

Task<bool> NullLogManager::Initialize() { return _initializer.Get([] { return FromResult(true); }); }

std::string NullLogManager::Format(std::string_view message, std::string_view memberName, std::string_view sourceFilePath,
                                   int sourceLineNumber) {
    // Both separators are accepted, so paths in either style are cut to the file name:
    // "src/a/b.cpp" gives "b.cpp", and a path without a separator is kept whole.
    const auto slash = sourceFilePath.find_last_of("/\\");
    const std::string_view file = slash == std::string_view::npos ? sourceFilePath : sourceFilePath.substr(slash + 1);
    std::string text = std::string(file) + ":" + std::to_string(sourceLineNumber) + ": " + std::string(memberName);
    // An empty message leaves no trailing colon: "b.cpp:12: Run".
    if (!message.empty()) {
        text += ": " + std::string(message);
    }
    return text;
}

void NullLogManager::Log(std::string_view message, std::string_view memberName, std::string_view sourceFilePath,
                         int sourceLineNumber) {
    Runtime::Log::Info(Format(message, memberName, sourceFilePath, sourceLineNumber));
}

} // namespace Quill
