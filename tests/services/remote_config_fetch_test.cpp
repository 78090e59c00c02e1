/*
 * Tests remote configuration from download to the value a game reads. A fetch runs on a worker
 * thread, its result is stored on the main thread during a frame, and it replaces the active
 * values only when activated; keys without an active value fall back to the packaged defaults. The
 * fixture keeps the store in a file, so a test can reopen it as a later launch would. Launch
 * builds the whole manager, while Binding builds just the layer that fetches, stores and
 * activates. Local HTTP servers and files act as sources, and Hold and Release decide when an
 * answer arrives.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "runtime/io/preferences.h"
#include "sdk/firebase_app.h"
#include "sdk/firebase_remote_config.h"
#include "sdk/remote_config_payload.h"
#include "services/default_data_manager.h"
#include "services/firebase/firebase_bindings.h"
#include "services/firebase/firebase_manager.h"
#include "services/firebase_remote_config_manager.h"
#include "services/thread.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/firebase_test_bindings.h"
#include "tests/support/loopback_http_server.h"
#include "tests/support/temp_dir.h"

namespace KarvoTest {
namespace {

using Quill::FirebaseRemoteConfigManager;
using Quill::Internal::FirebaseBindings;
using Quill::Internal::FirebaseManager;
using Runtime::LogLevel;
using Karvo::Sdk::FirebaseRemoteConfig;
using namespace std::chrono_literals;

/// The game's kind of check: one key has a form it must take.
std::string Check(const std::string& key, const std::string& text) {
    // An empty text means accepted and anything else is the reason for refusal: "refused" under
    // "enemy_strategy" gives "not a strategy", while the same text under another key passes.
    return key == "enemy_strategy" && text == "refused" ? "not a strategy" : std::string();
}

const Quill::RemoteConfigDefaults kDefaults = {{"enemy_strategy", "packaged strategy"}, {"ads_config", "packaged ads"}};

/// The desktop remote-config binding over a store in a file, so a "launch" can reopen it as a new
/// process would.
class RemoteConfigFetchTest : public EngineTest {
protected:
    RemoteConfigFetchTest() { Reopen(); }

    /// Opens the store again, as the next process would.
    void Reopen() {
        // Goes from user to used: the binding keeps a reference to the store, so it has to be gone
        // before the store is replaced.
        manager.reset();
        binding.reset();
        store.reset();
        // The path is the same each time, so whatever was saved before is read again.
        prefs = std::make_shared<Runtime::Preferences>(folder.File("prefs.db"));
        store = std::make_shared<Quill::DefaultDataManager>(prefs);
    }

    /// A new process: the store reopened, the dependency check forgotten, the manager built over
    /// a binding fetching from `source`.
    void Launch(const std::string& source) {
        Reopen();
        FirebaseManager::ResetForNewProcess();
        // Installed before the manager is built, so that this launch uses a binding with the given
        // source. No check is set here, unlike in Binding.
        FirebaseBindings::InstallRemoteConfig(FirebaseRemoteConfig::Factory({.source = source, .timeout = 3000ms}));
        manager = std::make_shared<FirebaseRemoteConfigManager>(store, kDefaults);
    }

    /// A binding alone over the store.
    FirebaseRemoteConfig& Binding(const std::string& source, std::chrono::milliseconds timeout = 3000ms) {
        // Drops the former binding before the new one opens the same store, so two never work on
        // it together. References returned by earlier calls are dangling from here on.
        binding.reset();
        binding = std::make_unique<FirebaseRemoteConfig>(
            *store, FirebaseRemoteConfig::Settings{.source = source, .timeout = timeout, .check = Check});
        binding->Initialize();
        // Result is read without running a frame, so setting the defaults has to complete at once.
        binding->SetDefaultsAsync(kDefaults).Result();
        return *binding;
    }

    /// Runs frames until `done` holds; the worker thread runs in wall time, so the bound is wall time.
    bool RunUntilWall(const std::function<bool()>& done, std::chrono::seconds limit = 10s) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            // A finished download reaches the task through the main thread, so sleeping alone
            // would never make it complete.
            engine->RunFrame();
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }

    // Fetches with an expiration of zero, so that a cached value does not stand in for a download.
    // It returns once the task is complete, whether or not the download succeeded; tests ask
    // IsLastFetchSuccessful for that.
    void Fetch(FirebaseRemoteConfig& remote) {
        Quill::Task<void> fetched = remote.FetchAsync(0ms);
        // A failed ASSERT leaves only this function, and the calling test goes on.
        ASSERT_TRUE(RunUntilWall([&] { return fetched.IsCompleted(); })) << "the fetch never completed";
        // Rethrows if the task itself ended in an error.
        fetched.Result();
    }

    // Reads the record as saved, past the binding, to show what the next launch would find. It
    // needs a record to be there, since parsing an empty text throws.
    Quill::Json StoredValues() const { return Quill::Json::parse(prefs->GetString(FirebaseRemoteConfig::Key)); }

    TempDir folder;
    Karvo::Sdk::FirebaseApp app;
    // Declared after app, which it is built from. Likewise binding and manager come after the
    // store they use, so they are destroyed before it.
    FirebaseTestBindings bindings{app};
    std::shared_ptr<Runtime::Preferences> prefs;
    std::shared_ptr<Quill::DefaultDataManager> store;
    std::unique_ptr<FirebaseRemoteConfig> binding;
    std::shared_ptr<FirebaseRemoteConfigManager> manager;
};

TEST_F(RemoteConfigFetchTest, AValueFetchedTooLateInOneLaunchIsActiveFromTheNext) {
    LoopbackHttpServer server(LoopbackHttpServer::Ok(R"({"enemy_strategy":"remote strategy"})"));
    // Holds the answer back, so that the manager's start-up wait runs out before any value
    // arrives.
    server.Hold();

    Launch(server.Url());
    Quill::Task<bool> initialized = manager->Initialize();
    // Initialisation gives up on the slow server within two seconds of engine time and still
    // reports true, leaving the defaults in force.
    ASSERT_TRUE(engine->RunUntil([&] { return initialized.IsCompleted(); }, 2.0));
    EXPECT_TRUE(initialized.Result());
    EXPECT_EQ(manager->GetString("enemy_strategy"), "packaged strategy");

    const auto before = std::chrono::system_clock::now();
    server.Release();
    // The late answer is still saved: the stored record shows "success" although nothing was
    // activated.
    ASSERT_TRUE(RunUntilWall([&] { return prefs->GetString(FirebaseRemoteConfig::Key).find("success") != std::string::npos; }));
    const auto after = std::chrono::system_clock::now();
    EXPECT_EQ(manager->GetString("enemy_strategy"), "packaged strategy") << "no activation after the window";
    ASSERT_EQ(server.requests().size(), 1U);
    const std::string request = server.requests().front();
    // rfind with position 0 finds a match only at the very start, so this is a test for a prefix.
    EXPECT_EQ(request.rfind("GET /config HTTP/1.1\r\n", 0), 0U) << request;
    EXPECT_NE(request.find(server.Url().substr(7, server.Url().find('/', 7) - 7)), std::string::npos) << "Host header";

    // With no source nothing can be downloaded, so the remote value read below can only come from
    // the store.
    Launch("");
    ASSERT_TRUE(engine->RunUntil([&] { return manager->Initialize().IsCompleted(); }, 2.0));
    EXPECT_EQ(manager->GetString("enemy_strategy"), "remote strategy");
    EXPECT_EQ(manager->GetString("ads_config"), "packaged ads");
    const auto record = Quill::Json::parse(prefs->GetString(FirebaseRemoteConfigManager::Key));
    const auto seconds = [](auto t) { return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count(); };
    // The record must carry the time of the download in the first launch, not of its activation in
    // this one. Both bounds are cut to whole seconds like the record, so a fetch within the same
    // second as before still passes.
    EXPECT_GE(record.at("fetch_time").get<long long>(), seconds(before));
    EXPECT_LE(record.at("fetch_time").get<long long>(), seconds(after));

    // Offline from now on: the activated values stay active in later launches too.
    Launch("");
    ASSERT_TRUE(engine->RunUntil([&] { return manager->Initialize().IsCompleted(); }, 2.0));
    EXPECT_EQ(manager->GetString("enemy_strategy"), "remote strategy");
}

// One way for a server to mark the end of its body. The name becomes the last part of the test's
// name, so it may hold only letters, digits and underscores.
struct Encoding {
    const char* name;
    std::string response;
};

class RemoteConfigEncodingTest : public RemoteConfigFetchTest, public ::testing::WithParamInterface<Encoding> {};

// Takes one payload through its stages: fetched but not active, activated once, and nothing left
// to activate the second time. A key the payload does not mention keeps its default.
TEST_P(RemoteConfigEncodingTest, AGoodPayloadIsFetchedAndActivated) {
    LoopbackHttpServer server(GetParam().response);
    FirebaseRemoteConfig& remote = Binding(server.Url("/remote/config.json?build=1"));
    EXPECT_EQ(remote.GetString("ads_config"), "packaged ads");
    Fetch(remote);
    EXPECT_TRUE(remote.IsLastFetchSuccessful());
    EXPECT_EQ(remote.GetString("ads_config"), "packaged ads") << "fetched, not active yet";
    EXPECT_TRUE(remote.ActivateAsync().Result());
    EXPECT_FALSE(remote.ActivateAsync().Result()) << "nothing new the second time";
    EXPECT_EQ(remote.GetString("ads_config"), "remote ads");
    EXPECT_EQ(remote.GetString("enemy_strategy"), "packaged strategy");
    // The query string has to reach the server along with the path.
    EXPECT_EQ(server.requests().at(0).rfind("GET /remote/config.json?build=1 HTTP/1.1\r\n", 0), 0U);
}

// The chunk sizes are hexadecimal: c is 12 bytes, up to the end of ads_config, and f is 15 bytes,
// the rest of the object. The split falls inside the key's quotes, so the payload is readable only
// once the chunks are joined. UntilClose gives no length, and the body ends with the connection.
INSTANTIATE_TEST_SUITE_P(
    Encodings, RemoteConfigEncodingTest,
    ::testing::Values(Encoding{"ContentLength", LoopbackHttpServer::Ok(R"({"ads_config":"remote ads"})")},
                      Encoding{"Chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                                          "c\r\n{\"ads_config\r\nf\r\n\":\"remote ads\"}\r\n0\r\n\r\n"},
                      Encoding{"UntilClose", "HTTP/1.0 200 OK\r\n\r\n{\"ads_config\": \"remote ads\"}"}),
    [](const auto& info) { return std::string(info.param.name); });

// A server answer that must fail, with the level and a part of the single log line expected for
// it. A payload that arrives but is unusable is logged as an error, a transfer or status failure
// as a warning.
struct BadFetch {
    const char* name;
    std::string response;
    LogLevel level;
    const char* line;
};

class RemoteConfigBadFetchTest : public RemoteConfigFetchTest, public ::testing::WithParamInterface<BadFetch> {};

TEST_P(RemoteConfigBadFetchTest, AFailedFetchLeavesTheActiveValuesAlone) {
    const BadFetch c = GetParam();
    // An earlier launch fetched and activated a good value from a local file.
    const std::string good = folder.File("good.json");
    WriteFile(good, R"({"ads_config":"earlier ads"})");
    // Puts a value in the store that differs from the packaged default, so the test can tell
    // keeping the active values from falling back to defaults.
    Fetch(Binding("file:" + good));
    ASSERT_TRUE(binding->ActivateAsync().Result());

    LoopbackHttpServer server(c.response);
    // A new binding over the same store: "earlier ads" is now what it loaded, not what it fetched
    // itself.
    FirebaseRemoteConfig& remote = Binding(server.Url());
    // Leaves only the failing fetch in the log, so that the count of lines is about it alone.
    log.Clear();
    Fetch(remote);
    EXPECT_FALSE(remote.IsLastFetchSuccessful());
    EXPECT_FALSE(remote.ActivateAsync().Result());
    EXPECT_EQ(remote.GetString("ads_config"), "earlier ads");
    const auto lines = log.Lines(c.level);
    ASSERT_EQ(lines.size(), 1U) << "one clear line per failed fetch";
    EXPECT_NE(lines[0].find(c.line), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(server.Url()), std::string::npos) << "names the source: " << lines[0];
    // The failure is saved too, so the next launch knows how the last fetch ended.
    EXPECT_EQ(StoredValues().at("last_fetch_status"), "failure");
}

// A single bad value spoils the whole payload: in RefusedByTheCheck the good ads_config is not
// taken either. Truncated promises 100 bytes and sends 14. TooDeep nests 80000 arrays, and the
// expected message shows that it is refused for being an array, without a need to follow the
// nesting down.
INSTANTIATE_TEST_SUITE_P(
    Payloads, RemoteConfigBadFetchTest,
    ::testing::Values(
        BadFetch{"NotJson", LoopbackHttpServer::Ok("<html>oops</html>"), LogLevel::Error, "not a JSON object of texts"},
        BadFetch{"TopLevelArray", LoopbackHttpServer::Ok(R"(["ads_config"])"), LogLevel::Error, "not a JSON object of texts"},
        BadFetch{"NumberValue", LoopbackHttpServer::Ok(R"({"ads_config":3})"), LogLevel::Error, "'ads_config' is a number"},
        BadFetch{"ObjectValue", LoopbackHttpServer::Ok(R"({"ads_config":{"networks":[]}})"), LogLevel::Error,
                 "'ads_config' is an object"},
        BadFetch{"TrailingText", LoopbackHttpServer::Ok(R"({"ads_config":"x"} {})"), LogLevel::Error, "not valid JSON"},
        BadFetch{"NotFound", "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n", LogLevel::Warning, "HTTP status 404"},
        BadFetch{"ClosedWithoutAnswer", "", LogLevel::Warning, "Empty reply from server"},
        BadFetch{"Truncated", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n{\"ads_config\":", LogLevel::Warning,
                 "bytes remaining to read"},
        BadFetch{"TooDeep", LoopbackHttpServer::Ok("{\"ads_config\":" + std::string(80000, '[') + "}"), LogLevel::Error,
                 "is an array, not a text"},
        BadFetch{"RefusedByTheCheck", LoopbackHttpServer::Ok(R"({"ads_config":"good","enemy_strategy":"refused"})"),
                 LogLevel::Error, "the fetched value of \"enemy_strategy\": not a strategy"}),
    [](const auto& info) { return std::string(info.param.name); });

// Covers a server that accepts the request but stays silent, and a port on which nobody listens
// any more. Both must end as a failed fetch, not as a task left pending.
TEST_F(RemoteConfigFetchTest, SilentAndAbsentServersFailWithinTheTimeOut) {
    {
        LoopbackHttpServer silent(LoopbackHttpServer::Ok("{}"));
        silent.Hold();
        FirebaseRemoteConfig& remote = Binding(silent.Url(), 200ms);
        Fetch(remote);
        EXPECT_FALSE(remote.IsLastFetchSuccessful());
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "timed out"));
        // The binding is a member and would outlive this block, so it is dropped before the server
        // it talked to.
        binding.reset();
    }
    std::string refused;
    {
        LoopbackHttpServer gone("");
        // Only the URL is kept. The server ends with the block, so its port refuses the connection
        // afterwards.
        refused = gone.Url();
    }
    FirebaseRemoteConfig& remote = Binding(refused, 200ms);
    Fetch(remote);
    EXPECT_FALSE(remote.IsLastFetchSuccessful());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Failed to connect to 127.0.0.1"));
}

TEST_F(RemoteConfigFetchTest, WithoutASourceEveryFetchFailsAtOnce) {
    FirebaseRemoteConfig& remote = Binding("");
    Quill::Task<void> fetched = remote.FetchAsync(0ms);
    // No frame has run yet, so the failure is settled inside the call, without the worker thread.
    EXPECT_TRUE(fetched.IsCompleted());
    EXPECT_FALSE(remote.IsLastFetchSuccessful());
    remote.FetchAsync(0ms).Result();
    // Two fetches were made, but a missing source is a setting and not a fault, so one Info line
    // is enough.
    EXPECT_EQ(log.Lines(LogLevel::Info).size(), 1U) << "said once per process, not per fetch";
}

TEST_F(RemoteConfigFetchTest, FileSourcesServeLocalOverrides) {
    const std::string file = folder.File("override.json");
    WriteFile(file, R"({"enemy_strategy":"local strategy"})");
    // Both spellings of a file source must lead to the same file.
    for (const std::string& source : {"file:" + file, "file://" + file}) {
        FirebaseRemoteConfig& remote = Binding(source);
        Fetch(remote);
        // On the second pass the value is already active from the first, so it is this check that
        // shows the second spelling was read.
        ASSERT_TRUE(remote.IsLastFetchSuccessful()) << source;
        remote.ActivateAsync().Result();
        EXPECT_EQ(remote.GetString("enemy_strategy"), "local strategy") << source;
    }
    FirebaseRemoteConfig& missing = Binding("file:" + folder.File("missing.json"));
    Fetch(missing);
    EXPECT_FALSE(missing.IsLastFetchSuccessful());
    EXPECT_EQ(missing.GetString("enemy_strategy"), "local strategy") << "what was active stays";
}

TEST_F(RemoteConfigFetchTest, ACachedFetchIsReusedWithinItsExpiration) {
    const std::string file = folder.File("override.json");
    WriteFile(file, R"({"ads_config":"first"})");
    FirebaseRemoteConfig& remote = Binding("file:" + file);
    Fetch(remote);
    // Changing the file after the first fetch makes the two outcomes differ: a new read would give
    // "second".
    WriteFile(file, R"({"ads_config":"second"})");
    // The first fetch is far younger than twelve hours, so the call completes without a frame and
    // without reading the file.
    EXPECT_TRUE(remote.FetchAsync(std::chrono::hours(12)).IsCompleted()) << "served from the cache";
    remote.ActivateAsync().Result();
    EXPECT_EQ(remote.GetString("ads_config"), "first");
}

// The result of a download belongs to its binding. If the binding goes first, the result must
// neither reach the store nor complete the task as if all were well.
TEST_F(RemoteConfigFetchTest, ABindingGoneBeforeItsDownloadEndsDropsTheResult) {
    LoopbackHttpServer server(LoopbackHttpServer::Ok(R"({"ads_config":"late"})"));
    server.Hold();
    Quill::Task<void> fetched = Binding(server.Url(), 300ms).FetchAsync(0ms);
    binding.reset(); // stops the worker
    server.Release();
    // Frames go on for longer than the 300 ms time-out, which gives a result posted by mistake the
    // chance to show up.
    RunSeconds(0.5);
    EXPECT_TRUE(fetched.IsFaulted()) << "abandoned, not completed with stale state";
    EXPECT_EQ(prefs->GetString(FirebaseRemoteConfig::Key), "");
}

// The stored number under "k" is not a text. It is dropped by itself, while its neighbour survives
// and can still be activated.
TEST_F(RemoteConfigFetchTest, AMistypedStoredValueIsDroppedAndTheRestKept) {
    const std::string text = R"({"last_fetch_status":"success","fetched":{"fetch_time_ms":1,"values":{"k":7,"ads_config":"kept"}}})";
    prefs->SetString(FirebaseRemoteConfig::Key, text);
    FirebaseRemoteConfig& remote = Binding("");
    EXPECT_TRUE(remote.ActivateAsync().Result());
    EXPECT_EQ(remote.GetString("ads_config"), "kept");
    // "k" has no packaged default either, so it reads as an empty text.
    EXPECT_EQ(remote.GetString("k"), "");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "quill_remote_config_values.fetched.values.k"));
    // The untouched original is kept under the key with ".corrupt" added, so that nothing is lost
    // by the repair.
    EXPECT_EQ(prefs->GetString(std::string(FirebaseRemoteConfig::Key) + ".corrupt"), text);
}

// A stored time is only text and may hold any number. The largest 64-bit value is cut to the
// latest time the binding allows, since converting it to a finer clock tick would overflow;
// negative times and those beyond 64 bits read as 0.
TEST_F(RemoteConfigFetchTest, StoredFetchTimesAreKeptWithinTheClock) {
    struct Case {
        const char* stored;
        std::int64_t readMs;
    };
    for (const Case& c : {Case{"9223372036854775807", FirebaseRemoteConfig::kLatestFetchTimeMs}, Case{"-5", 0},
                          Case{"1e300", 0}, Case{"-1e300", 0}}) {
        SCOPED_TRACE(c.stored);
        prefs->SetString(FirebaseRemoteConfig::Key,
                         std::string(R"({"last_fetch_status":"success","fetched":{"fetch_time_ms":)") + c.stored +
                             R"(,"values":{}}})");
        FirebaseRemoteConfig& remote = Binding("");
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(remote.FetchTime().time_since_epoch());
        EXPECT_EQ(ms.count(), c.readMs);
        // A fetch time in the future never makes the cache fresh: the fetch runs (and fails at once).
        remote.FetchAsync(std::chrono::hours(24 * 365)).Result();
        // The stored status was "success", so false here proves that a fetch ran and the cache was
        // not used. Times read as 0 lie in 1970, far more than a year back, and count as expired
        // too.
        EXPECT_FALSE(remote.IsLastFetchSuccessful());
    }
}

// Active values are checked again when loaded, because an earlier launch may have saved them under
// other rules. Only the refused key goes back to its packaged default.
TEST_F(RemoteConfigFetchTest, AStoredValueRefusedByTheCheckIsSetAsideAtLoad) {
    const std::string text = R"({"last_fetch_status":"success","active":{"fetch_time_ms":5,"values":{"enemy_strategy":"refused","ads_config":"fine"}}})";
    prefs->SetString(FirebaseRemoteConfig::Key, text);
    FirebaseRemoteConfig::Settings settings{.source = "", .check = Check};
    binding = std::make_unique<FirebaseRemoteConfig>(*store, settings);
    binding->Initialize();
    binding->SetDefaultsAsync(kDefaults).Result();
    EXPECT_EQ(binding->GetString("enemy_strategy"), "packaged strategy");
    EXPECT_EQ(binding->GetString("ads_config"), "fine");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "the active value of \"enemy_strategy\": not a strategy"));
    EXPECT_EQ(prefs->GetString(std::string(FirebaseRemoteConfig::Key) + ".corrupt"), text);
    // The repaired record is written back at once, with the refused key gone from the active
    // values.
    EXPECT_EQ(StoredValues().at("active").at("values").count("enemy_strategy"), 0U) << "not checked again next launch";
}

// A source must not be able to block or flood the worker. Opening a fifo for reading waits for a
// writer, and /dev/zero never ends, so the kind of file has to be settled before its content is
// read.
TEST_F(RemoteConfigFetchTest, OnlyRegularFilesOfAtMostTheLimitAreRead) {
    const std::string fifo = folder.File("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string big = folder.File("big.json");
    // The value alone fills the limit, and the 17 characters of JSON around it push the file over.
    WriteFile(big, "{\"ads_config\":\"" + std::string(Karvo::Sdk::RemoteConfigPayload::kMaxBytes, 'x') + "\"}");
    struct Case {
        std::string source;
        const char* line;
    };
    for (const Case& c : {Case{"file:" + fifo, "is not a regular file"}, Case{"file:/dev/zero", "is not a regular file"},
                          Case{"file:" + folder.path().string(), "is not a regular file"}, Case{"file:" + big, "is larger than"}}) {
        SCOPED_TRACE(c.source);
        // The three cases before the last share one message, so an older line would satisfy a
        // later case.
        log.Clear();
        Fetch(Binding(c.source));
        EXPECT_FALSE(binding->IsLastFetchSuccessful());
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.line));
    }
}

TEST_F(RemoteConfigFetchTest, RedirectsAreFollowed) {
    LoopbackHttpServer target(LoopbackHttpServer::Ok(R"({"ads_config":"moved ads"})"));
    // The redirect names the target server by its full URL, so following it means opening a
    // connection to another port.
    LoopbackHttpServer moved("HTTP/1.1 302 Found\r\nLocation: " + target.Url("/new") + "\r\nContent-Length: 0\r\n\r\n");
    FirebaseRemoteConfig& remote = Binding(moved.Url());
    Fetch(remote);
    ASSERT_TRUE(remote.IsLastFetchSuccessful());
    remote.ActivateAsync().Result();
    EXPECT_EQ(remote.GetString("ads_config"), "moved ads");
    // The target itself was asked for /new, so the value came by way of the redirect.
    EXPECT_EQ(target.requests().at(0).rfind("GET /new HTTP/1.1\r\n", 0), 0U);
}

// At shutdown a download may be in progress with a long time-out ahead. Closing the gate has to
// keep its result from being posted, and destroying the binding has to stop the worker promptly.
TEST_F(RemoteConfigFetchTest, ShutdownNeitherWaitsForTheTimeOutNorPostsAResult) {
    LoopbackHttpServer silent(LoopbackHttpServer::Ok(R"({"ads_config":"late"})"));
    silent.Hold();
    auto gate = std::make_shared<Karvo::Sdk::FetchGate>();
    binding = std::make_unique<FirebaseRemoteConfig>(
        *store, FirebaseRemoteConfig::Settings{.source = silent.Url(), .timeout = 30s, .gate = gate});
    binding->Initialize();
    Quill::Task<void> fetched = binding->FetchAsync(0ms);
    // Waits until the server has seen the request, so that the gate closes in the middle of a
    // download and not before it began.
    ASSERT_TRUE(RunUntilWall([&] { return !silent.requests().empty(); }));
    gate->Close(); // the platform, before the engine goes
    // Released only after the gate is closed; the other way round, the answer could be posted in
    // time and the test would depend on luck.
    silent.Release();
    // The answer is there at once; two seconds of frames give a worker that still posted time to.
    EXPECT_FALSE(RunUntilWall([&] { return fetched.IsCompleted(); }, 2s))
        << "nothing reaches the main thread after the gate closed";
    const auto before = std::chrono::steady_clock::now();
    binding.reset();
    // Destroying the binding joins in the wait for its worker, so the time it takes shows whether
    // the worker was stopped or left to run out its 30 s.
    EXPECT_LT(std::chrono::steady_clock::now() - before, 5s) << "far below the 30 s time-out";
    // The late answer was not saved either, so the next launch starts from the defaults.
    EXPECT_EQ(prefs->GetString(FirebaseRemoteConfig::Key), "");
}

} // namespace
} // namespace KarvoTest
