#pragma once
#include <cstdint>
#include <fstream>
#include <string>

#include "services/message_tap.h"

namespace Karvo::App {

/// --bridge-log: every message on the bridge, in and out, as one JSON object a line
/// ({"time": unscaled seconds, "direction": "out"|"reply"|"in", "tag", "text"}), application
/// keys and tokens masked. A file that cannot be written is logged once and nothing is recorded.
class BridgeLog {
public:
    /// Starts recording into `path` (replaced) through the process's message tap.
    explicit BridgeLog(const std::string& path);
    ~BridgeLog();
    BridgeLog(const BridgeLog&) = delete;
    BridgeLog& operator=(const BridgeLog&) = delete;

    /// One line for `message`.
    static std::string Line(const Quill::BridgeMessage& message, double time);

private:
    void Write(const Quill::BridgeMessage& message);

    std::ofstream _file;
    std::int32_t _observer = -1;
    bool _failed = false;
};

} // namespace Karvo::App
