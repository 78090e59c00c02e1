#pragma once
#include <map>
#include <memory>

#include "services/i_audio_info.h"

namespace Karvo::Manager {

/// The game's sound ids and the table of clips behind them.
class AudioManager {
public:
    /// Unscoped so an id passes straight to Quill::IAudioManager::PlaySound / PlayMusic.
    enum Audio : int {
        Tap = 0,
        Upgrade = 1,
        UpgradeFail = 2,
        Punch = 3,
        Stab = 4,
        Woosh = 5,
        Collider = 6,
        MenuScene = 7,
        LevelScene1 = 8,
        LevelScene2 = 9,
    };

    /// Every id with its clip path ("Audio/<name>") at volume 1.
    static std::map<int, std::shared_ptr<Quill::IAudioInfo>> SoundDict();
};

} // namespace Karvo::Manager
