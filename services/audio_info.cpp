/*
 * Takes both values by move and stores them without range checks.
 */
#include "services/audio_info.h"

#include <utility>

namespace Quill {

AudioInfo::AudioInfo(std::string path, float volume) : _path(std::move(path)), _volume(volume) {}

} // namespace Quill
