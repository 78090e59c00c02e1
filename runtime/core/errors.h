#pragma once
#include <stdexcept>
#include <string>

#include "runtime/core/call_stack.h"

namespace Runtime {

/// A failure that records where it was raised, so a detached task can log a trace.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message);
    /// The call stack at construction as CallStack::Describe words it (empty when no frame can
    /// be named). Looked up here, not when the failure is raised, so raising stays cheap.
    std::string StackTrace() const;

private:
    CallStack _callStack;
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
