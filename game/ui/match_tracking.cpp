/*
 * Turns the start, revive and end of a match into analytics calls. Mode, weapons and map come from
 * LevelManager's static fields, the campaign level and the opponent kind from its saved data, so
 * the selection must be complete before Started and still stand when Ended runs.
 */
#include "game/ui/match_tracking.h"

#include <string>

#include "game/entities/weapon.h"
#include "game/manager/firebase_manager.h"
#include "game/manager/level_manager.h"

namespace Karvo::UI {
namespace {

using Manager::FirebaseManager;
using Manager::LevelManager;
using category = FirebaseManager::category;
using level_result = FirebaseManager::level_result;

/// Last campaign level whose completion is a conversion event.
constexpr std::int32_t kLastConversionLevel = 2;

bool Campaign() { return LevelManager::currentMode == LevelManager::GameMode::Campaign; }

void TrackCampaign(category category, std::int32_t level, level_result result) {
    FirebaseManager::TrackPlay(category, level, result, LevelManager::weaponType,
                               Engine::Entities::Weapon::GetTrackName(LevelManager::weapon),
                               FirebaseManager::game_mode::campaign);
}

// Unlike a campaign event, this one carries the map in place of a level, the enemy's weapon and
// how it was picked, and whether a second person or the computer played.
void TrackVesus(const LevelManager& levels, category category, level_result result) {
    FirebaseManager::TrackPlayVesus(
        category, LevelManager::currentMap, result, LevelManager::weaponType,
        Engine::Entities::Weapon::GetTrackName(LevelManager::weapon), LevelManager::enemy_weaponType,
        Engine::Entities::Weapon::GetTrackName(LevelManager::enemy_weapon),
        levels.data.player2 ? FirebaseManager::game_mode::vesus_2p : FirebaseManager::game_mode::vesus_cpu);
}

} // namespace

void MatchTracking::Started(const LevelManager& levels) {
    if (Campaign()) {
        TrackCampaign(category::scene_campaign, levels.data.level, level_result::level_start);
        FirebaseManager::TrackConversion("conversion_play_campaign");
        return;
    }
    TrackVesus(levels, category::scene_vesus, level_result::level_start);
    FirebaseManager::TrackConversion("conversion_play_vesus");
}

void MatchTracking::Ended(const LevelManager& levels, bool won, std::int32_t completedLevel) {
    if (!Campaign()) {
        // The outcome picks the category as well as the result: a win counts for the scene, a
        // defeat for the defeat dialog. completedLevel plays no part in versus.
        TrackVesus(levels, won ? category::scene_vesus : category::dialog_defeat,
                   won ? level_result::level_completed : level_result::level_fail);
        return;
    }
    if (!won) {
        TrackCampaign(category::dialog_defeat, levels.data.level, level_result::level_fail);
        return;
    }
    // Level 2 sends the event name with 2 appended; level 3, or 0, skips this and sends only the
    // completion below.
    if (completedLevel >= 1 && completedLevel <= kLastConversionLevel) {
        FirebaseManager::TrackConversion(
            std::string(FirebaseManager::Name(FirebaseManager::event_name::conversion_complete_level_)) +
            std::to_string(completedLevel));
    }
    // Uses the parameter, so the saved level may already have moved on.
    TrackCampaign(category::scene_campaign, completedLevel, level_result::level_completed);
}

// The mode is not checked here, so the caller must be in a campaign match.
void MatchTracking::Revived(const LevelManager& levels) {
    TrackCampaign(category::dialog_revive, levels.data.level, level_result::level_revive);
}

} // namespace Karvo::UI
