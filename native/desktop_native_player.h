#pragma once
#include <string>

#include "services/native/native_bindings.h"

namespace Karvo::Native {

/// Desktop stand-in for the engine's native player: the "activity" is the app's one view, named
/// for the logs. There is no platform handle to pass.
class DesktopNativePlayer : public Quill::Internal::INativePlayer {
public:
    explicit DesktopNativePlayer(std::string activityName) : _activityName(std::move(activityName)) {}
    Quill::Internal::NativeActivity CurrentActivity() override { return {nullptr, _activityName}; }

private:
    std::string _activityName;
};

} // namespace Karvo::Native
