#pragma once
#include <string>

#include "runtime/core/errors.h"
#include "services/ads/observed_ad.h"
#include "services/task_extensions.h"
#include "tests/support/ad_script.h"

namespace KarvoTest {

/// A network ad that loads as its script says. `TAd` is IBannerAd or IFullScreenAd.
template <class TAd>
class ScriptedAd : public Quill::ObservedAd<TAd> {
public:
    explicit ScriptedAd(AdScript& script, std::string network = "scripted") : _script(script), _network(network) {}

    bool IsLoaded() override { return loaded; }

    Quill::Task<bool> Load() override {
        _script.loadTimes.push_back(AdScript::Now());
        const LoadAnswer answer = _script.NextLoad();
        if (answer.kind == LoadAnswer::Never) {
            return _script.NeverLoaded();
        }
        return Answer(answer);
    }

    /// Whether a load filled and no show has used it.
    bool loaded = false;

protected:
    AdScript& _script;

private:
    Quill::Task<bool> Answer(LoadAnswer answer) {
        const auto self = this->shared_from_this();
        if (answer.after > 0.0) {
            co_await Quill::Delay(static_cast<int>(answer.after * 1000.0));
        }
        if (answer.kind == LoadAnswer::Throw) {
            throw Runtime::Error("scripted load failure");
        }
        const bool filled = answer.kind != LoadAnswer::NoFill;
        loaded = filled;
        if (filled) {
            this->DispatchLoaded();
        }
        this->DispatchLoadResult({_network, filled, filled ? 0 : 3, filled ? "" : "no fill"});
        if (answer.kind == LoadAnswer::Twice) {
            // The network reports the same fill once more.
            this->DispatchLoaded();
        }
        co_return filled;
    }

    std::string _network;
};

} // namespace KarvoTest
