/*
 * Checks how sound files in the content folder become clips: which formats decode and how exactly,
 * how names map to files, and what is logged when nothing can be loaded. Each test writes its own
 * WAV files into a temporary content root and then loads them by a path without extension. The
 * content root is global state, so the fixture saves it and puts it back. The last tests cover
 * loading over frames and a clip's tie to the audio output.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/audio/audio_clip.h"
#include "runtime/audio/audio_device.h"
#include "runtime/io/resources.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wav_file.h"

namespace KarvoTest {
namespace {

using Runtime::AudioClip;
using Runtime::LogLevel;

/// An engine with the content root pointed at a fresh folder the test fills with clips.
class AudioClipTest : public EngineTest {
protected:
    AudioClipTest() : _previousRoot(Runtime::Resources::contentRoot()) {
        // The final 0 keeps a driver that is already set in the environment. Otherwise the dummy
        // driver is used, so no sound hardware is needed.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        Runtime::Resources::SetContentRoot(content.path().string());
    }
    // Runs before the members are destroyed, so the root stops pointing at the temporary folder
    // while that still exists.
    ~AudioClipTest() override { Runtime::Resources::SetContentRoot(_previousRoot); }

    void Put(const std::string& relativeFile, const std::string& bytes) {
        const auto file = content.path() / relativeFile;
        std::filesystem::create_directories(file.parent_path());
        WriteFile(file.string(), bytes);
    }

    TempDir content;

private:
    std::string _previousRoot;
};

TEST_F(AudioClipTest, DecodesTheFormatsWeShipAndKeepsTheirSamples) {
    struct Case {
        const char* label;
        int bits;
        int channels;
        int frequency;
        // The largest error allowed per sample, about two steps of the format: a 16-bit step is
        // 1/32768 and an 8-bit one 1/128. Floats need no rounding to steps and must come back
        // almost exactly.
        float tolerance;
    };
    const Case cases[] = {
        {"16-bit mono 44.1 kHz", 16, 1, 44100, 1.0F / 16000},
        {"16-bit stereo 22.05 kHz", 16, 2, 22050, 1.0F / 16000},
        {"8-bit mono 11.025 kHz", 8, 1, 11025, 1.0F / 60},
        {"32-bit float stereo 48 kHz", 32, 2, 48000, 1e-6F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::vector<float> samples = Tone(0.25, c.frequency, c.channels);
        // Every case overwrites the same file, so Load has to return what is on disk now and not
        // the clip of the case before.
        Put("audio/Clip.wav", WavBytes(samples, c.frequency, c.channels, c.bits));

        const auto clip = AudioClip::Load("Audio/Clip");
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), "Audio/Clip");
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->frequency(), c.frequency);
        // Counts per channel, while the data holds all channels interleaved. A quarter second of
        // stereo at 48 kHz is 24000 values but 12000 samples.
        EXPECT_EQ(clip->samples(), static_cast<int>(samples.size()) / c.channels);
        // A quarter second is not always a whole number of samples, for example 5512.5 at 22050
        // Hz, so the length can only be nearly right.
        EXPECT_NEAR(clip->length(), 0.25F, 1e-3F);
        ASSERT_EQ(clip->GetData().size(), samples.size());
        float worst = 0.0F;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            worst = std::max(worst, std::fabs(clip->GetData()[i] - samples[i]));
        }
        EXPECT_LE(worst, c.tolerance);
    }
    EXPECT_TRUE(log.Lines(LogLevel::Error).empty());
}

// On a file system that minds case, "Audio/Tap" is found only through the lower-case folder, and
// "Voices/Hello" only through the folder as written. The file name keeps its case in both.
TEST_F(AudioClipTest, FoldersAreFoundInLowerCaseOrAsSpelled) {
    Put("audio/Tap.wav", WavBytes(Tone(0.1, 22050), 22050, 1));
    Put("Voices/Hello.wav", WavBytes(Tone(0.1, 22050), 22050, 1));
    EXPECT_NE(AudioClip::Load("Audio/Tap"), nullptr);
    EXPECT_NE(AudioClip::Load("Voices/Hello"), nullptr);
}

TEST_F(AudioClipTest, BadInputGivesNoClipAndSaysWhy) {
    Put("audio/Garbage.wav", "this is not a sound file at all, just some words");
    // Thirty bytes is less than the 44 of a plain WAV header, so the file starts correctly and
    // breaks off before any sound data.
    Put("audio/Truncated.wav", WavBytes(Tone(0.1, 22050), 22050, 1).substr(0, 30));
    Put("audio/Empty.wav", WavBytes({}, 22050, 1));
    // Creates a folder called Folder.wav. It exists under the clip's name but is no file, and must
    // be treated like a missing clip.
    Put("audio/Folder.wav/inside.txt", "a folder named like a clip");
    struct Case {
        const char* path;
        LogLevel level;
        const char* mentions;
    };
    // A clip that isn't there is a warning. A file that can't be used, or a path that is empty or
    // leads out of the content folder, is an error.
    const Case cases[] = {
        {"Audio/Missing", LogLevel::Warning, "Audio/Missing"},
        {"Audio/Folder", LogLevel::Warning, "Audio/Folder"},
        {"Audio/Garbage", LogLevel::Error, "Garbage.wav"},
        {"Audio/Truncated", LogLevel::Error, "Truncated.wav"},
        {"Audio/Empty", LogLevel::Error, "Empty.wav"},
        {"../outside", LogLevel::Error, "inside the content folder"},
        {"/etc/passwd", LogLevel::Error, "inside the content folder"},
        {"", LogLevel::Error, "inside the content folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Without this a line logged for an earlier case could satisfy the check for this one.
        log.Clear();
        EXPECT_EQ(AudioClip::Load(c.path), nullptr);
        EXPECT_TRUE(log.Contains(c.level, c.mentions)) << "the log line names what is wrong";
    }
    EXPECT_EQ(AudioClip::FromWav("bytes", "RIFF", 4), nullptr);
}

TEST_F(AudioClipTest, LoadAsyncAnswersInALaterFrameWithTheClipOrNothing) {
    Put("audio/Tap.wav", WavBytes(Tone(0.1, 22050), 22050, 1));
    const auto found = AudioClip::LoadAsync("Audio/Tap");
    const auto missing = AudioClip::LoadAsync("Audio/Missing");
    EXPECT_FALSE(found->isDone()) << "the caller gets the request before any loading happens";
    EXPECT_FALSE(missing->isDone());
    // One frame is enough for both requests, the one that finds its clip and the one that does
    // not.
    engine->RunFrame();
    ASSERT_TRUE(found->isDone());
    ASSERT_TRUE(missing->isDone());
    EXPECT_NE(std::dynamic_pointer_cast<AudioClip>(found->asset()), nullptr);
    EXPECT_EQ(missing->asset(), nullptr);
    EXPECT_TRUE(missing->error().empty()) << "a missing resource is an answer, not a failed request";
}

TEST_F(AudioClipTest, ClipsFollowTheOutputWhenItIsReopened) {
    Put("audio/Tap.wav", WavBytes(Tone(0.1, 22050), 22050, 1));
    const auto clip = AudioClip::Load("Audio/Tap");
    ASSERT_NE(clip, nullptr);
    ASSERT_TRUE(Runtime::AudioDevice::isOpen()) << "the dummy driver always opens";
    Mix_Chunk* before = clip->chunk();
    EXPECT_NE(before, nullptr);
    Runtime::AudioDevice::Close();
    EXPECT_FALSE(Runtime::AudioDevice::isOpen());
    // Asking for the chunk is what opens the output again. The new pointer is not compared with
    // the old one, as memory that was freed may be handed out again at the same address.
    EXPECT_NE(clip->chunk(), nullptr) << "the output opens again and the clip is rebuilt for it";
}

} // namespace
} // namespace KarvoTest
