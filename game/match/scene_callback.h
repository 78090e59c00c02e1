#pragma once
#include <functional>

/// What a level view reports to the scene controller that created it.
struct SceneCallback {
    /// The match is over for now: won, or the player's fighter is gone.
    std::function<void(bool isWin)> OnLevelCompleted;
    /// Enemies left to beat: -1 after the last one, 0 while only the boss is left.
    std::function<void(int num)> UpdateNumEnemies;
};
