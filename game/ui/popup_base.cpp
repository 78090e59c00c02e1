/*
 * Gives popups their shared life: creation from templates, opening, closing, pausing the game and
 * the rectangle ad. Show stores a callback and activates the object; OnEnable then moves it to the
 * front of the layer, settles the ad and stops time. Hide deactivates it, and OnDisable releases
 * ad and time before running the callback. The popups open under the same PopupLayer decide
 * together: time resumes when none is left, and the ad goes when none wants it.
 */
#include "game/ui/popup_base.h"

#include <algorithm>
#include <utility>

#include "game/manager/audio_manager.h"
#include "game/manager/data_manager.h"
#include "game/manager/level_manager.h"
#include "game/match/event_manager.h"
#include "game/ui/my_prefab_path.h"
#include "game/ui/no_ads.h"
#include "game/ui/popup_layer.h"
#include "runtime/core/game_object.h"
#include "runtime/core/log.h"
#include "runtime/core/time.h"
#include "runtime/io/resources.h"
#include "services/i_audio_manager.h"
#include "services/service_locator.h"

namespace Karvo::UI {

namespace {

template <class S>
std::shared_ptr<S> Optional() {
    return Manager::ServiceLocator::ServiceAvailable<S>() ? Manager::ServiceLocator::GetService<S>() : nullptr;
}

} // namespace

void PopupBase<>::PreloadPopups() {
    const PopupLayer* layer = PopupLayer::Current();
    // A popup shown before the screen's start (right after its load) is already the instance.
    const auto alreadyThere = [layer](const std::string& popupClass) {
        // Without a layer there are no children to compare, so every available template is
        // created.
        if (layer == nullptr) {
            return false;
        }
        for (const Runtime::Transform* child : layer->transform().children()) {
            if (child->gameObject().name() == popupClass) {
                return true;
            }
        }
        return false;
    };
    for (const MyPrefabPath::Entry& entry : MyPrefabPath::Entries()) {
        // A template that is absent is passed over silently here, while CreateFromTemplate logs
        // it.
        if (Runtime::Resources::HasTemplate(entry.second) && !alreadyThere(entry.first)) {
            Runtime::Resources::Instantiate(entry.second);
        }
    }
}

void PopupBase<>::CreateFromTemplate(const std::string& popupClass) {
    const std::string path = MyPrefabPath::PathOf(popupClass);
    if (path.empty() || !Runtime::Resources::HasTemplate(path)) {
        Runtime::Log::Error("Can't find prefab: " + (path.empty() ? popupClass : path));
        return;
    }
    Runtime::Resources::Instantiate(path);
}

std::vector<PopupBase<>*> PopupBase<>::OpenPopups(const PopupLayer* layer) {
    std::vector<PopupBase<>*> open;
    if (layer == nullptr) {
        return open;
    }
    for (const Runtime::Transform* child : layer->transform().children()) {
        if (auto* popup = child->gameObject().GetComponent<PopupBase<>>(); popup != nullptr && popup->IsOpen()) {
            open.push_back(popup);
        }
    }
    return open;
}

PopupLayer* PopupBase<>::Layer() const { return PopupLayer::Of(gameObject().scene()); }

void PopupBase<>::Awake() {
    RegisterInstance();
    mgEvent = Optional<Engine::Manager::EventManager>();
    // Never left to a missing service, as NoAds fills in; the other services may be null.
    mgAd = NoAds::OrRegistered();
    audioManager = Quill::ServiceLocator::TryResolve<Quill::IAudioManager>();
    dataManager = Optional<Manager::DataManager>();
    levelManager = Optional<Manager::LevelManager>();
}

void PopupBase<>::OnEnable() {
    // A popup that is not the registered instance stays out of the layer, the pause and the ad.
    if (!_isInstance) {
        return;
    }
    if (PopupLayer* layer = Layer(); layer != nullptr && transform().parent() != &layer->transform()) {
        transform().SetParent(&layer->transform(), false);
    }
    // The first enabling comes from creation and only hides the popup; later ones are real
    // openings.
    if (!_loaded) {
        _loaded = true;
        Hide();
        return;
    }
    // Over every popup already open, whatever their preload order (a question over the shop).
    transform().SetAsLastSibling();
    MakeSureOnShowWithOnlyMe();
    // Comes after the other popups were hidden, because their closing can set the scale back to 1.
    Runtime::Time::SetTimeScale(0.0F);
    OnShown();
}

void PopupBase<>::OnDisable() {
    // Done before the callback, so that a popup opened by it can pause the game again.
    if (_isInstance) {
        MakeSureHideAds();
    }
    // Taken out of the field before it runs, so it runs once and may call Show on this popup with
    // a new callback. The explicit null is needed because a moved-from std::function has an
    // unspecified value.
    std::function<void()> action = std::move(_callbackHide);
    _callbackHide = nullptr;
    // When the object is being destroyed the callback is dropped, so a scene teardown does not
    // trigger the popup's follow-up.
    if (action && !gameObject().destroyRequested()) {
        action();
    }
}

void PopupBase<>::OnDestroy() {
    UnregisterInstance();
    Manager::ServiceLocator::SaveGame();
}

void PopupBase<>::MakeSureOnShowWithOnlyMe() {
    const PopupLayer* layer = Layer();
    if (layer == nullptr) {
        return;
    }
    bool othersWantAd = false;
    // OpenPopups returns its own list, so hiding popups inside the loop does not disturb the
    // iteration.
    for (PopupBase<>* other : OpenPopups(layer)) {
        if (other == this) {
            continue;
        }
        if (_onlyMe) {
            other->Hide();
        }
        // IsOpen is asked again because the popup may just have been hidden; a hidden one has no
        // say in the ad.
        othersWantAd = othersWantAd || (other->IsOpen() && other->IsShowAd());
    }
    // Another open popup still wants the ad, so it stays as it is even if this one does not.
    if (othersWantAd) {
        return;
    }
    if (_showAd) {
        mgAd->ShowRectangleAd(_category);
    } else {
        mgAd->HideRectangleAd();
    }
}

bool PopupBase<>::AnyWantsAd(const std::vector<PopupBase<>*>& open) {
    return std::any_of(open.begin(), open.end(), [](const PopupBase<>* popup) { return popup->IsShowAd(); });
}

void PopupBase<>::ResumeWhenNoneOpen(const std::vector<PopupBase<>*>& open) {
    if (open.empty()) {
        Runtime::Time::SetTimeScale(1.0F);
    }
}

void PopupBase<>::MakeSureHideAds() {
    const std::vector<PopupBase<>*> open = OpenPopups(Layer());
    if (!AnyWantsAd(open)) {
        mgAd->HideRectangleAd();
    }
    ResumeWhenNoneOpen(open);
}

void PopupBase<>::Show(std::function<void()> callbackHide) {
    // Replaces an earlier callback, even if the popup is already open.
    _callbackHide = std::move(callbackHide);
    Open();
}

void PopupBase<>::Open() {
    // An active popup is left alone, so OnEnable's steps do not run a second time.
    if (!gameObject().activeSelf()) {
        gameObject().SetActive(true);
    }
    // Decided once per opening: the placeholder shows if no ad is loaded, which is always so with
    // NoAds.
    if (Runtime::GameObject* placeholder = _ads.get()) {
        placeholder->SetActive(!mgAd->RectangleAdLoaded());
    }
}

void PopupBase<>::Hide() {
 gameObject().SetActive(false); }

void PopupBase<>::PlaySoundTap() {
    if (audioManager) {
        audioManager->PlaySound(Manager::AudioManager::Tap);
    }
}

} // namespace Karvo::UI
