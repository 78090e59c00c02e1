#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Karvo::Native {

class DesktopMessageBridge;

/// Desktop half of the attribution plugin: answers "AdjustBridgeInitialize" ("true" when the
/// configuration is sound, "false" otherwise) and records each such message, with the app token
/// masked, in the log and as one JSON line of a file. The token itself is never written anywhere.
/// Main thread.
class DesktopAdjust {
public:
    /// Registers its handler on `bridge`, which must outlive it. `recordFile` empty keeps the
    /// record in memory only.
    DesktopAdjust(DesktopMessageBridge& bridge, std::string recordFile);

    /// The recorded messages, token masked, oldest first.
    const std::vector<std::string>& recorded() const { return _recorded; }
    /// Whether a sound configuration has started attribution in this run.
    bool started() const { return _started; }

    /// `message` with the token's characters replaced by '*'; a text that is not a readable
    /// configuration is replaced whole, since it may hold the token anywhere.
    static std::string Masked(std::string_view message);

private:
    std::string Answer(std::string_view message);

    std::string _recordFile;
    std::vector<std::string> _recorded;
    bool _started = false;
};

} // namespace Karvo::Native
