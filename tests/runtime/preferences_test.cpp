/*
 * Checks a key-value store kept in a SQLite file: what survives closing and reopening, what is
 * written at all, and what happens when the file is damaged or its path cannot be used. The
 * durability tests write through one Preferences object, let it go out of scope and read through a
 * second one, so that values must come from the file. Problems with the file are expected to
 * appear as errors in the captured log while the store itself stays usable.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/core/log.h"
#include "runtime/io/preferences.h"
#include "tests/support/temp_dir.h"

namespace KarvoTest {
namespace {

using Runtime::LogLevel;
using Runtime::Preferences;
namespace fs = std::filesystem;
using namespace std::string_literals;

class PreferencesTest : public ::testing::Test {
protected:
    // The file lies in a subfolder. A test that writes the file by hand creates that folder first;
    // the others hand the path straight to Preferences.
    std::string DatabasePath() const { return dir.File("prefs/preferences.db"); }

    TempDir dir;
    Runtime::LogCapture log;
};

TEST_F(PreferencesTest, ValuesSurviveReopeningTheFile) {
    {
        // The inner scope closes the store before it is opened again; otherwise the second object
        // would share the file with a live connection.
        Preferences prefs(DatabasePath());
        EXPECT_TRUE(prefs.persistent());
        EXPECT_TRUE(prefs.SetString("dataGame", "{\"coin\":1000}"));
        EXPECT_TRUE(prefs.SetString("dataLevel", "first"));
        EXPECT_TRUE(prefs.SetString("dataLevel", "second"));
    }
    Preferences reopened(DatabasePath());
    EXPECT_EQ(reopened.GetString("dataGame"), "{\"coin\":1000}");
    EXPECT_EQ(reopened.GetString("dataLevel"), "second") << "the later write replaces the earlier";
    EXPECT_EQ(reopened.Keys(), (std::vector<std::string>{"dataGame", "dataLevel"}));
    EXPECT_TRUE(log.Lines(LogLevel::Error).empty());
}

// Storing a value again unchanged commits nothing (no sync to disk); any difference, an empty
// value where there was none, or a first value, is written.
TEST_F(PreferencesTest, AnUnchangedValueIsNotWrittenAgain) {
    Preferences prefs(DatabasePath());
    // SQLite counts the rows changed since the connection was opened, so a difference of 0 or 1
    // between two readings tells whether a call wrote anything.
    const auto writes = [&] { return sqlite3_total_changes(prefs.connection()); };
    ASSERT_TRUE(prefs.SetString("dataGame", "{\"coin\":1000}"));
    int before = writes();
    EXPECT_TRUE(prefs.SetString("dataGame", "{\"coin\":1000}"));
    EXPECT_EQ(writes(), before);
    // The s suffix keeps the trailing nul, which makes the second value 14 bytes long, not 13.
    // Reading it back in full shows that its length is stored and not derived from a terminator.
    for (const std::string& changed : {"{\"coin\":1001}"s, "{\"coin\":1000}\0"s, ""s}) {
        before = writes();
        EXPECT_TRUE(prefs.SetString("dataGame", changed));
        EXPECT_EQ(writes(), before + 1) << changed.size() << " bytes";
        EXPECT_EQ(prefs.GetString("dataGame", "absent"), changed);
    }
    before = writes();
    // A comparison with the text of a missing key, which reads as the empty default, would wrongly
    // find nothing to do here. Whether the key exists has to count too.
    EXPECT_TRUE(prefs.SetString("fresh", ""));
    EXPECT_EQ(writes(), before + 1) << "an empty first value is still stored";
    EXPECT_TRUE(prefs.HasKey("fresh"));
}

TEST_F(PreferencesTest, WriteTogetherCommitsAllOrNothing) {
    {
        Preferences prefs(DatabasePath());
        EXPECT_TRUE(prefs.WriteTogether([&] {
            prefs.SetString("a", "1");
            // A nested group joins the outer transaction; a failing one takes back only its own writes.
            EXPECT_TRUE(prefs.WriteTogether([&] { prefs.SetString("b", "2"); }));
            // The exception is caught here, inside the outer group, so the outer group never sees
            // it and still commits "a" and "b" while "e" is taken back.
            EXPECT_THROW(prefs.WriteTogether([&] {
                prefs.SetString("e", "5");
                throw std::runtime_error("inner failure");
            }),
                         std::runtime_error);
        }));
        // This time the exception leaves the outermost group, so the whole group is undone: "a"
        // returns to the "1" committed before and "c" never comes into being. The exception still
        // reaches the caller.
        EXPECT_THROW(prefs.WriteTogether([&] {
            prefs.SetString("a", "changed");
            prefs.SetString("c", "3");
            throw std::runtime_error("crash in the middle");
        }),
                     std::runtime_error);
        EXPECT_TRUE(prefs.SetString("d", "4")) << "the store is usable after a rolled-back group";
    }
    Preferences reopened(DatabasePath());
    EXPECT_EQ(reopened.GetString("a"), "1");
    EXPECT_EQ(reopened.GetString("b"), "2");
    EXPECT_FALSE(reopened.HasKey("c"));
    EXPECT_FALSE(reopened.HasKey("e"));
    EXPECT_EQ(reopened.GetString("d"), "4");
    EXPECT_TRUE(log.Lines(LogLevel::Error).empty());
}

TEST_F(PreferencesTest, MissingAndEmptyAreDifferent) {
    Preferences prefs(Preferences::kInMemory);
    EXPECT_FALSE(prefs.persistent());
    EXPECT_FALSE(prefs.HasKey("k"));
    EXPECT_EQ(prefs.GetString("k", "fallback"), "fallback");
    ASSERT_TRUE(prefs.SetString("k", ""));
    EXPECT_TRUE(prefs.HasKey("k"));
    EXPECT_EQ(prefs.GetString("k", "fallback"), "");
    EXPECT_TRUE(log.entries().empty()) << "an in-memory store asked for is not a failure";
}

TEST_F(PreferencesTest, HostileKeysAndValuesAreStoredVerbatim) {
    std::string everyByte;
    // Starts at 1 because the nul byte has cases of its own below. The counter is an int, as a
    // char could not count up to 256.
    for (int c = 1; c < 256; ++c) {
        everyByte.push_back(static_cast<char>(c));
    }
    // Keys or values pasted into SQL text, used as a format string or measured up to the first nul
    // would each break on some entry. Literals with an inner nul need the s suffix, or they would
    // be cut short before reaching the store.
    const std::map<std::string, std::string> cases = {
        {"it's", "value with 'single' quotes"},
        {"\"double\"", "\"{\\\"escaped\\\":true}\""},
        {"'; DROP TABLE preferences; --", "x'); DELETE FROM preferences; --"},
        {"key' OR '1'='1", "' OR 1=1 --"},
        {"?1", "?2 :name @p $v"},
        {"%s%n%x", "%s%n%x"},
        {"ключ 🗝 鍵", "значение ✓ 値"},
        {"\t\r\n", "line\nbreaks\r\nand\ttabs"},
        {"bytes", everyByte},
        {"invalid utf-8 \xC3\x28 \xFF\xFE", "\xED\xA0\x80 lone surrogate, \xF8\x88\x80\x80\x80 overlong"},
        {"with\0nul"s, "inner\0nul\0bytes"s},
        {"", "empty key"},
        {"long", std::string(200000, 'x')},
        {std::string(5000, 'k'), "long key"},
    };
    {
        Preferences prefs(DatabasePath());
        for (const auto& [key, value] : cases) {
            EXPECT_TRUE(prefs.SetString(key, value)) << key;
        }
    }
    Preferences prefs(DatabasePath());
    std::vector<std::string> expectedKeys;
    for (const auto& [key, value] : cases) {
        EXPECT_EQ(prefs.GetString(key), value) << "key: " << key;
        expectedKeys.push_back(key);
    }
    // Keys() is expected in byte order, which is also how std::string compares, so the non-ASCII
    // keys sort alike on both sides.
    std::sort(expectedKeys.begin(), expectedKeys.end());
    EXPECT_EQ(prefs.Keys(), expectedKeys) << "no row was added, dropped or renamed";
    EXPECT_TRUE(log.Lines(LogLevel::Error).empty());
}

TEST_F(PreferencesTest, DamagedFileIsKeptAsideAndAFreshOneTakesItsPlace) {
    const std::string path = DatabasePath();
    fs::create_directories(fs::path(path).parent_path());
    std::string header = "SQLite format 3";
    // The nul belongs to the 16-byte signature of a SQLite file but would end a plain literal.
    // With 4080 filler bytes the second sample is 4096 bytes that begin like a database and
    // contain none.
    header.push_back('\0');
    const std::vector<std::string> damages = {
        "this is not a database, just text a user saved here",
        header + std::string(4080, '\xEE'),
        std::string(100, '\0'),
    };
    // Each round overwrites the store repaired in the round before, so the files set aside pile up
    // and their names must not clash.
    for (std::size_t i = 0; i < damages.size(); ++i) {
        SCOPED_TRACE("damage " + std::to_string(i));
        log.Clear();
        WriteFile(path, damages[i]);
        {
            Preferences prefs(path);
            EXPECT_TRUE(prefs.persistent());
            EXPECT_TRUE(log.Contains(LogLevel::Error, path + ": the database is damaged"));
            EXPECT_TRUE(prefs.Keys().empty());
            EXPECT_TRUE(prefs.SetString("after", "repair"));
        }
        // The first damaged file gets the bare suffix, later ones a number: round 0 ends in the
        // suffix alone, round 2 in the suffix plus ".2".
        const std::string aside = path + Preferences::kDamagedSuffix + (i == 0 ? "" : "." + std::to_string(i));
        EXPECT_EQ(ReadFile(aside), damages[i]) << "the damaged bytes are kept untouched";
        log.Clear();
        Preferences reopened(path);
        EXPECT_EQ(reopened.GetString("after"), "repair");
        EXPECT_TRUE(log.Lines(LogLevel::Error).empty()) << "the fresh file opens cleanly";
    }
}

TEST_F(PreferencesTest, DamagedFileKeepsTheValuesStillReadable) {
    const std::string path = DatabasePath();
    {
        Preferences prefs(path);
        prefs.SetString("dataGame", "{\"coin\":77}");
        prefs.SetString("dataLevel", "{\"level\":3}");
    }
    // Page 3 holds the key index; with it broken the rows are still readable by a full scan.
    std::string bytes = ReadFile(path);
    // Bytes 16 and 17 of the header hold the page size, high byte first: 0x10 0x00 gives 4096. The
    // casts are needed because a signed char of 0x80 or above would turn negative and spoil the
    // result.
    const std::size_t pageSize = (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
    // Stops the test before the fill below could run past the end of the buffer.
    ASSERT_GE(bytes.size(), 3 * pageSize);
    // Pages are numbered from 1, so page 3 starts two page sizes into the file, at 8192 for pages
    // of 4096 bytes.
    std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(2 * pageSize), pageSize, '\xAB');
    WriteFile(path, bytes);

    Preferences prefs(path);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "the 2 values still readable"));
    EXPECT_EQ(prefs.GetString("dataGame"), "{\"coin\":77}");
    EXPECT_EQ(prefs.GetString("dataLevel"), "{\"level\":3}");
    // The file set aside must be the damaged one byte for byte, even though its values were
    // recovered into the new store.
    EXPECT_EQ(ReadFile(path + Preferences::kDamagedSuffix), bytes);
}

TEST_F(PreferencesTest, UnusablePathFallsBackToMemoryAndLeavesItAlone) {
    const std::string aFile = dir.File("plain-file");
    WriteFile(aFile, "not a folder");
    const std::string aFolder = dir.File("a-folder");
    fs::create_directories(aFolder);
    struct Case {
        const char* name;
        std::string path;
    };
    // Neither path can ever hold a database: one has a file where a folder is needed, the other is
    // itself a folder.
    const Case cases[] = {
        {"inside a regular file", aFile + "/preferences.db"},
        {"a folder", aFolder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        Preferences prefs(c.path);
        EXPECT_FALSE(prefs.persistent());
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.path + ": the database cannot be used"));
        EXPECT_TRUE(prefs.SetString("k", "v")) << "the game keeps running on the in-memory store";
        EXPECT_EQ(prefs.GetString("k"), "v");
    }
    EXPECT_EQ(ReadFile(aFile), "not a folder");
    EXPECT_TRUE(fs::is_directory(aFolder));
    // An unusable path is no damaged database, so nothing may be renamed. Treating it as damage
    // would have moved the user's folder away.
    EXPECT_FALSE(fs::exists(aFolder + Preferences::kDamagedSuffix));
}

} // namespace
} // namespace KarvoTest
