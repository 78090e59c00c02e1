#pragma once
#include <string_view>

#include "services/i_service.h"

namespace Quill {

/// Music and sound effects with the player's two switches. Ids are values of the game's sound
/// enumeration. Main thread only.
class IAudioManager : public IService {
public:
    static constexpr std::string_view ServiceName = "QuillIAudioManager";
    std::string_view serviceName() const override { return ServiceName; }

    virtual bool IsMusicEnabled() const = 0;
    /// Saved at once when it changes; off mutes the current track without stopping it.
    virtual void SetMusicEnabled(bool value) = 0;
    virtual bool IsSoundEnabled() const = 0;
    /// Saved at once when it changes; off drops effects (they are not kept for later).
    virtual void SetSoundEnabled(bool value) = 0;
    /// Loops the track of `id`; the same track again keeps playing without a restart.
    virtual void PlayMusic(int id) = 0;
    /// Plays the effect of `id` once, over whatever sounds.
    virtual void PlaySound(int id) = 0;
};

} // namespace Quill
