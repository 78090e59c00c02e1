/*
 * Reads one JSON record leniently: each reader looks its member up, stores what is usable and
 * turns a problem into a note. Notes go through pointers to two lists owned by the root reader;
 * nested readers share them, so the root ends up with the notes of the whole tree in reading
 * order. The JSON object is held by reference and has to outlive its reader.
 */
#include "services/record_reader.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "services/bounded_json.h"
#include "services/text_excerpt.h"

namespace Quill {

// The pointers aim at this object's own lists, so do not copy a root reader: the copy would go on
// writing into the original's lists.
RecordReader::RecordReader(const nlohmann::json& object, std::string path)
    : _object(object), _path(std::move(path)), _unreadable(&_ownUnreadable), _clamped(&_ownClamped) {}

// Leaves its own lists unused and writes to the root's, so it must not outlive the root.
RecordReader::RecordReader(const nlohmann::json& object, std::string path, RecordReader& parent)
    : _object(object), _path(std::move(path)), _unreadable(parent._unreadable), _clamped(parent._clamped) {}

std::string RecordReader::Name(const char* name) const { return _path + "." + TextExcerpt::Of(name); }

const nlohmann::json* RecordReader::Find(const char* name) const {
    const auto it = _object.find(name);
    return it == _object.end() ? nullptr : &*it;
}

void RecordReader::Unreadable(const char* name, const nlohmann::json& value, const char* expected) {
    _unreadable->push_back(Name(name) + " = " + BoundedJson::Excerpt(value) + " is not " + expected +
                           "; it takes its default");
}

void RecordReader::Clamped(const char* name, const std::string& from, const std::string& to) {
    _clamped->push_back(Name(name) + " = " + from + " is out of range; using " + to);
}

void RecordReader::Int64(const char* name, std::int64_t& out, std::int64_t low, std::int64_t high) {
    const nlohmann::json* value = Find(name);
    if (value == nullptr) {
        return;
    }
    // Caught before the signed read, which would turn 18446744073709551615 into -1 and clamp it to
    // the wrong end: with a range of 0 to 100 it would give 0 instead of 100.
    if (value->is_number_unsigned() && value->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        out = high;
        Clamped(name, std::to_string(value->get<std::uint64_t>()), std::to_string(high));
        return;
    }
    if (value->is_number_integer()) {
        const auto v = value->get<std::int64_t>();
        // std::clamp needs low to be no greater than high.
        out = std::clamp(v, low, high);
        if (out != v) {
            Clamped(name, std::to_string(v), std::to_string(out));
        }
    } else {
        // 1000.0 is not an integer in a record that only ever stores integers: someone edited it.
        Unreadable(name, *value, "an integer");
    }
}

void RecordReader::Int32(const char* name, std::int32_t& out, std::int32_t low, std::int32_t high) {
    // Starts from the current value, so a missing or unreadable member writes the default back
    // unchanged. The narrowing below loses nothing, since the bounds fit in 32 bits: 3000000000
    // with the default range becomes 2147483647.
    std::int64_t wide = out;
    Int64(name, wide, low, high);
    out = static_cast<std::int32_t>(wide);
}

void RecordReader::Float(const char* name, float& out, float low, float high) {
    const nlohmann::json* value = Find(name);
    if (value == nullptr) {
        return;
    }
    if (!value->is_number()) {
        Unreadable(name, *value, "a number");
        return;
    }
    const double v = value->get<double>();
    // Clamped as a double before narrowing, so a value such as 1e300 is in range before it becomes
    // a float.
    out = static_cast<float>(std::clamp(v, static_cast<double>(low), static_cast<double>(high)));
    if (v < low || v > high) {
        Clamped(name, BoundedJson::Excerpt(*value), BoundedJson::Excerpt(out));
    }
}

void RecordReader::Bool(const char* name, bool& out) {
    const nlohmann::json* value = Find(name);
    if (value == nullptr) {
        return;
    }
    if (!value->is_boolean()) {
        Unreadable(name, *value, "true or false");
        return;
    }
    out = value->get<bool>();
}

void RecordReader::String(const char* name, std::string& out) {
    const nlohmann::json* value = Find(name);
    if (value == nullptr) {
        return;
    }
    if (!value->is_string()) {
        Unreadable(name, *value, "a text");
        return;
    }
    out = value->get<std::string>();
}

void RecordReader::StringMap(const char* name, std::map<std::string, std::string>& out) {
    const nlohmann::json* value = Find(name);
    if (value == nullptr) {
        return;
    }
    if (!value->is_object()) {
        Unreadable(name, *value, "an object of texts");
        return;
    }
    // Stored texts replace the defaults instead of merging with them, so a stored {} empties the
    // map.
    out.clear();
    // Used only to put the map's own name into the notes about its entries.
    RecordReader inner(*value, Name(name), *this);
    for (const auto& [key, member] : value->items()) {
        if (member.is_string()) {
            out.emplace(key, member.get<std::string>());
        } else {
            inner.Unreadable(key.c_str(), member, "a text");
        }
    }
}

void RecordReader::Object(const char* name, const std::function<void(RecordReader&)>& read) {
    const nlohmann::json* value = Find(name);
    if (value == nullptr) {
        return;
    }
    if (!value->is_object()) {
        Unreadable(name, *value, "an object");
        return;
    }
    // Lives only for this call, so the callback must not keep a reference to it.
    RecordReader inner(*value, Name(name), *this);
    read(inner);
}

} // namespace Quill
