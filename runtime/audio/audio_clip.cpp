/*
 * Turns WAV data into interleaved float samples and, on demand, into a chunk the mixer can play.
 * Load and FromWav each open an SDL stream and pass it to Decode, which hands the raw bytes to
 * ToFloats and builds the clip. The floats stay as the master copy; chunk() derives the playable
 * bytes from them and caches them for one opening of the output. After the output reopens, the
 * next chunk() call converts again from the floats.
 */
#include "runtime/audio/audio_clip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>

#include "runtime/audio/audio_device.h"
#include "runtime/core/log.h"
#include "runtime/io/resources.h"

namespace Runtime {
namespace {

namespace fs = std::filesystem;

/// Converts `size` bytes of `format` audio to interleaved floats at the same rate and channels.
bool ToFloats(const Uint8* data, Uint32 size, const SDL_AudioSpec& spec, std::vector<float>& out) {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, spec.channels, spec.freq) < 0) {
        return false;
    }
    // SDL converts in place, so the buffer must hold the largest size reached on the way, which is
    // the input size times len_mult. For example, 1000 bytes of 16-bit audio grow to 2000 bytes,
    // or 500 floats.
    std::vector<Uint8> buffer(static_cast<std::size_t>(size) * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(buffer.data(), data, size);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(size);
    if (cvt.needed != 0 && SDL_ConvertAudio(&cvt) != 0) {
        return false;
    }
    // When no conversion is needed, the data is already float and len_cvt is not used. The
    // division below drops a trailing partial float.
    const std::size_t bytes = cvt.needed != 0 ? static_cast<std::size_t>(cvt.len_cvt) : size;
    out.resize(bytes / sizeof(float));
    std::memcpy(out.data(), buffer.data(), out.size() * sizeof(float));
    return true;
}

/// Decodes a WAV stream (closes it); empty with `reason` set on failure.
std::shared_ptr<AudioClip> Decode(std::string name, SDL_RWops* stream, std::string& reason) {
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 size = 0;
    // The 1 makes SDL close the stream on failure as well, so callers must not close or reuse it
    // after Decode.
    if (SDL_LoadWAV_RW(stream, 1, &spec, &data, &size) == nullptr) {
        reason = SDL_GetError();
        return nullptr;
    }
    if (size == 0 || spec.channels == 0 || spec.freq <= 0) {
        SDL_FreeWAV(data);
        reason = "it holds no samples";
        return nullptr;
    }
    std::vector<float> samples;
    const bool converted = ToFloats(data, size, spec, samples);
    // Released before the result is checked, so both outcomes free the WAV buffer.
    SDL_FreeWAV(data);
    if (!converted) {
        reason = std::string("cannot convert its samples: ") + SDL_GetError();
        return nullptr;
    }
    // Less than one full frame counts as empty, so a decoded clip has at least one sample for each
    // channel.
    if (samples.size() < spec.channels) {
        reason = "it holds no samples";
        return nullptr;
    }
    return std::make_shared<AudioClip>(std::move(name), std::move(samples), spec.freq, spec.channels);
}

} // namespace

// Nothing is checked here: channels and frequency are later divisors in samples() and length(), so
// both must be above zero. Decode rejects zeros before it gets this far.
AudioClip::AudioClip(std::string name, std::vector<float> samples, int frequency, int channels)
    : Asset(std::move(name)), _samples(std::move(samples)), _frequency(frequency), _channels(channels) {}

AudioClip::~AudioClip() {
    // Mix_FreeChunk halts every channel still playing it, before its bytes go.
    if (_chunk != nullptr) {
        Mix_FreeChunk(_chunk);
    }
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    if (path.empty() || !Resources::IsInsideContent(path)) {
        Log::Error("AudioClip: Load: path = '" + path + "': refused, it must stay inside the content folder.");
        return nullptr;
    }
    const std::optional<fs::path> found = Resources::FindFile(path, {".wav"});
    if (!found) {
        Log::Warning("AudioClip: Load: path = '" + path + "': no such clip (looked for " +
                     Resources::LowerFolders(path) + ".wav under '" + Resources::contentRoot() + "').");
        return nullptr;
    }
    const fs::path& file = *found;
    SDL_RWops* stream = SDL_RWFromFile(file.c_str(), "rb");
    std::string reason;
    std::shared_ptr<AudioClip> clip;
    if (stream == nullptr) {
        reason = SDL_GetError();
    } else {
        clip = Decode(path, stream, reason);
    }
    if (!clip) {
        Log::Error("AudioClip: Load: path = '" + path + "': " + file.string() + " is not a readable WAV (" + reason +
                   "); it plays as silence.");
        return nullptr;
    }
    // The result is ignored on purpose: without an output chunk() gives null, yet the clip is
    // still returned with its samples and length.
    clip->chunk(); // built now, so the first play does not pay for the conversion
    return clip;
}

ResourceRequestPtr AudioClip::LoadAsync(const std::string& path) {
    return ResourceRequest::Start(path, [](const std::string& p) -> std::shared_ptr<Asset> { return Load(p); });
}

std::shared_ptr<AudioClip> AudioClip::FromWav(std::string name, const void* bytes, std::size_t size) {
    std::string reason;
    SDL_RWops* stream = SDL_RWFromConstMem(bytes, static_cast<int>(size));
    // The name is copied rather than moved because the error message below still needs it.
    std::shared_ptr<AudioClip> clip = stream ? Decode(name, stream, reason) : nullptr;
    if (!clip) {
        Log::Error("AudioClip: FromWav: name = '" + name + "': not a readable WAV (" +
                   (stream ? reason : std::string(SDL_GetError())) + ").");
    }
    return clip;
}

// Counts frames, not floats: 88200 floats in stereo are 44100 frames, which length() reports as
// one second at 44100 Hz.
int AudioClip::samples() const { return static_cast<int>(_samples.size() / static_cast<std::size_t>(_channels)); }

float AudioClip::length() const { return static_cast<float>(samples()) / static_cast<float>(_frequency); }

Mix_Chunk* AudioClip::chunk() {
    // Must come before the generation check, since opening the output is what raises the
    // generation.
    if (!AudioDevice::Open()) {
        return nullptr;
    }
    if (_chunk != nullptr && _chunkGeneration == AudioDevice::generation()) {
        return _chunk;
    }
    // The old chunk points into _chunkBytes, so it is freed before that buffer is refilled below.
    // Clearing the pointer keeps a failed conversion from leaving a dangling chunk behind.
    if (_chunk != nullptr) {
        Mix_FreeChunk(_chunk);
        _chunk = nullptr;
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // Asks the mixer what it really opened, which may differ in rate or channels from what was
    // requested.
    Mix_QuerySpec(&frequency, &format, &channels);
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, static_cast<Uint8>(_channels), _frequency, format,
                          static_cast<Uint8>(channels), frequency) < 0) {
        Log::Error("AudioClip: '" + name() + "': cannot convert to the output format: " + SDL_GetError());
        return nullptr;
    }
    const std::size_t bytes = _samples.size() * sizeof(float);
    _chunkBytes.assign(bytes * static_cast<std::size_t>(std::max(cvt.len_mult, 1)), 0);
    std::memcpy(_chunkBytes.data(), _samples.data(), bytes);
    cvt.buf = _chunkBytes.data();
    cvt.len = static_cast<int>(bytes);
    if (cvt.needed != 0 && SDL_ConvertAudio(&cvt) != 0) {
        Log::Error("AudioClip: '" + name() + "': cannot convert to the output format: " + SDL_GetError());
        return nullptr;
    }
    // Trims the working space to the converted size. Both calls may move the bytes, so they must
    // run before the chunk takes its pointer to them.
    _chunkBytes.resize(cvt.needed != 0 ? static_cast<std::size_t>(cvt.len_cvt) : bytes);
    _chunkBytes.shrink_to_fit();
    // QuickLoad does not own the bytes: they stay in _chunkBytes until the chunk is freed.
    _chunk = Mix_QuickLoad_RAW(_chunkBytes.data(), static_cast<Uint32>(_chunkBytes.size()));
    _chunkGeneration = AudioDevice::generation();
    return _chunk;
}

} // namespace Runtime
