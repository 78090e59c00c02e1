/*
 * Pins the command line from both sides: ParseCommandLine is called with argument lists and must
 * yield either filled options or an error text, and the game binary is started to see that a run
 * obeys those options. In the binary tests the exit code carries the outcome: 0 for a normal end
 * or a win, 2 for a refused command line, 3 for a lost match and 4 for an undecided one. Saved
 * records are read from the temporary data folder after the process has ended.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "game/entities/weapon_kind.h"
#include "runtime/io/preferences.h"
#include "tests/support/karvo_binary.h"
#include "tests/support/temp_dir.h"

namespace {

using Karvo::App::ParseCommandLine;
using KarvoTest::RunKarvo;
using KarvoTest::RunKarvoOutput;

TEST(CommandLineTest, AcceptsEveryFlagInBothForms) {
    const auto r = ParseCommandLine({"--headless", "--gl", "--seed", "42", "--data-dir=/tmp/k", "--seconds", "2.5", "--screenshot",
                                     "out.png", "--log-level=warning", "--width", "640", "--height=360"});
    // ASSERT rather than EXPECT: after a refused line the options mean nothing, and
    // `*r.options.seconds` below reads a value that is there once the flag was parsed.
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_TRUE(r.options.headless);
    EXPECT_TRUE(r.options.offscreenGl);
    EXPECT_EQ(r.options.seed, 42U);
    EXPECT_EQ(r.options.dataDir, "/tmp/k");
    EXPECT_DOUBLE_EQ(*r.options.seconds, 2.5);
    EXPECT_EQ(r.options.screenshot, "out.png");
    EXPECT_EQ(r.options.logLevel, Runtime::LogLevel::Warning);
    EXPECT_EQ(r.options.width, 640);
    EXPECT_EQ(r.options.height, 360);
}

// The sandbox's name is optional: a flag after --sandbox is not taken for one.
TEST(CommandLineTest, PicksTheSandboxByAnOptionalName) {
    struct Case {
        std::vector<std::string> args;
        const char* name;
    };
    for (const Case& c : std::vector<Case>{{{"--sandbox"}, "fighters"},
                                           {{"--sandbox", "props"}, "props"},
                                           {{"--sandbox=fighters"}, "fighters"},
                                           {{"--sandbox", "--headless"}, "fighters"}}) {
        const auto r = ParseCommandLine(c.args);
        ASSERT_TRUE(r.ok()) << r.error;
        EXPECT_TRUE(r.options.sandbox);
        EXPECT_EQ(r.options.sandboxName, c.name);
    }
    // The loop has shown that --headless is not taken as the sandbox's name; this shows that it is
    // not swallowed either and still takes effect.
    EXPECT_TRUE(ParseCommandLine({"--sandbox", "--headless"}).options.headless);
    // A following word without dashes does count as the name, so an unknown one is refused with
    // the list of valid names.
    const auto bad = ParseCommandLine({"--sandbox", "toys"});
    EXPECT_NE(bad.error.find("--sandbox takes 'fighters' or 'props'"), std::string::npos) << bad.error;
}

TEST(CommandLineTest, EventsTakeAnOptionalCountAndTheDependencyAnswerIsNamed) {
    using D = Karvo::App::Options::FirebaseDependencies;
    const struct {
        std::vector<std::string> args;
        // Empty when --events is absent, which keeps "no listing asked for" apart from a listing
        // with the default count.
        std::optional<int> events;
        D dependencies;
    } good[] = {
        {{"--events"}, Karvo::App::Options::kDefaultEvents, D::Available},
        {{"--events", "5"}, 5, D::Available},
        {{"--events=7", "--data-dir", "/tmp/k"}, 7, D::Available},
        {{"--events", "--data-dir", "/tmp/k"}, Karvo::App::Options::kDefaultEvents, D::Available},
        {{"--firebase-dependencies", "unavailable"}, std::nullopt, D::Unavailable},
        {{"--firebase-dependencies=failing", "--headless"}, std::nullopt, D::Failing},
    };
    for (const auto& g : good) {
        const auto r = ParseCommandLine(g.args);
        ASSERT_TRUE(r.ok()) << g.args.front() << ": " << r.error;
        EXPECT_EQ(r.options.events, g.events) << g.args.front();
        EXPECT_EQ(r.options.firebaseDependencies, g.dependencies) << g.args.front();
    }
    // In the third row --campaign is not a count, so --events falls back to its default; the line
    // is then refused for asking for a listing and a match together.
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
             {"--events", "0"}, {"--events=x"}, {"--events", "--campaign", "1"}, {"--firebase-dependencies", "maybe"}}) {
        // The modulo picks the second argument if there is one: 1 % 2 is 1, while for the single
        // "--events=x" 1 % 1 is 0 and the index stays in range.
        EXPECT_FALSE(ParseCommandLine(bad).ok()) << bad[0] << " " << bad[1 % bad.size()];
    }
}

TEST(CommandLineTest, RejectsUnknownFlagsAndBadValuesWithAReason) {
    // Each row fails for its own reason. "12abc" begins with a valid number, so the whole value
    // must be consumed; "nan" parses as a floating-point number but compares false with
    // everything, so a plain "not above zero" test would let it pass; "--data-dir=" gives an empty
    // value; --headless is a switch and takes none.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},         {"--seed"},          {"--seed", "-1"},      {"--seed", "12abc"},
        {"--seconds", "0"},  {"--seconds", "x"},  {"--seconds", "nan"},  {"--log-level", "debug"},
        {"--width", "10"},   {"--height", "1e3"}, {"--data-dir="},       {"--headless=yes"},
    };
    for (const auto& args : bad) {
        const auto r = ParseCommandLine(args);
        EXPECT_FALSE(r.ok()) << args.front();
        EXPECT_FALSE(r.error.empty());
    }
}

TEST(CommandLineTest, EveryWeaponKindIsChosenByItsTableNameAndNumber) {
    for (const Engine::Entities::WeaponKind& kind : Engine::Entities::kWeaponKinds) {
        SCOPED_TRACE(kind.commandName);
        // -1 is no weapon's number, so a parser that returns true without writing its output is
        // caught, even for a kind numbered 0.
        int byName = -1;
        int byNumber = -1;
        EXPECT_TRUE(Karvo::App::ParseWeapon(kind.commandName, byName));
        EXPECT_TRUE(Karvo::App::ParseWeapon(std::to_string(static_cast<int>(kind.type)), byNumber));
        EXPECT_EQ(byName, static_cast<int>(kind.type));
        EXPECT_EQ(byNumber, static_cast<int>(kind.type));
    }
    int out = 0;
    // The table's size serves as the first number past its end, which holds as long as the kinds
    // are numbered from 0 without gaps.
    EXPECT_FALSE(Karvo::App::ParseWeapon(std::to_string(Engine::Entities::kWeaponKinds.size()), out));
}

TEST(CommandLineTest, MatchFlagsSetTheMatchAndRefuseWhatCannotBePlayed) {
    const auto campaign = ParseCommandLine({"--campaign", "30", "--weapon", "Spear", "--autopilot"});
    ASSERT_TRUE(campaign.ok()) << campaign.error;
    EXPECT_EQ(campaign.options.campaignLevel, 30);
    EXPECT_FALSE(campaign.options.versusMap);
    // "Spear" with a capital still gives 5, so weapon names ignore case here.
    EXPECT_EQ(campaign.options.weapon, 5);
    EXPECT_TRUE(campaign.options.autopilot);
    EXPECT_TRUE(campaign.options.match());

    const auto versus = ParseCommandLine({"--versus=4", "--weapon", "2", "--enemy-weapon", "axe", "--player2"});
    ASSERT_TRUE(versus.ok()) << versus.error;
    EXPECT_EQ(versus.options.versusMap, 4);
    EXPECT_EQ(versus.options.weapon, 2);
    EXPECT_EQ(versus.options.enemyWeapon, 6);
    EXPECT_TRUE(versus.options.player2);
    EXPECT_FALSE(ParseCommandLine({}).options.match());

    const auto career = ParseCommandLine({"--career", "--rewarded-ads", "--career-levels=3", "--weapon", "sword"});
    ASSERT_TRUE(career.ok()) << career.error;
    EXPECT_TRUE(career.options.career);
    EXPECT_TRUE(career.options.rewardedAds);
    EXPECT_EQ(career.options.careerLevels, 3);
    EXPECT_EQ(career.options.weapon, 3);
    // A career does play matches, but match() stands for one chosen on the command line, as by
    // --campaign or --versus.
    EXPECT_FALSE(career.options.match());

    struct Bad {
        std::vector<std::string> args;
        const char* says;
    };
    const std::vector<Bad> bad = {
        {{"--campaign", "0"}, "1 to 30"},
        {{"--campaign", "31"}, "1 to 30"},
        {{"--campaign", "x"}, "1 to 30"},
        {{"--versus", "6"}, "1 to 5"},
        {{"--versus", "2", "--weapon", "club"}, "boxer, soccer, sword, lancer, spear, axe, random or 0-6"},
        {{"--versus", "2", "--enemy-weapon", "7"}, "--enemy-weapon must be"},
        {{"--campaign", "1", "--versus", "1"}, "cannot be combined"},
        {{"--campaign", "1", "--sandbox"}, "cannot be combined"},
        {{"--weapon", "sword"}, "needs --campaign LEVEL or --versus MAP"},
        {{"--autopilot"}, "needs --campaign LEVEL or --versus MAP"},
        {{"--campaign", "1", "--player2"}, "--player2 needs --versus MAP"},
        {{"--campaign", "1", "--enemy-weapon", "axe"}, "--enemy-weapon needs --versus MAP"},
        {{"--versus", "1", "--player2=yes"}, "unknown option"},
        {{"--gl"}, "--gl needs --headless"},
        {{"--career", "--campaign", "2"}, "--career plays its own matches"},
        {{"--career", "--autopilot"}, "--career plays its own matches"},
        {{"--rewarded-ads"}, "--rewarded-ads needs --career"},
        {{"--career-levels", "3"}, "--career-levels needs --career"},
        {{"--career", "--career-levels", "31"}, "1 to 30"},
        {{"--career", "--events"}, "cannot be combined with a game run"},
    };
    for (const Bad& b : bad) {
        const auto r = ParseCommandLine(b.args);
        EXPECT_FALSE(r.ok()) << b.args.front();
        // The text is checked as well as the refusal, because a line could be turned down for the
        // wrong reason: "--versus 2 --weapon club" has to complain about the weapon and not about
        // the map.
        EXPECT_NE(r.error.find(b.says), std::string::npos) << r.error;
    }
}

TEST(KarvoBinaryTest, ExitCodesAndAHeadlessRunToTheMenuWithAScreenshot) {
    EXPECT_EQ(RunKarvo("--help"), 0);
    EXPECT_EQ(RunKarvo("--no-such-flag"), 2);
    EXPECT_EQ(RunKarvo("--seconds -3"), 2);

    const KarvoTest::TempDir temp;
    const auto& dir = temp.path();
    const auto shot = dir / "menu.png";
    EXPECT_EQ(RunKarvo("--headless --gl --seconds 3 --seed 7 --width 480 --height 270 --data-dir " + dir.string() +
                  " --screenshot " + shot.string()),
              0);
    // A file this large cannot be an empty or barely started image. If the screenshot is missing,
    // file_size throws and the test fails as well.
    EXPECT_GT(std::filesystem::file_size(shot), 1000U);
    EXPECT_TRUE(std::filesystem::exists(dir / "karvo.log"));
}

TEST(KarvoBinaryTest, AHeadlessMatchPrintsItsResultAndExitsWithIt) {
    const KarvoTest::TempDir temp;
    const auto& dir = temp.path();
    // The runs below share one folder on purpose: coins or progress leaking out of the won match
    // would still be there when the records are read after the lost one.
    const std::string common = " --headless --width 320 --height 180 --log-level error --data-dir " + dir.string();

    // The autopilot claims the victory and leaves; a lost level ends after its continue offer
    // runs out, on game over.
    std::string won;
    EXPECT_EQ(RunKarvoOutput("--campaign 1 --autopilot --seed 7" + common, won), 0);
    // rfind with position 0 tries the very start and nothing else, which makes it a "starts with"
    // test.
    EXPECT_EQ(won.rfind("result: won level 1 in ", 0), 0U) << won;
    // The first line break must also be the last character. With empty output both sides would be
    // npos, so it is the prefix check above that rules that case out.
    EXPECT_EQ(won.find('\n'), won.size() - 1) << "one result line: " << won;
    std::string lost;
    // The seed is part of the expectation: with another one the autopilot might win or lose
    // differently, and the exit code would change with it.
    EXPECT_EQ(RunKarvoOutput("--campaign 30 --autopilot --seed 1" + common, lost), 3);
    EXPECT_EQ(lost.rfind("result: lost level 30 in ", 0), 0U) << lost;
    // The claimed coins and the level won are put back: the match was chosen, not earned.
    const std::string player = Runtime::Preferences((dir / "preferences.sqlite").string()).GetString("dataGame");
    // The comma belongs to the search text; without it 10000 coins would match too.
    EXPECT_NE(player.find("\"coin\":1000,"), std::string::npos) << player;
    EXPECT_NE(Runtime::Preferences((dir / "preferences.sqlite").string()).GetString("dataLevel").find("\"level\":1,"),
              std::string::npos);

    // Nobody steers either side: the run ends at --seconds, undecided.
    std::string undecided;
    EXPECT_EQ(RunKarvoOutput("--versus 3 --player2 --seconds 4 --seed 1" + common, undecided), 4);
    EXPECT_EQ(undecided.rfind("result: timeout versus map 3 in ", 0), 0U) << undecided;
    // A match chosen on the command line leaves the saved choices as they were.
    const std::string saved = Runtime::Preferences((dir / "preferences.sqlite").string()).GetString("dataLevel");
    EXPECT_NE(saved.find("\"map\":0"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\"player2\":false"), std::string::npos) << saved;

    EXPECT_EQ(RunKarvo("--versus 0"), 2);
}

TEST(KarvoBinaryTest, ASeededLevelEndsTheSameAtEveryOutputSizeAndWithoutDrawing) {
    const KarvoTest::TempDir temp;
    const std::string match = "--headless --campaign 1 --autopilot --seed 3 --log-level error --data-dir ";
    // Without --gl a headless run draws nothing; with it every frame is drawn at the given size.
    std::string reference;
    // The run without drawing sets the reference, and it has to be a win: three runs that agree
    // with a failed one would prove nothing.
    ASSERT_EQ(RunKarvoOutput(match + (temp.path() / "off").string(), reference), 0) << reference;
    ASSERT_EQ(reference.rfind("result: won level 1 in ", 0), 0U) << reference;
    int run = 0;
    for (const char* size : {"--width 320 --height 180", "--width 180 --height 180", "--width 400 --height 120"}) {
        std::string drawn;
        // Counting up gives the folders 1, 2 and 3, so no run starts from another's saved state.
        RunKarvoOutput(match + (temp.path() / std::to_string(++run)).string() + " --gl " + size, drawn);
        // The full line is compared, including what follows "in", so a match that ends the same
        // way but at another moment because of the frame size still fails.
        EXPECT_EQ(drawn, reference) << size;
    }
}

} // namespace
