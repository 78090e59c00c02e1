/*
 * Stands in for the audio service in tests: it reports sound and music as enabled, and PlaySound
 * only appends the id.
 */
#pragma once
#include <algorithm>
#include <vector>

#include "services/i_audio_manager.h"

namespace KarvoTest {

/// Records the sounds played through the library audio service.
class RecordingAudio : public Quill::IAudioManager {
public:
    // Ids in play order with repeats kept; the tests clear it themselves between cases.
    std::vector<int> sounds;
    Quill::Task<bool> Initialize() override { return Quill::FromResult(true); }
    void Destroy() override {}
    bool IsMusicEnabled() const override { return true; }
    void SetMusicEnabled(bool) override {}
    bool IsSoundEnabled() const override { return true; }
    void SetSoundEnabled(bool) override {}
    void PlayMusic(int) override {}
    void PlaySound(int id) override { sounds.push_back(id); }

    long Count(int id) const { return std::count(sounds.begin(), sounds.end(), id); }
};

} // namespace KarvoTest
