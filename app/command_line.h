#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/log.h"

namespace Karvo::App {

/// What the command line asked for.
struct Options {
    bool help = false;
    bool headless = false;
    /// Headless frames drawn with GL offscreen rather than the software renderer.
    bool offscreenGl = false;
    std::optional<std::uint64_t> seed;
    std::string dataDir;
    std::optional<double> seconds;
    std::string screenshot;
    Runtime::LogLevel logLevel = Runtime::LogLevel::Info;
    int width = 1280;
    int height = 720;
    /// Where remote configuration is fetched from (http:// or file:); empty: no fetch.
    std::string remoteConfig;
    /// The sandbox ad networks' script file; empty: every network fills.
    std::string adsSandbox;
    /// An ads configuration document used in this launch instead of the remote or packaged one.
    std::string adsConfig;
    /// Where every bridge message is recorded (JSON lines); empty: nowhere.
    std::string bridgeLog;
    /// Start in a sandbox on the test map instead of the loading screen.
    bool sandbox = false;
    /// Which one: "fighters" (the duellists) or "props" (guns, splats, explosions, grabbing).
    std::string sandboxName = "fighters";

    /// A match to play right after start-up instead of the start menu: a campaign level
    /// (1 to 30) or a versus map (1 to 5), never both.
    std::optional<int> campaignLevel;
    std::optional<int> versusMap;
    /// WeaponType values (0 Random, 1 Boxer … 6 Axe) for the player and the versus opponent.
    int weapon = 0;
    int enemyWeapon = 0;
    /// Versus: a second player steers the opponent with the right joystick.
    bool player2 = false;
    /// The player's fighter plays by itself (the CPU's steering rule on the player's joystick).
    bool autopilot = false;

    /// Play the campaign from a fresh record as a player would (app/career_player.h).
    bool career = false;
    /// The career's player watches every rewarded ad offered.
    bool rewardedAds = false;
    /// The career ends once this level is won.
    int careerLevels = 30;

    /// How the desktop analytics SDK's dependency check answers.
    enum class FirebaseDependencies { Available, Unavailable, Failing };
    FirebaseDependencies firebaseDependencies = FirebaseDependencies::Available;
    /// Print the last N recorded analytics events and the funnels, then exit (no game).
    std::optional<int> events;
    static constexpr int kDefaultEvents = 20;

    bool match() const { return campaignLevel.has_value() || versusMap.has_value(); }
};

/// Result of parsing: the options, or the reason they are wrong.
struct ParseResult {
    Options options;
    std::string error;
    bool ok() const { return error.empty(); }
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
/// A weapon by name (boxer, soccer, sword, lancer, spear, axe, random; any letter case) or by
/// number 0 to 6; false for anything else.
bool ParseWeapon(const std::string& text, int& out);
std::string HelpText();

} // namespace Karvo::App
