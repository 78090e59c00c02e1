#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "runtime/core/type_name.h"
#include "services/i_message_bridge.h"
#include "services/i_plugin.h"
#include "services/logger.h"
#include "services/message_tap.h"

namespace Quill {

/// Tells the native side which plugins are in use and creates the game-side plugin objects, one
/// per plugin interface. Main thread only.
class PluginManager {
public:
    /// Undoes one plugin: announces its removal and forgets it. Runs its work once.
    using Destroyer = std::function<void()>;
    template <class T>
    using Factory = std::function<std::shared_ptr<T>(std::shared_ptr<IMessageBridge> bridge,
                                                     std::shared_ptr<ILogger> logger, Destroyer destroyer)>;

    /// The version text the native plugins are initialised with.
    static constexpr std::string_view PluginsVersion = "2.8.1";

    /// The library's start: the "quill" logger, the native plugin manager (activity, then version),
    /// the message bridge, Thread::Initialize(), Platform::Initialize(bridge). Main thread, with a
    /// running engine. A second call starts a fresh session (new engine in tests): plugins of the
    /// previous one are forgotten.
    static void InitializePlugins();

    /// The plugin for interface T, created and announced to the native side on first request.
    /// Throws when T is not in the plugin table, or when no factory is registered for it yet.
    template <class T>
    static std::shared_ptr<T> CreatePlugin() {
        static_assert(std::is_base_of_v<IPlugin, T>, "CreatePlugin needs a plugin interface");
        std::shared_ptr<T> plugin = std::dynamic_pointer_cast<T>(Create(typeid(T), Runtime::FullTypeName<T>()));
        if (!plugin) {
            throw Runtime::Error("The plugin created for " + Runtime::FullTypeName<T>() + " does not implement it.");
        }
        return plugin;
    }

    /// Sets the factory of interface T. T's entry in the plugin table gets it; an interface outside
    /// the table is added under its `PluginName` (plugins of later builds, tests).
    template <class T>
    static void RegisterFactory(Factory<T> factory) {
        static_assert(std::is_base_of_v<IPlugin, T>, "RegisterFactory needs a plugin interface");
        Factory<IPlugin> erased;
        if (factory) {
            erased = [factory = std::move(factory)](std::shared_ptr<IMessageBridge> bridge,
                                                    std::shared_ptr<ILogger> logger,
                                                    Destroyer destroyer) -> std::shared_ptr<IPlugin> {
                return factory(std::move(bridge), std::move(logger), std::move(destroyer));
            };
        }
        SetFactory(typeid(T), std::string(T::PluginName), std::move(erased));
    }

    /// A factory that constructs C from (bridge, logger, destroyer).
    template <class T, class C>
    static Factory<T> FactoryOf() {
        return [](std::shared_ptr<IMessageBridge> bridge, std::shared_ptr<ILogger> logger, Destroyer destroyer) {
            return std::make_shared<C>(std::move(bridge), std::move(logger), std::move(destroyer));
        };
    }

    /// The bridge and plugin logger of the current session (empty before InitializePlugins).
    static std::shared_ptr<IMessageBridge> bridge();
    static std::shared_ptr<ILogger> logger();
    /// Sees every message of every session's bridge (bridge log, inspector); it outlives Reset.
    static MessageTap& messageTap();
    /// Closes the session's bridge (MessageBridge::Close): answers still awaited will never come,
    /// so what waits on them is freed. Call while the engine still runs (quitting), so the
    /// requests it ends can still clean up; Reset closes it too.
    static void CloseBridge();
    /// Forgets plugins, bridge, logger and the platform binding; the table and its factories stay
    /// (end of process, after the engine is gone; tests).
    static void Reset();

private:
    static std::shared_ptr<IPlugin> Create(std::type_index type, const std::string& typeName);
    static void SetFactory(std::type_index type, std::string name, Factory<IPlugin> factory);
};

} // namespace Quill
