/*
 * Runs the part of a match that is common to its scenes: it loads the level, steps its view each
 * frame, handles pausing and settles how the match ends. The view reports back through the
 * SceneCallback, whose end signal goes through EndMatch to OnLevelCompleted. Two flags guard the
 * end: _decided blocks further ends until ContinueMatch reopens the match, and _reported lets one
 * result out per scene. The Show methods report the result first and then open their popup.
 */
#include "game/ui/level_scene_base.h"

#include <utility>

#include "game/controller/weapon_skill.h"
#include "game/entities/ragdoll.h"
#include "game/entities/weapon.h"
#include "game/manager/audio_manager.h"
#include "game/manager/service_locator.h"
#include "game/match/event_manager.h"
#include "game/match/i_match_result_handler.h"
#include "game/match/level_view_base.h"
#include "game/ui/joy_pad.h"
#include "game/ui/match_tracking.h"
#include "game/ui/popup_base.h"
#include "game/ui/popup_game_over.h"
#include "game/ui/popup_setting.h"
#include "game/ui/popup_victory.h"
#include "game/ui/scene_loader.h"
#include "game/ui/start_menu.h"
#include "runtime/core/errors.h"
#include "runtime/core/game_loop.h"
#include "runtime/core/game_object.h"
#include "runtime/core/log.h"
#include "runtime/core/time.h"
#include "runtime/input/gamepad_button.h"
#include "runtime/input/input.h"
#include "runtime/input/key_code.h"
#include "runtime/render/display.h"
#include "runtime/ui/event_system.h"
#include "runtime/io/resources.h"
#include "services/i_audio_manager.h"
#include "services/service_locator.h"

namespace Karvo::UI {

using Manager::AudioManager;
using Manager::LevelManager;

// Audio is optional: nothing is thrown here when no service is found, and each use checks the
// pointer.
void LevelSceneBase::Awake() { audioManager = Quill::ServiceLocator::TryResolve<Quill::IAudioManager>(); }

void LevelSceneBase::Start() {
    _startTime = Runtime::Time::timeAsDouble();
    if (audioManager) {
        audioManager->PlayMusic(AudioManager::LevelScene1);
    }
    LoadLevel();
    // The time scale outlives a scene, and EndByTimeout can leave it at 0, so it is set back here
    // or the new match could stand still.
    Runtime::Time::SetTimeScale(1.0F);
    PopupBase<>::PreloadPopups();
}

// True only in the frame the key or button goes down, so holding it does not flip the settings
// open and shut. Without a display there is no input to ask.
bool LevelSceneBase::PauseAsked() {
    Runtime::Display* display = Runtime::GameLoop::Current().display();
    if (display == nullptr) {
        return false;
    }
    const Runtime::Input& in = display->input();
    bool asked = in.GetKeyDown(Runtime::KeyCode::Escape);
    for (int pad = 0; pad < in.gamepadCount() && !asked; ++pad) {
        asked = in.GetGamepadButtonDown(pad, Runtime::GamepadButton::Start);
    }
    return asked;
}

void LevelSceneBase::Update() {
    // Escape or a controller's Start opens the settings over the match, as its pause button
    // does, and closes them again; over any other popup they leave it to that popup.
    if (PauseAsked()) {
        if (PopupSetting::IsShowing()) {
            PopupSetting::GetInstance()->OnBtnContinuePressed();
        } else if (!Runtime::GameLoop::Current().eventSystem().modalOpen()) {
            OnSettingClicked();
        }
    }
    LevelViewBase* view = levelView.get();
    if (view == nullptr) {
        return;
    }
    // Uses scaled time, so at time scale 0 the view is still stepped, but by zero seconds.
    view->Step(Runtime::Time::deltaTime());
    // The pad glows while the player's skill is charged.
    if (auto* pad = dynamic_cast<Engine::UI::JoyPad*>(PlayerJoystick())) {
        const Ragdoll* player = view->Player();
        const Engine::Entities::Weapon* held = player != nullptr && player->IsAlive() ? player->Weapon() : nullptr;
        const Controller::WeaponSkill* skill = held != nullptr ? held->skill.get() : nullptr;
        // A held weapon without a skill of its own falls back to the skill of its mainWeapon. A
        // dead or missing player has no held weapon, so the pad goes dark.
        if (skill == nullptr && held != nullptr && held->mainWeapon) {
            skill = held->mainWeapon->skill.get();
        }
        const bool ready = skill != nullptr && skill->Active();
        // Passed on only when it changes, so the ring object is not switched again every frame.
        if (ready != pad->SkillReady()) {
            pad->SetSkillReady(ready);
        }
    }
}

void LevelSceneBase::OnDestroy() { Manager::ServiceLocator::SaveGame(); }

SceneCallback LevelSceneBase::SetupSceneCallback() {
    // The callbacks hold a Ref rather than a bare this and check it on each call, so a signal that
    // arrives after the scene is gone does nothing.
    const Runtime::Ref<LevelSceneBase> self(this);
    return {
        .OnLevelCompleted =
            [self](bool isWin) {
                if (LevelSceneBase* scene = self.get()) {
                    scene->EndMatch(isWin);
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

void LevelSceneBase::EndMatch(bool isWin) {
    if (_decided) {
        // Two ends in one frame, or a death after the match was left: the first one stands. A
        // win while the player waits for a revive still counts once the revive comes.
        _winWaiting = _winWaiting || (isWin && !_reported);
        return;
    }
    // Set before the handler runs, so an end raised from inside OnLevelCompleted takes the branch
    // above instead of ending the match twice.
    _decided = true;
    OnLevelCompleted(isWin);
}

void LevelSceneBase::ContinueMatch() {
    // Has to be cleared before EndMatch, which would otherwise only put the win back in waiting.
    _decided = false;
    if (_winWaiting) {
        _winWaiting = false;
        EndMatch(true);
    }
}

void LevelSceneBase::CreateLevelView(const std::string& path, const std::vector<Joystick*>& joysticks) {
    Runtime::GameObject& root = Runtime::Resources::Instantiate(path, &transform());
    auto* view = root.GetComponent<LevelViewBase>();
    if (view == nullptr) {
        // A template without a view cannot be played, so this stops loading instead of leaving
        // levelView empty.
        throw Runtime::Error("The level template " + path + " holds no level view");
    }
    // Stored before Initialized, so a callback raised during it already finds the view.
    levelView = view;
    sceneCallback = SetupSceneCallback();
    view->Initialized(joysticks, sceneCallback);
}

void LevelSceneBase::OnSettingClicked() {
    PlaySoundTap();
    Manager::FirebaseManager::TrackClick(SceneCategory(), "button_setting", 0);
    if (PopupSetting* setting = PopupSetting::GetInstance()) {
        // The buttons and the interstitial flag are set before Show, so the popup opens with them
        // in place.
        setting->EnableButtons(true);
        setting->SetShowInterstitial(true);
        setting->Show({});
    }
}

void LevelSceneBase::PlaySoundTap() {
    if (audioManager) {
        audioManager->PlaySound(AudioManager::Tap);
    }
}

// Game-clock time, so time spent at scale 0 does not count. Started at 12.0 and read at 75.5, it
// gives 63.5.
double LevelSceneBase::MatchSeconds() const { return Runtime::Time::timeAsDouble() - _startTime; }

void LevelSceneBase::EndByTimeout() {
    // Sets the flag directly instead of calling EndMatch, so OnLevelCompleted does not run for a
    // timeout, and later deaths or wins are held off.
    _decided = true;
    ReportResult(Outcome::Timeout);
    if (PopupGameOver* over = PopupGameOver::GetInstance()) {
        over->Show({});
    } else {
        // With no popup to show, the match is frozen instead.
        Runtime::Time::SetTimeScale(0.0F);
    }
}

void LevelSceneBase::ReportResult(Outcome outcome) {
    if (_reported) {
        return;
    }
    // The first outcome stands. The flag is set before the handlers are called, so a nested call
    // cannot report again.
    _reported = true;
    Match::MatchResult result;
    result.outcome = outcome;
    result.mode = MatchMode();
    result.number = MatchNumber();
    result.seconds = MatchSeconds();
    Runtime::Log::Info(result.Line());
    // A timeout is neither won nor lost, so it skips the tracking but still reaches the log and
    // the result handler. Both services are optional.
    if (outcome != Outcome::Timeout && Manager::ServiceLocator::ServiceAvailable<LevelManager>()) {
        MatchTracking::Ended(*Manager::ServiceLocator::GetService<LevelManager>(), outcome == Outcome::Won, result.number);
    }
    if (Manager::ServiceLocator::ServiceAvailable<Match::IMatchResultHandler>()) {
        Manager::ServiceLocator::GetService<Match::IMatchResultHandler>()->OnMatchResult(result);
    }
}

void LevelSceneBase::ShowGameOver() {
    ReportResult(Outcome::Lost);
    if (PopupGameOver* over = PopupGameOver::GetInstance()) {
        over->Show({});
    }
}

void LevelSceneBase::ShowVictory(std::function<void()> leave) {
    ReportResult(Outcome::Won);
    if (PopupVictory* victory = PopupVictory::GetInstance()) {
        // The popup takes over leave; without a popup it runs at once, so the player is not stuck
        // in a finished match.
        victory->Show(std::move(leave));
    } else if (leave) {
        leave();
    }
}

void LevelSceneBase::LoadSceneOrHome(const std::string& scene, std::function<void()> then) {
    if (SceneLoader::Has(scene)) {
        SceneLoader::Load(scene, std::move(then));
    } else {
        // The fallback drops then, which was meant for the requested scene and not for the start
        // menu.
        SceneLoader::Load(StartMenu::kSceneName);
    }
}

std::shared_ptr<Engine::Manager::EventManager> LevelSceneBase::Events() {
    using Engine::Manager::EventManager;
    // Null when no event manager is registered, so callers must check the result.
    return Manager::ServiceLocator::ServiceAvailable<EventManager>() ? Manager::ServiceLocator::GetService<EventManager>()
                                                                     : nullptr;
}

} // namespace Karvo::UI
