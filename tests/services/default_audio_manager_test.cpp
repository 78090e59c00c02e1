/*
 * Tests the audio manager with a real engine, preferences file and clips: which track or sound
 * plays, how the switches mute, and what is stored. The fixture writes the clips to a temporary
 * content folder, and the tests look at the sources of the shared audio player to see the effect
 * of each request. Launch() creates the manager and runs frames until it is initialised; requests
 * made before that are dropped. The stored record is read during initialisation and written when a
 * switch changes.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "runtime/audio/audio_device.h"
#include "runtime/audio/audio_source.h"
#include "runtime/core/game_loop.h"
#include "runtime/io/preferences.h"
#include "runtime/io/resources.h"
#include "services/audio_info.h"
#include "services/audio_player.h"
#include "services/default_audio_manager.h"
#include "services/default_data_manager.h"
#include "services/thread.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/no_sound_output.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wav_file.h"

namespace KarvoTest {
namespace {

using Quill::AudioPlayer;
using Quill::DefaultAudioManager;
using Runtime::LogLevel;

// Stored records are compared as text, so the order of the keys and the form of the numbers count
// as well.
constexpr const char* kFreshRecord = R"({"music_enabled":true,"sound_enabled":true,"music_volume":1.0,"sound_volume":1.0})";

// These ids are the keys of Table(). kMissing has no file behind it, and kBroken has one that
// cannot be read as a clip.
enum Sound : int { kTap = 0, kTheme = 1, kBattle = 2, kMissing = 3, kBroken = 4 };

/// A store whose initialisation waits until the test opens the gate.
class GatedStore : public Quill::DefaultDataManager {
public:
    using DefaultDataManager::DefaultDataManager;
    // Hands out the gate's task, so the manager's initialisation waits until the test sets a
    // result.
    Quill::Task<bool> Initialize() override { return gate.task(); }
    Quill::TaskSource<bool> gate;
};

/// A process with the manager over a preferences file and a content folder of test clips.
/// Restart() ends the process (engine, store, manager) and starts a new one on the same files.
class DefaultAudioManagerTest : public EngineTest {
protected:
    DefaultAudioManagerTest() : _previousRoot(Runtime::Resources::contentRoot()) {
        // The last argument keeps a driver that is already set. Otherwise SDL uses its dummy
        // driver, which needs no sound hardware.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        Quill::Thread::Initialize();
        Runtime::Resources::SetContentRoot(content.path().string());
        // The files lie in audio/ while Table() asks for Audio/, so the lookup must cope with the
        // different case on a case-sensitive file system.
        Put("audio/Tap.wav", WavBytes(Tone(0.1, 22050), 22050, 1));
        Put("audio/Theme.wav", WavBytes(Tone(2.0, 22050, 2, 330.0), 22050, 2));
        Put("audio/Battle.wav", WavBytes(Tone(2.0, 22050, 1, 220.0), 22050, 1));
        // Starts like a WAV file but has no valid content, so the clip is found and then fails to
        // load.
        Put("audio/Broken.wav", "RIFF....WAVEnot really");
    }
    // The manager goes before the content root is put back, so it never runs against the restored
    // folder.
    ~DefaultAudioManagerTest() override {
        manager.reset();
        Runtime::Resources::SetContentRoot(_previousRoot);
    }

    static std::map<int, std::shared_ptr<Quill::IAudioInfo>> Table() {
        return {
            {kTap, std::make_shared<Quill::AudioInfo>("Audio/Tap", 1.0F)},
            {kTheme, std::make_shared<Quill::AudioInfo>("Audio/Theme", 1.0F)},
            {kBattle, std::make_shared<Quill::AudioInfo>("Audio/Battle", 1.0F)},
            {kMissing, std::make_shared<Quill::AudioInfo>("Audio/Missing", 1.0F)},
            {kBroken, std::make_shared<Quill::AudioInfo>("Audio/Broken", 1.0F)},
        };
    }

    void Put(const std::string& relativeFile, const std::string& bytes) {
        const auto file = content.path() / relativeFile;
        std::filesystem::create_directories(file.parent_path());
        WriteFile(file.string(), bytes);
    }

    /// Opens the store and creates the manager (not yet initialised).
    void Create() {
        prefs = std::make_shared<Runtime::Preferences>(content.File("prefs.db"));
        manager = std::make_shared<DefaultAudioManager>(std::make_shared<Quill::DefaultDataManager>(prefs), Table());
    }

    /// Runs frames until the task completes; its result.
    bool Await(const Quill::Task<bool>& task) {
        // The 2 s limit keeps a stuck task from hanging the test; a task that times out reads the
        // same as one that answered false.
        engine->RunUntil([&] { return task.IsCompleted(); }, 2.0);
        return task.IsCompleted() && task.Result();
    }

    void Launch() {
        Create();
        ASSERT_TRUE(Await(manager->Initialize()));
    }

    // Ends the old process from the top down, manager, store, then engine, so nothing outlives
    // what it uses. The preferences must be closed before Launch() opens the same file, and the
    // new engine needs Thread::Initialize() again.
    void Restart() {
        manager.reset();
        prefs.reset();
        engine.reset();
        engine = std::make_unique<Runtime::GameLoop>();
        Quill::Thread::Initialize();
        Launch();
    }

    std::string Stored() const { return prefs->GetString(DefaultAudioManager::kDataKey); }
    // Asks the player for its source on each call, so the tests hold no reference that a restart
    // would leave dangling.
    static const Runtime::AudioSource& Music() { return AudioPlayer::Instance().musicSource(); }
    static const Runtime::AudioSource& Sound() { return AudioPlayer::Instance().soundSource(); }
    static std::string MusicName() { return Music().clip() ? Music().clip()->name() : std::string("(none)"); }

    TempDir content;
    std::shared_ptr<Runtime::Preferences> prefs;
    std::shared_ptr<DefaultAudioManager> manager;

private:
    std::string _previousRoot;
};

TEST_F(DefaultAudioManagerTest, FirstLaunchPlaysWithMusicAndSoundOnAndWritesNothing) {
    Launch();
    EXPECT_TRUE(manager->IsMusicEnabled());
    EXPECT_TRUE(manager->IsSoundEnabled());
    EXPECT_EQ(manager->MusicVolume(), 1.0F);
    EXPECT_EQ(manager->SoundVolume(), 1.0F);
    EXPECT_TRUE(manager->Initialize().SameAs(manager->Initialize())) << "initialisation is cached";

    manager->PlayMusic(kTheme);
    manager->PlaySound(kTap);
    EXPECT_EQ(MusicName(), "Audio/Theme");
    EXPECT_TRUE(Music().isPlaying());
    EXPECT_TRUE(Music().loop());
    EXPECT_FALSE(Music().mute());
    EXPECT_EQ(Sound().oneShotsPlaying(), 1);

    // Both switches are already on, so these calls change nothing and must not write the record.
    manager->SetMusicEnabled(true);
    manager->SetSoundEnabled(true);
    EXPECT_TRUE(prefs->Keys().empty()) << "the record is written only when a switch changes";
}

TEST_F(DefaultAudioManagerTest, MusicOffMutesTheTrackAtOnceAndSurvivesARestart) {
    Launch();
    manager->PlayMusic(kTheme);
    RunSeconds(0.5);
    manager->SetMusicEnabled(false);
    EXPECT_TRUE(Music().mute()) << "muted at once, not at the next track";
    EXPECT_TRUE(Music().isPlaying());
    // Muting does not pause: the track plays on silently and its position keeps advancing.
    EXPECT_NEAR(Music().time(), 0.5F, 0.05F);
    EXPECT_EQ(Stored(), R"({"music_enabled":false,"sound_enabled":true,"music_volume":1.0,"sound_volume":1.0})");

    Restart();
    EXPECT_FALSE(manager->IsMusicEnabled());
    EXPECT_TRUE(manager->IsSoundEnabled());
    EXPECT_TRUE(Music().mute()) << "the player starts muted before any track is asked for";
    manager->PlayMusic(kTheme);
    // The track is muted during these 0.3 s. That the position reads 0.3 after unmuting shows that
    // it ran all the same.
    RunSeconds(0.3);
    manager->SetMusicEnabled(true);
    EXPECT_FALSE(Music().mute());
    EXPECT_EQ(MusicName(), "Audio/Theme");
    EXPECT_NEAR(Music().time(), 0.3F, 0.05F) << "unmuting does not restart the track";
    // With the music on again, the record matches the defaults, but unlike on a first launch it is
    // now stored.
    EXPECT_EQ(Stored(), kFreshRecord);
}

TEST_F(DefaultAudioManagerTest, TheSameTrackKeepsPlayingAcrossRequestsAndSceneLoads) {
    Launch();
    engine->scenes().Register("Next", [](Runtime::Scene& scene) { scene.CreateGameObject("Main"); });
    manager->PlayMusic(kTheme);
    RunSeconds(0.4);
    manager->PlayMusic(kTheme);
    EXPECT_NEAR(Music().time(), 0.4F, 0.05F) << "asking again does not restart it";

    const AudioPlayer* before = &AudioPlayer::Instance();
    engine->scenes().LoadSceneAsync("Next");
    // 0.4 s before the scene load and 0.2 s after it give the 0.6 s expected below, as long as the
    // load does not interrupt the track.
    RunSeconds(0.2);
    manager->PlayMusic(kTheme);
    EXPECT_EQ(&AudioPlayer::Instance(), before) << "the player outlives the scene";
    EXPECT_NEAR(Music().time(), 0.6F, 0.05F);

    manager->PlayMusic(kBattle);
    EXPECT_EQ(MusicName(), "Audio/Battle");
    // No frame has run since the request, so the tolerance can be this tight.
    EXPECT_NEAR(Music().time(), 0.0F, 1e-6F) << "another track starts from its beginning";
}

TEST_F(DefaultAudioManagerTest, SoundOffPlaysNothingAndKeepsNothingForLater) {
    Launch();
    manager->SetSoundEnabled(false);
    EXPECT_EQ(Stored(), R"({"music_enabled":true,"sound_enabled":false,"music_volume":1.0,"sound_volume":1.0})");
    manager->PlaySound(kTap);
    manager->PlaySound(kBattle);
    EXPECT_EQ(Sound().oneShotsPlaying(), 0);

    manager->SetSoundEnabled(true);
    // A few frames run, so that a sound held back while the switch was off would have had time to
    // start.
    RunSeconds(0.05);
    EXPECT_EQ(Sound().oneShotsPlaying(), 0) << "sounds asked for while off never come";
    manager->PlaySound(kTap);
    EXPECT_EQ(Sound().oneShotsPlaying(), 1);
}

TEST_F(DefaultAudioManagerTest, RequestsBeforeInitialisationAreDropped) {
    // Create() is not used here, because the store has to be the gated one. The record is written
    // first, with music off, so that a default written over it would show.
    prefs = std::make_shared<Runtime::Preferences>(content.File("prefs.db"));
    prefs->SetString(DefaultAudioManager::kDataKey, R"({"music_enabled":false,"sound_enabled":true})");
    auto store = std::make_shared<GatedStore>(prefs);
    manager = std::make_shared<DefaultAudioManager>(store, Table());
    const auto initialization = manager->Initialize();
    RunSeconds(0.1);
    ASSERT_FALSE(initialization.IsCompleted());

    manager->PlayMusic(kTheme);
    manager->PlaySound(kTap);
    // This early switch is dropped like the other requests: the record stays as it was, and sound
    // is still on after initialisation.
    manager->SetSoundEnabled(false);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "not loaded yet"));
    EXPECT_EQ(Stored(), R"({"music_enabled":false,"sound_enabled":true})")
        << "a switch set before the record is read must not write defaults over it";

    // The record is read now; the clips are still loading.
    store->gate.TrySetResult(true);
    // Opening the gate finishes the first of two stages. The next requests fall between reading
    // the record and having the clips.
    ASSERT_FALSE(initialization.IsCompleted());
    // Clears the warnings of the first stage, so the check below sees just those of the second.
    log.Clear();
    manager->PlayMusic(kTheme);
    manager->PlaySound(kTap);
    EXPECT_TRUE(log.Lines(LogLevel::Warning).empty()) << "dropped quietly, not played as empty clips";

    ASSERT_TRUE(Await(initialization));
    EXPECT_FALSE(manager->IsMusicEnabled());
    EXPECT_TRUE(manager->IsSoundEnabled());
    EXPECT_EQ(Music().clip(), nullptr) << "early music is not played late";
    EXPECT_EQ(Sound().oneShotsPlaying(), 0);
    manager->PlayMusic(kTheme);
    manager->PlaySound(kTap);
    EXPECT_EQ(MusicName(), "Audio/Theme");
    EXPECT_EQ(Sound().oneShotsPlaying(), 1);
}

TEST_F(DefaultAudioManagerTest, AnUnusableClipMapsToNoClipAndPlaysNothing) {
    Launch();
    // A file that is not there is logged as a warning, and one that is there but unreadable as an
    // error. Neither makes initialisation fail.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Audio/Missing"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Broken.wav"));
    for (int id : {kMissing, kBroken}) {
        SCOPED_TRACE(id);
        manager->PlaySound(id);
        EXPECT_EQ(Sound().oneShotsPlaying(), 0);
        // A good track plays first, so the checks below show that the unusable one stops it rather
        // than leaving it on.
        manager->PlayMusic(kTheme);
        manager->PlayMusic(id);
        EXPECT_EQ(Music().clip(), nullptr);
        EXPECT_FALSE(Music().isPlaying());
    }
    EXPECT_THROW(manager->PlaySound(42), Runtime::Error) << "an id outside the table is a programming error";
    EXPECT_THROW(manager->PlayMusic(42), Runtime::Error);
}

TEST_F(DefaultAudioManagerTest, StoredRecordsAreReadLeniently) {
    struct Case {
        const char* stored;
        bool music;
        bool sound;
    };
    // Each case gives the stored text and the switches expected from it. A missing or mistyped
    // switch reads as on, and so do both when the text is not an object or not JSON.
    const Case cases[] = {
        {R"({"music_enabled":false})", false, true},
        {R"({"sound_enabled":false,"music_volume":0.5,"extra":[1,2]})", true, false},
        // One mistyped switch takes its default; the other one is kept.
        {R"({"music_enabled":"no","sound_enabled":false})", true, false},
        {R"([true,false])", true, true},
        {"not json", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // The manager and the store let go of the database before its file is removed, so each
        // case starts from a new one.
        manager.reset();
        prefs.reset();
        std::filesystem::remove(content.File("prefs.db"));
        // The temporary store is destroyed at the end of this statement, so the record is written
        // and the file closed before Launch() opens it.
        Runtime::Preferences(content.File("prefs.db")).SetString(DefaultAudioManager::kDataKey, c.stored);
        Launch();
        EXPECT_EQ(manager->IsMusicEnabled(), c.music);
        EXPECT_EQ(manager->IsSoundEnabled(), c.sound);
        // The engine is kept between the cases, so the mute has to follow the record both ways, on
        // and off.
        EXPECT_EQ(Music().mute(), !c.music);
    }
}

TEST_F(DefaultAudioManagerTest, WithoutAnOutputTheManagerStillRunsSilently) {
    // Has to exist before Launch() and stay until the end of the test, so that no sound output can
    // be opened meanwhile.
    const NoSoundOutput noOutput;

    Launch();
    manager->PlayMusic(kTheme);
    manager->PlaySound(kTap);
    EXPECT_FALSE(Runtime::AudioDevice::isOpen());
    EXPECT_EQ(MusicName(), "Audio/Theme");
    EXPECT_TRUE(Music().isPlaying());
    // The sources keep their own account of what is playing, so clip, state and count are the same
    // as with an output.
    EXPECT_EQ(Sound().oneShotsPlaying(), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no sound output"));
}

} // namespace
} // namespace KarvoTest
