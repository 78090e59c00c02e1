#pragma once
#include <string>
#include <vector>

namespace Runtime {

/// A call stack captured cheaply now and put into words later. Each frame is named by its
/// function, with the source file and line where the build carries debug information; frames
/// that cannot be named at all are left out rather than shown as bare addresses.
class CallStack {
public:
    CallStack() = default;
    /// The stack from the caller down, leaving out its first `skip` frames (1: the caller itself,
    /// as a failure's constructor does).
    [[gnu::noinline]] static CallStack Capture(int skip = 0);

    /// One frame a line, "  at function (file:line)" or "  at function"; empty when no frame
    /// could be named. Thread-safe.
    std::string Describe() const;
    /// Frames captured (named or not).
    std::size_t size() const { return _frames.size(); }

private:
    std::vector<void*> _frames;
};

} // namespace Runtime
