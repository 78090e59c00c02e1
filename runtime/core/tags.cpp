/*
 * Keeps the process-wide tag names in one table that Define appends to and IsDefined searches from
 * front to back.
 */
#include "runtime/core/tags.h"

#include <algorithm>
#include <vector>

#include "runtime/core/log.h"

namespace Runtime {
namespace {

std::vector<std::string>& Table() {
    // Built on the first call, so tags defined during static initialisation find it ready.
    static std::vector<std::string> names{Tags::Untagged};
    return names;
}

} // namespace

void Tags::Define(std::string_view name) {
    if (name.empty()) {
        Log::Error("A tag needs a name.");
        return;
    }
    if (!IsDefined(name)) {
        Table().emplace_back(name);
    }
}

bool Tags::IsDefined(std::string_view name) {
    const auto& names = Table();
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace Runtime
