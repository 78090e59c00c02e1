#include "runtime/core/errors.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <algorithm>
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

std::vector<void*> CaptureFrames(int skip) {
    std::array<void*, 48> frames{};
    const int count = backtrace(frames.data(), static_cast<int>(frames.size()));
    const int first = std::min(count, skip + 1);
    return {frames.begin() + first, frames.begin() + count};
}

std::string Symbolize(const std::vector<void*>& frames) {
    std::unique_ptr<char*, decltype(&std::free)> symbols(
        backtrace_symbols(frames.data(), static_cast<int>(frames.size())), &std::free);
    std::string trace;
    for (std::size_t i = 0; i < frames.size() && symbols; ++i) {
        if (!trace.empty()) {
            trace += '\n';
        }
        trace += "  at " + PrettyFrame(symbols.get()[i]);
    }
    return trace;
}

} // namespace

Error::Error(const std::string& message) : std::runtime_error(message), _frames(CaptureFrames(1)) {}

std::string Error::StackTrace() const { return Symbolize(_frames); }

std::string StackTraceOf(const std::exception& e) {
    if (const auto* own = dynamic_cast<const Error*>(&e)) {
        return own->StackTrace();
    }
    return "  (no trace recorded for " + Demangle(typeid(e).name()) + ")";
}

} // namespace Runtime
