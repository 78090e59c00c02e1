#pragma once
#include "runtime/core/ref.h"
#include "runtime/ui/image.h"

namespace Karvo::Controller {

/// A running potion effect: the fill image of the button that started it and its seconds.
struct BoosterProgress {
    BoosterProgress(Runtime::Ref<Runtime::Image> img, float max, float current)
        : progress(std::move(img)), maxValue(max), currentValue(current) {}

    Runtime::Ref<Runtime::Image> progress;
    float maxValue;
    /// Seconds left.
    float currentValue;
};

} // namespace Karvo::Controller
