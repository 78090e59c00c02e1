#pragma once
#include <string>
#include <utility>

namespace Runtime {

/// Base of resources loaded by path (audio clips and the like). Shared by whoever holds it;
/// the asset stays valid as long as one holder keeps it.
class Asset {
public:
    explicit Asset(std::string name) : _name(std::move(name)) {}
    virtual ~Asset() = default;
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;

    /// The resource path it was loaded from ("Audio/Tap").
    const std::string& name() const { return _name; }

private:
    std::string _name;
};

} // namespace Runtime
