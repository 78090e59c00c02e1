#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string_view>

namespace Quill {

/// One message on the bridge as an observer sees it. The views live only during the call.
struct BridgeMessage {
    enum class Direction {
        Out,   ///< game → native: a call's tag and message
        Reply, ///< native → game: the synchronous answer to the call just made, under its tag
        In,    ///< native → game: a delivery (callback, event) under its tag
    };
    Direction direction;
    std::string_view tag;
    std::string_view text;

    /// "out", "reply", "in".
    static std::string_view DirectionName(Direction direction);
};

/// Watches every message a bridge sends and receives (logs, inspectors). Main thread only; an
/// observer sees the texts as they are, secrets included, so what it keeps must mask them. An
/// observer that throws is logged and kept; the message goes on.
class MessageTap {
public:
    using Observer = std::function<void(const BridgeMessage& message)>;

    /// Returns the observer's id; ids count up from 0 and are never reused. Not during a Notify.
    std::int32_t AddObserver(Observer observer);
    /// Whether an observer was removed. Not during a Notify.
    bool RemoveObserver(std::int32_t id);
    /// Hands `message` to every observer in the order they were added.
    void Notify(const BridgeMessage& message) const;
    bool empty() const { return _observers.empty(); }

private:
    std::int32_t _counter = 0;
    std::map<std::int32_t, Observer> _observers;
};

} // namespace Quill
