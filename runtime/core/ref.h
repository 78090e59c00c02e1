#pragma once
#include <memory>
#include <type_traits>

#include "runtime/core/errors.h"
#include "runtime/core/object.h"

namespace Runtime {

/// Weak handle to an engine object: reads empty once the object is destroyed.
/// Held across frames instead of raw pointers; dereferencing an empty handle throws
/// MissingReferenceError rather than following a dangling pointer.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {} // NOLINT(google-explicit-constructor)
    Ref(T* object) // NOLINT(google-explicit-constructor)
        : _ptr(object), _life(object ? object->lifeToken() : nullptr) {}
    Ref(T& object) : Ref(&object) {} // NOLINT(google-explicit-constructor)

    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) // NOLINT(google-explicit-constructor)
        : Ref(other.get()) {}

    /// The object, or nullptr when empty or destroyed.
    T* get() const { return _life && _life->alive ? _ptr : nullptr; }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }
    explicit operator bool() const { return get() != nullptr; }

    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    void Reset() {
        _ptr = nullptr;
        _life.reset();
    }

    /// Downcast; empty when the object is not a U.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

private:
    T& Checked() const {
        T* p = get();
        if (p == nullptr) {
            throw MissingReferenceError("The object of this reference has been destroyed or was never set.");
        }
        return *p;
    }

    T* _ptr = nullptr;
    std::shared_ptr<LifeToken> _life;
};

} // namespace Runtime
