#pragma once
#include "services/ads/i_capper.h"

namespace Quill::Internal {

/// A capper with no time limit: capped only while locked; Cap unlocks it.
class LockCapper : public ICapper {
public:
    bool IsCapped() const override { return _locked; }
    void Cap() override { _locked = false; }
    void Lock() override { _locked = true; }
    void Unlock() override { _locked = false; }

private:
    bool _locked = false;
};

} // namespace Quill::Internal
