/*
 * Awaits the inner ad inside a try block, so an exception becomes a log line and an ordinary
 * failure value.
 */
#include "services/ads/ad_call.h"

#include <exception>

#include "runtime/core/log.h"

namespace Quill::Internal {
namespace {

// Call it only from a catch block: the bare throw re-raises the current exception to read its
// text, and with none active it would terminate the process.
void LogFailure(const std::string& caller, const char* method, const char* answer) {
    std::string reason = "an unknown failure";
    try {
        throw;
    } catch (const std::exception& e) {
        reason = e.what();
    } catch (...) {
    }
    Runtime::Log::Error(caller + ": " + method + ": the inner ad failed (" + reason + "); answered as " + answer);
}

} // namespace

Task<bool> AdCall::Load(std::shared_ptr<IAd> ad, std::string caller) {
    try {
        co_return co_await ad->Load();
    } catch (...) {
        LogFailure(caller, "Load", "not loaded");
    }
    co_return false;
}

Task<AdResult> AdCall::Show(std::shared_ptr<IFullScreenAd> ad, std::string caller) {
    try {
        co_return co_await ad->Show();
    } catch (...) {
        LogFailure(caller, "Show", "Failed");
    }
    co_return AdResult::Failed;
}

} // namespace Quill::Internal
