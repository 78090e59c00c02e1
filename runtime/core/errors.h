#pragma once
#include <stdexcept>
#include <string>

namespace Runtime {

/// A failure that records where it was raised, so a detached task can log a trace.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message);
    /// The call stack at construction, one frame a line (best effort: symbols need -rdynamic).
    const std::string& StackTrace() const { return _trace; }

private:
    std::string _trace;
};

/// Raised when a destroyed or missing object is dereferenced through a handle.
class MissingReferenceError : public Error {
public:
    using Error::Error;
};

/// Raised where a lookup had nothing to give (the engine's null-reference failure).
class NullReferenceError : public Error {
public:
    using Error::Error;
};

/// Best trace C++ gives for any failure: the recorded one for Error, else a note with the type.
std::string StackTraceOf(const std::exception& e);

/// The current call stack, skipping the innermost `skip` frames.
std::string CaptureStackTrace(int skip);

} // namespace Runtime
