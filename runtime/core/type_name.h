/*
 * Turns types into readable names. For a type known at compile time, the text the compiler gives
 * for the enclosing function is cut down to the part after "T = ", then cleaned up at run time. A
 * std::type_info has no such text, so its mangled name goes through the C++ ABI's demangler
 * instead.
 */
#pragma once
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

namespace Runtime {

namespace Detail {
template <class T>
constexpr std::string_view RawTypeName() {
#if defined(__clang__)
    constexpr std::string_view f = __PRETTY_FUNCTION__;
    constexpr std::string_view key = "T = ";
    constexpr auto start = f.find(key) + key.size();
    // Searching from the back keeps brackets that belong to the type, as in int[3].
    return f.substr(start, f.rfind(']') - start);
#elif defined(__GNUC__)
    constexpr std::string_view f = __PRETTY_FUNCTION__;
    constexpr std::string_view key = "T = ";
    constexpr auto start = f.find(key) + key.size();
    // GCC can list further names after the type, separated by ';', so the first ';' or ']' ends
    // it.
    constexpr auto end = f.find_first_of(";]", start);
    return f.substr(start, end - start);
#else
#error "Unsupported compiler"
#endif
}
} // namespace Detail

/// Full name of T with '.' between namespaces ("Karvo.Manager.DataManager"), as logs and messages show it.
template <class T>
std::string FullTypeName() {
    std::string name(Detail::RawTypeName<T>());
    if (name.rfind("class ", 0) == 0) {
        name.erase(0, 6);
    } else if (name.rfind("struct ", 0) == 0) {
        name.erase(0, 7);
    }
    for (std::size_t pos = name.find("::"); pos != std::string::npos; pos = name.find("::", pos)) {
        name.replace(pos, 2, ".");
    }
    return name;
}

/// T's name without its namespaces ("DataManager").
template <class T>
std::string ShortTypeName() {
    const std::string full = FullTypeName<T>();
    const auto dot = full.rfind('.');
    return dot == std::string::npos ? full : full.substr(dot + 1);
}

/// A run-time type's name without its namespaces ("DefaultSceneLoader").
inline std::string ShortTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler's buffer comes from malloc, hence std::free as deleter. If demangling fails,
    // the mangled name is used.
    std::unique_ptr<char, decltype(&std::free)> out(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    const std::string full = status == 0 && out ? std::string(out.get()) : std::string(type.name());
    const auto colons = full.rfind("::");
    return colons == std::string::npos ? full : full.substr(colons + 2);
}

} // namespace Runtime
