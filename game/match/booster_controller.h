#pragma once
#include <cstdint>
#include <map>
#include <memory>

#include "game/match/booster_progress.h"
#include "game/match/booster_type.h"
#include "runtime/core/component.h"
#include "runtime/core/ref.h"

namespace Engine::Manager {
class EventManager;
} // namespace Engine::Manager

namespace Karvo::UI {
class LevelSceneBase;
} // namespace Karvo::UI

namespace Karvo::Controller {

/// The potions of a campaign match screen: starts and extends their effects (announced on the
/// event bus; the player's fighter applies them), runs them down on game time with their
/// buttons' fill, and ends them. One per match screen. Main thread only.
class BoosterController : public Runtime::Component {
public:
    /// Seconds a mana potion lasts (another one adds as much); a health potion acts at once.
    static constexpr float kManaSeconds = 12.0F;

    // Scene data.
    /// The match whose player fighter drinks the potions.
    Runtime::Ref<UI::LevelSceneBase> levelScene;

    /// The saved count of `booster` (the registered DataManager's record).
    static std::int32_t GetBoosterFromType(BoosterType booster);
    /// Writes the saved count of `booster` (in memory; the caller saves).
    static void SetBoosterFromType(BoosterType booster, std::int32_t value);

    /// Listens to the mana potion's end.
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    /// Whether a potion can act now: the player's fighter is alive.
    bool CanActivate() const;
    /// Starts `booster`'s effect, or restarts the running one with its time left added.
    void ActiveBooster(BoosterType booster, Runtime::Ref<Runtime::Image> progress);
    /// Ends `booster`'s effect (and, for mana, tells the fighter).
    void DeActiveBooster(BoosterType booster);

    /// The running effect of `booster`, or null.
    const BoosterProgress* Running(BoosterType booster) const;

private:
    /// The mana effect ended elsewhere (the fighter died): drop its entry.
    void OnDeactiveBoosterManaPotion();
    /// Ends an entry without announcing it.
    void Clear(BoosterType booster);

    std::shared_ptr<Engine::Manager::EventManager> mgEvent;
    std::map<BoosterType, BoosterProgress> _boosterActivated;
};

} // namespace Karvo::Controller
