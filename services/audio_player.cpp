/*
 * Creates the shared player on demand and plays music and sounds through two separate audio
 * sources. Awake adds the sources, and the other methods dereference them without a check, so it
 * must have run first.
 */
#include "services/audio_player.h"

#include "runtime/core/game_loop.h"
#include "runtime/core/game_object.h"

namespace Quill {

AudioPlayer& AudioPlayer::Instance() {
    // An empty reference leads to a new player, so callers should ask Instance again rather than
    // keep the result.
    if (AudioPlayer* live = _sharedInstance.get()) {
        return *live;
    }
    auto& object = Runtime::GameObject::Create("AudioPlayer");
    auto& player = object.AddComponent<AudioPlayer>();
    Runtime::GameLoop::Current().scenes().DontDestroyOnLoad(object);
    _sharedInstance = Runtime::Ref<AudioPlayer>(player);
    return player;
}

void AudioPlayer::Awake() {
    auto& music = gameObject().AddComponent<Runtime::AudioSource>();
    music.SetLoop(true);
    _bgmSource = Runtime::Ref<Runtime::AudioSource>(music);
    _oneShotSfxSource = Runtime::Ref<Runtime::AudioSource>(gameObject().AddComponent<Runtime::AudioSource>());
    // Music is off until the manager pushes the saved switch, so nothing blares before it is known.
    ApplyMusicSwitch();
}

void AudioPlayer::SetMusicEnabled(bool value) {
    _isMusicEnabled = value;
    ApplyMusicSwitch();
}

// Muting leaves the clip set, so music chosen while the switch is off is heard once it goes on.
void AudioPlayer::ApplyMusicSwitch() { _bgmSource->SetMute(!_isMusicEnabled); }

void AudioPlayer::PlayMusic(const std::shared_ptr<Runtime::AudioClip>& clip) {
    if (_bgmSource->clip() == clip) {
        return;
    }
    _bgmSource->SetClip(clip);
    _bgmSource->Play();
}

void AudioPlayer::PlaySound(const std::shared_ptr<Runtime::AudioClip>& clip, float volume) {
    // The switch is read only at the start; turning it off does not stop a sound already playing.
    if (_isSoundEnabled) {
        _oneShotSfxSource->PlayOneShot(clip, volume);
    }
}

} // namespace Quill
