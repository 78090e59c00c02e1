#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "game/manager/firebase_manager.h"
#include "runtime/core/component.h"
#include "runtime/core/ref.h"

namespace Engine::Manager {
class EventManager;
} // namespace Engine::Manager

namespace Quill {
class IAudioManager;
} // namespace Quill

namespace Runtime {
class Text;
} // namespace Runtime

namespace Karvo::Manager {
class DataManager;
class LevelManager;
} // namespace Karvo::Manager

namespace Karvo::UI {

class WeaponList;

/// What the campaign and versus set-up screens share: the two weapon pickers (0 the player's,
/// 1 the opponent's), the health-bar switch, settings, home and Go, which asks for an
/// interstitial and starts the saved choice once it has ended. Main thread only.
class SelectionScreen : public Runtime::Component {
public:
    // Scene data.
    Runtime::Ref<Runtime::Text> healthbar;
    std::array<Runtime::Ref<Runtime::Text>, 2> weaponName;
    std::array<Runtime::Ref<WeaponList>, 2> weaponList;

    std::shared_ptr<Quill::IAudioManager> audioManager;
    std::shared_ptr<Manager::DataManager> dataManager;
    std::shared_ptr<Manager::LevelManager> levelManager;
    /// [0] the player's choice, [1] the opponent's (WeaponType values).
    std::array<std::int32_t, 2> weapons{};

    void OnSelectWeaponLeftClick(int player) { StepWeapon(player, -1); }
    void OnSelectWeaponRightClick(int player) { StepWeapon(player, 1); }
    void OnToggleHealthBar();
    void OnSettingClick();
    void OnHomeClick();
    void OnGoClick();
    /// The GoHome event: back to the start menu.
    void OnGoHome();

protected:
    /// Fetches the services.
    void Awake() override;
    /// Subscribes GoHome; shows the health-bar state.
    void Start() override;
    /// Saves the game, then unsubscribes.
    void OnDestroy() override;

    virtual Manager::FirebaseManager::category Category() const = 0;
    /// The health-bar label for `on`.
    virtual std::string HealthBarText(bool on) const = 0;
    virtual void ApplyPlayerWeapon(std::int32_t type);
    void ApplyEnemyWeapon(std::int32_t type);
    /// Starts the saved choice.
    virtual void Play() = 0;
    void PlaySound(std::int32_t sound);
    void Track(const std::string& buttonName);
    std::shared_ptr<Engine::Manager::EventManager> events;

private:
    void StepWeapon(int player, std::int32_t delta);
    void ShowHealthBar();
    /// Shows `type` in picker `side` and returns it as saved.
    void ShowWeapon(std::size_t side, std::int32_t type);
};

} // namespace Karvo::UI
