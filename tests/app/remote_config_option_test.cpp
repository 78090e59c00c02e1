/*
 * Checks how the command line parser handles the remote config source. Accepted forms must come
 * back unchanged, whether given as a separate argument or after an equals sign, refused ones must
 * carry an explaining error, and the help text must describe the option.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.h"

namespace {

using Karvo::App::ParseCommandLine;

TEST(RemoteConfigOptionTest, TakesHttpHttpsAndFileSourcesAndRefusesTheRestAtStartUp) {
    EXPECT_TRUE(ParseCommandLine({}).options.remoteConfig.empty()) << "no fetch unless asked";
    for (const std::string source : {"http://127.0.0.1:8080/config.json", "https://config.example/c",
                                     "file:/tmp/remote.json", "file:local.json"}) {
        const auto r = ParseCommandLine({"--remote-config", source});
        ASSERT_TRUE(r.ok()) << source << ": " << r.error;
        EXPECT_EQ(r.options.remoteConfig, source);
    }
    EXPECT_EQ(ParseCommandLine({"--remote-config=file:x.json"}).options.remoteConfig, "file:x.json");

    // Each pair holds a refused source and a fragment its error must contain, so a refusal for
    // some other reason still fails; 99999, for example, is above 65535, the largest port number.
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"ftp://config.example/c", "only http:// and https://"},
        {"http://host:99999/c", "not a URL"},
        {"file:", "names no file"},
    };
    for (const auto& [source, why] : bad) {
        const auto r = ParseCommandLine({"--remote-config", source});
        EXPECT_FALSE(r.ok()) << source;
        EXPECT_NE(r.error.find(why), std::string::npos) << source << " -> " << r.error;
    }
    EXPECT_FALSE(ParseCommandLine({"--remote-config"}).ok());
    EXPECT_NE(Karvo::App::HelpText().find("--remote-config URL"), std::string::npos);
    // The README says the same: a value fetched within the start-up window applies in that launch.
    EXPECT_NE(Karvo::App::HelpText().find("fetched within 1 s of start-up apply in that launch"), std::string::npos);
}

} // namespace
