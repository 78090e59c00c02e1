#pragma once
#include <stdexcept>
#include <string>
#include <vector>

namespace Runtime {

/// A failure that records where it was raised, so a detached task can log a trace.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message);
    /// The call stack at construction, one frame a line (best effort: symbols need -rdynamic).
    /// Symbols are looked up here, not when the failure is raised, so raising stays cheap.
    std::string StackTrace() const;

private:
    std::vector<void*> _frames;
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

} // namespace Runtime
