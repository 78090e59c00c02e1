#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "runtime/core/log.h"
#include "runtime/io/preferences.h"
#include "sdk/analytics_store.h"

namespace {

/// One logged event on the main thread: the frame cost of a "track_play" reaching the desktop
/// store, on a real file (one transaction each) or in memory (the statements alone).
void Analytics_AppendEvent(benchmark::State& state) {
    const bool onDisk = state.range(0) == 1;
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "karvo_analytics_bench";
    std::filesystem::remove_all(folder);
    {
        Runtime::Preferences preferences(onDisk ? (folder / "preferences.sqlite").string() : Runtime::Preferences::kInMemory);
        Karvo::Sdk::AnalyticsStore store(preferences);
        store.Open();
        const Quill::AnalyticsParameters parameters = {
            {"category", std::string("scene_campaign")}, {"level", std::int64_t{12}},
            {"level_result", std::string("level_start")}, {"weapon_type", std::string("weapon_selected")},
            {"weapon_name", std::string("soear_breaker")}, {"game_mode", std::string("campaign")}};
        std::int64_t time = 0;
        for (auto _ : state) {
            benchmark::DoNotOptimize(store.Append("track_play", parameters, ++time));
        }
    }
    std::filesystem::remove_all(folder);
    state.SetLabel(onDisk ? "file" : "in memory");
}
BENCHMARK(Analytics_AppendEvent)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

} // namespace
