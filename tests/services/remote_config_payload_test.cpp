#include <gtest/gtest.h>

#include <map>
#include <string>

#include "sdk/config_source.h"
#include "sdk/http_client.h"
#include "sdk/remote_config_payload.h"

namespace KarvoTest {
namespace {

using Karvo::Sdk::HttpClient;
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
        EXPECT_TRUE(result.values.empty()) << "nothing of a refused payload is kept: " << bad.text;
    }
    EXPECT_FALSE(RemoteConfigPayload::Parse(std::string(RemoteConfigPayload::kMaxBytes + 1, ' ')).ok());
}

TEST(HttpClientUrl, SplitsPlainHttpAddressesAndRefusesTheRest) {
    struct Case {
        const char* url;
        const char* host;
        const char* port;
        const char* target;
    };
    for (const Case& c : {
             Case{"http://127.0.0.1:8080/config.json", "127.0.0.1", "8080", "/config.json"},
             Case{"http://example.test", "example.test", "80", "/"},
             Case{"HTTP://Example.test/a?b=c#frag", "Example.test", "80", "/a?b=c"},
             Case{"http://[::1]:9000/x", "::1", "9000", "/x"},
             Case{"http://host?q", "host", "80", "/?q"},
         }) {
        HttpClient::Url url;
        std::string error;
        ASSERT_TRUE(HttpClient::ParseUrl(c.url, url, error)) << c.url << ": " << error;
        EXPECT_EQ(url.host, c.host) << c.url;
        EXPECT_EQ(url.port, c.port) << c.url;
        EXPECT_EQ(url.target, c.target) << c.url;
    }
    struct Bad {
        const char* url;
        const char* why;
    };
    for (const Bad& bad : {
             Bad{"https://example.test/config", "no TLS"},
             Bad{"ftp://example.test/", "not an http:// address"},
             Bad{"http://:80/", "no host"},
             Bad{"http://host:0/", "bad port"},
             Bad{"http://host:70000/", "bad port"},
             Bad{"http://host:8a/", "bad port"},
             Bad{"http://user@host/", "user names"},
             Bad{"http://[::1/", "unterminated"},
             Bad{"http://host/a b", "spaces"},
         }) {
        HttpClient::Url url;
        std::string error;
        EXPECT_FALSE(HttpClient::ParseUrl(bad.url, url, error)) << bad.url;
        EXPECT_NE(error.find(bad.why), std::string::npos) << bad.url << " -> " << error;
    }
}

TEST(HttpClientResponse, FindsTheBodyHoweverTheServerFramesIt) {
    struct Case {
        const char* name;
        std::string raw;
        int status;
        const char* body;  // nullptr: expect an error
        const char* error; // part of the error text
    };
    const std::string ok = "HTTP/1.1 200 OK\r\n";
    for (const Case& c : {
             Case{"length", ok + "Content-Length: 5\r\n\r\nhello and more", 200, "hello", ""},
             Case{"length header in any case", ok + "content-LENGTH:  2 \r\n\r\nhi", 200, "hi", ""},
             Case{"chunked with extension", ok + "Transfer-Encoding: chunked\r\n\r\n3;x=y\r\nabc\r\n0\r\n\r\n", 200, "abc", ""},
             Case{"until close", "HTTP/1.0 200 OK\r\nServer: t\r\n\r\nrest", 200, "rest", ""},
             Case{"short body", ok + "Content-Length: 9\r\n\r\nabc", 200, nullptr, "shorter"},
             Case{"bad length", ok + "Content-Length: -1\r\n\r\n", 200, nullptr, "Content-Length"},
             Case{"chunk size not hex", ok + "Transfer-Encoding: chunked\r\n\r\nzz\r\nabc\r\n0\r\n\r\n", 200, nullptr, "chunked"},
             Case{"chunk past the end", ok + "Transfer-Encoding: chunked\r\n\r\nff\r\nabc\r\n", 200, nullptr, "chunked"},
             Case{"chunk without its end", ok + "Transfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n", 200, nullptr, "chunked"},
             Case{"not found", "HTTP/1.1 404 Not Found\r\n\r\n", 404, nullptr, "HTTP status 404"},
             Case{"redirect", "HTTP/1.1 302 Found\r\nLocation: /x\r\n\r\n", 302, nullptr, "HTTP status 302"},
             Case{"headers cut", "HTTP/1.1 200 OK\r\nContent-", 0, nullptr, "incomplete"},
             Case{"nothing", "", 0, nullptr, "sent nothing"},
             Case{"not http", "SSH-2.0-OpenSSH\r\n\r\n", 0, nullptr, "not an HTTP response"},
             Case{"status not a number", "HTTP/1.1 2x0 OK\r\n\r\n", 0, nullptr, "not an HTTP response"},
             Case{"status too long", "HTTP/1.1 2000 OK\r\n\r\n", 0, nullptr, "not an HTTP response"},
         }) {
        const HttpClient::Response r = HttpClient::ParseResponse(c.raw);
        EXPECT_EQ(r.status, c.status) << c.name;
        if (c.body != nullptr) {
            EXPECT_TRUE(r.ok()) << c.name << ": " << r.error;
            EXPECT_EQ(r.body, c.body) << c.name;
        } else {
            EXPECT_FALSE(r.ok()) << c.name;
            EXPECT_NE(r.error.find(c.error), std::string::npos) << c.name << " -> " << r.error;
        }
    }
}

TEST(ConfigSource, TellsUsableSourcesApartBeforeAnyFetch) {
    std::string why;
    EXPECT_TRUE(Karvo::Sdk::ConfigSource::IsSupported("http://127.0.0.1:8000/c", why)) << why;
    EXPECT_TRUE(Karvo::Sdk::ConfigSource::IsSupported("file:configs/remote.json", why)) << why;
    EXPECT_TRUE(Karvo::Sdk::ConfigSource::IsSupported("file:///tmp/remote.json", why)) << why;
    EXPECT_FALSE(Karvo::Sdk::ConfigSource::IsSupported("file:", why));
    EXPECT_FALSE(Karvo::Sdk::ConfigSource::IsSupported("https://config.example/c", why));
    EXPECT_NE(why.find("no TLS"), std::string::npos) << why;
}

} // namespace
} // namespace KarvoTest
