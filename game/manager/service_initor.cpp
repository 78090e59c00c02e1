/*
 * Builds the game's services, wires them together through their constructors and describes
 * start-up as a plan of steps and registrations. Initialize hands CreateServices to RunStartup and
 * keeps the resulting task in a static member, so repeated calls share one start-up. The order
 * inside CreateServices matters twice: for construction, since later services take earlier ones as
 * arguments, and for the steps, since later ones read what earlier ones prepared.
 */
#include "game/manager/service_initor.h"

#include <memory>

#include "game/manager/adjust_manager.h"
#include "game/manager/ads_manager.h"
#include "game/manager/audio_manager.h"
#include "game/manager/data_manager.h"
#include "game/manager/firebase_manager.h"
#include "game/manager/key_config.h"
#include "game/manager/level_manager.h"
#include "game/manager/service_locator.h"
#include "game/match/event_manager.h"
#include "runtime/core/game_loop.h"
#include "runtime/core/errors.h"
#include "runtime/io/resources.h"
#include "services/default_audio_manager.h"
#include "services/default_data_manager.h"
#include "services/default_scene_loader.h"
#include "services/firebase/firebase_manager.h"
#include "services/firebase_remote_config_manager.h"
#include "services/service_locator.h"

namespace Karvo::Manager {
namespace {

// Only a missing resource throws; one that exists but is empty is returned as an empty string.
std::string RequiredText(const std::string& path) {
    std::optional<std::string> text = Runtime::Resources::LoadText(path);
    if (!text) {
        throw Runtime::Error("Cannot read the text resource " + path);
    }
    return *text;
}

} // namespace

Quill::Task<void> ServiceInitor::Initialize(std::shared_ptr<StartupProgress> progress) {
    // The stored task doubles as the "already started" mark. CreateServices is passed on uncalled,
    // so creating the services is part of the start-up run.
    if (!initializationTask.valid()) {
        initializationTask = RunStartup(std::move(progress), &ServiceInitor::CreateServices);
    }
    return initializationTask;
}

// Two different classes share the name FirebaseManager, the library's and the game's, and both
// need resetting. Without clearing the task, the next Initialize would return the old one and
// create nothing.
void ServiceInitor::ResetForNewProcess() {
    initializationTask = {};
    Quill::Internal::FirebaseManager::ResetForNewProcess();
    FirebaseManager::ResetForNewProcess();
}

StartupPlan ServiceInitor::CreateServices() {
    // Created in their documented order; a service needing another gets it here, never from a registry.
    auto sceneLoader = std::make_shared<Quill::DefaultSceneLoader>();
    // This one instance is shared by audio, remote configuration, DataManager and LevelManager. It
    // takes its preferences from the current game loop, which must therefore exist already.
    auto defaultDataManager = std::make_shared<Quill::DefaultDataManager>(Runtime::GameLoop::Current().preferences());
    auto audioManager = std::make_shared<Quill::DefaultAudioManager>(defaultDataManager, AudioManager::SoundDict());
    auto firebaseManager = std::make_shared<FirebaseManager>();
    // Both texts are read before the plan exists, so a missing one throws before any step has been
    // added.
    const std::string enemyStrategy = RequiredText("Configs/enemy_strategy");
    const std::string adsConfig = RequiredText("Configs/ads_config_android");
    // The enemy-strategy default is the same resource that LevelManager loads as its packaged
    // copy. When remote configuration answers with this default, LevelManager sees equal texts and
    // parses the document only once.
    Quill::RemoteConfigDefaults defaults{
        {KeyConfig::Ads::ads_config, adsConfig},
        {KeyConfig::ConfigLevel::enemy_strategy, enemyStrategy},
    };
    auto remoteConfigManager = std::make_shared<Quill::FirebaseRemoteConfigManager>(defaultDataManager, defaults);
    auto adjustManager = std::make_shared<AdjustManager>();
    auto dataManager = std::make_shared<DataManager>(defaultDataManager);
    auto levelManager = std::make_shared<LevelManager>(defaultDataManager, remoteConfigManager);
    auto adsManager = std::make_shared<AdsManager>(remoteConfigManager);

    StartupPlan plan;
    // LevelManager's step reads the saved record and the remote strategy, so the data manager and
    // remote configuration steps have to stay ahead of it.
    plan.AddStep("InitializeSceneLoader", sceneLoader);
    plan.AddStep("InitializeDefaultDataManager", defaultDataManager);
    plan.AddStep("InitializeAudioManager", audioManager);
    plan.AddStep("InitializeFirebaseManager", firebaseManager);
    plan.AddStep("InitializeRemoteManager", remoteConfigManager);
    plan.AddStep("InitializeAdjustManager", adjustManager);
    plan.AddStep("InitializeDataManager", dataManager);
    plan.AddStep("InitializeLevelManager", levelManager);
    plan.AddStep("InitializeAdsManager", adsManager);
    plan.Provide(sceneLoader);
    plan.Provide(defaultDataManager);
    plan.Provide(audioManager);
    plan.Provide(remoteConfigManager);
    plan.AddService(firebaseManager);
    plan.AddService(adjustManager);
    plan.AddService(dataManager);
    plan.AddService(levelManager);
    plan.AddService(adsManager);
    // The same object is registered a second time under the interface, so popups can ask for ads
    // without depending on AdsManager.
    plan.AddService<IGameAds>(adsManager);
    // Registered without a step of its own, unlike the services above.
    plan.AddService(std::make_shared<Engine::Manager::EventManager>());
    return plan;
}

} // namespace Karvo::Manager
