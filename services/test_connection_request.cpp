/*
 * Turns the connection-test record into JSON text and back, checking members one at a time and
 * stopping at the first bad one, whose reason is left in the error string.
 */
#include "services/test_connection_request.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "services/wire_json.h"

namespace Quill::Internal {

std::string TestConnectionRequest::ToJson() const {
    nlohmann::ordered_json j;
    j["host_name"] = host_name;
    j["time_out"] = time_out;
    return WireJson::Dump(j);
}

std::optional<TestConnectionRequest> TestConnectionRequest::Parse(std::string_view text, std::string& error) {
    constexpr std::string_view record = "TestConnectionRequest";
    const auto j = WireJson::ParseObject(text, record, error);
    if (!j) {
        return std::nullopt;
    }
    auto hostName = WireJson::String(*j, "host_name", record, error);
    if (!hostName) {
        return std::nullopt;
    }
    const auto timeOut = WireJson::NonNegativeNumber(*j, "time_out", record, error);
    if (!timeOut) {
        return std::nullopt;
    }
    // Both members have passed their checks by now, so a caller never sees a half-filled record.
    return TestConnectionRequest{std::move(*hostName), *timeOut};
}

double TestConnectionRequest::SecondsFromFloat(float seconds) {
    // Shortest decimal form of the float, read back as a double.
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, seconds);
    // The plain widening is the fallback: it stays in place if the decimal text cannot be written
    // or read back.
    double value = static_cast<double>(seconds);
    if (written.ec == std::errc()) {
        std::from_chars(buffer, written.ptr, value);
    }
    return value;
}

} // namespace Quill::Internal
