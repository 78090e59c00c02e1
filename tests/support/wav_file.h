/*
 * Builds WAV files in memory: Tone makes interleaved float samples, and WavBytes encodes such
 * samples behind a header. Both calls need the same frequency and channel count, since the samples
 * carry neither.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace KarvoTest {

/// A WAV file's bytes: PCM at 8 or 16 bits, or 32-bit float; `samples` interleaved in [-1, 1].
inline std::string WavBytes(const std::vector<float>& samples, int frequency, int channels, int bits = 16) {
    std::string out;
    // Appends the low byte first whatever the host's order: put(0x0102, 2) adds 02, then 01.
    const auto put = [&out](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            out.push_back(static_cast<char>((v >> (8 * i)) & 0xFFU));
        }
    };
    const int bytesPerSample = bits / 8;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * static_cast<std::size_t>(bytesPerSample));
    out += "RIFF";
    // Header bytes after this field: 4 for WAVE, 24 for the fmt chunk and 8 for the data chunk's
    // own header.
    put(36U + dataBytes, 4);
    out += "WAVEfmt ";
    put(16, 4);
    put(bits == 32 ? 3 : 1, 2); // float or PCM
    put(static_cast<std::uint32_t>(channels), 2);
    put(static_cast<std::uint32_t>(frequency), 4);
    put(static_cast<std::uint32_t>(frequency * channels * bytesPerSample), 4);
    put(static_cast<std::uint32_t>(channels * bytesPerSample), 2);
    put(static_cast<std::uint32_t>(bits), 2);
    out += "data";
    put(dataBytes, 4);
    for (float s : samples) {
        const float v = std::clamp(s, -1.0F, 1.0F);
        if (bits == 8) {
            // 8-bit WAV samples are unsigned around 128, so -1, 0 and 1 become 1, 128 and 255.
            put(static_cast<std::uint32_t>(std::lround(v * 127.0F) + 128), 1);
        } else if (bits == 16) {
            // Going through int16_t keeps the two's complement pattern: -1 becomes -32767, stored
            // as 0x8001.
            put(static_cast<std::uint32_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(v * 32767.0F)))), 2);
        } else {
            std::uint32_t raw = 0;
            std::memcpy(&raw, &v, sizeof raw);
            put(raw, 4);
        }
    }
    return out;
}

/// `seconds` of a quiet sine, interleaved over `channels`.
inline std::vector<float> Tone(double seconds, int frequency, int channels = 1, double hz = 440.0) {
    const auto frames = static_cast<std::size_t>(std::lround(seconds * frequency));
    std::vector<float> out;
    out.reserve(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < frames; ++i) {
        const auto v = static_cast<float>(0.5 * std::sin(2.0 * 3.14159265358979 * hz * static_cast<double>(i) / frequency));
        for (int c = 0; c < channels; ++c) {
            out.push_back(v);
        }
    }
    return out;
}

} // namespace KarvoTest
