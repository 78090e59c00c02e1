/*
 * Checks a store that keeps records as JSON text in a preferences object. The fixture's prefs and
 * store share that object, so a test can plant raw text through prefs and read it through store,
 * or write a record and inspect the text it left. The cases run from plain round trips, through
 * missing, mistyped and out-of-range members, to text that cannot be read as a record. Captured
 * warnings are checked as well, because a repaired or rejected record has to be reported exactly
 * once.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/core/log.h"
#include "runtime/io/preferences.h"
#include "services/default_data_manager.h"
#include "tests/support/temp_dir.h"

namespace KarvoTest {
namespace {

using Runtime::LogLevel;

/// A record as other services keep them: a number and a text, both with defaults.
struct Settings {
    int volume = 7;
    std::string name = "default";
    bool operator==(const Settings&) const = default;
};

// The exact-text check of a stored record expects volume before name, the order given here.
void to_json(Quill::Json& json, const Settings& s) { json = Quill::Json{{"volume", s.volume}, {"name", s.name}}; }

// Each call names one member, and a member absent from the text leaves what s already holds. The
// bounds 0 and 100 make 101 read as 100 and -1 as 0.
void ReadRecord(Quill::RecordReader& reader, Settings& s) {
    reader.Int32("volume", s.volume, 0, 100);
    reader.String("name", s.name);
}

class DefaultDataManagerTest : public ::testing::Test {
protected:
    // Declared before store, because members are initialised in declaration order and store takes
    // this pointer.
    std::shared_ptr<Runtime::Preferences> prefs =
        std::make_shared<Runtime::Preferences>(Runtime::Preferences::kInMemory);
    Quill::DefaultDataManager store{prefs};
    Runtime::LogCapture log;
};

TEST_F(DefaultDataManagerTest, InitializeYieldsTrueOnceAndAgain) {
    const auto first = store.Initialize();
    ASSERT_TRUE(first.IsCompleted());
    EXPECT_TRUE(first.Result());
    EXPECT_TRUE(store.Initialize().SameAs(first)) << "other services call it again before they use the store";
}

TEST_F(DefaultDataManagerTest, NothingOrAnEmptyTextGivesTheDefaultAndWritesNothing) {
    const Settings fallback{3, "fallback"};
    EXPECT_EQ(store.Get<Settings>("missing", fallback), fallback);
    prefs->SetString("empty", "");
    EXPECT_EQ(store.Get<Settings>("empty", fallback), fallback);
    // Only the planted key exists afterwards: neither the failed lookup nor the empty text created
    // a record or a ".corrupt" copy.
    EXPECT_EQ(prefs->Keys(), (std::vector<std::string>{"empty"}));
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(DefaultDataManagerTest, SetStoresCompactJsonThatGetReadsBack) {
    store.Set<Settings>("settings", Settings{11, "x \"quoted\" ' DROP TABLE preferences;"});
    EXPECT_EQ(prefs->GetString("settings"), R"({"volume":11,"name":"x \"quoted\" ' DROP TABLE preferences;"})");
    // The fallback here is {7, "default"}, so a failed read could not pass for the stored record.
    EXPECT_EQ(store.Get<Settings>("settings", {}), (Settings{11, "x \"quoted\" ' DROP TABLE preferences;"}));
}

TEST_F(DefaultDataManagerTest, MembersMissingFromTheTextKeepTheTypeDefaultsAndUnknownOnesAreIgnored) {
    prefs->SetString("settings", R"({"name":"kept","retired":{"deep":[1,2,3]}})");
    // volume comes back as 7 and not 99: once the text parses as an object, the gaps are filled
    // from Settings, and the caller's default plays no part.
    EXPECT_EQ(store.Get<Settings>("settings", Settings{99, "caller"}), (Settings{7, "kept"}));
}

TEST_F(DefaultDataManagerTest, AnUnreadableRecordIsKeptAsideAndTheDefaultUsed) {
    // In order: plain words, an object cut short, an array at the root, nesting 80000 levels deep,
    // a member given twice, and a byte that is not valid UTF-8. The deep one would exhaust the
    // stack of a parser that recursed once per bracket.
    const std::vector<std::string> unreadable = {
        "not json at all",
        R"({"volume":11,)",
        R"([{"volume":11}])",
        std::string(80000, '[') + "1" + std::string(80000, ']'),
        R"({"name":"x","name":"y"})",
        std::string("{\"name\":\"\xFF\"}"),
    };
    for (const std::string& text : unreadable) {
        SCOPED_TRACE(text);
        // Needed in each round, since exactly one warning is expected below. The ".corrupt" key is
        // not cleared, so each round also shows that a newer text replaces the older copy.
        log.Clear();
        prefs->SetString("settings", text);
        EXPECT_EQ(store.Get<Settings>("settings", Settings{1, "fallback"}), (Settings{1, "fallback"}));
        EXPECT_EQ(prefs->GetString("settings.corrupt"), text) << "the unreadable text is not lost";
        EXPECT_EQ(prefs->GetString("settings"), text) << "nothing is replaced until the owner saves";
        const auto warnings = log.Lines(LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1U);
        EXPECT_NE(warnings[0].find("key = settings"), std::string::npos) << warnings[0];
        EXPECT_LT(warnings[0].size(), 400U) << "the reason quotes an excerpt, not the text";
    }
}

TEST_F(DefaultDataManagerTest, AMistypedMemberTakesItsDefaultAndTheOthersAreKept) {
    // Neither the text "5" nor 5.0 is converted to 5. The nested object has to be skipped whole,
    // or the name after it could not be read.
    for (const char* volume : {R"("5")", "5.0", "true", "null", R"({"deep":[[[]]]})"}) {
        SCOPED_TRACE(volume);
        log.Clear();
        const std::string text = std::string(R"({"volume":)") + volume + R"(,"name":"kept"})";
        prefs->SetString("settings", text);
        EXPECT_EQ(store.Get<Settings>("settings", Settings{1, "fallback"}), (Settings{7, "kept"}));
        // The record was usable, yet its whole text is kept aside, because the next save would
        // overwrite the value that was dropped.
        EXPECT_EQ(prefs->GetString("settings.corrupt"), text);
        const auto warnings = log.Lines(LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1U);
        EXPECT_NE(warnings[0].find("settings.volume"), std::string::npos) << warnings[0];
    }
}

TEST_F(DefaultDataManagerTest, NumbersOutsideTheirRangeAreClampedWithOneWarning) {
    struct Case {
        const char* volume;
        int read;
    };
    // The large values check that clamping happens before narrowing: 18446744073709551615 is
    // 2^64-1, which would turn into -1 if cast to a signed type first and then clamp to 0 instead
    // of 100.
    for (const Case& c : {Case{"101", 100}, Case{"-1", 0}, Case{"9223372036854775807", 100}, Case{"18446744073709551615", 100},
                          Case{"-9223372036854775808", 0}}) {
        SCOPED_TRACE(c.volume);
        log.Clear();
        prefs->SetString("settings", std::string(R"({"volume":)") + c.volume + "}");
        EXPECT_EQ(store.Get<Settings>("settings", {}).volume, c.read);
        const auto warnings = log.Lines(LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1U);
        EXPECT_NE(warnings[0].find("settings.volume"), std::string::npos) << warnings[0];
        EXPECT_EQ(prefs->GetString("settings.corrupt"), "") << "a clamped number is read, not lost";
    }
}

TEST_F(DefaultDataManagerTest, RecordsLiveInTheFileTheStoreWasGiven) {
    TempDir dir;
    const std::string path = dir.File("preferences.db");
    {
        // The inner scope ends this store before the same path is opened again, so the second
        // store must get the record from the file.
        Quill::DefaultDataManager fileStore(std::make_shared<Runtime::Preferences>(path));
        // The key mixes both kinds of quotes with an SQL comment mark, so it only survives if it
        // is handled as data and not as part of a statement.
        fileStore.Set<Settings>("it's a \"key\"; --", Settings{5, "saved"});
    }
    Quill::DefaultDataManager reopened(std::make_shared<Runtime::Preferences>(path));
    EXPECT_EQ(reopened.Get<Settings>("it's a \"key\"; --", {}), (Settings{5, "saved"}));
}

} // namespace
} // namespace KarvoTest
