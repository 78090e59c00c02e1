#include "runtime/core/errors.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace Runtime {
namespace {

std::string Demangle(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> out(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    return status == 0 && out ? std::string(out.get()) : std::string(mangled);
}

// "binary(_ZN3Foo3barEv+0x1c) [0x...]" -> "Foo::bar()+0x1c"
std::string PrettyFrame(const std::string& raw) {
    const auto open = raw.find('(');
    const auto plus = raw.find('+', open == std::string::npos ? 0 : open);
    if (open == std::string::npos || plus == std::string::npos || plus == open + 1) {
        return raw;
    }
    const std::string mangled = raw.substr(open + 1, plus - open - 1);
    const auto close = raw.find(')', plus);
    return Demangle(mangled.c_str()) + raw.substr(plus, close == std::string::npos ? std::string::npos : close - plus);
}

} // namespace

std::string CaptureStackTrace(int skip) {
    std::array<void*, 48> frames{};
    const int count = backtrace(frames.data(), static_cast<int>(frames.size()));
    std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames.data(), count), &std::free);
    std::string trace;
    for (int i = skip + 1; i < count && symbols; ++i) {
        if (!trace.empty()) {
            trace += '\n';
        }
        trace += "  at " + PrettyFrame(symbols.get()[i]);
    }
    return trace;
}

Error::Error(const std::string& message) : std::runtime_error(message), _trace(CaptureStackTrace(1)) {}

std::string StackTraceOf(const std::exception& e) {
    if (const auto* own = dynamic_cast<const Error*>(&e)) {
        return own->StackTrace();
    }
    return "  (no trace recorded for " + Demangle(typeid(e).name()) + ")";
}

} // namespace Runtime
