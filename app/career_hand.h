#pragma once
#include <vector>

#include "runtime/core/component.h"
#include "runtime/core/ref.h"

namespace Karvo::UI {
class BoosterButton;
class PopupShopBoosterPack;
class CampaignScene;
class LevelSceneCampaign;
class StartMenu;
} // namespace Karvo::UI

namespace Karvo::App {

class CareerPlayer;

/// The career player's hand in one scene: each frame it presses what a player would on the
/// screen it is in, through the screens' and popups' own button handlers: the campaign button
/// and the booster shop's level button on the start menu; the weapon arrows, upgrades and Go on
/// the campaign screen; the potion buttons during a match (the autopilot has the joystick); and
/// the result popups (revive, claim, replay). Put in a scene by CareerPlayer. Main thread only.
class CareerHand : public Runtime::Component {
public:
    /// Outlives every scene of the run.
    CareerPlayer* player = nullptr;

    void Start() override;
    void OnDestroy() override;
    void Update() override;

private:
    void OnStartMenu(UI::StartMenu& menu);
    void OnCampaignScreen(UI::CampaignScene& screen);
    void InMatch(UI::LevelSceneCampaign& match);
    /// Buys potions in the open booster shop, by the policy; true while it is still shopping.
    bool ShopPotions();
    /// True while a result popup is open (and answered).
    bool AnswerResults();
    void DrinkPotions(UI::LevelSceneCampaign& match);
    /// The Revive event.
    void OnRevive();

    /// The one press a screen leads with (the campaign button, Go) has been made.
    bool _pressed = false;
    /// This continue offer's revives asked for, and the victory's x5.
    bool _askedAdRevive = false;
    bool _askedCoinRevive = false;
    bool _askedDoubleReward = false;
    std::vector<Runtime::Ref<UI::BoosterButton>> _boosters;
    /// The booster shop's offers already taken up in this scene.
    std::vector<const UI::PopupShopBoosterPack*> _packsDone;
    /// Frames waited on the start menu for the ad networks.
    int _menuFrames = 0;
    /// Game time at which the last mana potion runs out.
    double _manaUntil = 0.0;
    /// Unscaled time before which the player is still taking in what it just saw (an ad ending,
    /// the victory popup opening).
    double _reactAt = 0.0;
    bool _victorySeen = false;
};

} // namespace Karvo::App
