#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "runtime/io/asset.h"
#include "runtime/io/resource_request.h"

struct Mix_Chunk;

namespace Runtime {

/// A decoded sound. By path it is a WAV file under the content folder: "Audio/Tap" is
/// <content>/audio/Tap.wav (folders in lower case, as the content tree keeps them; the exact
/// spelling is tried first). Main thread only.
class AudioClip : public Asset {
public:
    /// The clip at `path`; empty, with a log line saying why, when the file is missing or is not
    /// a readable WAV.
    static std::shared_ptr<AudioClip> Load(const std::string& path);
    /// Loads in a later frame; the request's asset is the clip, or empty as for Load.
    static ResourceRequestPtr LoadAsync(const std::string& path);
    /// A clip from WAV bytes in memory; empty (logged) when they do not decode.
    static std::shared_ptr<AudioClip> FromWav(std::string name, const void* bytes, std::size_t size);

    AudioClip(std::string name, std::vector<float> samples, int frequency, int channels);
    ~AudioClip() override;

    /// Seconds.
    float length() const;
    /// Sample frames per second.
    int frequency() const { return _frequency; }
    int channels() const { return _channels; }
    /// Sample frames (one sample for each channel).
    int samples() const;
    /// Interleaved samples in [-1, 1].
    const std::vector<float>& GetData() const { return _samples; }

    /// Loop-facing: the clip in the output's format, built on first use; null when silent.
    Mix_Chunk* chunk();

private:
    std::vector<float> _samples;
    int _frequency;
    int _channels;
    Mix_Chunk* _chunk = nullptr;
    std::vector<unsigned char> _chunkBytes;
    int _chunkGeneration = 0;
};

} // namespace Runtime
