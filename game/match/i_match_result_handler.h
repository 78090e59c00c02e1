#pragma once
#include "game/match/match_result.h"

namespace Karvo::Match {

/// Where a finished match's result goes: the app registers one in the game registry (under this
/// interface) to print the result and, headless, to quit with it.
class IMatchResultHandler {
public:
    virtual ~IMatchResultHandler() = default;
    /// Called on the main thread each time a match scene reports a result.
    virtual void OnMatchResult(const MatchResult& result) = 0;

protected:
    IMatchResultHandler() = default;
    IMatchResultHandler(const IMatchResultHandler&) = default;
    IMatchResultHandler& operator=(const IMatchResultHandler&) = default;
};

} // namespace Karvo::Match
