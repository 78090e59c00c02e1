/*
 * Keeps analytics events in two SQLite tables, one row per event and one per parameter, on the
 * connection that Preferences supplies. Open creates the tables and must have succeeded before
 * Append can insert; Append writes an event with its parameters inside one WriteTogether call, and
 * Last reads the newest events back. The helpers report failures by throwing Runtime::Error: Open
 * lets errors reach its caller, while Append and Last catch them, log and return false or an empty
 * list. The connection is asked for again in each call rather than stored.
 */
#include "sdk/analytics_store.h"

#include <sqlite3.h>

#include <map>
#include <memory>
#include <optional>

#include "runtime/core/errors.h"
#include "runtime/core/log.h"
#include "runtime/io/preferences.h"

namespace Karvo::Sdk {
namespace {

// AUTOINCREMENT does not reuse the id of a deleted row and keeps ids rising, which lets Last take
// id order as the order of insertion. The key on event_id and position allows one parameter per
// place in an event.
constexpr const char* kCreateTables =
    "CREATE TABLE IF NOT EXISTS analytics_events ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT, time_ms INTEGER NOT NULL, name TEXT NOT NULL);"
    // `value` has no declared type, so a text stays text and an integer stays an integer.
    "CREATE TABLE IF NOT EXISTS analytics_parameters ("
    " event_id INTEGER NOT NULL REFERENCES analytics_events(id), position INTEGER NOT NULL,"
    " name TEXT NOT NULL, value NOT NULL, PRIMARY KEY (event_id, position))";

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

// The returned owner finalises the statement when it leaves scope, also when a later step throws.
Statement Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        throw Runtime::Error(std::string("cannot prepare a statement: ") + sqlite3_errmsg(db));
    }
    return {statement, &sqlite3_finalize};
}

// For statements that return no rows: SQLITE_DONE is the one success, so a row counts as a failure
// just as a busy or full database does.
void Step(sqlite3* db, sqlite3_stmt* statement) {
    if (sqlite3_step(statement) != SQLITE_DONE) {
        throw Runtime::Error(std::string("cannot write: ") + sqlite3_errmsg(db));
    }
}

// SQLITE_TRANSIENT makes SQLite copy the bytes, so the string may change or die before the step.
// The explicit length keeps embedded zero bytes.
void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

/// While it lives, commits of the connection skip the disk sync (write-ahead log: still safe when
/// the process dies, only a power cut may lose the last events), so an event costs a frame no
/// more than its own write; the previous setting comes back after.
class UnsyncedCommits {
public:
    // _previous stays -1 when the setting cannot be read; then it is neither changed here nor
    // restored by the destructor.
    explicit UnsyncedCommits(sqlite3* db) : _db(db) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA synchronous", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            _previous = sqlite3_column_int(statement, 0);
        }
        sqlite3_finalize(statement);
        if (_previous >= 0) {
            sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        }
    }
    ~UnsyncedCommits() {
        if (_previous >= 0) {
            sqlite3_exec(_db, ("PRAGMA synchronous=" + std::to_string(_previous)).c_str(), nullptr, nullptr, nullptr);
        }
    }
    // A copy would restore the setting a second time, at the end of its own life.
    UnsyncedCommits(const UnsyncedCommits&) = delete;
    UnsyncedCommits& operator=(const UnsyncedCommits&) = delete;

private:
    sqlite3* _db;
    int _previous = -1;
};

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    // The byte count is asked for after the text, since sqlite3_column_text may convert the value
    // and so change its length. SQL NULL becomes an empty string.
    return text == nullptr ? std::string() : std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

} // namespace

AnalyticsStore::AnalyticsStore(Runtime::Preferences& preferences) : _preferences(preferences) {}

void AnalyticsStore::Open() {
    sqlite3* db = _preferences.connection();
    if (db == nullptr) {
        throw Runtime::Error("AnalyticsStore: no database is open");
    }
    if (sqlite3_exec(db, kCreateTables, nullptr, nullptr, nullptr) != SQLITE_OK) {
        throw Runtime::Error(std::string("AnalyticsStore: cannot create the tables: ") + sqlite3_errmsg(db));
    }
    // The tables may exist already in a database this run cannot write: take the write lock once.
    if (sqlite3_exec(db, "BEGIN IMMEDIATE; ROLLBACK", nullptr, nullptr, nullptr) != SQLITE_OK) {
        // Copied before the next statement runs, because that replaces the connection's message.
        const std::string why = sqlite3_errmsg(db);
        // Ends the transaction if BEGIN succeeded and the first ROLLBACK did not; with none open
        // it merely fails, and the result is ignored.
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw Runtime::Error("AnalyticsStore: the database cannot be written: " + why);
    }
}

bool AnalyticsStore::Append(const std::string& name, const Quill::AnalyticsParameters& parameters, std::int64_t timeMs) {
    sqlite3* db = _preferences.connection();
    try {
        if (db == nullptr) {
            throw Runtime::Error("no database is open");
        }
        // An event saved together with a record (a counter) commits as that record does.
        std::optional<UnsyncedCommits> unsynced;
        // Non-zero means that no transaction is open. Inside one SQLite refuses to change the
        // synchronous level, and the commit is up to whoever began it. The guard lives outside the
        // callback, so it holds until WriteTogether has returned.
        if (sqlite3_get_autocommit(db) != 0) {
            unsynced.emplace(db);
        }
        _preferences.WriteTogether([&] {
            Statement event = Prepare(db, "INSERT INTO analytics_events (time_ms, name) VALUES (?1, ?2)");
            sqlite3_bind_int64(event.get(), 1, timeMs);
            BindText(event.get(), 2, name);
            Step(db, event.get());
            // Read before the parameters go in, since each of their inserts changes the last
            // rowid.
            const sqlite3_int64 id = sqlite3_last_insert_rowid(db);
            Statement parameter = Prepare(
                db, "INSERT INTO analytics_parameters (event_id, position, name, value) VALUES (?1, ?2, ?3, ?4)");
            int position = 0;
            for (const auto& [key, value] : parameters) {
                // A statement that has run must be reset before it can be bound again. Old
                // bindings survive the reset, but all four are set anew on each pass.
                sqlite3_reset(parameter.get());
                sqlite3_bind_int64(parameter.get(), 1, id);
                sqlite3_bind_int(parameter.get(), 2, position++);
                BindText(parameter.get(), 3, key);
                // The type held decides how the value is stored, and Last relies on that to
                // restore it.
                if (const auto* text = std::get_if<std::string>(&value)) {
                    BindText(parameter.get(), 4, *text);
                } else {
                    sqlite3_bind_int64(parameter.get(), 4, std::get<std::int64_t>(value));
                }
                Step(db, parameter.get());
            }
        });
        return true;
    } catch (const std::exception& e) {
        // One entry stands for the rest, so a database that keeps failing does not fill the log
        // with a line per event.
        if (!_failureLogged) {
            _failureLogged = true;
            Runtime::Log::Error("AnalyticsStore: Append: event = " + name + ": not kept (" + e.what() +
                                "); later failures of this run are not logged");
        }
        return false;
    }
}

std::vector<AnalyticsStore::Event> AnalyticsStore::Last(int count) const {
    std::vector<Event> events;
    sqlite3* db = _preferences.connection();
    try {
        if (db == nullptr) {
            throw Runtime::Error("no database is open");
        }
        // Lets a database without the tables give an empty list instead of a logged error.
        // analytics_parameters is created last, so when it exists analytics_events does too.
        Statement exists = Prepare(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'analytics_parameters'");
        if (sqlite3_step(exists.get()) != SQLITE_ROW) {
            return events; // nothing was ever recorded here
        }
        // The inner query picks the newest, the outer one puts them oldest first: of ids 1 to 5
        // with count 2 it takes 5 and 4 and returns 4, 5. A count of 0 gives none; SQLite takes a
        // negative LIMIT as no limit.
        Statement select = Prepare(db, "SELECT id, time_ms, name FROM (SELECT id, time_ms, name FROM analytics_events"
                                       " ORDER BY id DESC LIMIT ?1) ORDER BY id");
        sqlite3_bind_int(select.get(), 1, count);
        std::map<std::int64_t, std::size_t> byId;
        while (sqlite3_step(select.get()) == SQLITE_ROW) {
            Event event;
            event.id = sqlite3_column_int64(select.get(), 0);
            event.timeMs = sqlite3_column_int64(select.get(), 1);
            event.name = ColumnText(select.get(), 2);
            // The size before the push is the event's index. An index stays valid when the vector
            // grows, where a pointer would not.
            byId[event.id] = events.size();
            events.push_back(std::move(event));
        }
        // front() below needs at least one event.
        if (events.empty()) {
            return events;
        }
        Statement parameters = Prepare(db, "SELECT event_id, name, value FROM analytics_parameters WHERE event_id >= ?1"
                                           " ORDER BY event_id, position");
        // The first event has the lowest id, so one query covers the parameters of the whole list.
        sqlite3_bind_int64(parameters.get(), 1, events.front().id);
        while (sqlite3_step(parameters.get()) == SQLITE_ROW) {
            // The query has no upper bound, so rows of an event that is not in the list are passed
            // over.
            const auto it = byId.find(sqlite3_column_int64(parameters.get(), 0));
            if (it == byId.end()) {
                continue;
            }
            Quill::AnalyticsValue value;
            if (sqlite3_column_type(parameters.get(), 2) == SQLITE_INTEGER) {
                value = static_cast<std::int64_t>(sqlite3_column_int64(parameters.get(), 2));
            } else {
                value = ColumnText(parameters.get(), 2);
            }
            // Rows arrive by position, so appending restores the order in which Append received
            // them.
            events[it->second].parameters.emplace_back(ColumnText(parameters.get(), 1), std::move(value));
        }
    } catch (const std::exception& e) {
        Runtime::Log::Error(std::string("AnalyticsStore: Last: the events cannot be read (") + e.what() + ")");
        // An exception part-way can leave events without their parameters, so the whole list is
        // dropped.
        events.clear();
    }
    return events;
}

} // namespace Karvo::Sdk
