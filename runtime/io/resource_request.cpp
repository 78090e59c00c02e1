/*
 * Turns a loader call into a request that finishes on the loop's next timer pass, or at once when
 * no loop is current. A loader that throws is logged and finishes the request with a null asset.
 */
#include "runtime/io/resource_request.h"

#include "runtime/core/game_loop.h"
#include "runtime/core/log.h"

namespace Runtime {
namespace {

std::shared_ptr<Asset> SafeLoad(const ResourceRequest::Loader& load, const std::string& path) {
    // A loader that throws must not take the timer pass down with it, nor leave the request hanging.
    try {
        return load(path);
    } catch (const std::exception& e) {
        Log::Error("Resources: LoadAsync: path = " + path + ": " + e.what());
    } catch (...) {
        Log::Error("Resources: LoadAsync: path = " + path + ": unknown failure");
    }
    return nullptr;
}

} // namespace

std::shared_ptr<ResourceRequest> ResourceRequest::Start(std::string path, Loader load) {
    auto request = std::make_shared<ResourceRequest>(path);
    if (!GameLoop::HasCurrent()) {
        request->Finish(SafeLoad(load, path));
        return request;
    }
    // The captured pointer keeps the request alive until the callback runs, even if the caller
    // drops it.
    GameLoop::Current().timers().After(0.0, TimeKind::Unscaled, [request, load = std::move(load)] {
        request->Finish(SafeLoad(load, request->path()));
    });
    return request;
}

void ResourceRequest::Finish(std::shared_ptr<Asset> asset) {
    if (isDone()) {
        return;
    }
    // Stored before Complete, so a finished request already has its asset.
    _asset = std::move(asset);
    Complete();
}

} // namespace Runtime
