/*
 * Captures a call stack as each Error is built and turns it into text only when a trace is asked
 * for; other exceptions get a note naming their type.
 */
#include "runtime/core/errors.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace Runtime {
namespace {

std::string TypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence std::free; if it fails, the raw type name is
    // used.
    std::unique_ptr<char, decltype(&std::free)> out(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && out ? std::string(out.get()) : std::string(type.name());
}

} // namespace

// Skips the Error constructor itself; a derived class's constructor inlines into its callers.
Error::Error(const std::string& message) : std::runtime_error(message), _callStack(CallStack::Capture(1)) {}

std::string Error::StackTrace() const { return _callStack.Describe(); }

std::string StackTraceOf(const std::exception& e) {
    if (const auto* own = dynamic_cast<const Error*>(&e)) {
        return own->StackTrace();
    }
    return "  (no trace recorded for " + TypeName(typeid(e)) + ")";
}

} // namespace Runtime
