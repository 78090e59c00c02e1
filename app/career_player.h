#pragma once
#include <cstdint>
#include <optional>

#include "app/career_policy.h"
#include "app/career_report.h"
#include "app/command_line.h"
#include "game/manager/data_manager.h"
#include "game/manager/level_manager.h"
#include "game/match/i_match_result_handler.h"

namespace Runtime {
class GameLoop;
class Scene;
} // namespace Runtime

namespace Karvo::App {

/// Plays the campaign from a fresh record as a player would (--career): from the start menu
/// through the booster shop and the campaign screen (weapon, upgrades by CareerPolicy, Go) into
/// each match, where the autopilot fights and a CareerHand drinks potions and answers the
/// result popups (revive when it can pay, claim, replay a lost level). Each match starts the
/// random generator afresh from the seed, the level and the attempt, so a career is the same
/// for a seed whatever the menus and ads did in between. Prints one line per match and, at the end,
/// the table; puts the player's own records back. Main thread only.
class CareerPlayer : public Match::IMatchResultHandler {
public:
    /// Exit codes: the last level won, a level given up, the run ended before either.
    static constexpr int kFinished = 0;
    static constexpr int kGaveUp = 3;
    static constexpr int kUnfinished = 4;

    /// Listens to the engine's scene loads for as long as it lives (only when `options.career`);
    /// `seed` is the run's.
    CareerPlayer(Runtime::GameLoop& engine, const Options& options, std::uint64_t seed);
    ~CareerPlayer() override;
    CareerPlayer(const CareerPlayer&) = delete;
    CareerPlayer& operator=(const CareerPlayer&) = delete;

    /// Call when the loop ends: prints the table and the outcome; returns the exit code.
    int Finish();

    void OnMatchResult(const Match::MatchResult& result) override;

    // For the hand.
    const CareerPolicy& Policy() const { return _policy; }
    /// Go was pressed with this balance and weapon level.
    void Going(std::int32_t coins, std::int32_t weaponLevel);
    void Revived() { ++_current.revives; }
    void PotionDrunk() { ++_current.potions; }
    /// A lost level is played again (false once the career is over).
    bool WantsRetry() const { return !_over; }
    bool Over() const { return _over; }
    /// The try at the saved level that is being played, or comes next: 1 for the first.
    std::int32_t NextAttempt() const;

    /// The random generator's seed for the `attempt`-th try (1 first) at `level` in a career of
    /// `seed`: a level's tries play the same whatever happened at the other levels.
    static std::uint64_t MatchSeed(std::uint64_t seed, std::int32_t level, std::int32_t attempt);

private:
    void OnSceneLoaded(Runtime::Scene& scene);
    /// Fresh records in place of the player's, kept for Finish.
    void Begin();

    Runtime::GameLoop* _engine;
    Options _options;
    CareerPolicy _policy;
    std::uint64_t _seed = 0;
    int _sceneLoadedListener = 0;
    bool _begun = false;
    bool _over = false;
    bool _finished = false;
    CareerReport _report;
    CareerMatch _current;
    std::optional<Manager::LevelManager::Data> _savedChoices;
    std::optional<Manager::DataManager::Data> _savedPlayer;
};

} // namespace Karvo::App
