/*
 * Drives a career from scene loads and match results. The first scene with a start menu triggers
 * Begin, which swaps in blank records and registers this object as the result handler. Scenes
 * loaded from then on get a CareerHand until the career is over, and campaign matches also get a
 * fresh random seed and an Autopilot. OnMatchResult files the result and decides whether to quit.
 * Finish has to run after the loop, because it puts the player's own records back.
 */
#include "app/career_player.h"

#include <iostream>
#include <memory>

#include "app/career_hand.h"
#include "game/entities/weapon_kind.h"
#include "game/manager/service_locator.h"
#include "game/match/autopilot.h"
#include "game/ui/level_scene_campaign.h"
#include "game/ui/start_menu.h"
#include "runtime/core/game_loop.h"
#include "runtime/core/game_object.h"
#include "runtime/core/random.h"
#include "runtime/core/scene.h"

namespace Karvo::App {

using Manager::LevelManager;
using Manager::ServiceLocator;
using Outcome = Match::MatchResult::Outcome;

CareerPlayer::CareerPlayer(Runtime::GameLoop& engine, const Options& options, std::uint64_t seed)
    : _engine(&engine), _options(options), _seed(seed) {
    // Without the option no listener is added, so Begin never runs and the destructor has nothing
    // to remove.
    if (!_options.career) {
        return;
    }
    _policy.rewardedAds = _options.rewardedAds;
    // A player keeps to one weapon; unless told which, each seed's player picks its own.
    _policy.weapon = _options.weapon != 0 ? static_cast<Engine::Entities::WeaponType>(_options.weapon)
                                          : Engine::Entities::DrawWeaponType();
    _sceneLoadedListener =
        _engine->scenes().sceneLoaded.AddListener([this](Runtime::Scene& scene) { OnSceneLoaded(scene); });
}

CareerPlayer::~CareerPlayer() {
    if (_sceneLoadedListener != 0) {
        _engine->scenes().sceneLoaded.RemoveListener(_sceneLoadedListener);
    }
}

std::uint64_t CareerPlayer::MatchSeed(std::uint64_t seed, std::int32_t level, std::int32_t attempt) {
    // splitmix64 of the triple: neighbouring seeds, levels and attempts give unrelated streams.
    const std::uint64_t match = static_cast<std::uint64_t>(level) * 1000003ULL + static_cast<std::uint64_t>(attempt);
    // Level 2, attempt 1 gives match = 2 * 1000003 + 1 = 2000007; the large factor keeps one
    // level's attempts from running into the next level's. Unsigned arithmetic wraps, so overflow
    // here is well defined.
    std::uint64_t z = seed + 0x9E3779B97F4A7C15ULL * (match + 1);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

void CareerPlayer::Begin() {
    _begun = true;
    auto levels = ServiceLocator::GetService<LevelManager>();
    auto record = ServiceLocator::GetService<Manager::DataManager>();
    // Copies are taken before the blanks go in; Finish writes them back.
    _savedChoices = levels->data;
    _savedPlayer = record->data;
    levels->data = LevelManager::Data{};
    record->data = Manager::DataManager::Data{};
    // Aliasing an empty shared_ptr gives a pointer to this object that owns nothing, so dropping
    // the service never deletes it. The object must therefore outlive the registration, which
    // Finish ends.
    ServiceLocator::AddService<Match::IMatchResultHandler>(
        std::shared_ptr<Match::IMatchResultHandler>(std::shared_ptr<void>{}, this));
    std::cout << "career: seed " << _seed << ", weapon " << Engine::Entities::KindOf(_policy.weapon).commandName
              << ", rewarded ads " << (_policy.rewardedAds ? "watched" : "declined") << ", levels 1-"
              << _options.careerLevels << std::endl;
}

void CareerPlayer::OnSceneLoaded(Runtime::Scene& scene) {
    // Scenes before the start menu are left alone. The start menu's own scene falls through after
    // Begin, so it gets a hand too.
    if (!_begun) {
        if (scene.FindObjectOfType<UI::StartMenu>() == nullptr) {
            return;
        }
        Begin();
    }
    if (_over) {
        return;
    }
    if (scene.FindObjectOfType<UI::LevelSceneCampaign>() != nullptr) {
        const std::int32_t level = ServiceLocator::GetService<LevelManager>()->data.level;
        // Attempts counts recorded matches only: with two on file, this is try 3.
        Runtime::Random::Seed(MatchSeed(_seed, level, _report.Attempts(level) + 1));
        auto& pilot = Runtime::GameObject::Create("Autopilot").AddComponent<Match::Autopilot>();
        // The hand answers the result popups, so the autopilot must not press them as well.
        pilot.answerResults = false;
    }
    Runtime::GameObject::Create("CareerHand").AddComponent<CareerHand>().player = this;
}

std::int32_t CareerPlayer::NextAttempt() const {
    return _report.Attempts(ServiceLocator::GetService<LevelManager>()->data.level) + 1;
}

void CareerPlayer::Going(std::int32_t coins, std::int32_t weaponLevel) {
    // Starting from a new CareerMatch clears the revive and potion counts that the hand raises
    // during play.
    _current = CareerMatch{};
    _current.coins = coins;
    _current.weaponLevel = weaponLevel;
}

void CareerPlayer::OnMatchResult(const Match::MatchResult& result) {
    if (_over || result.mode != LevelManager::GameMode::Campaign) {
        return;
    }
    _current.level = result.number;
    // Read before Add, which would already count this match.
    _current.attempt = _report.Attempts(result.number) + 1;
    _current.outcome = result.outcome;
    _current.seconds = result.seconds;
    _report.Add(_current);
    std::cout << CareerReport::Line(_current) << std::endl;
    // With careerLevels at 5, winning level 4 plays on and winning level 5 finishes. Any other
    // outcome ends the career only once the attempt reaches maxAttempts.
    if (result.outcome == Outcome::Won) {
        _finished = result.number >= _options.careerLevels;
        _over = _finished;
    } else {
        _over = _current.attempt >= _policy.maxAttempts;
    }
    // The career is decided: no popup needs answering any more.
    if (_over) {
        _engine->RequestQuit();
    }
}

int CareerPlayer::Finish() {
    if (!_options.career) {
        return 0;
    }
    // Begin never ran, so no records were swapped and none need restoring.
    if (!_begun) {
        std::cout << "career: the start menu was never reached" << std::endl;
        return kUnfinished;
    }
    ServiceLocator::RemoveService<Match::IMatchResultHandler>(this);
    std::cout << '\n' << _report.Table();
    int code = kUnfinished;
    if (_finished) {
        std::cout << "career: finished levels 1-" << _options.careerLevels << " in " << _report.Matches() << " matches"
                  << std::endl;
        code = kFinished;
    } else if (_over) {
        std::cout << "career: gave up at level " << _current.level << " after " << _current.attempt << " attempts ("
                  << _report.Matches() << " matches)" << std::endl;
        code = kGaveUp;
    } else {
        std::cout << "career: cut short after " << _report.Matches() << " matches" << std::endl;
    }
    // The career's records were never the player's: theirs go back, to the store too.
    if (_savedChoices && ServiceLocator::ServiceAvailable<LevelManager>()) {
        ServiceLocator::GetService<LevelManager>()->data = *_savedChoices;
    }
    if (_savedPlayer && ServiceLocator::ServiceAvailable<Manager::DataManager>()) {
        ServiceLocator::GetService<Manager::DataManager>()->data = *_savedPlayer;
    }
    // Saving comes last; any earlier and the career's records would be what is stored.
    ServiceLocator::SaveGame();
    return code;
}

} // namespace Karvo::App
