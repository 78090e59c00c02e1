#include "services/native/native_bindings.h"

namespace Quill::Internal {
namespace {
IThreadHelperNative* g_threadHelper = nullptr;
} // namespace

void NativeBindings::InstallThreadHelper(IThreadHelperNative* helper) { g_threadHelper = helper; }

IThreadHelperNative* NativeBindings::threadHelper() { return g_threadHelper; }

} // namespace Quill::Internal
