/*
 * Drives the loading scene from plugin set-up to the opening of the start menu. Awake sets up the
 * library, Start launches the start-up task, and Update turns the shared progress into the bar's
 * width until OnReady takes over. OnReady looks up a service that start-up registers, so it has to
 * run as that task's continuation and not earlier.
 */
#include "game/manager/launcher.h"

#include <cstdint>
#include <limits>

#include "game/manager/data_manager.h"
#include "game/manager/service_initor.h"
#include "game/manager/service_locator.h"
#include "game/ui/scene_loader.h"
#include "game/ui/start_menu.h"
#include "runtime/core/game_loop.h"
#include "runtime/tween/sequence.h"
#include "runtime/ui/ui_tweens.h"
#include "services/facebook_sdk.h"
#include "services/plugin_manager.h"
#include "services/service_locator.h"
#include "services/task_extensions.h"

namespace Karvo::Manager {

Launcher::Launcher() : initialize(&ServiceInitor::Initialize) {}

void Launcher::Awake() {
    // The library and its native plugins; this also sets up the main-thread dispatch that
    // start-up needs before its first await.
    Quill::PluginManager::InitializePlugins();
    ActivateFacebook();
}

// Coming back to the foreground reports another activation; going into the background reports
// nothing.
void Launcher::OnApplicationPause(bool paused) {
    if (!paused) {
        ActivateFacebook();
    }
}

void Launcher::ActivateFacebook() {
    Quill::IFacebookSdk* sdk = Quill::FacebookSdk::instance();
    if (sdk == nullptr) {
        return;
    }
    if (sdk->IsInitialized()) {
        sdk->ActivateApp();
    } else {
        // The SDK is not initialised yet, so activation waits for this callback; the captured raw
        // pointer must still be valid when it runs.
        sdk->Init([sdk] { sdk->ActivateApp(); });
    }
}

void Launcher::Start() {
    auto& engine = gameObject().scene().engine();
    engine.SetScreenSleep(false);
    engine.SetTargetFrameRate(60);
    // Start-up can outlast this component, so the continuation holds a Ref and does nothing once
    // that reads null.
    Runtime::Ref<Launcher> self(this);
    Quill::TaskExtensions::Forget(Quill::TaskExtensions::Then(initialize(_startupProgress), [self] {
        if (Launcher* launcher = self.get()) {
            launcher->OnReady();
        }
    }));
}

void Launcher::Update() {
    if (!isLoaded) {
        // A fraction of 0.5 gives 0.5 * 1176 = 588 units.
        SetProgressWidth(_startupProgress->Fraction() * kFullWidth);
    }
}

void Launcher::SetProgressWidth(float width) {
    if (Runtime::RectTransform* bar = progress.get()) {
        bar->sizeDelta.x = width;
    }
}

void Launcher::OnReady() {
    SetProgressWidth(kFullWidth);
    // Stops Update from overwriting the full width set above.
    isLoaded = true;
    auto dataManager = ServiceLocator::GetService<DataManager>();
    // A counter, not a clock: it stops at the largest value instead of wrapping backwards.
    std::int32_t& session = dataManager->data.session;
    session = session == std::numeric_limits<std::int32_t>::max() ? session : session + 1;
    dataManager->Save();
    auto sequence = std::make_shared<Runtime::Sequence>(gameObject());
    sequence->AppendInterval(0.5);
    if (Runtime::RectTransform* bar = loadingBar.get()) {
        auto slide = Runtime::UiTweens::MoveYBy(*bar, kSlideDistance, 0.5);
        slide->SetEase(Runtime::Ease::InOutCubic);
        sequence->Append(slide);
    }
    sequence->OnComplete([] { UI::SceneLoader::Load(UI::StartMenu::kSceneName); });
    gameObject().scene().engine().tweens().Play(sequence);
}

} // namespace Karvo::Manager
