/*
 * Pairs a sound's path with its volume; Path returns a reference, valid only while the object
 * lives.
 */
#pragma once
#include <string>

#include "services/i_audio_info.h"

namespace Quill {

class AudioInfo : public IAudioInfo {
public:
    AudioInfo(std::string path, float volume);

    const std::string& Path() const override { return _path; }
    float Volume() const override { return _volume; }

private:
    std::string _path;
    float _volume;
};

} // namespace Quill
