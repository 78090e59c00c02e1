/*
 * Checks the two gates a remote configuration passes: RemoteConfigPayload::Parse for the text
 * received and ConfigSource::IsSupported for the address it comes from. Both are driven by tables
 * of accepted and refused inputs. Most refusals must also give a reason, matched as a substring so
 * the rest of the wording can change. Parse returns its values and error together, while
 * IsSupported returns a flag and fills the caller's string.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "sdk/config_source.h"
#include "sdk/remote_config_payload.h"

namespace KarvoTest {
namespace {

using Karvo::Sdk::RemoteConfigPayload;

TEST(RemoteConfigPayload, AcceptsOnlyOneFlatObjectOfTexts) {
    const auto good = RemoteConfigPayload::Parse(R"( {"ads_config": "{\"ads\": []}", "enemy_strategy": "", "x": "\u00e9"} )");
    ASSERT_TRUE(good.ok()) << good.error;
    EXPECT_EQ(good.values, (std::map<std::string, std::string>{
                               {"ads_config", R"({"ads": []})"}, {"enemy_strategy", ""}, {"x", "\xc3\xa9"}}));
    EXPECT_TRUE(RemoteConfigPayload::Parse("{}").ok());

    struct Bad {
        const char* text;
        const char* why;
    };
    for (const Bad& bad : {
             Bad{"", "not valid JSON"},
             Bad{"null", "the top level is null"},
             Bad{R"("text")", "the top level is a text"},
             Bad{"[]", "the top level is an array"},
             Bad{R"({"a": true})", "'a' is a boolean"},
             Bad{R"({"a": 1.5})", "'a' is a number"},
             Bad{R"({"a": null})", "'a' is null"},
             Bad{R"({"a": ["x"]})", "'a' is an array"},
             Bad{R"({"a": {"b": "c"}})", "'a' is an object"},
             Bad{R"({"a": "x", "a": "y"})", "'a' appears twice"},
             Bad{R"({"a": "x"} [])", "not valid JSON"},
             Bad{R"({"a": "x")", "not valid JSON"},
         }) {
        const auto result = RemoteConfigPayload::Parse(bad.text);
        EXPECT_FALSE(result.ok()) << bad.text;
        EXPECT_NE(result.error.find(bad.why), std::string::npos) << bad.text << " -> " << result.error;
        // With the repeated key, the first pair is valid when read, so a late error must also
        // discard the values before it.
        EXPECT_TRUE(result.values.empty()) << "nothing of a refused payload is kept: " << bad.text;
    }
    EXPECT_FALSE(RemoteConfigPayload::Parse(std::string(RemoteConfigPayload::kMaxBytes + 1, ' ')).ok());

    std::string manyKeys = "{";
    // The bound is inclusive, so with a limit of 1000 this writes k0 to k1000, which is 1001 keys.
    // Distinct names keep the duplicate check from refusing first.
    for (std::size_t i = 0; i <= RemoteConfigPayload::kMaxKeys; ++i) {
        manyKeys += (i == 0 ? "\"k" : ",\"k") + std::to_string(i) + "\":\"v\"";
    }
    const auto capped = RemoteConfigPayload::Parse(manyKeys + "}");
    EXPECT_NE(capped.error.find("more than 1000 keys"), std::string::npos) << capped.error;

    // The number value forces an error that has to quote the key. The JSON escape decodes to a
    // real ESC byte, and the 500 letters alone would break the 200-character bound.
    const auto hostileKey = RemoteConfigPayload::Parse("{\"\\u001b[2J" + std::string(500, 'k') + "\": 1}");
    EXPECT_EQ(hostileKey.error.find('\x1b'), std::string::npos) << "control characters reach no log raw";
    EXPECT_LT(hostileKey.error.size(), 200U) << "a long key is quoted as an excerpt: " << hostileKey.error;
}

TEST(ConfigSource, TellsUsableSourcesApartBeforeAnyFetch) {
    for (const char* good : {"http://127.0.0.1:8000/c", "https://config.example/c?build=1", "HTTPS://Example.test",
                             "http://[::1]:9000/x", "file:configs/remote.json", "file:///tmp/remote.json"}) {
        std::string why;
        EXPECT_TRUE(Karvo::Sdk::ConfigSource::IsSupported(good, why)) << good << ": " << why;
    }
    struct Bad {
        const char* source;
        const char* why;
    };
    // Port 70000 is above the 16-bit maximum of 65535, and ":80" has no host. A well-formed URL
    // with another scheme gets its own reason.
    for (const Bad& bad : {
             Bad{"file:", "names no file"},
             Bad{"ftp://example.test/", "only http:// and https://"},
             Bad{"gopher://example.test/", "only http:// and https://"},
             Bad{"http://:80/", "not a URL"},
             Bad{"http://host:70000/", "not a URL"},
             Bad{"not a url at all", "not a URL"},
         }) {
        std::string why;
        EXPECT_FALSE(Karvo::Sdk::ConfigSource::IsSupported(bad.source, why)) << bad.source;
        EXPECT_NE(why.find(bad.why), std::string::npos) << bad.source << " -> " << why;
    }
}

} // namespace
} // namespace KarvoTest
