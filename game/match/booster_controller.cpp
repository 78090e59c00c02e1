/*
 * Keeps the running potion effects in a map with one entry per kind. ActiveBooster announces the
 * start on the event bus and adds or extends the entry, Update drains it and scales the button's
 * fill, and Clear removes it. The mana end event works in both directions: DeActiveBooster sends
 * it when the time runs out, and the handler here drops the entry when something else sends it.
 * The saved potion counts are separate, and neither starting nor ending an effect changes them.
 */
#include "game/match/booster_controller.h"

#include <vector>

#include "game/entities/ragdoll.h"
#include "game/manager/data_manager.h"
#include "game/manager/service_locator.h"
#include "game/match/event_manager.h"
#include "game/match/level_view_base.h"
#include "game/ui/level_scene_base.h"
#include "runtime/core/time.h"

namespace Karvo::Controller {

using Engine::Manager::EventManager;
using Engine::Manager::MyEventID;
using Manager::DataManager;
using Manager::ServiceLocator;

std::int32_t BoosterController::GetBoosterFromType(BoosterType booster) {
    const DataManager::Data& data = ServiceLocator::GetService<DataManager>()->data;
    return booster == BoosterType::mana_potion ? data.manaPotion : data.hpPotion;
}

void BoosterController::SetBoosterFromType(BoosterType booster, std::int32_t value) {
    DataManager::Data& data = ServiceLocator::GetService<DataManager>()->data;
    switch (booster) {
    case BoosterType::hp_potion: data.hpPotion = value; break;
    case BoosterType::mana_potion: data.manaPotion = value; break;
    }
}

void BoosterController::Awake() {
    // With no event bus registered mgEvent stays null, and effects still run down on their timers
    // but unannounced.
    if (ServiceLocator::ServiceAvailable<EventManager>()) {
        mgEvent = ServiceLocator::GetService<EventManager>();
        mgEvent->AddListener(MyEventID::DeactiveBoosterManaPotion, *this, &BoosterController::OnDeactiveBoosterManaPotion);
    }
}

// The bus was handed this object as a listener, so the registration must be withdrawn before the
// object goes away.
void BoosterController::OnDestroy() {
    if (mgEvent) {
        mgEvent->RemoveListener(MyEventID::DeactiveBoosterManaPotion, *this, &BoosterController::OnDeactiveBoosterManaPotion);
    }
}

bool BoosterController::CanActivate() const {
    const UI::LevelSceneBase* scene = levelScene.get();
    const LevelViewBase* view = scene != nullptr ? scene->levelView.get() : nullptr;
    const Ragdoll* player = view != nullptr ? view->Player() : nullptr;
    return player != nullptr && player->IsAlive();
}

void BoosterController::ActiveBooster(BoosterType booster, Runtime::Ref<Runtime::Image> progress) {
    const bool mana = booster == BoosterType::mana_potion;
    if (mgEvent) {
        mgEvent->DispatcherListener(mana ? MyEventID::ActiveBoosterManaPotion : MyEventID::ActiveBoosterHpPotion);
    }
    // A health potion starts with 0 of 0 seconds, so its entry only lasts until the next Update
    // removes it.
    const float duration = mana ? kManaSeconds : 0.0F;
    auto it = _boosterActivated.find(booster);
    // A kind already running is extended below: a second mana potion taken with 5 seconds left
    // sets both values to 12 + 5 = 17, which makes the bar full again.
    if (it == _boosterActivated.end()) {
        _boosterActivated.emplace(booster, BoosterProgress(std::move(progress), duration, duration));
        return;
    }
    // The bar restarts full with the new total.
    it->second.maxValue = it->second.currentValue = duration + it->second.currentValue;
}

void BoosterController::Update() {
    // The kinds are copied first because DeActiveBooster erases from the map, which would
    // invalidate the iterator of a loop running over it.
    std::vector<BoosterType> kinds;
    for (const auto& [kind, entry] : _boosterActivated) {
        kinds.push_back(kind);
    }
    for (BoosterType kind : kinds) {
        auto it = _boosterActivated.find(kind);
        if (it == _boosterActivated.end()) {
            continue;
        }
        BoosterProgress& entry = it->second;
        if (entry.currentValue > 0.0F) {
            // Game time: a popup (time scale 0) holds the effect.
            entry.currentValue -= Runtime::Time::deltaTime();
            if (Runtime::Image* fill = entry.progress.get()) {
                fill->fillAmount = entry.maxValue > 0.0F ? entry.currentValue / entry.maxValue : 0.0F;
            }
        } else {
            // Reached on the frame after the time ran out, as the branch above only subtracts.
            DeActiveBooster(kind);
        }
    }
}

void BoosterController::DeActiveBooster(BoosterType booster) {
    if (_boosterActivated.count(booster) == 0) {
        return;
    }
    // Cleared before the announcement, so when the event comes back to this object's own handler,
    // its Clear finds no entry and returns.
    Clear(booster);
    if (booster == BoosterType::mana_potion && mgEvent) {
        mgEvent->DispatcherListener(MyEventID::DeactiveBoosterManaPotion);
    }
}

void BoosterController::OnDeactiveBoosterManaPotion() { Clear(BoosterType::mana_potion); }

void BoosterController::Clear(BoosterType booster) {
    auto it = _boosterActivated.find(booster);
    if (it == _boosterActivated.end()) {
        return;
    }
    it->second.currentValue = 0.0F;
    if (Runtime::Image* fill = it->second.progress.get()) {
        fill->fillAmount = 0.0F;
    }
    _boosterActivated.erase(it);
}

// The pointer goes into the map and is valid only until that entry is cleared, so look it up anew
// instead of storing it.
const BoosterProgress* BoosterController::Running(BoosterType booster) const {
    auto it = _boosterActivated.find(booster);
    return it != _boosterActivated.end() ? &it->second : nullptr;
}

} // namespace Karvo::Controller
