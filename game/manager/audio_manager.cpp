/*
 * Builds the lookup table from sound ids to clips; the ids come from the enum, while the paths are
 * written out here by hand.
 */
#include "game/manager/audio_manager.h"

#include "services/audio_info.h"

namespace Karvo::Manager {

// Each call builds a new map with new entries, and an id added to the enum needs its own row here.
std::map<int, std::shared_ptr<Quill::IAudioInfo>> AudioManager::SoundDict() {
    const auto entry = [](const char* path) { return std::make_shared<Quill::AudioInfo>(path, 1.0F); };
    return {
        {Tap, entry("Audio/Tap")},
        {Upgrade, entry("Audio/Upgrade")},
        {UpgradeFail, entry("Audio/UpgradeFail")},
        {Punch, entry("Audio/Punch")},
        {Stab, entry("Audio/Stab")},
        {Woosh, entry("Audio/Woosh")},
        {Collider, entry("Audio/Collider")},
        {MenuScene, entry("Audio/MenuScene")},
        {LevelScene1, entry("Audio/LevelScene1")},
        {LevelScene2, entry("Audio/LevelScene2")},
    };
}

} // namespace Karvo::Manager
