/*
 * Turns JSON values into checked strings, seconds and factors, with every refusal thrown as a
 * Runtime::Error that names the place. Text enters through Read; callers then walk the tree,
 * passing the path so far as `where`, to which the keyed readers add the key. The optional readers
 * treat only an absent key as no value, so a present value of the wrong type, null included, still
 * throws.
 */
#include "services/ads/ads_config_json.h"

#include <cmath>
#include <limits>

#include "runtime/core/errors.h"
#include "services/ads/ads_time.h"
#include "services/bounded_json.h"

namespace Quill::Internal {
namespace {

using nlohmann::json;

// Marked noreturn because callers rely on it to stop: Member, for one, dereferences its iterator
// right after the check.
[[noreturn]] void Refuse(const std::string& where, const std::string& problem) {
    throw Runtime::Error("ads configuration: " + where + " " + problem);
}

std::string Place(const std::string& where, const char* key) { return where + "." + key; }

double Number(const json& value, const std::string& where) {
    if (!value.is_number()) {
        Refuse(where, std::string("is ") + value.type_name() + ", not a number");
    }
    const double number = value.get<double>();
    // A tree built in code can hold NaN or infinity; NaN would pass the callers' size checks, as
    // comparing it with `>` gives false.
    if (!std::isfinite(number)) {
        Refuse(where, "is not a finite number");
    }
    return number;
}

[[noreturn]] void RefuseSeconds(const std::string& where, const json& value) {
    Refuse(where, "is " + value.dump() + " seconds; at most " + std::to_string(static_cast<int>(AdsTime::MaxSeconds)) +
                      " are allowed");
}

} // namespace

json AdsConfigJson::Read(std::string_view text) {
    JsonLimits limits;
    // Set to this document's own bound; any other limit keeps the default of JsonLimits.
    limits.maxDepth = MaxDepth;
    std::string error;
    std::optional<json> document = BoundedJson::Parse(text, error, limits);
    if (!document) {
        Refuse("document", error);
    }
    return std::move(*document);
}

void AdsConfigJson::CheckDepth(int depth, const std::string& where) {
    if (depth > MaxDepth) {
        Refuse(where, "is nested deeper than " + std::to_string(MaxDepth) + " levels");
    }
}

void AdsConfigJson::RequireObject(const json& node, const std::string& where) {
    if (!node.is_object()) {
        Refuse(where, std::string("is ") + node.type_name() + ", not an object");
    }
}

// Returns a reference into `node`, so it is valid only while that tree lives unchanged.
const json& AdsConfigJson::Member(const json& node, const char* key, const std::string& where) {
    const auto it = node.find(key);
    if (it == node.end()) {
        Refuse(Place(where, key), "is missing");
    }
    return *it;
}

const json* AdsConfigJson::OptionalArray(const json& node, const char* key, const std::string& where) {
    const auto it = node.find(key);
    if (it == node.end()) {
        return nullptr;
    }
    if (!it->is_array()) {
        Refuse(Place(where, key), std::string("is ") + it->type_name() + ", not an array");
    }
    // Points into `node`, which must outlive it; an empty array gives a pointer to that array, not
    // null.
    return &*it;
}

std::string AdsConfigJson::String(const json& node, const char* key, const std::string& where) {
    const json& value = Member(node, key, where);
    if (!value.is_string()) {
        Refuse(Place(where, key), std::string("is ") + value.type_name() + ", not a string");
    }
    return value.get<std::string>();
}

std::optional<std::string> AdsConfigJson::OptionalString(const json& node, const char* key, const std::string& where) {
    if (!node.contains(key)) {
        return std::nullopt;
    }
    return String(node, key, where);
}

float AdsConfigJson::Seconds(const json& value, const std::string& where) {
    const double seconds = Number(value, where);
    // The size is checked both ways, so -5 passes and -3000000 is refused. MaxSeconds is below
    // 2^24, so whole seconds stay exact in the float.
    if (std::fabs(seconds) > AdsTime::MaxSeconds) {
        RefuseSeconds(where, value);
    }
    return static_cast<float>(seconds);
}

std::optional<float> AdsConfigJson::OptionalSeconds(const json& node, const char* key, const std::string& where) {
    const auto it = node.find(key);
    if (it == node.end()) {
        return std::nullopt;
    }
    return Seconds(*it, Place(where, key));
}

float AdsConfigJson::Factor(const json& value, const std::string& where) {
    const double factor = Number(value, where);
    // Compared as a double before narrowing: 1e39 is finite but above the float maximum of about
    // 3.4e38.
    if (std::fabs(factor) > std::numeric_limits<float>::max()) {
        Refuse(where, "is " + value.dump() + ", too large for a factor");
    }
    return static_cast<float>(factor);
}

std::optional<std::int32_t> AdsConfigJson::OptionalWholeSeconds(const json& node, const char* key,
                                                                const std::string& where) {
    const auto it = node.find(key);
    if (it == node.end()) {
        return std::nullopt;
    }
    const std::string place = Place(where, key);
    // Goes by how the number is written, not by its value: 30 is accepted, 30.0 is refused as a
    // fraction.
    if (!it->is_number_integer()) {
        Refuse(place, std::string("is ") + (it->is_number() ? "a fraction" : it->type_name()) + ", not an integer");
    }
    // Signed and unsigned integers both compare exactly as doubles at this size.
    const double seconds = it->get<double>();
    if (seconds < std::numeric_limits<std::int32_t>::min() || seconds > AdsTime::MaxSeconds) {
        RefuseSeconds(place, *it);
    }
    return static_cast<std::int32_t>(seconds);
}

} // namespace Quill::Internal
