#include "game/ui/level_scene_base.h"

#include <utility>

#include "game/manager/audio_manager.h"
#include "game/manager/service_locator.h"
#include "game/match/event_manager.h"
#include "game/match/i_match_result_handler.h"
#include "game/match/level_view_base.h"
#include "game/ui/match_tracking.h"
#include "game/ui/scene_loader.h"
#include "game/ui/start_menu.h"
#include "runtime/core/game_loop.h"
#include "runtime/core/errors.h"
#include "runtime/core/game_object.h"
#include "runtime/core/log.h"
#include "runtime/core/scene.h"
#include "runtime/core/time.h"
#include "runtime/io/resources.h"
#include "runtime/ui/button.h"
#include "runtime/ui/text.h"
#include "services/i_audio_manager.h"
#include "services/service_locator.h"

namespace Karvo::UI {

using Manager::AudioManager;
using Manager::LevelManager;

void LevelSceneBase::Awake() {
    audioManager = Quill::ServiceLocator::TryResolve<Quill::IAudioManager>();
}

void LevelSceneBase::Start() {
    _startTime = Runtime::Time::timeAsDouble();
    if (audioManager) {
        audioManager->PlayMusic(AudioManager::LevelScene1);
    }
    LoadLevel();
    Runtime::Time::SetTimeScale(1.0F);
}

void LevelSceneBase::Update() {
    if (LevelViewBase* view = levelView.get()) {
        view->Step(Runtime::Time::deltaTime());
    }
}

void LevelSceneBase::OnDestroy() { Manager::ServiceLocator::SaveGame(); }

SceneCallback LevelSceneBase::SetupSceneCallback() {
    const Runtime::Ref<LevelSceneBase> self(this);
    return {
        .OnLevelCompleted =
            [self](bool isWin) {
                if (LevelSceneBase* scene = self.get()) {
                    scene->OnLevelCompleted(isWin);
                }
            },
        .UpdateNumEnemies =
            [self](int num) {
                if (LevelSceneBase* scene = self.get()) {
                    scene->OnUpdateNumEnemies(num);
                }
            },
    };
}

void LevelSceneBase::CreateLevelView(const std::string& path, const std::vector<Joystick*>& joysticks) {
    Runtime::GameObject& root = Runtime::Resources::Instantiate(path, &transform());
    auto* view = root.GetComponent<LevelViewBase>();
    if (view == nullptr) {
        throw Runtime::Error("The level template " + path + " holds no level view");
    }
    levelView = view;
    sceneCallback = SetupSceneCallback();
    view->Initialized(joysticks, sceneCallback);
}

void LevelSceneBase::OnSettingClicked() {
    PlaySoundTap();
    Manager::FirebaseManager::TrackClick(SceneCategory(), "button_setting", 0);
    // The settings popup joins here when it is built.
    Runtime::Log::Info("Settings button (" + std::string(Manager::FirebaseManager::Name(SceneCategory())) +
                       "): the settings popup is not in this build");
}

void LevelSceneBase::PlaySoundTap() {
    if (audioManager) {
        audioManager->PlaySound(AudioManager::Tap);
    }
}

double LevelSceneBase::MatchSeconds() const { return Runtime::Time::timeAsDouble() - _startTime; }

void LevelSceneBase::EndByTimeout() { ShowResult(Outcome::Timeout); }

void LevelSceneBase::ShowResult(Outcome outcome) {
    Match::MatchResult result;
    result.outcome = outcome;
    result.mode = MatchMode();
    result.number = MatchNumber();
    result.seconds = MatchSeconds();
    Runtime::Time::SetTimeScale(0.0F);
    if (Runtime::Text* text = resultText.get()) {
        text->text = outcome == Outcome::Won ? "Victory" : outcome == Outcome::Lost ? "Defeat" : "Time up";
        text->gameObject().SetActive(true);
    }
    if (Runtime::Button* tap = resultContinue.get()) {
        tap->gameObject().SetActive(true);
    }
    Runtime::Log::Info(result.Line());
    if (outcome != Outcome::Timeout && Manager::ServiceLocator::ServiceAvailable<LevelManager>()) {
        MatchTracking::Ended(*Manager::ServiceLocator::GetService<LevelManager>(), outcome == Outcome::Won, result.number);
    }
    if (Manager::ServiceLocator::ServiceAvailable<Match::IMatchResultHandler>()) {
        Manager::ServiceLocator::GetService<Match::IMatchResultHandler>()->OnMatchResult(result);
    }
}

void LevelSceneBase::HideResult() {
    if (Runtime::Text* text = resultText.get()) {
        text->gameObject().SetActive(false);
    }
    if (Runtime::Button* tap = resultContinue.get()) {
        tap->gameObject().SetActive(false);
    }
    Runtime::Time::SetTimeScale(1.0F);
}

void LevelSceneBase::OnResultContinue() {
    PlaySoundTap();
    Runtime::Time::SetTimeScale(1.0F);
    SceneLoader::Load(StartMenu::kSceneName);
}

std::shared_ptr<Engine::Manager::EventManager> LevelSceneBase::Events() {
    using Engine::Manager::EventManager;
    return Manager::ServiceLocator::ServiceAvailable<EventManager>() ? Manager::ServiceLocator::GetService<EventManager>()
                                                                     : nullptr;
}

} // namespace Karvo::UI
