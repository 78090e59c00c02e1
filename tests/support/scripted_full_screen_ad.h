#pragma once
#include <algorithm>

#include "services/ads/i_full_screen_ad.h"
#include "tests/support/scripted_ad.h"

namespace KarvoTest {

/// A full-screen network ad whose loads and shows answer as its script says. A show uses up the
/// loaded ad, whatever it answers; with nothing loaded it fails at once, as a network does.
class ScriptedFullScreenAd : public ScriptedAd<Quill::IFullScreenAd> {
public:
    using ScriptedAd::ScriptedAd;

    Quill::Task<Quill::AdResult> Show() override {
        if (!loaded) {
            return Quill::FromResult(Quill::AdResult::Failed);
        }
        loaded = false;
        const ShowAnswer answer = _script.NextShow();
        if (answer.kind == ShowAnswer::Never) {
            _script.showRecords.push_back({AdScript::Now()});
            return _script.NeverClosed();
        }
        return Play(answer);
    }

    /// Shows on screen right now, over every scripted full-screen ad.
    static inline int onScreen = 0;
    static inline int mostOnScreen = 0;

private:
    Quill::Task<Quill::AdResult> Play(ShowAnswer answer) {
        const auto self = shared_from_this();
        const std::size_t index = _script.showRecords.size();
        _script.showRecords.push_back({AdScript::Now()});
        mostOnScreen = std::max(mostOnScreen, ++onScreen);
        if (answer.after > 0.0) {
            co_await Quill::Delay(static_cast<int>(answer.after * 1000.0));
        }
        --onScreen;
        _script.showRecords[index].end = AdScript::Now();
        if (answer.kind == ShowAnswer::Throw) {
            throw Runtime::Error("scripted show failure");
        }
        const Quill::AdResult result = answer.kind == ShowAnswer::Reward     ? Quill::AdResult::Completed
                                       : answer.kind == ShowAnswer::NoReward ? Quill::AdResult::Canceled
                                                                             : Quill::AdResult::Failed;
        _script.showRecords[index].result = result;
        co_return result;
    }
};

} // namespace KarvoTest
