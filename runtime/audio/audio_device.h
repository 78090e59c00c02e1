#pragma once
#include <cstdint>

struct Mix_Chunk;

namespace Runtime {

/// One sound started on a mixer channel; it names that sound until the channel is reused.
struct AudioPlayback {
    int channel = -1;
    std::uint64_t serial = 0;
    bool valid() const { return channel >= 0; }
};

/// The process's audio output on SDL2_mixer, opened once on first use. With no usable output
/// (no sound card, a failing driver) it logs one warning and the game runs silently: sources keep
/// their state, nothing is heard. Main thread only.
///
/// Channels [0, voices) are kept for sources' own Play, one per source, so a looping track never
/// competes with effects for a channel; the others serve overlapping one-shots, the oldest giving
/// way when all are busy.
class AudioDevice {
public:
    /// Opens the output on the first call; true when sound can be heard. A failed attempt is not
    /// repeated until Close.
    static bool Open();
    static bool isOpen();
    /// Stops every sound and closes the output; the next Open tries again.
    static void Close();
    /// Changes each time the output opens, so what was built for an older output is rebuilt.
    static int generation();
    /// Output format (0 when closed).
    static int frequency();
    static int channels();

    /// A channel of the caller's own for Play; -1 when silent.
    static int ClaimVoice();
    static void ReleaseVoice(int voice);
    /// Starts `chunk` from its beginning on `voice`, replacing what played there. Volume 0..1.
    static void PlayOnVoice(int voice, Mix_Chunk* chunk, bool loop, float volume);
    static void SetVoiceVolume(int voice, float volume);
    static void StopVoice(int voice);

    /// Starts `chunk` once on a one-shot channel; an invalid playback when silent.
    static AudioPlayback PlayOneShot(Mix_Chunk* chunk, float volume);
    /// Act only while the playback still owns its channel.
    static void SetVolume(const AudioPlayback& playback, float volume);
    static void Stop(const AudioPlayback& playback);
};

} // namespace Runtime
