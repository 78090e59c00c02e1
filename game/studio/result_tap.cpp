#include "game/studio/result_tap.h"

#include "game/manager/service_locator.h"

namespace Karvo::Studio {

using Manager::ServiceLocator;

ResultTap::ResultTap(std::function<void(const Match::MatchResult&)> heard) : _heard(std::move(heard)) {}

ResultTap::~ResultTap() { Detach(); }

void ResultTap::Attach() {
    if (_attached) {
        return;
    }
    _next = ServiceLocator::ServiceAvailable<Match::IMatchResultHandler>()
                ? ServiceLocator::GetService<Match::IMatchResultHandler>()
                : nullptr;
    ServiceLocator::RemoveService<Match::IMatchResultHandler>(_next.get());
    // Not owned: the tap's owner removes it (Detach) before it goes.
    ServiceLocator::AddService<Match::IMatchResultHandler>(
        std::shared_ptr<Match::IMatchResultHandler>(std::shared_ptr<void>{}, this));
    _attached = true;
}

void ResultTap::Detach() {
    if (!_attached) {
        return;
    }
    _attached = false;
    ServiceLocator::RemoveService<Match::IMatchResultHandler>(this);
    if (_next && !ServiceLocator::ServiceAvailable<Match::IMatchResultHandler>()) {
        ServiceLocator::AddService(_next);
    }
    _next.reset();
}

void ResultTap::OnMatchResult(const Match::MatchResult& result) {
    // A match reports once: the handler gets its place back before it hears the result, so it
    // can remove itself as usual. It only prints and asks to quit, so the tap still hears the
    // match as it ended.
    const std::shared_ptr<Match::IMatchResultHandler> next = _next;
    Detach();
    if (next) {
        next->OnMatchResult(result);
    }
    _heard(result);
}

} // namespace Karvo::Studio
