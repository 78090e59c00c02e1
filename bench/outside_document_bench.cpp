#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/desktop_platform.h"
#include "content/content_registry.h"
#include "game/manager/launcher.h"
#include "game/ui/start_menu.h"
#include "runtime/core/game_loop.h"
#include "runtime/core/log.h"
#include "runtime/io/preferences.h"
#include "runtime/io/resources.h"
#include "sdk/firebase_remote_config.h"
#include "services/bounded_json.h"

namespace {

constexpr std::size_t kMegabyte = std::size_t{1} << 20U;

/// The worst 1 MB outside documents: as many keys as fit, as deep as fits, and a usable enemy
/// strategy padded to the limit (which has to be read to its end).
enum Kind : int { kNone = 0, kManyKeys = 1, kDeep = 2, kPaddedStrategy = 3 };

std::string Document(int kind) {
    switch (kind) {
    case kManyKeys: {
        std::string text = R"({"levels":[{"mode":"duel")";
        for (int i = 1; text.size() + 16 < kMegabyte; ++i) {
            text += ",\"k" + std::to_string(i) + "\":0";
        }
        return text + "}]}";
    }
    case kDeep:
        return std::string(kMegabyte / 2, '[') + std::string(kMegabyte / 2, ']');
    case kPaddedStrategy: {
        Runtime::Resources::SetContentRoot(KARVO_CONTENT_DIR);
        std::string packaged = Runtime::Resources::LoadText("Configs/enemy_strategy").value_or("{}");
        const std::size_t open = packaged.find('{');
        return packaged.insert(open + 1, std::string(kMegabyte - packaged.size() - 64, ' '));
    }
    default:
        return {};
    }
}

const char* Name(int kind) {
    static const char* const kNames[] = {"none", "90k_keys", "deep", "padded_strategy"};
    return kNames[kind];
}

// One pass of the outside-document parser over 1 MB: linear, and refusals stop at the limit.
void OutsideJson_Parse1MB(benchmark::State& state) {
    const std::string text = Document(static_cast<int>(state.range(0)));
    state.SetLabel(Name(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        std::string error;
        benchmark::DoNotOptimize(Quill::BoundedJson::Parse(text, error));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(OutsideJson_Parse1MB)->DenseRange(kManyKeys, kPaddedStrategy)->Unit(benchmark::kMillisecond);

// A whole launch to the first menu frame with a 1 MB remote enemy strategy already active in the
// store (fetched by an earlier launch). Everything this costs beyond the "none" case is the main
// thread's share of that document: loading the stored record, checking the value again, and the
// level data reading it (or the packaged one after it was set aside).
void Startup_WithActiveRemoteDocument1MB(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Runtime::Resources::SetContentRoot(KARVO_CONTENT_DIR);
    const int kind = static_cast<int>(state.range(0));
    state.SetLabel(Name(kind));
    std::string record;
    if (kind != kNone) {
        const nlohmann::json values = {{"enemy_strategy", Document(kind)}};
        record = nlohmann::json{{"last_fetch_status", "success"},
                                {"fetched", {{"fetch_time_ms", 5}, {"values", values}}},
                                {"active", {{"fetch_time_ms", 5}, {"values", values}}}}
                     .dump();
    }
    Runtime::LogCapture quiet;
    for (auto _ : state) {
        Karvo::App::DesktopPlatform platform({});
        Runtime::GameLoop engine;
        if (!record.empty()) {
            engine.preferences()->SetString(Karvo::Sdk::FirebaseRemoteConfig::Key, record);
        }
        Karvo::Content::RegisterScenes(engine.scenes());
        engine.scenes().LoadScene(Karvo::Manager::Launcher::kSceneName);
        long frames = 0;
        while (engine.scenes().FindObjectOfType<Karvo::UI::StartMenu>() == nullptr && frames < 2000) {
            engine.RunFrame();
            ++frames;
        }
        platform.StopNativeWork();
    }
}
BENCHMARK(Startup_WithActiveRemoteDocument1MB)->DenseRange(kNone, kPaddedStrategy)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
