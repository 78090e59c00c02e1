#pragma once
#include <memory>

#include "runtime/audio/audio_clip.h"
#include "runtime/audio/audio_source.h"
#include "runtime/core/component.h"
#include "runtime/core/ref.h"

namespace Quill {

/// The library's one player: a looping music source and a source for overlapping one-shots, on
/// the persistent object "AudioPlayer", so music carries on across scene loads. Only the two
/// switches take effect (music mute, sound suppression); the volumes are kept for whoever reads
/// them. Main thread only.
class AudioPlayer : public Runtime::Component {
public:
    /// The shared player of the running engine, created on first use.
    static AudioPlayer& Instance();

    void Awake() override;

    bool IsMusicEnabled() const { return _isMusicEnabled; }
    /// Sets the switch and applies it: the music source is muted exactly when music is off.
    void SetMusicEnabled(bool value);
    bool IsSoundEnabled() const { return _isSoundEnabled; }
    void SetSoundEnabled(bool value) { _isSoundEnabled = value; }
    float MusicVolume() const { return _bgmVolume; }
    void SetMusicVolume(float value) { _bgmVolume = value; }
    float SoundVolume() const { return _sfxVolume; }
    void SetSoundVolume(float value) { _sfxVolume = value; }

    /// Loops `clip`; the clip already set keeps playing untouched.
    void PlayMusic(const std::shared_ptr<Runtime::AudioClip>& clip);
    /// Plays `clip` once at `volume` when sound is on; otherwise nothing, and nothing is kept.
    void PlaySound(const std::shared_ptr<Runtime::AudioClip>& clip, float volume);

    const Runtime::AudioSource& musicSource() const { return *_bgmSource; }
    const Runtime::AudioSource& soundSource() const { return *_oneShotSfxSource; }

private:
    void ApplyMusicSwitch();

    static inline Runtime::Ref<AudioPlayer> _sharedInstance;
    bool _isMusicEnabled = false;
    bool _isSoundEnabled = false;
    float _bgmVolume = 1.0F;
    float _sfxVolume = 1.0F;
    Runtime::Ref<Runtime::AudioSource> _bgmSource;
    Runtime::Ref<Runtime::AudioSource> _oneShotSfxSource;
};

} // namespace Quill
