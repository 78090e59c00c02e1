/*
 * Checks the game's sound table against the shipped audio clips: each listed id must map to its
 * path at full volume, and the clip at that path must load with suitable samples. The fixture
 * points the content root at the real content folder for the test and restores the old root
 * afterwards. The test first matches the table with its own list, then loads each clip, measures
 * its peak, and applies separate rules to looping music and short effects.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "game/manager/audio_manager.h"
#include "runtime/audio/audio_clip.h"
#include "runtime/io/resources.h"
#include "tests/support/engine_fixture.h"

namespace KarvoTest {
namespace {

using Karvo::Manager::AudioManager;

/// The shipped clips behind the game's sound table.
class GameAudioTest : public EngineTest {
protected:
    GameAudioTest() : _previousRoot(Runtime::Resources::contentRoot()) {
        // The last argument, 0, keeps a driver that the environment already names; the dummy
        // driver is set only when there is none.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // The shipped content folder: named by the test run, else found beside this source tree.
        const char* named = std::getenv("KARVO_TEST_CONTENT");
        const std::filesystem::path content = named != nullptr
                                                  ? std::filesystem::path(named)
                                                  : std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "content";
        Runtime::Resources::SetContentRoot(content.string());
    }
    ~GameAudioTest() override { Runtime::Resources::SetContentRoot(_previousRoot); }

private:
    // Read in the initialiser list, before the constructor body replaces the root, so the
    // destructor can put the old value back.
    std::string _previousRoot;
};

TEST_F(GameAudioTest, EverySoundIdHasAnAudibleClipOfItsKind) {
    struct Case {
        AudioManager::Audio id;
        const char* path;
        bool music;
    };
    const Case cases[] = {
        {AudioManager::Tap, "Audio/Tap", false},
        {AudioManager::Upgrade, "Audio/Upgrade", false},
        {AudioManager::UpgradeFail, "Audio/UpgradeFail", false},
        {AudioManager::Punch, "Audio/Punch", false},
        {AudioManager::Stab, "Audio/Stab", false},
        {AudioManager::Woosh, "Audio/Woosh", false},
        {AudioManager::Collider, "Audio/Collider", false},
        {AudioManager::MenuScene, "Audio/MenuScene", true},
        {AudioManager::LevelScene1, "Audio/LevelScene1", true},
        {AudioManager::LevelScene2, "Audio/LevelScene2", true},
    };
    const auto table = AudioManager::SoundDict();
    // Equal sizes, plus one entry for each distinct id below, mean the table holds no id that this
    // list lacks.
    ASSERT_EQ(table.size(), std::size(cases));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ASSERT_EQ(table.count(c.id), 1U);
        EXPECT_EQ(table.at(c.id)->Path(), c.path);
        EXPECT_EQ(table.at(c.id)->Volume(), 1.0F);

        const auto clip = Runtime::AudioClip::Load(c.path);
        ASSERT_NE(clip, nullptr);
        const std::vector<float>& data = clip->GetData();
        float peak = 0.0F;
        for (float v : data) {
            peak = std::max(peak, std::fabs(v));
        }
        EXPECT_GT(peak, 0.2F) << "audible";
        EXPECT_LT(peak, 0.95F) << "headroom for sounds played together";
        if (c.music) {
            EXPECT_GE(clip->length(), 4.0F);
            EXPECT_LE(clip->length(), 12.0F);
            // Seamless: the wrap from the last sample to the first is no bigger a step than the
            // loud moments inside the loop.
            std::vector<float> steps;
            for (std::size_t i = 1; i < data.size(); ++i) {
                steps.push_back(std::fabs(data[i] - data[i - 1]));
            }
            // A partial ordering is enough: nth_element puts the 99th percentile step at its
            // sorted place, index 990 for 1000 steps, and the check below reads just that index. A
            // percentile, unlike the maximum, is not raised by one stray jump in the loop.
            std::nth_element(steps.begin(), steps.begin() + static_cast<long>(steps.size() * 99 / 100), steps.end());
            EXPECT_LE(std::fabs(data.front() - data.back()), steps[steps.size() * 99 / 100]);
        } else {
            EXPECT_LE(clip->length(), 1.5F);
            EXPECT_LT(std::fabs(data.back()), 0.01F) << "an effect ends without a click";
        }
    }
}

} // namespace
} // namespace KarvoTest
