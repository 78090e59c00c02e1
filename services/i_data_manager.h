#pragma once
#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/log.h"
#include "services/bounded_json.h"
#include "services/i_service.h"
#include "services/record_reader.h"

namespace Quill {

/// Records are stored as compact JSON with their members in declaration order.
using Json = nlohmann::ordered_json;

/// The typed key/value store: one JSON text per key. A record type T provides
/// `void to_json(Quill::Json&, const T&)` and `void ReadRecord(Quill::RecordReader&, T&)`; the
/// reader starts from a default-constructed T, so members missing from the text keep their
/// defaults and members T lacks are ignored. Main thread only.
class IDataManager : public IService {
public:
    static constexpr std::string_view ServiceName = "QuillIDataManager";
    std::string_view serviceName() const override { return ServiceName; }

    /// Suffix of the key under which an unreadable record's text is kept.
    static constexpr std::string_view kBackupSuffix = ".corrupt";
    /// What a stored record may hold: the outside-document limits, with room for a record that
    /// keeps two 1 MB remote configurations (the fetched one and the active one) escaped as text.
    static constexpr JsonLimits kRecordLimits{.maxBytes = std::size_t{4} << 20U};

    /// The record under `key`, or `defaultValue` when nothing (or an empty text) is stored. A text
    /// that is not a JSON object within the outside-document limits is treated as missing; a
    /// member of the wrong type takes T's default while the other members are kept. Either way the
    /// old text is kept under key + ".corrupt" and a warning names what was wrong, so a damaged
    /// save never stops the game. Numbers out of their range are clamped with a warning.
    template <class T>
    T Get(const std::string& key, const T& defaultValue) {
        const std::string text = GetString(key);
        if (text.empty()) {
            return defaultValue;
        }
        std::string error;
        const std::optional<nlohmann::json> json = BoundedJson::Parse(text, error, kRecordLimits);
        if (!json || !json->is_object()) {
            SetAside(key, text, {json ? std::string("it is not a JSON object") : error});
            return defaultValue;
        }
        T value{};
        RecordReader reader(*json, key);
        ReadRecord(reader, value);
        for (const std::string& note : reader.clamped()) {
            Runtime::Log::Warning("DataManager: Get: " + note);
        }
        if (!reader.unreadable().empty()) {
            SetAside(key, text, reader.unreadable());
        }
        return value;
    }

    /// Stores `value` under `key` as compact JSON, replacing what was there.
    template <class T>
    void Set(const std::string& key, const T& value) {
        Json json;
        to_json(json, value);
        SetString(key, json.dump(-1, ' ', false, Json::error_handler_t::replace));
    }

    /// The raw text under `key`; empty when nothing is stored.
    virtual std::string GetString(const std::string& key) = 0;
    /// Stores raw text under `key` (durably: a crash right after never leaves a half-written value).
    virtual void SetString(const std::string& key, const std::string& text) = 0;
    /// Runs `writes` so that everything it stores here (and, on the desktop, every analytics event
    /// it records) is kept together or not at all: a crash never keeps one without the other.
    virtual void WriteTogether(const std::function<void()>& writes) = 0;

private:
    /// Keeps `text` under key + ".corrupt", with one warning per reason.
    void SetAside(const std::string& key, const std::string& text, const std::vector<std::string>& reasons) {
        const std::string backup = key + std::string(kBackupSuffix);
        SetString(backup, text);
        for (const std::string& why : reasons) {
            Runtime::Log::Warning("DataManager: Get: key = " + key + ": " + why + "; the stored text is kept under " +
                                  backup);
        }
    }
};

} // namespace Quill
