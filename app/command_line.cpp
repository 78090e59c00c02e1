/*
 * Turns the argument list into an Options value, or into one sentence saying why it cannot be
 * used, and builds the help text. ParseCommandLine walks the arguments once: --help, --sandbox and
 * --events have branches of their own, plain switches set a bool through a pointer, and the other
 * flags go to a handler that checks and stores a value. The first error ends the walk.
 * CheckFlagCombinations then judges the options together, so the order of the flags does not
 * matter to it. An empty error text means success throughout, and options returned with an error
 * may be half filled.
 */
#include "app/command_line.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

#include "game/entities/weapon_kind.h"
#include "game/manager/level_manager.h"
#include "sdk/config_source.h"

namespace Karvo::App {
namespace {

// Accepts the text only when the whole of it is one number in the range of T. std::from_chars
// skips no spaces and takes no leading '+', and it fails on empty or overflowing text without
// touching `out`. A number with a tail is different: for "12x" the answer is false, yet `out`
// already holds 12, so callers must not use `out` after a false.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool ParseSeconds(const std::string& text, double& out) {
    try {
        std::size_t used = 0;
        out = std::stod(text, &used);
        // std::stod stops at the first character it cannot use, so the count of characters used
        // exposes a tail, as in "5s". It also reads "inf" and "nan", which is why the finite test
        // is needed; 0 and negative times are refused.
        return used == text.size() && std::isfinite(out) && out > 0.0;
    } catch (const std::exception&) {
        return false;
    }
}

using Engine::Entities::kWeaponKinds;

/// "boxer, soccer, … axe"
std::string RealWeaponNames() {
    std::string out;
    for (const Engine::Entities::WeaponKind& kind : Engine::Entities::RealWeaponKinds()) {
        out += (out.empty() ? "" : ", ") + std::string(kind.commandName);
    }
    return out;
}

std::string WeaponChoices() {
    return RealWeaponNames() + ", random or 0-" + std::to_string(kWeaponKinds.size() - 1);
}

/// Flags that only make sense with another flag.
std::string CheckFlagCombinations(const Options& o) {
    if (o.events && (o.match() || o.sandbox || o.headless || o.career)) {
        return "--events only reads the recorded events: it cannot be combined with a game run";
    }
    if (o.offscreenGl && !o.headless) {
        return "--gl needs --headless (a window always draws with GL)";
    }
    // Weapon 0 is the default as well as a choice, so an explicit --weapon 0 cannot be told from
    // no --weapon and is let through here and in the checks below.
    if (!o.replay.empty() && (o.campaignLevel || o.versusMap || o.weapon != 0 || o.enemyWeapon != 0 || o.player2 || o.autopilot)) {
        return "--replay plays the recorded match as it was chosen: it cannot be combined with --campaign, "
               "--versus, --weapon, --enemy-weapon, --player2 or --autopilot";
    }
    if (o.campaignLevel && o.versusMap) {
        return "--campaign and --versus cannot be combined";
    }
    if (o.match() && o.sandbox) {
        return "--sandbox cannot be combined with --campaign, --versus or --replay";
    }
    if (o.career && (o.match() || o.sandbox || o.autopilot)) {
        return "--career plays its own matches: it cannot be combined with --campaign, --versus, --sandbox or "
               "--autopilot";
    }
    // A changed level count is noticed only by comparing it with MaxLevel, so the default of
    // careerLevels in Options, written there as 30, must stay equal to MaxLevel. If the two
    // drifted apart, a start without --career would be refused even though --career-levels was not
    // given. For the same reason, --career-levels with the value of MaxLevel passes without
    // --career.
    if (!o.career && (o.rewardedAds || o.careerLevels != Manager::LevelManager::MaxLevel)) {
        return std::string(o.rewardedAds ? "--rewarded-ads" : "--career-levels") + " needs --career";
    }
    if (!o.match() && !o.career && (o.weapon != 0 || o.autopilot)) {
        return std::string(o.autopilot ? "--autopilot" : "--weapon") + " needs --campaign LEVEL or --versus MAP";
    }
    if (!o.versusMap && (o.enemyWeapon != 0 || o.player2)) {
        return std::string(o.player2 ? "--player2" : "--enemy-weapon") + " needs --versus MAP";
    }
    return {};
}

} // namespace

bool ParseWeapon(const std::string& text, int& out) {
    // The number is tried first, and the name only when the text is no whole number. A number
    // outside the weapon types, such as 9, is refused at once without a name lookup, but it has
    // been written to `out` by then; `out` counts only when the answer is true.
    if (ParseNumber(text, out)) {
        return Engine::Entities::IsWeaponType(out);
    }
    const Engine::Entities::WeaponKind* kind = Engine::Entities::FindWeaponKind(text);
    if (kind == nullptr) {
        return false;
    }
    out = static_cast<int>(kind->type);
    return true;
}

std::string HelpText() {
    // Only the list of weapon names and the highest weapon number are computed. The other ranges
    // and defaults, such as 1280, 1-30 for --campaign or 20 for --events, are typed into the text
    // and have to be changed by hand together with Options and LevelManager.
    return std::string("Usage: karvo [options]\n"
           "\n"
           "Karvo, a ragdoll fighting game.\n"
           "\n"
           "Options:\n"
           "  --help               Show this text and exit.\n"
           "  --headless           No window: render offscreen on a virtual clock, as fast as possible.\n"
           "  --gl                 With --headless: draw offscreen with GL (EGL) instead of the software\n"
           "                       renderer; falls back to software, with a warning, where GL is missing.\n"
           "  --seed N             Seed the random generator (unsigned integer) for a reproducible run.\n"
           "  --data-dir DIR       Where saves and logs live (default: $XDG_DATA_HOME/karvo or ~/.local/share/karvo).\n"
           "  --seconds S          Run S seconds of loop time (unscaled), then quit cleanly.\n"
           "  --screenshot FILE    Save the last frame as PNG before quitting (works headless).\n"
           "  --log-level LEVEL    Console log level: info, warning or error (default: info).\n"
           "  --width W            Window or offscreen width in pixels (default: 1280).\n"
           "  --height H           Window or offscreen height in pixels (default: 720).\n"
           "  --sandbox [NAME]     Start in a sandbox on the test map: 'fighters' (default), the duellists and\n"
           "                       targets (F2: limp/stiff), or 'props', the same with a gun and a club to\n"
           "                       pick up, explosions, grabbing, colour splats and a moving platform.\n"
           "  --remote-config URL  Fetch remote configuration (a JSON object of key to text) from an\n"
           "                       https:// or http:// address or file:PATH (a regular file). Values\n"
           "                       fetched within 1 s of start-up apply in that launch, later ones from\n"
           "                       the next. Without it nothing is fetched (as on an offline device).\n"
           "  --ads-sandbox FILE   Script the desktop sandbox ad networks (JSON): per network and format\n"
           "                       fill, no_fill or never; late seconds; twice; watch, fail_to_show,\n"
           "                       close_early or never; click; and connectivity probe, online,\n"
           "                       offline or never. Without it every network fills and every ad plays.\n"
           "  --ads-config FILE    Use the ads configuration document in FILE in this launch, instead of\n"
           "                       the remote or packaged one (an unusable one is logged and ignored).\n"
           "  --bridge-log FILE    Record every bridge message in and out in FILE, one JSON object a line,\n"
           "                       application keys and tokens masked.\n"
           "  --campaign LEVEL     After start-up play campaign level LEVEL (1-30) instead of the start menu.\n"
           "  --versus MAP         After start-up play a versus duel on map MAP (1-5).\n"
           "  --weapon NAME        The player's weapon: ") + RealWeaponNames() + " or random\n"
           "                       (or 0-" + std::to_string(kWeaponKinds.size() - 1) + "; default random).\n"
           "  --enemy-weapon NAME  Versus: the opponent's weapon, as --weapon (default random).\n"
           "  --player2            Versus: a second player steers the opponent (right joystick) instead of the CPU.\n"
           "  --autopilot          The player's fighter plays by itself; a match still running after 600 s\n"
           "                       of game time ends as a timeout. It answers the result popups: the plain\n"
           "                       reward of a victory, a continue offer left to run out, home after a defeat.\n"
           "  --replay FILE        Play back a recorded match (the data folder's replays/ keeps the last 20)\n"
           "                       and tell whether it ends as recorded (exit code 5 when it does not).\n"
           "  --career             Play the campaign from a fresh record as a player would: the autopilot\n"
           "                       fights; the player upgrades its weapon as soon as the coins cover it,\n"
           "                       spends savings (a revive, a health potion) only on a level lost twice,\n"
           "                       drinks potions when low, replays a lost level (at most 20 tries).\n"
           "                       One line per match, then a table per level; the player's own\n"
           "                       records are put back. --weapon picks the weapon (default: drawn\n"
           "                       from the seed).\n"
           "  --rewarded-ads       With --career: watch every rewarded ad offered (revive, victory x5).\n"
           "  --career-levels N    With --career: stop once level N is won (default 30).\n"
           "  --events [N]         Print the last N analytics events recorded in the data folder (default 20)\n"
           "                       and the campaign and ad funnels, then exit.\n"
           "  --firebase-dependencies available|unavailable|failing\n"
           "                       How the analytics SDK's dependency check answers (default available);\n"
           "                       anything else leaves analytics off for the run.\n"
           "\n"
           "A match prints one line when it is decided (its victory or game-over popup opens), e.g.\n"
           "'result: won level 3 in 41.2 s'; headless, the game then quits (with --autopilot once the\n"
           "popups are answered). The saved level and coins are put back afterwards.\n"
           "\n"
           "Exit codes: 0 on a clean quit, a won match or a finished career, 1 when the game cannot\n"
           "start, 2 for a bad command line, 3 for a lost match or a career given up, 4 for a match or\n"
           "career that did not finish (timeout), 5 for a replay that did not end as recorded.\n";
}

// Each element of `args` is read as an option, the first included, so the caller must leave the
// program name out: it would be reported as an unknown option.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    Options& o = result.options;
    const std::map<std::string, bool*> switches = {
        {"--headless", &o.headless}, {"--gl", &o.offscreenGl},
        {"--player2", &o.player2}, {"--autopilot", &o.autopilot},
        {"--career", &o.career}, {"--rewarded-ads", &o.rewardedAds}};
    using Handler = std::function<std::string(const std::string&)>;
    // Each handler checks its value, stores it and returns an empty string, or returns the message
    // to show. The lambdas spell out std::string in their plain returns because a lambda whose
    // return type is deduced must give the same type in every return, and a bare literal would
    // not.
    const std::map<std::string, Handler> withValue = {
        {"--seed", [&](const std::string& v) {
             std::uint64_t seed = 0;
             // Reading into an unsigned type makes std::from_chars refuse a minus sign, so "-1" is
             // an error and does not wrap to a huge seed.
             if (!ParseNumber(v, seed)) {
                 return "--seed needs an unsigned integer, got '" + v + "'";
             }
             o.seed = seed;
             return std::string();
         }},
        {"--data-dir", [&](const std::string& v) {
             if (v.empty()) {
                 return std::string("--data-dir needs a folder");
             }
             o.dataDir = v;
             return std::string();
         }},
        {"--seconds", [&](const std::string& v) {
             double s = 0.0;
             if (!ParseSeconds(v, s)) {
                 return "--seconds needs a positive number, got '" + v + "'";
             }
             o.seconds = s;
             return std::string();
         }},
        {"--screenshot", [&](const std::string& v) {
             if (v.empty()) {
                 return std::string("--screenshot needs a file name");
             }
             o.screenshot = v;
             return std::string();
         }},
        {"--log-level", [&](const std::string& v) {
             if (!Runtime::Log::ParseLevel(v, o.logLevel)) {
                 return "--log-level must be info, warning or error, got '" + v + "'";
             }
             return std::string();
         }},
        {"--width", [&](const std::string& v) {
             // The text is parsed straight into the options, so a refused value such as 100 stays
             // in o.width; the error ends the parse, and ok() tells the caller not to use it.
             // "1280.5" is refused too, since parsing stops at the dot.
             if (!ParseNumber(v, o.width) || o.width < 160 || o.width > 7680) {
                 return "--width needs a whole number of pixels between 160 and 7680, got '" + v + "'";
             }
             return std::string();
         }},
        {"--height", [&](const std::string& v) {
             if (!ParseNumber(v, o.height) || o.height < 120 || o.height > 4320) {
                 return "--height needs a whole number of pixels between 120 and 4320, got '" + v + "'";
             }
             return std::string();
         }},
        {"--campaign", [&](const std::string& v) {
             int level = 0;
             // Parsed into a local first because setting o.campaignLevel at all makes match()
             // true; it may be set only once the level is known to be in range.
             if (!ParseNumber(v, level) || level < 1 || level > Manager::LevelManager::MaxLevel) {
                 return "--campaign needs a level from 1 to " + std::to_string(Manager::LevelManager::MaxLevel) +
                        ", got '" + v + "'";
             }
             o.campaignLevel = level;
             return std::string();
         }},
        {"--versus", [&](const std::string& v) {
             int map = 0;
             if (!ParseNumber(v, map) || map < 1 || map > Manager::LevelManager::MaxMapVesus) {
                 return "--versus needs a map from 1 to " + std::to_string(Manager::LevelManager::MaxMapVesus) +
                        ", got '" + v + "'";
             }
             o.versusMap = map;
             return std::string();
         }},
        {"--career-levels", [&](const std::string& v) {
             if (!ParseNumber(v, o.careerLevels) || o.careerLevels < 1 ||
                 o.careerLevels > Manager::LevelManager::MaxLevel) {
                 return "--career-levels needs a level from 1 to " + std::to_string(Manager::LevelManager::MaxLevel) +
                        ", got '" + v + "'";
             }
             return std::string();
         }},
        {"--weapon", [&](const std::string& v) {
             if (!ParseWeapon(v, o.weapon)) {
                 return "--weapon must be " + WeaponChoices() + ", got '" + v + "'";
             }
             return std::string();
         }},
        {"--enemy-weapon", [&](const std::string& v) {
             if (!ParseWeapon(v, o.enemyWeapon)) {
                 return "--enemy-weapon must be " + WeaponChoices() + ", got '" + v + "'";
             }
             return std::string();
         }},
        {"--firebase-dependencies", [&](const std::string& v) {
             using D = Options::FirebaseDependencies;
             const std::map<std::string, D> answers = {
                 {"available", D::Available}, {"unavailable", D::Unavailable}, {"failing", D::Failing}};
             const auto answer = answers.find(v);
             if (answer == answers.end()) {
                 return "--firebase-dependencies must be available, unavailable or failing, got '" + v + "'";
             }
             o.firebaseDependencies = answer->second;
             return std::string();
         }},
        {"--replay", [&](const std::string& v) {
             o.replay = v;
             return std::string();
         }},
        {"--ads-sandbox", [&](const std::string& v) {
             o.adsSandbox = v;
             return std::string();
         }},
        {"--ads-config", [&](const std::string& v) {
             o.adsConfig = v;
             return std::string();
         }},
        {"--bridge-log", [&](const std::string& v) {
             o.bridgeLog = v;
             return std::string();
         }},
        {"--remote-config", [&](const std::string& v) {
             std::string why;
             if (!Sdk::ConfigSource::IsSupported(v, why)) {
                 return "--remote-config needs https://…, http://… or file:PATH, got '" + v + "' (" + why + ")";
             }
             o.remoteConfig = v;
             return std::string();
         }},
    };

    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string flag = args[i];
        std::string value;
        bool inlineValue = false;
        // Splits --flag=value at the first '=', so --data-dir=/a=b gives the value "/a=b". An
        // argument that does not begin with -- is kept whole. The value has to be cut out before
        // the flag is shortened, because both cuts use the same position in the same string.
        if (const auto eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = flag.substr(eq + 1);
            flag = flag.substr(0, eq);
            inlineValue = true;
        }
        if (flag == "--help" || flag == "-h") {
            // The walk goes on after --help, so a mistake further along the line is still reported
            // in `error`, with `help` set as well.
            o.help = true;
            continue;
        }
        if (flag == "--sandbox") {
            // The name is optional: a following flag is not a name.
            o.sandbox = true;
            // A next argument without a leading -- is taken as the name: --sandbox props selects
            // props, --sandbox --gl keeps the default, and --sandbox level is an error. From here
            // on inlineValue means that a name was given, in either form. --sandbox= gives an
            // empty name, which is refused.
            if (!inlineValue && i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
                value = args[++i];
                inlineValue = true;
            }
            if (inlineValue) {
                if (value != "fighters" && value != "props") {
                    result.error = "--sandbox takes 'fighters' or 'props', got '" + value + "'";
                    return result;
                }
                o.sandboxName = value;
            }
            continue;
        }
        if (flag == "--events") {
            // The count is optional: a number right after the flag (or after '=') is taken as it.
            int count = Options::kDefaultEvents;
            // The next argument is used up only when the whole of it is a number. --events 5 reads
            // 5 and skips it, while --events --seed 3 keeps the default count and leaves --seed to
            // the next round. A negative number is used up as well, so --events -5 ends in the
            // error below and not as an unknown option.
            if (!inlineValue && i + 1 < args.size() && ParseNumber(args[i + 1], count)) {
                ++i;
            } else if (inlineValue && !ParseNumber(value, count)) {
                // Needed because ParseNumber may already have stored the front part: --events=12x
                // leaves 12 in `count`, which would pass the test below.
                count = -1;
            }
            if (count < 1) {
                result.error = "--events needs a positive number of events, got '" + args[i] + "'";
                return result;
            }
            o.events = count;
            continue;
        }
        // A switch written with a value, such as --gl=1, skips this branch, is not in `withValue`
        // either, and ends as an unknown option.
        if (auto sw = switches.find(flag); sw != switches.end() && !inlineValue) {
            *sw->second = true;
            continue;
        }
        auto it = withValue.find(flag);
        if (it == withValue.end()) {
            result.error = "unknown option '" + args[i] + "' (see --help)";
            return result;
        }
        if (!inlineValue) {
            if (i + 1 >= args.size()) {
                result.error = flag + " needs a value (see --help)";
                return result;
            }
            // The next argument is the value whatever it looks like, so --screenshot --gl names a
            // file called --gl. Stepping `i` here keeps it from being read as a flag in the next
            // round.
            value = args[++i];
        }
        if (std::string error = it->second(value); !error.empty()) {
            result.error = error;
            return result;
        }
    }
    // Runs only after the whole line is read, since a flag may come before the one it depends on:
    // --player2 --versus 2 is as good as the other order.
    result.error = CheckFlagCombinations(o);
    return result;
}

} // namespace Karvo::App
