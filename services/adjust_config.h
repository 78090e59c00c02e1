#pragma once
#include <cstdint>
#include <string>

namespace Quill {

enum class AdjustEnvironment : std::int32_t { Sandbox = 0, Production = 1 };

enum class AdjustLogLevel : std::int32_t { Verbose = 0, Debug = 1, Info = 2, Warn = 3, Error = 4, Assert = 5, Suppress = 6 };

/// How the attribution SDK is started. A new config logs verbosely and does not buffer events.
class AdjustConfig {
public:
    /// Setters return the same config, so calls chain.
    AdjustConfig& SetToken(std::string token);
    AdjustConfig& SetEnvironment(AdjustEnvironment environment);

    const std::string& token() const { return _token; }
    AdjustEnvironment environment() const { return _environment; }
    AdjustLogLevel logLevel() const { return _logLevel; }
    bool eventBufferingEnabled() const { return _eventBufferingEnabled; }

    /// The bridge payload: compact {"token","environment","logLevel","eventBufferingEnabled"} in
    /// that order, enumerations as integers. It holds the token: never log it.
    std::string ToJson() const;

private:
    std::string _token;
    AdjustEnvironment _environment = AdjustEnvironment::Sandbox;
    AdjustLogLevel _logLevel = AdjustLogLevel::Verbose;
    bool _eventBufferingEnabled = false;
};

} // namespace Quill
