/*
 * Readiness needs no work here, so one shared task yields true.
 */
#include "services/default_scene_loader.h"

namespace Quill {

namespace {
Task<bool> Ready() { co_return true; }
} // namespace

Task<bool> DefaultSceneLoader::Initialize() { return _initialization.Get(Ready); }

} // namespace Quill
