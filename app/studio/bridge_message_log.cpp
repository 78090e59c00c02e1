#include "app/studio/bridge_message_log.h"

#include <cctype>

#include "runtime/core/game_loop.h"
#include "services/ads/ad_id_text.h"
#include "services/bridge_message_mask.h"
#include "services/message_tap.h"
#include "services/plugin_manager.h"

namespace Karvo::App {
namespace {

using Quill::Internal::AdIdText;

/// A text with no blank that is neither JSON, a number nor a word of the vocabulary: an id.
bool IdLike(std::string_view text) {
    if (text.size() < 6 || text == "true" || text == "false" || text.front() == '{' || text.front() == '[') {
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

} // namespace

BridgeMessageLog::BridgeMessageLog() {
    _observer = Quill::PluginManager::messageTap().AddObserver([this](const Quill::BridgeMessage& m) {
        const double now = Runtime::GameLoop::HasCurrent() ? Runtime::GameLoop::Current().clock().unscaledTime : 0.0;
        _entries.push_back({now, std::string(Quill::BridgeMessage::DirectionName(m.direction)), MaskedTag(m.tag),
                            MaskedText(m.tag, m.text)});
        if (_entries.size() > kKept) {
            _entries.pop_front();
        }
    });
}

BridgeMessageLog::~BridgeMessageLog() { Quill::PluginManager::messageTap().RemoveObserver(_observer); }

std::string BridgeMessageLog::MaskedTag(std::string_view tag) {
    // Per-ad tags end in the ad's unit id after their verb ("…_onLoaded_<id>").
    const std::size_t last = tag.rfind('_');
    if (last == std::string_view::npos || last + 1 >= tag.size() || tag.find('_') == last) {
        return std::string(tag);
    }
    return std::string(tag.substr(0, last + 1)) + AdIdText::Masked(tag.substr(last + 1));
}

std::string BridgeMessageLog::MaskedText(std::string_view tag, std::string_view text) {
    // Keys and tokens as the bridge log hides them; a bare ad unit id (a create call's message) too.
    std::string masked = Quill::Internal::BridgeMessageMask::Masked(tag, text);
    if (masked == text && IdLike(text)) {
        masked = AdIdText::Masked(text);
    }
    if (masked.size() > kTextLength) {
        masked = masked.substr(0, kTextLength) + "…";
    }
    return masked;
}

} // namespace Karvo::App
