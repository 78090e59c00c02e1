/*
 * Keeps a source's playback state by the clock and passes the audible part to AudioDevice. Play
 * claims a voice on first need and keeps it for later plays, while each one-shot is stored with
 * its playback handle and end time. Whether something is playing is worked out from start times
 * and clip lengths, not asked of the mixer, so a silent run gives the same answers.
 */
#include "runtime/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/game_loop.h"
#include "runtime/core/game_object.h"
#include "runtime/core/log.h"

namespace Runtime {
namespace {

double Now() { return GameLoop::HasCurrent() ? GameLoop::Current().clock().unscaledTime : 0.0; }

float Clamp01(float v) { return v > 0.0F ? std::min(v, 1.0F) : 0.0F; } // NaN → 0

} // namespace

AudioSource::~AudioSource() {
    StopOneShots();
    // After the output has reopened, the same number may belong to another source, so only a voice
    // of the current generation is released.
    if (_voice >= 0 && _voiceGeneration == AudioDevice::generation()) {
        AudioDevice::ReleaseVoice(_voice);
    }
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == _clip) {
        return;
    }
    Stop();
    _clip = std::move(clip);
}

void AudioSource::SetMute(bool mute) {
    _mute = mute;
    if (_voice >= 0) {
        AudioDevice::SetVoiceVolume(_voice, VoiceVolume());
    }
    for (const OneShot& shot : _oneShots) {
        AudioDevice::SetVolume(shot.playback, _mute ? 0.0F : _volume * shot.volumeScale);
    }
}

void AudioSource::SetVolume(float volume) {
    _volume = Clamp01(volume);
    // Reapplies the mute state, which pushes the new volume to the voice and to each stored
    // one-shot.
    SetMute(_mute);
}

void AudioSource::EnsureVoice() {
    if (_voice >= 0 && _voiceGeneration == AudioDevice::generation() && AudioDevice::isOpen()) {
        return;
    }
    _voice = AudioDevice::ClaimVoice();
    // Read after ClaimVoice, which may open the output and so raise the generation.
    _voiceGeneration = AudioDevice::generation();
}

void AudioSource::Play() {
    const std::string& owner = gameObject().name();
    if (!_clip) {
        Log::Warning("AudioSource: Play: object = '" + owner + "': there is no clip to play.");
        Stop();
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource: Play: object = '" + owner + "': a disabled source cannot play.");
        return;
    }
    EnsureVoice();
    // With no output the voice is -1 and this does nothing, but the state below is still set.
    AudioDevice::PlayOnVoice(_voice, _clip->chunk(), _loop, VoiceVolume());
    _playing = true;
    // Copied so that SetLoop during playback does not change the current run.
    _playLoop = _loop;
    _startedAt = Now();
    _playLength = _clip->length();
}

void AudioSource::Stop() {
    if (_playing && _voice >= 0) {
        AudioDevice::StopVoice(_voice);
    }
    _playing = false;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    const std::string& owner = gameObject().name();
    if (!clip) {
        Log::Warning("AudioSource: PlayOneShot: object = '" + owner + "': the clip is empty, nothing plays.");
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource: PlayOneShot: object = '" + owner + "': a disabled source cannot play.");
        return;
    }
    ForgetEndedOneShots();
    const float scale = Clamp01(volumeScale);
    const AudioPlayback playback = AudioDevice::PlayOneShot(clip->chunk(), _mute ? 0.0F : _volume * scale);
    // Stored even when the playback is invalid, so oneShotsPlaying() also counts in a silent run.
    _oneShots.push_back({playback, Now() + clip->length(), scale});
}

// A 2 second clip started at 10 plays at 11.5 and has ended at 12; a looping one lasts until Stop.
bool AudioSource::isPlaying() const { return _playing && (_playLoop || Now() - _startedAt < _playLength); }

float AudioSource::time() const {
    if (!isPlaying()) {
        return 0.0F;
    }
    const double elapsed = Now() - _startedAt;
    // A looping clip wraps: 5 seconds into a 2 second loop reads as 1.
    return static_cast<float>(_playLoop && _playLength > 0.0 ? std::fmod(elapsed, _playLength) : elapsed);
}

int AudioSource::oneShotsPlaying() const {
    const double now = Now();
    return static_cast<int>(std::count_if(_oneShots.begin(), _oneShots.end(), [now](const OneShot& s) { return s.endsAt > now; }));
}

void AudioSource::OnDisable() {
    Stop();
    StopOneShots();
}

void AudioSource::StopOneShots() {
    for (const OneShot& shot : _oneShots) {
        AudioDevice::Stop(shot.playback);
    }
    _oneShots.clear();
}

void AudioSource::ForgetEndedOneShots() {
    const double now = Now();
    std::erase_if(_oneShots, [now](const OneShot& s) { return s.endsAt <= now; });
}

} // namespace Runtime
