/*
 * Checks playback by the engine's clock: sources are started, RunSeconds moves time on, and then
 * the position, the playing flag and the number of one-shots still running are read. A source has
 * one main clip, controlled by Play, and any number of overlapping one-shots counted apart from
 * it. The clips are tones made in memory with known lengths, so each expected time can be worked
 * out. The last test repeats this with no output at all, where the timing must be the same.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "runtime/audio/audio_clip.h"
#include "runtime/audio/audio_device.h"
#include "runtime/audio/audio_source.h"
#include "runtime/core/game_object.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/no_sound_output.h"
#include "tests/support/wav_file.h"

namespace KarvoTest {
namespace {

using Runtime::AudioClip;
using Runtime::AudioSource;
using Runtime::GameObject;
using Runtime::LogLevel;

// Wraps a mono tone in WAV bytes and decodes it, so no file is needed. The byte string lives only
// during this call, and the clip is used long after it.
std::shared_ptr<AudioClip> MakeClip(const char* name, double seconds) {
    const std::string bytes = WavBytes(Tone(seconds, 22050), 22050, 1);
    return AudioClip::FromWav(name, bytes.data(), bytes.size());
}

class AudioSourceTest : public EngineTest {
protected:
    AudioSourceTest() { setenv("SDL_AUDIODRIVER", "dummy", 0); }

    AudioSource& NewSource(const char* name = "Speaker") { return GameObject::Create(name).AddComponent<AudioSource>(); }

    // Member initialisers run before the constructor's body, so both clips are made before the
    // driver is chosen there. Decoding doesn't need an output.
    std::shared_ptr<AudioClip> halfSecond = MakeClip("half", 0.5);
    std::shared_ptr<AudioClip> blip = MakeClip("blip", 0.1);
};

TEST_F(AudioSourceTest, PlayRunsOnceOrLoopsAndRestartsFromTheBeginning) {
    struct Case {
        bool loop;
        double after;
        bool playing;
        float time;
    };
    // The clip lasts 0.5 s. Played once, it is over at 0.6 s and its time is back at 0; looping,
    // 1.2 s is two full rounds and 0.2 s into the third.
    const Case cases[] = {
        {false, 0.3, true, 0.3F},
        {false, 0.6, false, 0.0F},
        {true, 0.3, true, 0.3F},
        {true, 1.2, true, 0.2F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.loop ? "looping" : "once") + " after " + std::to_string(c.after) + " s");
        AudioSource& source = NewSource();
        source.SetClip(halfSecond);
        source.SetLoop(c.loop);
        source.Play();
        EXPECT_TRUE(source.isPlaying());
        RunSeconds(c.after);
        EXPECT_EQ(source.isPlaying(), c.playing);
        EXPECT_NEAR(source.time(), c.time, 0.02F);
        source.Play();
        EXPECT_TRUE(source.isPlaying());
        EXPECT_NEAR(source.time(), 0.0F, 1e-6F) << "Play starts over";
    }
}

TEST_F(AudioSourceTest, MuteSilencesWithoutStoppingAndVolumeIsClamped) {
    AudioSource& source = NewSource();
    source.SetClip(halfSecond);
    source.SetLoop(true);
    source.Play();
    RunSeconds(0.2);
    source.SetMute(true);
    RunSeconds(0.1);
    EXPECT_TRUE(source.isPlaying());
    // The clock keeps running under mute: 0.2 s before it and 0.1 s during it.
    EXPECT_NEAR(source.time(), 0.3F, 0.02F) << "muting does not restart the clip";
    source.SetMute(false);
    EXPECT_NEAR(source.time(), 0.3F, 0.02F);

    source.SetVolume(3.0F);
    EXPECT_EQ(source.volume(), 1.0F);
    source.SetVolume(-1.0F);
    EXPECT_EQ(source.volume(), 0.0F);
    // NaN is neither below 0 nor above 1, so simple bounds checks would let it through. The volume
    // must still be a usable number.
    source.SetVolume(std::nanf(""));
    EXPECT_EQ(source.volume(), 0.0F);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndEndOnTheirOwn) {
    AudioSource& source = NewSource();
    source.SetClip(halfSecond);
    source.SetLoop(true);
    source.Play();
    source.PlayOneShot(blip);
    RunSeconds(0.05);
    source.PlayOneShot(blip, 0.5F);
    source.PlayOneShot(halfSecond);
    EXPECT_EQ(source.oneShotsPlaying(), 3);
    EXPECT_TRUE(source.isPlaying()) << "one-shots do not take Play's clip off";
    // The first blip ended at 0.1 s and the second, begun at 0.05 s, at 0.15 s. Now, at 0.2 s,
    // only the half-second one-shot is left, and it ends at 0.55 s, before the next check at 0.7
    // s.
    RunSeconds(0.15);
    EXPECT_EQ(source.oneShotsPlaying(), 1) << "the two blips are over";
    RunSeconds(0.5);
    EXPECT_EQ(source.oneShotsPlaying(), 0);
}

TEST_F(AudioSourceTest, MoreSoundsThanChannelsNeverFail) {
    // More looping sources than the first set of kept channels, and more one-shots than the pool.
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 10; ++i) {
        AudioSource& s = NewSource();
        s.SetClip(halfSecond);
        s.SetLoop(true);
        s.Play();
        sources.push_back(&s);
    }
    // No time passes between these calls, so none of the one-shots has ended when they are counted
    // and all 40 have to overlap.
    for (int i = 0; i < 40; ++i) {
        sources[0]->PlayOneShot(blip);
    }
    EXPECT_EQ(sources[0]->oneShotsPlaying(), 40);
    for (AudioSource* s : sources) {
        EXPECT_TRUE(s->isPlaying());
    }
    // Running out of channels must not be reported either, not even as a warning.
    EXPECT_TRUE(log.Lines(LogLevel::Warning).empty());
    EXPECT_TRUE(log.Lines(LogLevel::Error).empty());
}

TEST_F(AudioSourceTest, NothingToPlayOrADisabledSourceWarnsAndPlaysNothing) {
    AudioSource& empty = NewSource("Empty");
    empty.Play();
    // A null one-shot is ignored like a Play without a clip and is not counted.
    empty.PlayOneShot(nullptr);
    EXPECT_FALSE(empty.isPlaying());
    EXPECT_EQ(empty.oneShotsPlaying(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Empty'"));

    AudioSource& source = NewSource();
    source.SetClip(halfSecond);
    source.SetLoop(true);
    source.Play();
    source.PlayOneShot(halfSecond);
    // Stops the looping clip and the one-shot together, although neither would have ended yet.
    source.SetEnabled(false);
    EXPECT_FALSE(source.isPlaying()) << "disabling silences the source";
    EXPECT_EQ(source.oneShotsPlaying(), 0);
    // Cleared so that the warning checked below must come from the Play on the disabled source.
    log.Clear();
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "disabled"));

    source.SetEnabled(true);
    source.Play();
    source.SetClip(blip);
    EXPECT_FALSE(source.isPlaying()) << "another clip stops the old one";
    // The blip is already set and nothing is playing. Setting it again here, and once more during
    // playback, shows that only a change of clip stops the source.
    source.SetClip(blip);
    source.Play();
    source.SetClip(blip);
    EXPECT_TRUE(source.isPlaying()) << "the same clip again changes nothing";
}

TEST_F(AudioSourceTest, WithoutAnOutputEverythingBehavesTheSameSilently) {
    // Has to be a named object: it takes the output away for as long as it lives, and a temporary
    // would be gone at the end of the line.
    const NoSoundOutput noOutput;

    const auto clip = MakeClip("silent", 0.5);
    ASSERT_NE(clip, nullptr) << "clips decode without an output";
    AudioSource& source = NewSource();
    source.SetClip(clip);
    source.Play();
    source.PlayOneShot(clip);
    source.PlayOneShot(blip);
    RunSeconds(0.2);
    EXPECT_FALSE(Runtime::AudioDevice::isOpen());
    EXPECT_EQ(clip->chunk(), nullptr);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.2F, 0.02F);
    // The 0.1 s blip is over and the 0.5 s clip is not, so one-shots run out by time even though
    // nothing is heard.
    EXPECT_EQ(source.oneShotsPlaying(), 1);
    // Play and both one-shots would each have reason to warn, so the lines are counted to see that
    // only one was written.
    std::size_t warnings = 0;
    for (const std::string& line : log.Lines(LogLevel::Warning)) {
        warnings += line.find("no sound output") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(warnings, 1U) << "said once, not on every play";
}

} // namespace
} // namespace KarvoTest
