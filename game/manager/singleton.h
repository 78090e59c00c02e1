#pragma once
#include "runtime/core/component.h"
#include "runtime/core/game_object.h"
#include "runtime/core/ref.h"
#include "runtime/core/type_name.h"

namespace Karvo::Manager {

/// A scene component with one live instance, created on first use when the scene has none.
/// A T that overrides Awake calls Singleton<T>::Awake() first.
template <class T>
class Singleton : public Runtime::Component {
public:
    static T& instance() { return GetInstance(); }

    static T& GetInstance() {
        if (T* live = instance_.get()) {
            return *live;
        }
        Runtime::GameObject& object = Runtime::GameObject::Create(Runtime::FullTypeName<T>());
        return object.AddComponent<T>();
    }

    void Awake() override { instance_ = Runtime::Ref<T>(static_cast<T*>(this)); }

private:
    static inline Runtime::Ref<T> instance_;
};

} // namespace Karvo::Manager
