#pragma once
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

#include "runtime/core/log.h"
#include "services/i_service.h"

namespace Quill {

/// Records are stored as compact JSON with their members in declaration order.
using Json = nlohmann::ordered_json;

/// The typed key/value store: one JSON text per key. A record type T provides
/// `void to_json(Quill::Json&, const T&)` and `void from_json(const Quill::Json&, T&)`; from_json
/// starts from a default-constructed T, so members missing from the text keep their defaults and
/// members T lacks are ignored. Main thread only.
class IDataManager : public IService {
public:
    static constexpr std::string_view ServiceName = "QuillIDataManager";
    std::string_view serviceName() const override { return ServiceName; }

    /// Suffix of the key under which an unreadable record's text is kept.
    static constexpr std::string_view kBackupSuffix = ".corrupt";

    /// The record under `key`, or `defaultValue` when nothing (or an empty text) is stored. A text
    /// that does not parse as T is treated as missing: it is kept under key + ".corrupt", a warning
    /// is logged and `defaultValue` is returned, so a damaged save never stops the game.
    template <class T>
    T Get(const std::string& key, const T& defaultValue) {
        const std::string text = GetString(key);
        if (text.empty()) {
            return defaultValue;
        }
        try {
            T value{};
            from_json(Json::parse(text), value);
            return value;
        } catch (const std::exception& e) {
            SetString(key + std::string(kBackupSuffix), text);
            Runtime::Log::Warning("DataManager: Get: key = " + key + ": the stored record cannot be read (" + e.what() +
                                  "); using defaults, the old text is kept under " + key + std::string(kBackupSuffix));
            return defaultValue;
        }
    }

    /// Stores `value` under `key` as compact JSON, replacing what was there.
    template <class T>
    void Set(const std::string& key, const T& value) {
        Json json;
        to_json(json, value);
        SetString(key, json.dump());
    }

    /// The raw text under `key`; empty when nothing is stored.
    virtual std::string GetString(const std::string& key) = 0;
    /// Stores raw text under `key` (durably: a crash right after never leaves a half-written value).
    virtual void SetString(const std::string& key, const std::string& text) = 0;
};

} // namespace Quill
