#pragma once
#include <functional>
#include <memory>
#include <string>

#include "runtime/core/async_operation.h"
#include "runtime/io/asset.h"

namespace Runtime {

/// A resource load that completes in a later frame. A missing or unreadable resource is not a
/// failure of the request: it completes with no asset (the loader logs why).
class ResourceRequest : public AsyncOperation {
public:
    using Loader = std::function<std::shared_ptr<Asset>(const std::string& path)>;

    explicit ResourceRequest(std::string path) : _path(std::move(path)) {}

    /// Runs `load` on the running engine's next timer pass (at once when no engine runs).
    static std::shared_ptr<ResourceRequest> Start(std::string path, Loader load);

    const std::string& path() const { return _path; }
    /// The loaded asset; empty until done, and empty when the resource could not be loaded.
    const std::shared_ptr<Asset>& asset() const { return _asset; }

    /// Loop-facing: stores the asset and completes the request.
    void Finish(std::shared_ptr<Asset> asset);

private:
    std::string _path;
    std::shared_ptr<Asset> _asset;
};

using ResourceRequestPtr = std::shared_ptr<ResourceRequest>;

} // namespace Runtime
