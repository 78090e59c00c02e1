#pragma once
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Quill {

/// Reads the members of one stored record, member by member. A member that is missing keeps the
/// record's default; one of the wrong type keeps it too and is noted as unreadable; a number
/// outside its range is clamped and noted. So one bad member never costs the rest of the record,
/// and every problem names its member. Readers never throw.
class RecordReader {
public:
    /// `object` must be a JSON object; `path` names it in notes ("dataGame", "dataGame.fetched").
    RecordReader(const nlohmann::json& object, std::string path);

    void Int32(const char* name, std::int32_t& out, std::int32_t low = std::numeric_limits<std::int32_t>::min(),
               std::int32_t high = std::numeric_limits<std::int32_t>::max());
    void Int64(const char* name, std::int64_t& out, std::int64_t low, std::int64_t high);
    /// Any JSON number, clamped to [low, high].
    void Float(const char* name, float& out, float low, float high);
    void Bool(const char* name, bool& out);
    void String(const char* name, std::string& out);
    /// An object of texts; members that are not texts are dropped (and noted), the rest kept.
    void StringMap(const char* name, std::map<std::string, std::string>& out);
    /// A nested object, read by `read` with its own reader whose notes join this one's.
    void Object(const char* name, const std::function<void(RecordReader&)>& read);

    /// Members that could not be read (each note names one); the record is worth keeping aside.
    const std::vector<std::string>& unreadable() const { return *_unreadable; }
    /// Members clamped into their range.
    const std::vector<std::string>& clamped() const { return *_clamped; }

private:
    RecordReader(const nlohmann::json& object, std::string path, RecordReader& parent);
    const nlohmann::json* Find(const char* name) const;
    void Unreadable(const char* name, const nlohmann::json& value, const char* expected);
    void Clamped(const char* name, const std::string& from, const std::string& to);
    /// The member's full name; names read from the text are escaped.
    std::string Name(const char* name) const;

    const nlohmann::json& _object;
    std::string _path;
    std::vector<std::string> _ownUnreadable;
    std::vector<std::string> _ownClamped;
    std::vector<std::string>* _unreadable;
    std::vector<std::string>* _clamped;
};

} // namespace Quill
