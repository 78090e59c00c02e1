#pragma once

namespace Karvo::Manager {

/// How far start-up has come: the step count of this run and the steps finished. The launcher
/// owns one and shares it with the start-up task, which reports to it; the loading bar reads it
/// every frame. Main thread only.
class StartupProgress {
public:
    /// A run of `total` steps (negative counts as 0), none finished yet.
    void Begin(int total);
    /// One more step finished; never counts past the total.
    void StepDone();

    /// Steps of this run; 0 before the count is known.
    int total() const { return _total; }
    /// Steps finished so far.
    int current() const { return _current; }
    /// current / total in [0, 1]; 0 while the step count is unknown (or there are no steps).
    float Fraction() const;

private:
    int _total = 0;
    int _current = 0;
};

} // namespace Karvo::Manager
