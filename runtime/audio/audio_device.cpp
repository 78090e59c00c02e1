/*
 * Owns the single SDL_mixer output and shares out its channels. All state sits in one DeviceState,
 * which Open fills and Close resets; calls that need sound go through Open first, so the output
 * appears on first use. The low channels are voices, claimed and released by number, and the 16
 * above them are one-shots, tracked by serial. Calls on a voice or playback that is no longer
 * current do nothing, so callers may hold on to old handles.
 */
#include "runtime/audio/audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "runtime/core/log.h"

namespace Runtime {
namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
// About 23 ms at 44.1 kHz: short enough for a tap to feel immediate.
constexpr int kChunkSize = 1024;
constexpr int kSilentChunkSize = 128;
constexpr int kOneShotChannels = 16;
// Voices are added in blocks of this size, so most claims need no new channel layout.
constexpr int kVoiceStep = 4;

// The output's state, kept in one static object. Voices fill channels 0 to voices - 1 and
// one-shots take the rest up to total().
struct DeviceState {
    enum class Status { Untried, Open, Failed };

    Status status = Status::Untried;
    // Counts successful openings and is not reset by Close, so 0 means the output has never been
    // open.
    int generation = 0;
    int frequency = 0;
    int channels = 0;
    int voices = 0;
    std::vector<bool> voiceClaimed;
    // Per channel: serial of the last sound started there. Serials only grow, across reopenings
    // too, so a stale playback never matches a later sound.
    std::vector<std::uint64_t> serials;
    // Starts at 1 because 0 in serials marks a channel with no one-shot to its name.
    std::uint64_t nextSerial = 1;

    DeviceState() = default;
    DeviceState(const DeviceState&) = delete;
    DeviceState& operator=(const DeviceState&) = delete;
    // Closes an output still open at process exit, in the reverse order of Open.
    ~DeviceState() {
        if (status == Status::Open) {
            Mix_HaltChannel(-1);
            Mix_CloseAudio();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }

    int total() const { return voices + kOneShotChannels; }

    // Sets the number of voices and moves the one-shot range up behind them. With 4 voices the
    // one-shots use channels 4 to 19; with 8 they use 8 to 23. Growing keeps existing claims, as
    // resize adds only unclaimed entries at the end.
    void Layout(int voiceCount) {
        voices = voiceCount;
        Mix_AllocateChannels(total());
        Mix_ReserveChannels(voices);
        voiceClaimed.resize(static_cast<std::size_t>(voices), false);
        // Channels moved between the pools: forget every one-shot so none is mistaken for a voice.
        serials.assign(static_cast<std::size_t>(total()), 0);
    }

    // True while the playback's sound is the last one started on its channel. The range test comes
    // first, so the default channel -1 never indexes serials.
    bool Owns(const AudioPlayback& p) const {
        return status == Status::Open && p.channel >= voices && p.channel < total() &&
               serials[static_cast<std::size_t>(p.channel)] == p.serial;
    }
    bool IsVoice(int voice) const {
        return status == Status::Open && voice >= 0 && voice < voices && voiceClaimed[static_cast<std::size_t>(voice)];
    }
};

DeviceState& State() {
    static DeviceState s;
    return s;
}

// The output nobody hears (headless runs) mixes in short chunks: closing it waits for two
// chunks' time, which would otherwise add tens of milliseconds to every headless run.
int ChunkSize() {
    // The driver is known only once the audio subsystem is up, so Open initialises that before it
    // calls this.
    const char* driver = SDL_GetCurrentAudioDriver();
    return driver != nullptr && std::string(driver) == "dummy" ? kSilentChunkSize : kChunkSize;
}

int ToMixVolume(float volume) {
    if (!(volume > 0.0F)) {
        return 0; // also NaN
    }
    return static_cast<int>(std::lround(std::min(volume, 1.0F) * MIX_MAX_VOLUME));
}

} // namespace

bool AudioDevice::Open() {
    DeviceState& s = State();
    // Both outcomes are remembered, so a failed output costs one attempt and one warning until
    // Close resets the status.
    if (s.status != DeviceState::Status::Untried) {
        return s.status == DeviceState::Status::Open;
    }
    std::string reason;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        reason = SDL_GetError();
    } else if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kOutputChannels, ChunkSize()) != 0) {
        reason = Mix_GetError();
        // Balances the successful SDL_InitSubSystem above. The reason is read first, before
        // another SDL call can change it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (!reason.empty()) {
        s.status = DeviceState::Status::Failed;
        Log::Warning("Audio: no sound output (" + reason + "); the game runs silently.");
        return false;
    }
    Uint16 format = 0;
    Mix_QuerySpec(&s.frequency, &format, &s.channels);
    s.status = DeviceState::Status::Open;
    ++s.generation;
    s.Layout(kVoiceStep);
    const char* driver = SDL_GetCurrentAudioDriver();
    Log::Info(std::string("Audio: output on '") + (driver ? driver : "?") + "' at " + std::to_string(s.frequency) +
              " Hz, " + std::to_string(s.channels) + " channels");
    return true;
}

bool AudioDevice::isOpen() { return State().status == DeviceState::Status::Open; }

void AudioDevice::Close() {
    DeviceState& s = State();
    if (s.status == DeviceState::Status::Open) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    // Also clears a failed attempt, so the next Open tries again. generation and nextSerial are
    // kept, so handles from before the close do not match anything new.
    s.status = DeviceState::Status::Untried;
    s.frequency = 0;
    s.channels = 0;
    s.voices = 0;
    s.voiceClaimed.clear();
    s.serials.clear();
}

int AudioDevice::generation() { return State().generation; }
int AudioDevice::frequency() { return State().frequency; }
int AudioDevice::channels() { return State().channels; }

// Takes the lowest free voice. If all 4 are claimed, the layout grows to 8 and voice 4 is
// returned.
int AudioDevice::ClaimVoice() {
    if (!Open()) {
        return -1;
    }
    DeviceState& s = State();
    auto free = std::find(s.voiceClaimed.begin(), s.voiceClaimed.end(), false);
    if (free == s.voiceClaimed.end()) {
        s.Layout(s.voices + kVoiceStep);
        // Searched again because the resize in Layout may have invalidated the iterator.
        free = std::find(s.voiceClaimed.begin(), s.voiceClaimed.end(), false);
    }
    *free = true;
    return static_cast<int>(free - s.voiceClaimed.begin());
}

void AudioDevice::ReleaseVoice(int voice) {
    DeviceState& s = State();
    if (s.IsVoice(voice)) {
        // Halted before it is given up, so the next owner starts with a quiet channel.
        Mix_HaltChannel(voice);
        s.voiceClaimed[static_cast<std::size_t>(voice)] = false;
    }
}

void AudioDevice::PlayOnVoice(int voice, Mix_Chunk* chunk, bool loop, float volume) {
    if (!State().IsVoice(voice) || chunk == nullptr) {
        return;
    }
    // Set before the start, so the sound does not begin at the previous volume. For the loop
    // argument below, -1 repeats endlessly and 0 plays once.
    Mix_Volume(voice, ToMixVolume(volume));
    if (Mix_PlayChannel(voice, chunk, loop ? -1 : 0) < 0) {
        Log::Warning(std::string("Audio: cannot play on channel ") + std::to_string(voice) + ": " + Mix_GetError());
    }
}

void AudioDevice::SetVoiceVolume(int voice, float volume) {
    if (State().IsVoice(voice)) {
        Mix_Volume(voice, ToMixVolume(volume));
    }
}

void AudioDevice::StopVoice(int voice) {
    if (State().IsVoice(voice)) {
        Mix_HaltChannel(voice);
    }
}

AudioPlayback AudioDevice::PlayOneShot(Mix_Chunk* chunk, float volume) {
    DeviceState& s = State();
    if (chunk == nullptr || !Open()) {
        return {};
    }
    int channel = -1;
    // Starts at the first one-shot channel, so voices are not taken even when they are idle.
    for (int c = s.voices; c < s.total(); ++c) {
        if (Mix_Playing(c) == 0) {
            channel = c;
            break;
        }
    }
    if (channel < 0) {
        // All busy: the oldest effect gives way; it is nearly over and the newest one matters more.
        auto oldest = std::min_element(s.serials.begin() + s.voices, s.serials.end());
        // The lowest serial is the earliest start: with serials 21 to 36 on channels 4 to 19,
        // channel 4 is reused. Playing on it cuts off the old sound.
        channel = static_cast<int>(oldest - s.serials.begin());
    }
    Mix_Volume(channel, ToMixVolume(volume));
    if (Mix_PlayChannel(channel, chunk, 0) < 0) {
        Log::Warning(std::string("Audio: cannot play on channel ") + std::to_string(channel) + ": " + Mix_GetError());
        return {};
    }
    // Assigned only after a successful start. From here on, the playback that held this channel
    // before no longer passes Owns.
    const std::uint64_t serial = s.nextSerial++;
    s.serials[static_cast<std::size_t>(channel)] = serial;
    return {channel, serial};
}

void AudioDevice::SetVolume(const AudioPlayback& playback, float volume) {
    if (State().Owns(playback)) {
        Mix_Volume(playback.channel, ToMixVolume(volume));
    }
}

void AudioDevice::Stop(const AudioPlayback& playback) {
    if (State().Owns(playback)) {
        Mix_HaltChannel(playback.channel);
    }
}

} // namespace Runtime
