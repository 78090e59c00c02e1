/*
 * Checks how the player's record is stored, read back and repaired, using a preferences store held
 * in memory, or a real file where persistence itself is tested. A test typically plants a text
 * under the record's key or saves through one manager, then loads and compares whole records. A
 * second manager on the same store stands in for the next launch, since it sees only what was
 * written. Damaged texts are expected under a separate backup key with a single warning, which the
 * log capture picks up.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "game/manager/data_manager.h"
#include "game/manager/service_locator.h"
#include "runtime/core/log.h"
#include "runtime/io/preferences.h"
#include "services/default_data_manager.h"
#include "tests/support/temp_dir.h"

namespace KarvoTest {
namespace {

using Karvo::Manager::DataManager;
using Runtime::LogLevel;

// The text is compared character by character, so renaming, reordering or adding a member, or
// changing a default, fails the test.
constexpr const char* kFreshRecord =
    R"({"coin":1000,"ruby":0,"isRated":false,"session":0,"FTUE":false,"swordLevel":1,"spearLevel":1,)"
    R"("lancerLevel":1,"axeLevel":1,"soccerLevel":1,"boxerLevel":1,"hpPotion":0,"manaPotion":0,)"
    R"("adRewardedComplete":0,"adInterstitialComplete":0})";

/// A record with every member away from its default.
DataManager::Data Played() {
    DataManager::Data d;
    // The largest 32-bit value must come back unchanged, which shows that clamping leaves the
    // limit itself alone.
    d.coin = std::numeric_limits<std::int32_t>::max();
    d.ruby = 0;
    d.isRated = true;
    d.session = std::numeric_limits<std::int32_t>::max();
    d.FTUE = true;
    d.swordLevel = DataManager::Data::kMaxWeaponLevel;
    // The values from here on all differ, so two members swapped in writing or reading would be
    // noticed.
    d.spearLevel = 3;
    d.lancerLevel = 4;
    d.axeLevel = 5;
    d.soccerLevel = 6;
    d.boxerLevel = 7;
    d.hpPotion = 8;
    d.manaPotion = 9;
    d.adRewardedComplete = 10;
    d.adInterstitialComplete = 11;
    return d;
}

class DataManagerTest : public ::testing::Test {
protected:
    // The service locator is shared by the whole process; without the reset a manager registered
    // in one test would still be there in the next.
    ~DataManagerTest() override { Karvo::Manager::ServiceLocator::Reset(); }

    // Must be declared before the store, which is built from it: members are initialized in order
    // of declaration.
    std::shared_ptr<Runtime::Preferences> prefs =
        std::make_shared<Runtime::Preferences>(Runtime::Preferences::kInMemory);
    std::shared_ptr<Quill::DefaultDataManager> store = std::make_shared<Quill::DefaultDataManager>(prefs);
    Runtime::LogCapture log;
};

TEST_F(DataManagerTest, AFreshRecordIsStoredInItsExactForm) {
    DataManager manager(store);
    manager.Save();
    EXPECT_EQ(prefs->GetString("dataGame"), kFreshRecord);
}

TEST_F(DataManagerTest, FirstLaunchGivesTheDefaultsAndWritesNothing) {
    DataManager manager(store);
    const auto init = manager.Initialize();
    // The task is already complete when Initialize returns, so no frames or waiting are needed
    // before its result is read.
    ASSERT_TRUE(init.IsCompleted());
    EXPECT_TRUE(init.Result());
    EXPECT_EQ(manager.data, DataManager::Data{});
    EXPECT_TRUE(prefs->Keys().empty()) << "nothing is written before the first save";
}

TEST_F(DataManagerTest, AnEmptyTextCountsAsMissing) {
    prefs->SetString("dataGame", "");
    DataManager manager(store);
    // 42 is not the default of 1000, so a reset to defaults would show up just as a wrong load
    // would.
    manager.data.coin = 42;
    manager.Load();
    EXPECT_EQ(manager.data.coin, 42) << "the current record stays";
    EXPECT_EQ(prefs->Keys(), std::vector<std::string>{"dataGame"}) << "no backup of an empty text";
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(DataManagerTest, AnOlderRecordWithoutManaPotionLoads) {
    prefs->SetString("dataGame", R"({"coin":250,"ruby":4,"isRated":true,"session":6,"FTUE":true,"swordLevel":3,)"
                                 R"("spearLevel":2,"lancerLevel":5,"axeLevel":1,"soccerLevel":4,"boxerLevel":2,)"
                                 R"("hpPotion":7,"adRewardedComplete":1,"adInterstitialComplete":12})");
    DataManager manager(store);
    // A value other than the default 0 tells the two possible outcomes apart: keeping what was in
    // memory, or taking the default.
    manager.data.manaPotion = 5;
    manager.Load();
    // The values follow the order of the members; the thirteenth, 0, is the mana potion count
    // absent from the stored text.
    DataManager::Data expected{250, 4, true, 6, true, 3, 2, 5, 1, 4, 2, 7, 0, 1, 12};
    EXPECT_EQ(manager.data, expected) << "a missing member takes the record's default, not the value in memory";
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(DataManagerTest, EveryMemberRoundTripsThroughTheFileInOrder) {
    TempDir dir;
    const std::string path = dir.File("preferences.db");
    {
        // The inner scope releases the first preferences object before the file is opened again,
        // so the second one can only get the record from disk.
        DataManager manager(std::make_shared<Quill::DefaultDataManager>(std::make_shared<Runtime::Preferences>(path)));
        manager.data = Played();
        manager.Save();
    }
    auto reopened = std::make_shared<Runtime::Preferences>(path);
    DataManager manager(std::make_shared<Quill::DefaultDataManager>(reopened));
    manager.Load();
    EXPECT_EQ(manager.data, Played());
    EXPECT_EQ(reopened->GetString("dataGame"),
              R"({"coin":2147483647,"ruby":0,"isRated":true,"session":2147483647,"FTUE":true,"swordLevel":1000,)"
              R"("spearLevel":3,"lancerLevel":4,"axeLevel":5,"soccerLevel":6,"boxerLevel":7,"hpPotion":8,)"
              R"("manaPotion":9,"adRewardedComplete":10,"adInterstitialComplete":11})");
}

TEST_F(DataManagerTest, MembersOfLaterBuildsAreIgnored) {
    // Covers an unknown nested object as well as an unknown text, since skipping the former takes
    // more than passing over one value.
    prefs->SetString("dataGame", R"({"coin":5,"gems":{"blue":[1,2]},"hatLevel":"x"})");
    DataManager manager(store);
    manager.Load();
    DataManager::Data expected;
    expected.coin = 5;
    EXPECT_EQ(manager.data, expected);
}

TEST_F(DataManagerTest, AnUnreadableRecordIsKeptAsideAndTheRecordInMemoryStays) {
    // The list mixes broken syntax, valid JSON that is not an object, a repeated member and
    // nesting 80,000 levels deep, which must be turned down without exhausting the stack.
    const std::vector<std::string> unreadable = {
        "coin=5",
        R"({"coin":5,)",
        "[1000]",
        "null",
        "\"dataGame\"",
        R"({"coin":5} trailing)",
        R"({"coin":5,"coin":6})",
        R"({"coin":)" + std::string(80000, '[') + "1" + std::string(80000, ']') + "}",
    };
    for (const std::string& text : unreadable) {
        SCOPED_TRACE(text.substr(0, 40));
        log.Clear();
        prefs->SetString("dataGame", text);
        // The preferences outlive each round, so the previous backup is blanked to prove that this
        // round writes its own.
        prefs->SetString("dataGame.corrupt", "");
        DataManager manager(store);
        manager.data.coin = 1;
        EXPECT_TRUE(manager.Initialize().Result()) << "start-up goes on";
        // Several of these texts hold a readable coin of 5 before the fault. A loader that filled
        // the record while parsing would leave 5 here instead of 1.
        EXPECT_EQ(manager.data.coin, 1) << "the record in memory is not half-replaced";
        EXPECT_EQ(prefs->GetString("dataGame.corrupt"), text);
        ASSERT_EQ(log.Lines(LogLevel::Warning).size(), 1U);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "key = dataGame"));
        // This replaces the main record, after which the backup is the only copy of the unreadable
        // text.
        manager.Save();
        EXPECT_EQ(prefs->GetString("dataGame.corrupt"), text) << "the next save leaves the kept text alone";
    }
}

TEST_F(DataManagerTest, CoinsArePaidOnlyWhenCoveredNeverGoNegativeAndAreSavedAtOnce) {
    struct Case {
        const char* name;
        std::int32_t balance;
        std::int32_t price;
        bool paid;
        std::int32_t left;
    };
    // Subtracting a price of -5 would raise 10 to 15, so it is refused. A balance of -3 does not
    // even cover a price of 0.
    for (const Case& c : {Case{"exactly enough", 500, 500, true, 0}, Case{"one short", 499, 500, false, 499},
                          Case{"a negative price", 10, -5, false, 10}, Case{"a negative balance", -3, 0, false, -3}}) {
        SCOPED_TRACE(c.name);
        DataManager manager(store);
        manager.data.coin = c.balance;
        EXPECT_EQ(manager.SpendCoin(c.price), c.paid);
        EXPECT_EQ(manager.data.coin, c.left);
        DataManager reader(store);
        reader.Load();
        // Only a payment is looked up in the store, because after a refusal it still holds the
        // record of an earlier round.
        if (c.paid) {
            EXPECT_EQ(reader.data.coin, c.left) << "in the store at once";
        }
    }
    DataManager manager(store);
    manager.data.coin = std::numeric_limits<std::int32_t>::max() - 50;
    // The plain sum would pass the 32-bit limit by 50, so the balance has to stop at the maximum
    // instead of wrapping round to a negative number.
    manager.AddCoin(100);
    EXPECT_EQ(manager.data.coin, std::numeric_limits<std::int32_t>::max()) << "a full purse stays full";
    manager.data.coin = -20;
    manager.AddCoin(100);
    // The debt is dropped before the reward is added: -20 and 100 give 100, not 80.
    EXPECT_EQ(manager.data.coin, 100) << "a reward never leaves a debt";
    DataManager reader(store);
    // No Save was called, so reading 100 here proves that AddCoin writes by itself.
    reader.Load();
    EXPECT_EQ(reader.data.coin, 100);
}

TEST_F(DataManagerTest, AMistypedMemberTakesItsDefaultWhileTheRestLoads) {
    struct Case {
        const char* bad;
        const char* member;
    };
    // Types are strict: 1000.0 is refused for a whole number although nothing follows the point,
    // and 1 does not pass for true.
    for (const Case& c : {Case{R"("coin":1000.0)", "dataGame.coin"}, Case{R"("coin":"5")", "dataGame.coin"},
                          Case{R"("coin":null)", "dataGame.coin"}, Case{R"("coin":1e300)", "dataGame.coin"},
                          Case{R"("isRated":1)", "dataGame.isRated"}, Case{R"("FTUE":"true")", "dataGame.FTUE"},
                          Case{R"("swordLevel":[2])", "dataGame.swordLevel"}}) {
        SCOPED_TRACE(c.bad);
        log.Clear();
        // The faulty member comes first, giving for example
        // {"coin":null,"hpPotion":3,"session":4}, so loading has to carry on past it to find the
        // other two.
        const std::string text = std::string("{") + c.bad + R"(,"hpPotion":3,"session":4})";
        prefs->SetString("dataGame", text);
        DataManager manager(store);
        manager.Load();
        DataManager::Data expected;
        expected.hpPotion = 3;
        expected.session = 4;
        EXPECT_EQ(manager.data, expected);
        // The full text is kept although most of it loaded, as the next save would overwrite the
        // refused value.
        EXPECT_EQ(prefs->GetString("dataGame.corrupt"), text);
        const auto warnings = log.Lines(LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1U);
        EXPECT_NE(warnings[0].find(c.member), std::string::npos) << warnings[0];
    }
}

TEST_F(DataManagerTest, NumbersOutsideWhatTheGameCanPlayAreClamped) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    struct Case {
        const char* stored;
        // A pointer to member lets each row name the field it checks.
        std::int32_t DataManager::Data::*member;
        std::int32_t read;
    };
    for (const Case& c : {
             // Weapon levels are held between 1 and the cap, the other numbers between 0 and the
             // 32-bit maximum. Some rows lie one past the 32-bit range, such as 2147483648, so
             // values must be read in a wider type before clamping; a narrowing read could flip
             // their sign.
             Case{R"({"swordLevel":-5})", &DataManager::Data::swordLevel, 1},
             Case{R"({"boxerLevel":-2147483648})", &DataManager::Data::boxerLevel, 1},
             Case{R"({"axeLevel":0})", &DataManager::Data::axeLevel, 1},
             Case{R"({"spearLevel":2147483647})", &DataManager::Data::spearLevel, DataManager::Data::kMaxWeaponLevel},
             Case{R"({"coin":-5})", &DataManager::Data::coin, 0},
             Case{R"({"coin":2147483648})", &DataManager::Data::coin, kMax},
             Case{R"({"ruby":-2147483649})", &DataManager::Data::ruby, 0},
             Case{R"({"session":9223372036854775807})", &DataManager::Data::session, kMax},
             Case{R"({"manaPotion":-1})", &DataManager::Data::manaPotion, 0},
         }) {
        SCOPED_TRACE(c.stored);
        log.Clear();
        prefs->SetString("dataGame", c.stored);
        DataManager manager(store);
        manager.Load();
        EXPECT_EQ(manager.data.*c.member, c.read);
        EXPECT_EQ(log.Lines(LogLevel::Warning).size(), 1U);
    }
}

TEST_F(DataManagerTest, InitializeLoadsOnceAndReturnsTheSameTask) {
    prefs->SetString("dataGame", R"({"coin":300})");
    DataManager manager(store);
    const auto first = manager.Initialize();
    EXPECT_EQ(manager.data.coin, 300);
    // Differs from the stored 300, so a second load would be visible.
    manager.data.coin = 301;
    EXPECT_TRUE(manager.Initialize().SameAs(first));
    EXPECT_EQ(manager.data.coin, 301) << "a second call must not reload over the live record";
}

TEST_F(DataManagerTest, SaveGameSavesTheRegisteredRecordOnly) {
    using Karvo::Manager::ServiceLocator;
    // With nothing registered the call must simply return, neither failing nor writing a default
    // record.
    ServiceLocator::SaveGame();
    EXPECT_TRUE(prefs->Keys().empty()) << "before start-up registered it there is nothing to save";

    auto manager = std::make_shared<DataManager>(store);
    ServiceLocator::AddService(manager);
    // 1100 differs from the default of 1000, so a reader that found no record could not pass by
    // chance.
    manager->data.coin = 1100;
    ServiceLocator::SaveGame();
    DataManager reader(store);
    reader.Load();
    EXPECT_EQ(reader.data.coin, 1100);
}

} // namespace
} // namespace KarvoTest
