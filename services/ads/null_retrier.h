/*
 * Completes Process at once without calling the processor, so Stop has nothing to end.
 */
#pragma once
#include "services/ads/i_retrier.h"

namespace Quill::Internal {

/// Never retries.
class NullRetrier : public IRetrier {
public:
    Task<void> Process(Processor) override { return CompletedTask(); }
    void Stop() override {}
};

} // namespace Quill::Internal
