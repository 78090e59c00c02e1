#pragma once
#include <charconv>
#include <string>

namespace Engine::Camera {

/// The shortest text that reads back as `value` ("3.5", not "3.500000"), as the log shows numbers.
inline std::string LogNumber(float value) {
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    return {buffer, written.ptr};
}

} // namespace Engine::Camera
