#pragma once
#include <cstdlib>
#include <string>

#include "runtime/audio/audio_device.h"

namespace KarvoTest {

/// While held, the audio output cannot open (SDL is pointed at a driver that does not exist), as on
/// a machine with no sound card. The driver setting is put back and the output closed on the way out.
class NoSoundOutput {
public:
    NoSoundOutput() {
        if (const char* previous = std::getenv("SDL_AUDIODRIVER")) {
            _previous = previous;
        }
        Runtime::AudioDevice::Close();
        setenv("SDL_AUDIODRIVER", "karvo-no-such-driver", 1);
    }
    ~NoSoundOutput() {
        if (_previous.empty()) {
            unsetenv("SDL_AUDIODRIVER");
        } else {
            setenv("SDL_AUDIODRIVER", _previous.c_str(), 1);
        }
        Runtime::AudioDevice::Close();
    }
    NoSoundOutput(const NoSoundOutput&) = delete;
    NoSoundOutput& operator=(const NoSoundOutput&) = delete;

private:
    std::string _previous;
};

} // namespace KarvoTest
