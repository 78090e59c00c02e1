#pragma once
#include <functional>
#include <memory>

#include "game/match/i_match_result_handler.h"

namespace Karvo::Studio {

/// Hears a match's result ahead of the registered IMatchResultHandler: attached, it stands in
/// the game registry in that handler's place; the result detaches it, goes to the handler,
/// then to the tap's own listener. Main thread.
class ResultTap : public Match::IMatchResultHandler {
public:
    explicit ResultTap(std::function<void(const Match::MatchResult&)> heard);
    ~ResultTap() override;
    ResultTap(const ResultTap&) = delete;
    ResultTap& operator=(const ResultTap&) = delete;

    /// Takes the registry's place (again: once).
    void Attach();
    /// Gives the place back to the handler it took it from.
    void Detach();

    void OnMatchResult(const Match::MatchResult& result) override;

private:
    std::function<void(const Match::MatchResult&)> _heard;
    std::shared_ptr<Match::IMatchResultHandler> _next;
    bool _attached = false;
};

} // namespace Karvo::Studio
