#pragma once
#include <memory>

#include "services/ads/i_capper.h"
#include "services/task.h"

namespace Quill::Internal {

/// Capped for `interval` seconds after each Cap (the first timer to run out frees it, as the
/// ads configuration expects), and independently locked. Owned through std::shared_ptr.
class Capper : public ICapper, public std::enable_shared_from_this<Capper> {
public:
    explicit Capper(float interval) : _interval(interval) {}

    bool IsCapped() const override { return _capped || _locked; }
    void Cap() override;
    void Lock() override { _locked = true; }
    void Unlock() override { _locked = false; }
    double SecondsLeft() const override;

private:
    static Task<void> Release(std::weak_ptr<Capper> capper, int milliseconds);

    float _interval;
    bool _capped = false;
    bool _locked = false;
    /// Unscaled time the running cap ends (the first timer to run out frees it).
    double _releaseAt = 0.0;
};

} // namespace Quill::Internal
