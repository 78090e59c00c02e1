/*
 * Keeps the plugin session in one static state: the table of known interfaces, the live plugins,
 * the bridge, the logger and the tap. InitializePlugins has to run before a plugin can be created.
 * Creation looks among the live plugins, then in the table, announces the name to the native side
 * and runs the factory with a destroyer tied to that one creation; running the destroyer takes the
 * plugin out again on both sides. The table and the tap carry over from one session to the next.
 */
#include "services/plugin_manager.h"

#include <cstdint>
#include <exception>
#include <map>
#include <utility>

#include "runtime/core/errors.h"
#include "runtime/core/log.h"
#include "services/ads/ad_colony.h"
#include "services/ads/ad_mob.h"
#include "services/ads/facebook_ads.h"
#include "services/ads/i_ad_colony.h"
#include "services/ads/i_ad_mob.h"
#include "services/ads/i_facebook_ads.h"
#include "services/ads/i_iron_source.h"
#include "services/ads/i_unity_ads.h"
#include "services/ads/iron_source.h"
#include "services/ads/unity_ads.h"
#include "services/adjust.h"
#include "services/i_dispatcher.h"
#include "services/message_bridge.h"
#include "services/native/plugin_manager_impl_native.h"
#include "services/platform.h"
#include "services/thread.h"

namespace Quill {
namespace {

struct PluginInfo {
    std::string name;
    // May be empty: the plugin is then known by name, but Create throws until RegisterFactory
    // supplies a factory.
    PluginManager::Factory<IPlugin> factory;
};

struct PluginEntry {
    std::shared_ptr<IPlugin> plugin;
    /// Which creation this is, so a stale destroyer never removes a newer plugin.
    std::uint64_t serial = 0;
};

// Keyed by the interface T, not by the class implementing it, because CreatePlugin looks up typeid
// of the interface.
template <class T>
std::pair<const std::type_index, PluginInfo> TableEntry(PluginManager::Factory<IPlugin> factory = nullptr) {
    return {std::type_index(typeid(T)), PluginInfo{std::string(T::PluginName), std::move(factory)}};
}

struct PluginManagerState {
    // The plugin table. A plugin class, once it exists, brings its factory (RegisterFactory, or
    // PluginManager::FactoryOf<Interface, Class>() here).
    std::map<std::type_index, PluginInfo> pluginInfo{
        TableEntry<IAdColony>(PluginManager::FactoryOf<IAdColony, Internal::AdColony>()),
        TableEntry<IAdjust>(PluginManager::FactoryOf<IAdjust, Adjust>()),
        TableEntry<IAdMob>(PluginManager::FactoryOf<IAdMob, Internal::AdMob>()),
        TableEntry<IFacebookAds>(PluginManager::FactoryOf<IFacebookAds, Internal::FacebookAds>()),
        TableEntry<IIronSource>(PluginManager::FactoryOf<IIronSource, Internal::IronSource>()),
        TableEntry<IUnityAds>(PluginManager::FactoryOf<IUnityAds, Internal::UnityAds>()),
    };
    Internal::PluginManagerImplNative impl;
    std::map<std::type_index, PluginEntry> plugins;
    std::shared_ptr<ILogger> logger;
    std::shared_ptr<MessageBridge> bridge;
    // Made once and handed to each new bridge, so the same tap serves successive sessions.
    std::shared_ptr<MessageTap> tap = std::make_shared<MessageTap>();
    // Raised for each creation attempt and not set back by Reset, so a destroyer kept from an
    // earlier session cannot match a newer plugin.
    std::uint64_t serial = 0;
};

PluginManagerState& State() {
    static PluginManagerState s;
    return s;
}

void DestroyPlugin(std::type_index type, const std::string& name, std::uint64_t serial) {
    PluginManagerState& s = State();
    const auto it = s.plugins.find(type);
    // If creation 1 was destroyed and the interface created again as 2, running the first
    // destroyer again finds serial 2 instead of 1 and leaves the new plugin alone.
    if (it == s.plugins.end() || it->second.serial != serial) {
        Runtime::Log::Warning("PluginManager: the plugin " + name + " was already destroyed; nothing to do.");
        return;
    }
    s.impl.RemovePlugin(name);
    // Moved out first, so that erasing the entry does not destroy the plugin on the spot.
    std::shared_ptr<IPlugin> plugin = std::move(it->second.plugin);
    s.plugins.erase(it);
    // A plugin may run its own destroyer: let go of it on the next frame, not under its feet.
    if (IDispatcher* dispatcher = Thread::dispatcher()) {
        dispatcher->Dispatch([plugin = std::move(plugin)]() mutable { plugin.reset(); });
    }
}

/// Ends the session's bridge. Held here while it closes: a pending initialise holds its plugin,
/// which holds the bridge.
void CloseSessionBridge(PluginManagerState& s) {
    if (const std::shared_ptr<MessageBridge> bridge = s.bridge) {
        bridge->Close();
    }
}

} // namespace

void PluginManager::InitializePlugins() {
    PluginManagerState& s = State();
    // Pending requests on the old bridge can hold plugins, so clearing the map alone would not
    // free them.
    CloseSessionBridge(s);
    s.plugins.clear();
    s.logger = std::make_shared<Logger>("quill");
    s.impl.SetActivity();
    s.impl.InitializePlugins(PluginsVersion);
    s.bridge = std::make_shared<MessageBridge>(s.tap);
    Thread::Initialize();
    // Has to follow the creation of the bridge: any earlier, s.bridge would still be empty or the
    // previous session's.
    Platform::Initialize(s.bridge);
}

std::shared_ptr<IPlugin> PluginManager::Create(std::type_index type, const std::string& typeName) {
    PluginManagerState& s = State();
    // A live plugin is returned before the checks below, so repeated requests share one object.
    if (const auto it = s.plugins.find(type); it != s.plugins.end()) {
        return it->second.plugin;
    }
    const auto info = s.pluginInfo.find(type);
    if (info == s.pluginInfo.end()) {
        throw Runtime::Error("The given key '" + typeName + "' was not present in the plugin table.");
    }
    const std::string name = info->second.name;
    if (!info->second.factory) {
        throw Runtime::Error("No factory is registered for the plugin " + name + " (" + typeName +
                             "); its plugin class has to register one first.");
    }
    if (!s.bridge) {
        throw Runtime::Error("PluginManager.CreatePlugin<" + typeName +
                             "> called before PluginManager.InitializePlugins.");
    }
    // A copy, so that a RegisterFactory call made while the factory runs cannot replace the
    // function being executed.
    const auto factory = info->second.factory;
    // The native side hears of the plugin before the factory runs, which is why both failure paths
    // below have to take the name back.
    s.impl.AddPlugin(name);
    const std::uint64_t serial = ++s.serial;
    std::shared_ptr<IPlugin> plugin;
    try {
        plugin = factory(s.bridge, s.logger, [type, name, serial] { DestroyPlugin(type, name, serial); });
    } catch (...) {
        // Keep the native side's list true: the announced plugin never came to be.
        s.impl.RemovePlugin(name);
        throw;
    }
    if (!plugin) {
        s.impl.RemovePlugin(name);
        throw Runtime::Error("The factory of the plugin " + name + " returned no plugin.");
    }
    // Stored only after the factory has succeeded, so a failed creation leaves no entry and the
    // next request tries again.
    s.plugins[type] = PluginEntry{plugin, serial};
    return plugin;
}

void PluginManager::SetFactory(std::type_index type, std::string name, Factory<IPlugin> factory) {
    PluginManagerState& s = State();
    auto it = s.pluginInfo.find(type);
    if (it == s.pluginInfo.end()) {
        s.pluginInfo.emplace(type, PluginInfo{std::move(name), std::move(factory)});
    } else {
        // The name already in the table stays and the one passed in is ignored. A live plugin made
        // by the old factory also stays until it is destroyed.
        it->second.factory = std::move(factory);
    }
}

std::shared_ptr<IMessageBridge> PluginManager::bridge() { return State().bridge; }

std::shared_ptr<ILogger> PluginManager::logger() { return State().logger; }

void PluginManager::CloseBridge() { CloseSessionBridge(State()); }

MessageTap& PluginManager::messageTap() { return *State().tap; }

void PluginManager::Reset() {
    PluginManagerState& s = State();
    CloseSessionBridge(s);
    s.plugins.clear();
    s.bridge.reset();
    s.logger.reset();
    Platform::Reset();
}

} // namespace Quill
