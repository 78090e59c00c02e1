#pragma once
#include "services/native/native_bindings.h"

namespace Karvo::Native {

/// Desktop half of the native thread helper: keeps the callback object the library registers.
/// Nothing in the game asks the native side to call it back.
class DesktopThreadHelper : public Quill::Internal::IThreadHelperNative {
public:
    void Initialize(Quill::Internal::IThreadCallback& callbacks) override { _callbacks = &callbacks; }
    Quill::Internal::IThreadCallback* callbacks() const { return _callbacks; }

private:
    Quill::Internal::IThreadCallback* _callbacks = nullptr;
};

} // namespace Karvo::Native
