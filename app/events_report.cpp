/*
 * Turns recorded analytics events into a plain-text report. The part that touches the disk opens
 * the preferences database, loads the events through the store and hands them to the builder,
 * which works on the list alone. The builder writes the tail of the list, then runs the whole list
 * through two counting functions, each filling its own table. A column's position links a counting
 * function to its table, so the two must agree.
 */
#include "app/events_report.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <sstream>

#include "runtime/core/log.h"
#include "runtime/io/preferences.h"

namespace Karvo::App {
namespace {

using Event = Sdk::AnalyticsStore::Event;

// Splits milliseconds since the epoch into whole seconds for the calendar fields and a remainder
// for the last three digits: 1700000000123 gives second 1700000000 and ".123".
std::string LocalTime(std::int64_t timeMs) {
    const std::time_t seconds = static_cast<std::time_t>(timeMs / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    std::array<char, 80> text{};
    std::snprintf(text.data(), text.size(), "%04d-%02d-%02d %02d:%02d:%02d.%03d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  static_cast<int>(timeMs % 1000));
    return text.data();
}

/// The first parameter named `name` as text; empty when absent.
std::string Parameter(const Event& event, const std::string& name) {
    for (const auto& [key, value] : event.parameters) {
        if (key == name) {
            return Quill::ToString(value);
        }
    }
    return {};
}

/// Counts per row key and column, with the columns in a fixed order.
class Funnel {
public:
    Funnel(std::string rowTitle, std::vector<std::string> columns)
        : _rowTitle(std::move(rowTitle)), _columns(std::move(columns)) {}

    // A row comes into being with its first count, so a level or format without events has no
    // line. `column` must be below the number of titles, as it indexes the row directly.
    void Count(const std::string& row, std::size_t column) {
        auto& counts = _rows[row];
        // A new row is empty: this fills it with zeros, and leaves an existing row as it is.
        counts.resize(_columns.size());
        ++counts[column];
    }

    void Write(std::ostream& out) const {
        char cell[32];
        std::snprintf(cell, sizeof cell, "%-14s", _rowTitle.c_str());
        out << cell;
        for (const std::string& column : _columns) {
            std::snprintf(cell, sizeof cell, " %10s", column.c_str());
            out << cell;
        }
        out << '\n';
        if (_rows.empty()) {
            out << "(none)\n";
        }
        for (const auto& [row, counts] : _rows) {
            std::snprintf(cell, sizeof cell, "%-14s", row.c_str());
            out << cell;
            for (int count : counts) {
                std::snprintf(cell, sizeof cell, " %10d", count);
                out << cell;
            }
            out << '\n';
        }
    }

    /// Rows sort as numbers when they are numbers (levels), else as text.
    struct RowOrder {
        // Length decides first, so "9" comes before "10" although it is greater as text; equal
        // lengths compare character by character, "10" before "11".
        bool operator()(const std::string& a, const std::string& b) const {
            return a.size() != b.size() ? a.size() < b.size() : a < b;
        }
    };

private:
    std::string _rowTitle;
    std::vector<std::string> _columns;
    std::map<std::string, std::vector<int>, RowOrder> _rows;
};

void CountCampaign(Funnel& funnel, const Event& event) {
    // The numbers index the campaign column titles in Build, so reordering one list means
    // reordering the other. A result not listed here adds nothing.
    static const std::map<std::string, std::size_t> columns = {
        {"level_start", 0}, {"level_fail", 1}, {"level_completed", 2}, {"level_revive", 3}, {"level_quit", 4}};
    if (event.name != "track_play" || Parameter(event, "game_mode") != "campaign") {
        return;
    }
    if (const auto column = columns.find(Parameter(event, "level_result")); column != columns.end()) {
        funnel.Count(Parameter(event, "level"), column->second);
    }
}

void CountAd(Funnel& funnel, const Event& event) {
    if (event.name != "track_ad") {
        return;
    }
    const std::string result = Parameter(event, "ad_result");
    const std::string format = Parameter(event, "ad_format");
    if (result == "ad_start") {
        funnel.Count(format, 0);
        return;
    }
    // Shown: the ad was on screen, whether watched to the end or closed early.
    if (result == "ad_done" || result == "ad_cancel") {
        funnel.Count(format, 1);
        // One ad that was on screen adds to two columns: "ad_done" raises 1 and 2, "ad_cancel"
        // raises 1 and 3.
        funnel.Count(format, result == "ad_done" ? 2 : 3);
        return;
    }
    // Reached by every other result, a missing one included, since Parameter gives empty text for
    // it.
    funnel.Count(format, 4);
}

} // namespace

std::string EventsReport::Build(const std::vector<Event>& events, int count) {
    std::ostringstream out;
    // A negative count becomes 0 before the cast, which would otherwise turn it into a huge
    // number. With 10 events, a count of 3 lists indexes 7 to 9 and a count of 50 lists all 10.
    const std::size_t shown = std::min(events.size(), static_cast<std::size_t>(std::max(count, 0)));
    out << "Last " << shown << " of " << events.size() << " analytics events (oldest first):\n";
    for (std::size_t i = events.size() - shown; i < events.size(); ++i) {
        const Event& event = events[i];
        out << LocalTime(event.timeMs) << "  " << event.name;
        for (const auto& [key, value] : event.parameters) {
            out << ' ' << key << '=' << Quill::ToString(value);
        }
        out << '\n';
    }
    Funnel campaign("level", {"started", "failed", "completed", "revived", "quit"});
    Funnel ads("ad format", {"requested", "shown", "done", "cancelled", "error"});
    for (const Event& event : events) {
        CountCampaign(campaign, event);
        CountAd(ads, event);
    }
    out << "\nCampaign funnel (track_play, campaign):\n";
    campaign.Write(out);
    out << "\nAd funnel (track_ad; shown = done + cancelled, error = every other outcome):\n";
    ads.Write(out);
    return out.str();
}

int EventsReport::Print(const std::string& dataDir, int count, std::ostream& out) {
    const std::string path = (std::filesystem::path(dataDir) / "preferences.sqlite").string();
    // Having no database yet is a normal outcome with exit code 0, settled before anything is
    // opened.
    if (!std::filesystem::exists(path)) {
        out << "No analytics events: " << path << " does not exist yet.\n";
        return 0;
    }
    Runtime::Preferences preferences(path);
    Sdk::AnalyticsStore store(preferences);
    try {
        store.Open();
    } catch (const std::exception& e) {
        Runtime::Log::Error(std::string("karvo --events: ") + e.what());
        return 1;
    }
    out << EventsReport::Build(store.Last(-1), count);
    return 0;
}

} // namespace Karvo::App
