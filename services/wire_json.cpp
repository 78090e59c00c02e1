/*
 * Reads and writes JSON records on behalf of the record types, which supply their own name for the
 * error text. A reader first gets a checked object from ParseObject, then passes it to the member
 * readers one by one. Each failure fills the error string and returns no value; on success the
 * error string is left as it was.
 */
#include "services/wire_json.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "services/bounded_json.h"

namespace Quill::Internal {

namespace {
/// A record may carry a message of up to 1 MB, and escaping can turn one byte into six
/// ("\u0001"); depth and member counts keep the outside-document limits.
constexpr JsonLimits kWireLimits{.maxBytes = std::size_t{8} << 20U};

// Ends in a space so that callers can append the rest, giving for instance: ViewSizeResponse:
// "width" is missing.
std::string Member(std::string_view record, std::string_view key) {
    return std::string(record) + ": \"" + std::string(key) + "\" ";
}
} // namespace

std::string WireJson::Dump(const nlohmann::ordered_json& j) {
    // An indent of -1 keeps everything on one line, and false leaves non-ASCII characters as they
    // are instead of escaping them.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<nlohmann::json> WireJson::ParseObject(std::string_view text, std::string_view record,
                                                    std::string& error) {
    std::string why;
    std::optional<nlohmann::json> j = BoundedJson::Parse(text, why, kWireLimits);
    if (!j) {
        error = std::string(record) + ": not JSON: " + why;
        return std::nullopt;
    }
    // Valid JSON may still be an array or a bare value; "[1]" stops here with "got array", so the
    // member readers always receive an object.
    if (!j->is_object()) {
        error = std::string(record) + ": expected a JSON object, got " + j->type_name() + ".";
        return std::nullopt;
    }
    return j;
}

std::optional<std::string> WireJson::String(const nlohmann::json& j, std::string_view key, std::string_view record,
                                            std::string& error) {
    const auto it = j.find(key);
    if (it == j.end()) {
        error = Member(record, key) + "is missing.";
        return std::nullopt;
    }
    if (!it->is_string()) {
        error = Member(record, key) + "is not a string.";
        return std::nullopt;
    }
    return it->get<std::string>();
}

std::optional<int> WireJson::NonNegativeInt(const nlohmann::json& j, std::string_view key, std::string_view record,
                                            std::string& error) {
    const auto it = j.find(key);
    if (it == j.end()) {
        error = Member(record, key) + "is missing.";
        return std::nullopt;
    }
    constexpr int kMax = std::numeric_limits<int>::max();
    // This test must come first, because is_number_integer is also true for unsigned values. The
    // comparison is made in 64 bits before narrowing: 4294967296 is refused, where an early cast
    // to int could have turned it into 0.
    if (it->is_number_unsigned()) {
        if (const auto v = it->get<std::uint64_t>(); v <= static_cast<std::uint64_t>(kMax)) {
            return static_cast<int>(v);
        }
    } else if (it->is_number_integer()) {
        // Negative integers such as -1 arrive here, fail the lower bound and fall through to the
        // shared range error. A value written as 1.0 is stored as floating point and ends in the
        // branch below.
        if (const auto v = it->get<std::int64_t>(); v >= 0 && v <= kMax) {
            return static_cast<int>(v);
        }
    } else {
        error = Member(record, key) + "is not an integer.";
        return std::nullopt;
    }
    error = Member(record, key) + "is out of range (0 to " + std::to_string(kMax) + ").";
    return std::nullopt;
}

std::optional<double> WireJson::NonNegativeNumber(const nlohmann::json& j, std::string_view key,
                                                  std::string_view record, std::string& error) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_number()) {
        error = Member(record, key) + "is missing or not a number.";
        return std::nullopt;
    }
    const double v = it->get<double>();
    if (!std::isfinite(v) || v < 0.0) {
        error = Member(record, key) + "must be a finite number >= 0.";
        return std::nullopt;
    }
    return v;
}

} // namespace Quill::Internal
