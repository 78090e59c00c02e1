/*
 * Passes bridge messages to numbered observers, one after another, before the bridge goes on.
 * Notify walks the live map without copying it, which is why observers may not be added or removed
 * meanwhile.
 */
#include "services/message_tap.h"

#include <exception>
#include <string>
#include <utility>

#include "runtime/core/log.h"

namespace Quill {

std::string_view BridgeMessage::DirectionName(Direction direction) {
    switch (direction) {
    case Direction::Out:
        return "out";
    case Direction::Reply:
        return "reply";
    case Direction::In:
        return "in";
    }
    // Reached just for a value outside the enum.
    return "out";
}

std::int32_t MessageTap::AddObserver(Observer observer) {
    const std::int32_t id = _counter++;
    _observers.emplace(id, std::move(observer));
    return id;
}

bool MessageTap::RemoveObserver(std::int32_t id) { return _observers.erase(id) != 0; }

void MessageTap::Notify(const BridgeMessage& message) const {
    // Ids grow with each addition and the map sorts by id, so this walk follows the order of
    // adding.
    for (const auto& [id, observer] : _observers) {
        try {
            observer(message);
        } catch (const std::exception& e) {
            // Watching must never change what the bridge does.
            Runtime::Log::Error("MessageTap: observer " + std::to_string(id) + " failed on \"" + std::string(message.tag) +
                                "\": " + e.what());
        }
    }
}

} // namespace Quill
