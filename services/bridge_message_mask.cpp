#include "services/bridge_message_mask.h"

#include <algorithm>
#include <array>
#include <optional>

#include <nlohmann/json.hpp>

#include "services/bounded_json.h"
#include "services/wire_json.h"

namespace Quill::Internal {
namespace {

constexpr std::array<std::string_view, 8> kSecretKeys{"token",  "appToken", "app_token", "gameId",
                                                      "game_id", "appKey",  "app_key",   "app_id"};

/// The tags whose messages carry a key or token: one that cannot be read is hidden whole.
constexpr std::array<std::string_view, 3> kSecretTags{"IronSourceBridgeInitialize", "UnityAdsBridgeInitialize",
                                                      "AdjustBridgeInitialize"};

std::string Hidden(std::string_view text) { return std::string(text.size(), '*'); }

bool IsSecretKey(std::string_view key) {
    for (std::string_view secret : kSecretKeys) {
        if (key == secret) {
            return true;
        }
    }
    return false;
}

/// Hides the secret members of `node` and of its nested objects; true when it changed anything.
bool HideMembers(nlohmann::ordered_json& node) {
    bool changed = false;
    if (node.is_object()) {
        for (auto it = node.begin(); it != node.end(); ++it) {
            if (IsSecretKey(it.key()) && it->is_string()) {
                *it = Hidden(it->get<std::string>());
                changed = true;
            } else {
                changed = HideMembers(*it) || changed;
            }
        }
    } else if (node.is_array()) {
        for (auto& element : node) {
            changed = HideMembers(element) || changed;
        }
    }
    return changed;
}

std::string MaskText(std::string_view tag, std::string_view text, int depth) {
    if (tag == "IronSourceBridgeInitialize" && depth > 0) {
        return Hidden(text); // the message is the application key itself
    }
    std::string error;
    if (text.empty() || (text.front() != '{' && text.front() != '[') || !BoundedJson::Parse(text, error)) {
        const bool secret = std::find(kSecretTags.begin(), kSecretTags.end(), tag) != kSecretTags.end();
        return secret ? Hidden(text) : std::string(text);
    }
    // Within the limits: read again keeping the members' order, so a masked line reads as sent.
    std::optional<nlohmann::ordered_json> document = nlohmann::ordered_json::parse(text);
    bool changed = false;
    if (depth == 0 && document->is_object() && document->contains("callback_tag") && document->contains("message") &&
        (*document)["message"].is_string()) {
        // An asynchronous call: the caller's message is inside.
        const std::string inner = (*document)["message"].get<std::string>();
        const std::string masked = MaskText(tag, inner, depth + 1);
        if (masked != inner) {
            (*document)["message"] = masked;
            changed = true;
        }
    }
    changed = HideMembers(*document) || changed;
    return changed ? WireJson::Dump(*document) : std::string(text);
}

} // namespace

std::string BridgeMessageMask::Masked(std::string_view tag, std::string_view text) { return MaskText(tag, text, 0); }

} // namespace Quill::Internal
