#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/manager/service_locator.h"
#include "runtime/core/component.h"
#include "runtime/core/ref.h"

namespace Engine::Manager {
class EventManager;
} // namespace Engine::Manager

namespace Quill {
class IAudioManager;
} // namespace Quill

namespace Runtime {
class GameObject;
} // namespace Runtime

namespace Karvo::Manager {
class DataManager;
class IGameAds;
class LevelManager;
} // namespace Karvo::Manager

namespace Karvo::UI {

class PopupLayer;

/// A dialog: PopupBase<> is the root every popup shares (so open popups can be found and
/// counted whatever their class), PopupBase<T> the one instance of popup class T.
template <class T = void>
class PopupBase;

/// What every popup does. Showing one pauses the game (time scale 0) and, with _onlyMe, closes
/// the other open popups (their hide actions run); closing the last one resumes the game. The
/// rectangle ad is shown exactly while an open popup wants it (_showAd). A popup's template is
/// built inactive; its first activation moves it under its scene's popup layer and hides it at
/// once (the preload), later activations show it. Main thread only.
template <>
class PopupBase<void> : public Runtime::Component {
public:
    // Template data.
    /// Analytics category given when the popup asks for the rectangle ad.
    std::string _category;
    /// Shown in the ad area only while no rectangle ad is loaded; may be empty.
    Runtime::Ref<Runtime::GameObject> _ads;
    /// The popup is its class's instance: it registers itself, follows the popup layer and
    /// drives the ads and the time scale.
    bool _isInstance = true;
    bool _showAd = false;
    /// Showing this popup closes the other open ones.
    bool _onlyMe = true;

    /// Whether the popup wants the rectangle ad while open.
    virtual bool IsShowAd() const { return _showAd; }

    /// Creates one copy of every popup whose template exists, in MyPrefabPath order; each hides
    /// itself at once. Every screen calls it at start.
    static void PreloadPopups();
    /// The popups open under `layer` (none without a layer), in layer order.
    static std::vector<PopupBase<>*> OpenPopups(const PopupLayer* layer);

    /// Keeps `callbackHide` (replacing one kept before) to run once when the popup closes, and
    /// shows the popup if it is hidden.
    virtual void Show(std::function<void()> callbackHide);
    /// Closes the popup.
    virtual void Hide();
    void PlaySoundTap();
    /// Tap sound, then Hide (plain close buttons).
    void OnButtonHide() {
        PlaySoundTap();
        Hide();
    }
    /// Shown: active and enabled.
    bool IsOpen() const { return isActiveAndEnabled(); }

protected:
    /// The creation step: registers the instance, fetches the services.
    void Awake() override;
    /// The enable step (see the class comment); a later enable ends in OnShown.
    void OnEnable() override;
    /// The disable step: the ad and the time scale, then the hide action, once. A popup that
    /// goes with its scene (teardown, quit) drops its hide action instead: the flows those
    /// start (a scene load) must not run then.
    void OnDisable() override;
    /// Deregisters the instance and saves the game.
    void OnDestroy() override;

    /// Closes the others when _onlyMe, then shows or hides the rectangle ad unless an open
    /// popup still wants it.
    virtual void MakeSureOnShowWithOnlyMe();
    /// With this popup closed: hides the rectangle ad unless an open popup wants it; resumes the
    /// game when none is open.
    virtual void MakeSureHideAds();
    /// The popup's own work each time it is shown, after the base's.
    virtual void OnShown() {}
    virtual void RegisterInstance() = 0;
    virtual void UnregisterInstance() = 0;
    /// Shows the popup (the enable step) without changing the hide action.
    void Open();
    /// Whether one of `open` wants the rectangle ad.
    static bool AnyWantsAd(const std::vector<PopupBase<>*>& open);
    /// Game time runs again once no popup is open.
    static void ResumeWhenNoneOpen(const std::vector<PopupBase<>*>& open);
    /// This popup's scene's popup layer, or null.
    PopupLayer* Layer() const;
    /// Instantiates the template of `popupClass` (to be moved under the popup layer when it
    /// wakes); without one, logs "Can't find prefab: " and the path.
    static void CreateFromTemplate(const std::string& popupClass);

    std::function<void()> _callbackHide;
    std::shared_ptr<Engine::Manager::EventManager> mgEvent;
    std::shared_ptr<Quill::IAudioManager> audioManager;
    std::shared_ptr<Manager::DataManager> dataManager;
    std::shared_ptr<Manager::LevelManager> levelManager;
    std::shared_ptr<Manager::IGameAds> mgAd;
    bool _loaded = false;
};

/// The one instance of popup class T (which names itself with `static constexpr const char*
/// kClassName`), found through the game registry and created from its template on first use.
/// Callers ask GetInstance() each time instead of holding a popup.
template <class T>
class PopupBase : public PopupBase<void> {
public:
    /// The registered T, created from its template when there is none; null (after one error
    /// line) when its template is missing.
    static T* GetInstance() {
        if (!Manager::ServiceLocator::ServiceAvailable<T>()) {
            CreateFromTemplate(T::kClassName);
        }
        return Registered();
    }
    /// A T is registered and shown.
    static bool IsShowing() {
        const T* popup = Registered();
        return popup != nullptr && popup->IsOpen();
    }

protected:
    void RegisterInstance() override {
        if (_isInstance) {
            Manager::ServiceLocator::AddService<T>(static_cast<T*>(this));
        }
    }
    void UnregisterInstance() override {
        if (_isInstance) {
            Manager::ServiceLocator::RemoveService<T>(static_cast<T*>(this));
        }
    }

private:
    static T* Registered() {
        return Manager::ServiceLocator::ServiceAvailable<T>() ? Manager::ServiceLocator::GetService<T>().get() : nullptr;
    }
};

} // namespace Karvo::UI
