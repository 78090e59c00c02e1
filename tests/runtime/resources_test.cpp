/*
 * Exercises the lookup of content by path, and the building of object trees from named templates,
 * against a real folder on disk. The fixture writes two small files into a temporary folder, makes
 * it the content root for the length of one test and then puts the earlier root back. The root is
 * state shared through static calls, so whatever runs later in the same process depends on that
 * restore.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "runtime/core/game_object.h"
#include "runtime/io/resources.h"
#include "tests/support/engine_fixture.h"

namespace {

using KarvoTest::EngineTest;

class ResourcesTest : public EngineTest {
protected:
    // One folder per test and process: ctest runs tests in parallel.
    ResourcesTest()
        : _root(std::filesystem::temp_directory_path() /
                ("karvo_resources_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                 std::to_string(getpid()))) {
        // Creates _root as well as Configs, which the two streams need, since they don't create
        // folders. Each stream is a temporary that closes at the end of its statement, so the text
        // is written before a test reads it.
        std::filesystem::create_directories(_root / "Configs");
        std::ofstream(_root / "Configs" / "sample.json") << R"({"a":1})";
        std::ofstream(_root / "notes.txt") << "plain";
        _previous = Runtime::Resources::contentRoot();
        Runtime::Resources::SetContentRoot(_root.string());
    }
    ~ResourcesTest() override {
        Runtime::Resources::SetContentRoot(_previous);
        std::error_code ec;
        // The overload with an error code reports a failed removal without throwing; an exception
        // leaving a destructor would end the whole test run.
        std::filesystem::remove_all(_root, ec);
    }

private:
    std::filesystem::path _root;
    std::string _previous;
};

TEST_F(ResourcesTest, TextByPathWithoutExtension) {
    EXPECT_EQ(Runtime::Resources::LoadText("Configs/sample"), std::optional<std::string>(R"({"a":1})"));
    EXPECT_EQ(Runtime::Resources::LoadText("notes"), std::optional<std::string>("plain"));
    EXPECT_FALSE(Runtime::Resources::LoadText("Configs/missing").has_value());
}

TEST_F(ResourcesTest, PathsCannotLeaveTheContentFolder) {
    // The last path enters Configs and climbs twice, so it ends one level above the root though it
    // starts with a real folder.
    for (const char* path : {"../etc/passwd", "/etc/passwd", "Configs/../../x"}) {
        EXPECT_FALSE(Runtime::Resources::LoadText(path).has_value()) << path;
    }
    EXPECT_TRUE(log.Contains(Runtime::LogLevel::Error, "content folder"));
}

TEST_F(ResourcesTest, FilesAreFoundAsWrittenThenWithLowerCaseFolders) {
    const std::filesystem::path root(Runtime::Resources::contentRoot());
    // A folder carrying a file's name: the lookup of Audio/Tap meets an existing path that must
    // still be refused.
    std::filesystem::create_directories(root / "audio" / "Tap.wav");
    std::ofstream(root / "audio" / "Hit.wav") << "x";
    EXPECT_EQ(Runtime::Resources::LowerFolders("Audio/Sub/Tap"), "audio/sub/Tap");
    EXPECT_EQ(Runtime::Resources::LowerFolders("Tap"), "Tap");
    EXPECT_EQ(Runtime::Resources::FindFile("Configs/sample", {".txt", ".json"}), root / "Configs/sample.json");
    EXPECT_EQ(Runtime::Resources::FindFile("Audio/Hit", {".wav"}), root / "audio/Hit.wav");
    EXPECT_FALSE(Runtime::Resources::FindFile("Audio/Tap", {".wav"}).has_value()) << "a folder is not a file";
    EXPECT_FALSE(Runtime::Resources::FindFile("../Configs/sample", {".json"}).has_value());
    EXPECT_FALSE(Runtime::Resources::IsInsideContent("/etc/passwd"));
    EXPECT_TRUE(Runtime::Resources::IsInsideContent("Configs/sample"));
}

TEST_F(ResourcesTest, TemplatesBuildTheirTreeUnderAParent) {
    // The callback hangs its root under the parent it is given and returns it. Lid goes under Box,
    // not under the holder, hence the child count of one.
    Runtime::Resources::RegisterTemplate("Prefabs/Test/Box", [](Runtime::Transform* parent) -> Runtime::GameObject& {
        auto& root = Runtime::GameObject::Create("Box", parent);
        Runtime::GameObject::Create("Lid", &root.transform());
        return root;
    });
    auto& holder = Runtime::GameObject::Create("Holder");
    Runtime::GameObject& box = Runtime::Resources::Instantiate("Prefabs/Test/Box", &holder.transform());
    EXPECT_EQ(box.transform().parent(), &holder.transform());
    EXPECT_EQ(box.transform().childCount(), 1);
    EXPECT_THROW(Runtime::Resources::Instantiate("Prefabs/Test/Nothing"), Runtime::Error);
}

} // namespace
