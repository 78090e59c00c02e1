#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Quill {

/// A parameter value: text or a 64-bit integer, the two kinds analytics back ends take.
using AnalyticsValue = std::variant<std::string, std::int64_t>;

/// Parameters by name, in the order they were added (the order they are written).
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

/// The value as text (integers in decimal).
std::string ToString(const AnalyticsValue& value);

/// One named analytics event.
class IAnalyticsEvent {
public:
    virtual ~IAnalyticsEvent() = default;
    virtual std::string EventName() const = 0;
    virtual AnalyticsParameters Parameters() const = 0;
};

} // namespace Quill
