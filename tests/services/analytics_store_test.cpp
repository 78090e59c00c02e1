/*
 * Tests the event store on a real SQLite database: events keep their order, value types and
 * repeated keys after the database is reopened, and a refused write leaves no trace. The tests use
 * the connection of the preferences directly, to read its sync level and to make writes fail on
 * demand.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <string>
#include <vector>

#include "runtime/core/log.h"
#include "runtime/io/preferences.h"
#include "sdk/analytics_store.h"
#include "tests/support/temp_dir.h"

namespace {

using Karvo::Sdk::AnalyticsStore;

// Asks SQLite for the sync level now in force on this connection, so that it can be compared
// before and after the appends.
int Synchronous(sqlite3* db) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA synchronous", -1, &statement, nullptr);
    sqlite3_step(statement);
    const int value = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    return value;
}

TEST(AnalyticsStoreTest, KeepsEveryEventInOrderWithItsTypesAcrossALaunch) {
    KarvoTest::TempDir dir;
    const std::string path = dir.File("preferences.sqlite");
    {
        // The inner scope closes the store and the database, so the second half reads what reached
        // the file.
        Runtime::Preferences preferences(path);
        AnalyticsStore store(preferences);
        EXPECT_TRUE(store.Last(-1).empty()) << "nothing recorded yet";
        store.Open();
        const int synchronous = Synchronous(preferences.connection());
        for (int i = 1; i <= 4; ++i) {
            // The key "text" appears twice on purpose, once with digits and once empty. For i = 4
            // the integer is 4398046511104, far beyond 32 bits.
            EXPECT_TRUE(store.Append("e" + std::to_string(i),
                                     {{"text", std::string("12")}, {"int", std::int64_t{i} << 40}, {"text", std::string()}},
                                     1000 + i));
        }
        EXPECT_EQ(Synchronous(preferences.connection()), synchronous) << "the record saves keep their sync level";
    }
    Runtime::Preferences reopened(path);
    AnalyticsStore store(reopened);
    // Last(2) picks the newest two events but returns them oldest first; -1 returns them all.
    const auto last = store.Last(2);
    ASSERT_EQ(last.size(), 2U);
    EXPECT_EQ(last[0].name, "e3");
    EXPECT_EQ(last[1].name, "e4");
    EXPECT_EQ(last[1].timeMs, 1004);
    const Quill::AnalyticsParameters expected = {
        {"text", std::string("12")}, {"int", std::int64_t{4} << 40}, {"text", std::string()}};
    EXPECT_EQ(last[1].parameters, expected) << "a digit text stays text, a big integer stays an integer";
    EXPECT_EQ(store.Last(-1).size(), 4U);
}

TEST(AnalyticsStoreTest, AFailedWriteIsLoggedOnceAndLeavesNothingHalfWritten) {
    Runtime::LogCapture log;
    Runtime::Preferences preferences(Runtime::Preferences::kInMemory);
    AnalyticsStore store(preferences);
    store.Open();
    ASSERT_TRUE(store.Append("kept", {{"a", std::int64_t{1}}}, 1));
    // With query_only on, SQLite refuses writes on this connection, so both appends fail without
    // harming the database.
    sqlite3_exec(preferences.connection(), "PRAGMA query_only=1", nullptr, nullptr, nullptr);
    EXPECT_FALSE(store.Append("lost", {{"a", std::int64_t{2}}}, 2));
    EXPECT_FALSE(store.Append("lost too", {}, 3));
    sqlite3_exec(preferences.connection(), "PRAGMA query_only=0", nullptr, nullptr, nullptr);
    EXPECT_EQ(log.Lines(Runtime::LogLevel::Error).size(), 1U);
    const auto events = store.Last(-1);
    ASSERT_EQ(events.size(), 1U);
    EXPECT_EQ(events[0].name, "kept");
    EXPECT_TRUE(store.Append("after", {}, 4)) << "writes work again once the store can be written";
}

} // namespace
