#include "runtime/core/call_stack.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>

#ifdef KARVO_BACKTRACE_HEADER
#include KARVO_BACKTRACE_HEADER
#endif

namespace Runtime {
namespace {

std::string Demangle(const char* symbol) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> out(abi::__cxa_demangle(symbol, nullptr, nullptr, &status), &std::free);
    return status == 0 && out ? std::string(out.get()) : std::string(symbol);
}

struct Frame {
    std::string function;
    std::string file;
    int line = 0;
};

#ifdef KARVO_BACKTRACE_HEADER

void IgnoreError(void* /*data*/, const char* /*message*/, int /*errnum*/) {}

// One state for the process, as libbacktrace intends: it caches the debug information it reads.
backtrace_state* State() {
    static backtrace_state* state = backtrace_create_state(nullptr, 1, &IgnoreError, nullptr);
    return state;
}

// libbacktrace reports the functions inlined at a pc first and the one they were inlined into
// last, so each becomes a line of its own, as a debugger shows them.
int OnPcInfo(void* data, uintptr_t /*pc*/, const char* file, int line, const char* function) {
    auto* frames = static_cast<std::vector<Frame>*>(data);
    if (function != nullptr) {
        frames->push_back({Demangle(function), file != nullptr ? file : "", line});
    }
    return 0;
}

void OnSymbol(void* data, uintptr_t /*pc*/, const char* symbol, uintptr_t /*value*/, uintptr_t /*size*/) {
    if (symbol != nullptr) {
        static_cast<std::vector<Frame>*>(data)->push_back({Demangle(symbol), "", 0});
    }
}

// Every function at `pc` (inlined ones first), from debug information or else the symbol table.
std::vector<Frame> Lookup(uintptr_t pc) {
    std::vector<Frame> frames;
    if (backtrace_state* state = State()) {
        backtrace_pcinfo(state, pc, &OnPcInfo, &IgnoreError, &frames);
        if (frames.empty()) {
            backtrace_syminfo(state, pc, &OnSymbol, &IgnoreError, &frames);
        }
    }
    return frames;
}

#else

// Without libbacktrace: the dynamic symbol table (the build links with -rdynamic), no lines.
std::vector<Frame> Lookup(uintptr_t pc) {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(pc), &info) == 0 || info.dli_sname == nullptr) {
        return {};
    }
    return {{Demangle(info.dli_sname), "", 0}};
}

#endif

} // namespace

CallStack CallStack::Capture(int skip) {
    std::array<void*, 64> frames{};
    const int count = backtrace(frames.data(), static_cast<int>(frames.size()));
    // Our caller's frame is the one we return into; anything before it (backtrace itself, a
    // sanitizer's wrapper of it, Capture) is left out by address, whatever the build adds there.
    void* const caller = __builtin_return_address(0);
    int first = 0;
    while (first < count && frames[static_cast<std::size_t>(first)] != caller) {
        ++first;
    }
    if (first == count) {
        first = std::min(count, 1); // not found: only Capture's own frame goes
    }
    first = std::min(count, first + skip);
    CallStack trace;
    trace._frames.assign(frames.begin() + first, frames.begin() + count);
    return trace;
}

std::string CallStack::Describe() const {
    std::string text;
    for (void* address : _frames) {
        // A return address points just past its call: look up the call itself.
        const uintptr_t pc = reinterpret_cast<uintptr_t>(address) - 1;
        for (const Frame& frame : Lookup(pc)) {
            if (!text.empty()) {
                text += '\n';
            }
            text += "  at " + frame.function;
            if (!frame.file.empty()) {
                text += " (" + frame.file + ":" + std::to_string(frame.line) + ")";
            }
        }
    }
    return text;
}

} // namespace Runtime
