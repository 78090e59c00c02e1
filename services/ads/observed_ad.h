#pragma once
#include <cstdint>
#include <memory>
#include <utility>

#include "services/ads/ad_observer.h"
#include "services/observer_manager.h"

namespace Quill {

/// Base of every ad class: the observer list of `TAd` and its dispatch. Ads are owned through
/// std::shared_ptr; a running task of an ad holds it through shared_from_this.
template <class TAd>
class ObservedAd : public TAd, public std::enable_shared_from_this<ObservedAd<TAd>> {
public:
    std::int32_t AddObserver(AdObserver observer) override { return _observers.AddObserver(std::move(observer)); }
    bool RemoveObserver(std::int32_t id) override { return _observers.RemoveObserver(id); }

    void DispatchLoaded() {
        _observers.DispatchEvent([](AdObserver& o) {
            if (o.OnLoaded) {
                o.OnLoaded();
            }
        });
    }
    void DispatchLoadResult(const AdLoadResult& result) {
        _observers.DispatchEvent([&result](AdObserver& o) {
            if (o.OnLoadResult) {
                o.OnLoadResult(result);
            }
        });
    }
    void DispatchClicked() {
        _observers.DispatchEvent([](AdObserver& o) {
            if (o.OnClicked) {
                o.OnClicked();
            }
        });
    }

protected:
    /// An observer for an inner ad that hands each of its events on to this ad's observers. The
    /// owner removes it (its ObserverHandle) before it goes.
    AdObserver Forwarder() {
        return AdObserver{[this] { DispatchLoaded(); }, [this](const AdLoadResult& r) { DispatchLoadResult(r); },
                          [this] { DispatchClicked(); }};
    }

private:
    ObserverManager<AdObserver> _observers;
};

} // namespace Quill
