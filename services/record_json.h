#pragma once
#include <cstdint>

#include "services/i_data_manager.h"

namespace Quill {

/// Strict member readers for saved records' from_json. A missing member leaves `out` as it is (the
/// record's default); a member of the wrong type or range throws std::invalid_argument naming it,
/// so IDataManager::Get treats the whole record as unreadable instead of keeping a wrapped value.
class RecordJson {
public:
    /// Throws unless `json` is a JSON object.
    static void RequireObject(const Json& json);
    /// An integer that fits in 32 bits; a converting read would silently wrap or truncate it.
    static void ReadInt32(const Json& json, const char* name, std::int32_t& out);
    static void ReadBool(const Json& json, const char* name, bool& out);
};

} // namespace Quill
