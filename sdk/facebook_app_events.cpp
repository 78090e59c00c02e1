/*
 * Records app activations: Init marks the object ready and calls back before it returns, and each
 * ActivateApp after that counts one and, if an events file is named, appends a line stamped in
 * whole seconds.
 */
#include "sdk/facebook_app_events.h"

#include <chrono>
#include <fstream>

#include "runtime/core/log.h"

namespace Karvo::Sdk {

void FacebookAppEvents::Init(std::function<void()> onInitComplete) {
    _initialized = true;
    if (onInitComplete) {
        onInitComplete();
    }
}

void FacebookAppEvents::ActivateApp() {
    if (!_initialized) {
        Runtime::Log::Warning("FacebookAppEvents: ActivateApp before Init is ignored.");
        return;
    }
    // Counted before the file is opened, so a failed write still counts.
    ++_activations;
    if (_eventsFile.empty()) {
        return;
    }
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    std::ofstream out(_eventsFile, std::ios::app);
    if (!out) {
        Runtime::Log::Warning("FacebookAppEvents: cannot write " + _eventsFile);
        return;
    }
    out << R"({"event":"fb_mobile_activate_app","time":)" << now.count() << "}\n";
}

} // namespace Karvo::Sdk
