#pragma once
#include <string>
#include <string_view>

namespace Quill::Internal {

/// Bridge messages as a recording may keep them: application keys, game ids and tokens hidden
/// (one '*' per character), everything else as sent. Knows the messages that carry them: the
/// IronSource initialise (the key is the whole message), and any JSON member named like a key
/// or token (Unity Ads' "gameId", attribution's "token"), also inside an asynchronous call's
/// "message".
class BridgeMessageMask {
public:
    static std::string Masked(std::string_view tag, std::string_view text);
};

} // namespace Quill::Internal
