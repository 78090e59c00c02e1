#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace Karvo::App {

/// The last bridge messages in and out, as the process's message tap sees them, kept with
/// their secrets masked: ad unit ids in tags, the texts of JSON members whose names speak of
/// ids, keys, tokens or secrets, and bare id-like texts keep their first four characters only. Observes
/// while it lives. Main thread.
class BridgeMessageLog {
public:
    struct Entry {
        double time = 0.0; ///< unscaled seconds
        std::string direction; ///< "out", "reply", "in"
        std::string tag;
        std::string text;
    };
    static constexpr std::size_t kKept = 60;
    /// Texts are cut to this many characters after masking.
    static constexpr std::size_t kTextLength = 160;

    BridgeMessageLog();
    ~BridgeMessageLog();
    BridgeMessageLog(const BridgeMessageLog&) = delete;
    BridgeMessageLog& operator=(const BridgeMessageLog&) = delete;

    /// Newest last.
    const std::deque<Entry>& entries() const { return _entries; }

    /// `tag` with an ad unit id after its last '_' masked ("AdMobRewardedAd_load_ca-a****").
    static std::string MaskedTag(std::string_view tag);
    /// `text` with every secret masked (see the class).
    static std::string MaskedText(std::string_view text);

private:
    std::int32_t _observer = -1;
    std::deque<Entry> _entries;
};

} // namespace Karvo::App
