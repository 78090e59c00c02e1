#pragma once
#include <memory>
#include <vector>

#include "runtime/audio/audio_clip.h"
#include "runtime/audio/audio_device.h"
#include "runtime/core/component.h"

namespace Runtime {

/// Plays clips: one clip of its own through Play (looping or not) and any number of overlapping
/// one-shots. Its state (playing, time, one-shots sounding) runs on the engine's unscaled clock,
/// so it reads the same with or without a sound output; the output only makes it heard.
class AudioSource : public Component {
public:
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return _clip; }
    /// A different clip stops what Play started.
    void SetClip(std::shared_ptr<AudioClip> clip);
    bool loop() const { return _loop; }
    /// Takes effect at the next Play.
    void SetLoop(bool loop) { _loop = loop; }
    bool mute() const { return _mute; }
    /// At once, for Play's clip and for one-shots still sounding; a muted source keeps playing.
    void SetMute(bool mute);
    float volume() const { return _volume; }
    /// 0..1, at once.
    void SetVolume(float volume);

    /// Starts the clip from its beginning (a warning and nothing more without a clip).
    void Play();
    void Stop();
    /// Plays `clip` once over whatever sounds, at volume × `volumeScale`.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0F);

    /// Play's clip is sounding (muted or not).
    bool isPlaying() const;
    /// Seconds into Play's clip; 0 when not playing.
    float time() const;
    /// One-shots of this source still sounding.
    int oneShotsPlaying() const;

    /// Disabling a source silences it, as it would a speaker.
    void OnDisable() override;

private:
    struct OneShot {
        AudioPlayback playback;
        double endsAt;
        float volumeScale;
    };

    float VoiceVolume() const { return _mute ? 0.0F : _volume; }
    void EnsureVoice();
    void StopOneShots();
    void ForgetEndedOneShots();

    std::shared_ptr<AudioClip> _clip;
    bool _loop = false;
    bool _mute = false;
    float _volume = 1.0F;

    int _voice = -1;
    int _voiceGeneration = 0;
    bool _playing = false;
    bool _playLoop = false;
    double _startedAt = 0.0;
    double _playLength = 0.0;
    std::vector<OneShot> _oneShots;
};

} // namespace Runtime
