/*
 * Keeps a short in-memory history of the messages crossing the plugin bridge, with ids and keys
 * masked. An observer on the message tap passes the tag and the text through masking before
 * storing them. JSON objects and arrays are masked member by member, other text as a whole.
 */
#include "app/studio/bridge_message_log.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "runtime/core/game_loop.h"
#include "services/ads/ad_id_text.h"
#include "services/bounded_json.h"
#include "services/message_tap.h"
#include "services/plugin_manager.h"

namespace Karvo::App {
namespace {

using Quill::Internal::AdIdText;

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Looks for the words anywhere in the name and ignores case, so "adUnitId" and "API_KEY" match,
// and so does "video".
bool SecretName(std::string_view name) {
    const std::string lower = Lower(name);
    for (const char* word : {"id", "key", "token", "secret", "password"}) {
        if (lower.find(word) != std::string::npos) {
            return true;
        }
    }
    return false;
}

/// A text with no blank that is neither a number nor a word of the vocabulary: an id or a key.
bool IdLike(std::string_view text) {
    if (text.size() < 6 || text == "true" || text == "false") {
        return false;
    }
    bool letters = false;
    for (const char c : text) {
        if (std::isspace(static_cast<unsigned char>(c)) != 0) {
            return false;
        }
        letters = letters || std::isalpha(static_cast<unsigned char>(c)) != 0;
    }
    return letters;
}

// Once a member's name matches, `secret` stays true for everything nested below it: in
// {"keys":{"a":["x"]}} the "x" is masked. Numbers and booleans stay as they are.
void MaskMembers(nlohmann::json& value, bool secret) {
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            MaskMembers(it.value(), secret || SecretName(it.key()));
        }
    } else if (value.is_array()) {
        for (nlohmann::json& item : value) {
            MaskMembers(item, secret);
        }
    } else if (value.is_string() && secret) {
        value = AdIdText::Masked(value.get<std::string>());
    }
}

} // namespace

BridgeMessageLog::BridgeMessageLog() {
    // The observer captures this object, so the destructor has to remove it.
    _observer = Quill::PluginManager::messageTap().AddObserver([this](const Quill::BridgeMessage& m) {
        const double now = Runtime::GameLoop::HasCurrent() ? Runtime::GameLoop::Current().clock().unscaledTime : 0.0;
        _entries.push_back({now, std::string(Quill::BridgeMessage::DirectionName(m.direction)), MaskedTag(m.tag),
                            MaskedText(m.text)});
        if (_entries.size() > kKept) {
            _entries.pop_front();
        }
    });
}

BridgeMessageLog::~BridgeMessageLog() { Quill::PluginManager::messageTap().RemoveObserver(_observer); }

std::string BridgeMessageLog::MaskedTag(std::string_view tag) {
    // Per-ad tags end in the ad's unit id after their verb ("…_onLoaded_<id>").
    const std::size_t last = tag.rfind('_');
    // Masking needs two underscores and something after the last: "x_onLoaded_ab12" has its "ab12"
    // masked, while "x_onLoaded" is kept whole.
    if (last == std::string_view::npos || last + 1 >= tag.size() || tag.find('_') == last) {
        return std::string(tag);
    }
    return std::string(tag.substr(0, last + 1)) + AdIdText::Masked(tag.substr(last + 1));
}

std::string BridgeMessageLog::MaskedText(std::string_view text) {
    std::string masked;
    std::string error;
    // A bare JSON number or string is not taken apart here; it goes through the IdLike test like
    // plain text.
    if (auto json = Quill::BoundedJson::Parse(text, error); json && (json->is_object() || json->is_array())) {
        MaskMembers(*json, false);
        masked = json->dump();
    } else {
        masked = IdLike(text) ? AdIdText::Masked(text) : std::string(text);
    }
    // The cut comes after masking, since shortened JSON would no longer parse and its members
    // could not be told apart.
    if (masked.size() > kTextLength) {
        masked = masked.substr(0, kTextLength) + "…";
    }
    return masked;
}

} // namespace Karvo::App
