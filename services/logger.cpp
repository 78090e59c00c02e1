/*
 * Each message becomes a single information-level line in the engine log.
 */
#include "services/logger.h"

#include "runtime/core/log.h"

namespace Quill {

void Logger::Debug(std::string_view message) { Runtime::Log::Info(_tag + ": " + std::string(message)); }

} // namespace Quill
