#include "app/career_hand.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "app/career_player.h"
#include "game/entities/health.h"
#include "game/entities/ragdoll.h"
#include "game/entities/weapon.h"
#include "game/manager/data_manager.h"
#include "game/manager/service_locator.h"
#include "game/match/autopilot.h"
#include "game/match/booster_controller.h"
#include "game/match/event_manager.h"
#include "game/match/level_view_base.h"
#include "game/ui/booster_button.h"
#include "game/ui/campaign_scene.h"
#include "game/ui/level_scene_campaign.h"
#include "game/ui/no_ads.h"
#include "game/ui/popup_confirm.h"
#include "game/ui/popup_continue.h"
#include "game/ui/popup_game_over.h"
#include "game/ui/popup_shop_booster.h"
#include "game/ui/popup_shop_booster_pack.h"
#include "game/ui/popup_victory.h"
#include "game/ui/popup_waiting.h"
#include "game/ui/start_menu.h"
#include "runtime/core/game_loop.h"
#include "runtime/core/scene.h"
#include "runtime/core/time.h"
#include "runtime/core/transform.h"

namespace Karvo::App {

using Controller::BoosterType;
using Engine::Manager::EventManager;
using Engine::Manager::MyEventID;
using Manager::ServiceLocator;

namespace {

/// The desktop sandbox networks fill on wall-clock worker threads while a headless run's clock
/// is virtual (a match takes a fraction of a second): before asking for a rewarded ad the
/// player gives a pending load the wall time it needs (the sandbox fills in 0.3 s). Sleeping
/// leaves the game's frames, and so the match, as they were.
constexpr std::chrono::milliseconds kAdFillWait{400};

/// How long after an ad the player reacts: the result popups hold their buttons back as long.
constexpr double kReactionSeconds = 0.8;

void WaitForAdFill() { std::this_thread::sleep_for(kAdFillWait); }

/// Time given to the ad networks' start on the start menu: 3600 frames (a minute of game
/// time, past every network's start time-out) of 1 ms wall time each.
constexpr int kNetworkStartFrames = 3600;
constexpr std::chrono::milliseconds kNetworkStartStep{1};

std::shared_ptr<Manager::DataManager> Record() {
    return ServiceLocator::ServiceAvailable<Manager::DataManager>() ? ServiceLocator::GetService<Manager::DataManager>()
                                                                    : nullptr;
}

} // namespace

void CareerHand::Start() {
    if (ServiceLocator::ServiceAvailable<EventManager>()) {
        ServiceLocator::GetService<EventManager>()->AddListener(MyEventID::Revive, *this, &CareerHand::OnRevive);
    }
    std::vector<Runtime::Component*> components;
    gameObject().scene().CollectComponents(components);
    for (Runtime::Component* c : components) {
        if (auto* button = dynamic_cast<UI::BoosterButton*>(c)) {
            _boosters.emplace_back(button);
        }
    }
}

void CareerHand::OnDestroy() {
    if (ServiceLocator::ServiceAvailable<EventManager>()) {
        ServiceLocator::GetService<EventManager>()->RemoveListener(MyEventID::Revive, *this, &CareerHand::OnRevive);
    }
}

void CareerHand::OnRevive() {
    if (player != nullptr) {
        player->Revived();
    }
}

void CareerHand::Update() {
    if (player == nullptr || player->Over()) {
        return;
    }
    // A player waits out an ad and its waiting popup. The sandbox networks answer on wall-clock
    // threads, so a headless run lets each frame of it take the wall time it stands for.
    if (UI::PopupWaiting::IsShowing() || UI::NoAds::OrRegistered()->AdShowing()) {
        std::this_thread::sleep_for(std::chrono::duration<float>(Runtime::Time::unscaledDeltaTime()));
        _reactAt = Runtime::Time::unscaledTime() + kReactionSeconds;
        return;
    }
    // A person takes a moment to react; a press in the very frame after an ad would meet the
    // shared display capper's short gap and be refused.
    if (Runtime::Time::unscaledTime() < _reactAt) {
        return;
    }
    // A message ("no ad available", "out of coin") is acknowledged.
    if (UI::PopupConfirm::IsShowing()) {
        UI::PopupConfirm::GetInstance()->ButtonOkPressed();
        return;
    }
    const Runtime::Scene& scene = gameObject().scene();
    if (auto* match = scene.FindObjectOfType<UI::LevelSceneCampaign>()) {
        InMatch(*match);
    } else if (auto* screen = scene.FindObjectOfType<UI::CampaignScene>()) {
        OnCampaignScreen(*screen);
    } else if (auto* menu = scene.FindObjectOfType<UI::StartMenu>()) {
        OnStartMenu(*menu);
    }
}

bool CareerHand::ShopPotions() {
    const CareerPolicy& policy = player->Policy();
    const auto record = Record();
    std::vector<Runtime::Component*> components;
    gameObject().scene().CollectComponents(components);
    for (Runtime::Component* c : components) {
        auto* pack = dynamic_cast<UI::PopupShopBoosterPack*>(c);
        if (pack == nullptr || !pack->gameObject().activeInHierarchy() ||
            std::find(_packsDone.begin(), _packsDone.end(), pack) != _packsDone.end()) {
            continue;
        }
        // One offer a frame: an ad pauses the game until it has played.
        _packsDone.push_back(pack);
        const std::int32_t carried = Controller::BoosterController::GetBoosterFromType(pack->type);
        if (carried >= policy.potionsCarried || !record) {
            continue;
        }
        if (policy.rewardedAds) {
            WaitForAdFill();
            pack->OnButtonBuyByRewardedAd();
        } else if (pack->type == BoosterType::hp_potion &&
                   policy.ShouldBuyHealthPotion(record->data.coin, pack->_cost, carried, player->NextAttempt())) {
            pack->OnButtonBuyByCoin();
        }
        return true;
    }
    return false;
}

void CareerHand::OnStartMenu(UI::StartMenu& menu) {
    if (UI::PopupShopBooster::IsShowing()) {
        if (ShopPotions()) {
            return;
        }
        UI::PopupShopBooster::GetInstance()->OnBtnLevelClick();
        return;
    }
    if (!_pressed) {
        // A player who will watch ads first lets the ad networks start (they answer on wall-clock
        // threads): frames keep running meanwhile, so their answers are taken in.
        if (player->Policy().rewardedAds && _menuFrames++ < kNetworkStartFrames) {
            std::this_thread::sleep_for(kNetworkStartStep);
            return;
        }
        _pressed = true;
        menu.OnCampaignClicked();
    }
}

void CareerHand::OnCampaignScreen(UI::CampaignScene& screen) {
    if (_pressed) {
        return;
    }
    // The booster shop greets the player after a match.
    if (UI::PopupShopBooster::IsShowing()) {
        if (ShopPotions()) {
            return;
        }
        UI::PopupShopBooster::GetInstance()->OnBtnCloseClick();
        return;
    }
    const CareerPolicy& policy = player->Policy();
    if (screen.weapons[0] != static_cast<std::int32_t>(policy.weapon)) {
        screen.OnSelectWeaponRightClick(0);
        return;
    }
    const auto record = Record();
    if (!record) {
        return;
    }
    std::int32_t level = Engine::Entities::Weapon::GetLevel(policy.weapon, record->data);
    while (policy.ShouldUpgrade(record->data.coin, level)) {
        screen.OnUpgradeClick();
        const std::int32_t upgraded = Engine::Entities::Weapon::GetLevel(policy.weapon, record->data);
        if (upgraded == level) {
            break;
        }
        level = upgraded;
    }
    _pressed = true;
    player->Going(record->data.coin, level);
    screen.OnGoClick();
}

void CareerHand::InMatch(UI::LevelSceneCampaign& match) {
    if (AnswerResults()) {
        return;
    }
    if (Runtime::Time::timeScale() > 0.0F) {
        DrinkPotions(match);
    }
}

bool CareerHand::AnswerResults() {
    const CareerPolicy& policy = player->Policy();
    if (UI::PopupVictory::IsShowing()) {
        UI::PopupVictory* victory = UI::PopupVictory::GetInstance();
        if (!_victorySeen) {
            _victorySeen = true;
            _reactAt = Runtime::Time::unscaledTime() + kReactionSeconds;
            return true;
        }
        if (policy.rewardedAds && !_askedDoubleReward) {
            // Unwatched, the popup stays open and the plain reward is claimed next.
            _askedDoubleReward = true;
            WaitForAdFill();
            victory->OnBtnRewardedPressed();
        } else {
            victory->OnButtonClaimPressed();
        }
        return true;
    }
    if (UI::PopupGameOver::IsShowing()) {
        if (player->WantsRetry()) {
            UI::PopupGameOver::GetInstance()->OnButtonReplayPressed();
        } else {
            UI::PopupGameOver::GetInstance()->OnBtnHomePressed();
        }
        return true;
    }
    if (UI::PopupContinue::IsShowing()) {
        UI::PopupContinue* offer = UI::PopupContinue::GetInstance();
        const auto record = Record();
        if (policy.rewardedAds && !_askedAdRevive) {
            _askedAdRevive = true;
            WaitForAdFill();
            offer->OnBtnContinueByAdPressed();
        } else if (!_askedCoinRevive && record && policy.ShouldReviveByCoins(record->data.coin, player->NextAttempt())) {
            _askedCoinRevive = true;
            offer->OnBtnContinueByCoinPressed();
        }
        // Otherwise the offer runs out.
        return true;
    }
    // Back in play: the next fall gets a fresh offer.
    _askedAdRevive = false;
    _askedCoinRevive = false;
    return false;
}

void CareerHand::DrinkPotions(UI::LevelSceneCampaign& match) {
    const LevelViewBase* view = match.levelView.get();
    Ragdoll* fighter = view != nullptr ? view->Player() : nullptr;
    if (fighter == nullptr || !fighter->IsAlive() || fighter->Location() == nullptr) {
        return;
    }
    const CareerPolicy& policy = player->Policy();
    const Engine::Components::Health* health = fighter->health();
    const bool low = health != nullptr && health->GetMaxHealth() > 0.0F &&
                     health->GetCurrentHealth() < policy.healthPotionBelow * health->GetMaxHealth();
    int near = 0;
    bool bossNear = false;
    const Runtime::Vector2 me = fighter->Location()->position();
    for (Ragdoll* opponent : view->Opponents()) {
        if (const Runtime::Transform* at = opponent->Location();
            at != nullptr && Runtime::Vector2::Distance(me, at->position()) <= Match::Autopilot::kFireRange) {
            ++near;
            bossNear = bossNear || opponent->IsBoss();
        }
    }
    const bool crowded = bossNear || near >= policy.manaPotionCrowd;
    for (const auto& ref : _boosters) {
        UI::BoosterButton* button = ref.get();
        if (button == nullptr || button->quantity <= 0) {
            continue;
        }
        const bool mana = button->type == BoosterType::mana_potion;
        const bool wanted = mana ? crowded && Runtime::Time::timeAsDouble() >= _manaUntil : low;
        if (wanted) {
            button->OnButtonClicked();
            player->PotionDrunk();
            if (mana) {
                _manaUntil = Runtime::Time::timeAsDouble() + Controller::BoosterController::kManaSeconds;
            }
        }
    }
}

} // namespace Karvo::App
