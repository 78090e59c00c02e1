/*
 * Keeps string preferences in a SQLite table and falls back to memory when the file cannot be
 * used. The constructor opens and checks the file; a damaged one is read for what is left, moved
 * aside and replaced by a new one that gets the readable values. Reads and writes share prepared
 * statements held by Store, and StatementUse resets them after each use. WriteTogether groups the
 * writes of a callback into one transaction. The connection is opened without SQLite's own mutex,
 * so two threads must not use one object at the same time.
 */
#include "runtime/io/preferences.h"

#include <sqlite3.h>

#include <filesystem>
#include <utility>

#include "runtime/core/log.h"

namespace Runtime {
namespace {

namespace fs = std::filesystem;

using Values = std::vector<std::pair<std::string, std::string>>;

// A second process (another copy of the game) may hold the write lock for a moment.
constexpr int kBusyTimeoutMilliseconds = 1000;
// How many ".damaged.N" names are tried before giving up on keeping a damaged file aside.
constexpr int kMaxDamagedCopies = 100;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)";
constexpr const char* kSelect = "SELECT value FROM preferences WHERE key = ?1";
constexpr const char* kUpsert = "INSERT OR REPLACE INTO preferences (key, value) VALUES (?1, ?2)";
constexpr const char* kKeys = "SELECT key FROM preferences ORDER BY key";
constexpr const char* kAll = "SELECT key, value FROM preferences";

enum class OpenStatus { Ok, Damaged, Unusable };

// Extended codes keep the primary code in the low byte: SQLITE_CORRUPT_INDEX is 779, and 779 &
// 0xff is 11, SQLITE_CORRUPT.
bool IsDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    // The text is fetched first because that call may convert the value to UTF-8, and the byte
    // count must be that of the converted text. Using the count keeps zero bytes inside a value.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    const int bytes = sqlite3_column_bytes(statement, column);
    return text == nullptr ? std::string() : std::string(text, static_cast<std::size_t>(bytes));
}

int BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    // Static: the statement is reset and its bindings cleared before `text` can go away.
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

/// Resets a shared statement on every way out, so the next call starts clean.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : _statement(statement) {}
    ~StatementUse() {
        // A reset alone keeps the bindings; clearing them drops the pointers BindText left to the
        // caller's strings.
        sqlite3_reset(_statement);
        sqlite3_clear_bindings(_statement);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* _statement;
};

/// Runs a one-row statement and gives its first column (empty when it has no row).
int QueryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) {
            out = ColumnText(statement, 0);
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            rc = SQLITE_OK;
        }
    }
    // A failed prepare leaves the statement null, for which this does nothing.
    sqlite3_finalize(statement);
    return rc;
}

/// Every value of a damaged file that SQLite can still read, best effort.
Values Salvage(const std::string& path) {
    Values values;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_exec(db, "PRAGMA cell_size_check=ON", nullptr, nullptr, nullptr);
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, kAll, -1, &statement, nullptr) == SQLITE_OK) {
            // Stops at the first step that gives no row, be it the end or an error, so rows read
            // before a bad page are kept.
            while (sqlite3_step(statement) == SQLITE_ROW) {
                values.emplace_back(ColumnText(statement, 0), ColumnText(statement, 1));
            }
        }
        sqlite3_finalize(statement);
    }
    // A failed open can still hand back a connection, so it is closed either way.
    sqlite3_close(db);
    return values;
}

/// Moves a damaged database (and its log) to a free "<path>.damaged[.N]" name; false when it
/// cannot, in which case the file must not be reused.
bool MoveAside(const std::string& path, std::string& aside) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        return false;
    }
    for (int n = 0; n < kMaxDamagedCopies; ++n) {
        std::string candidate = path + Preferences::kDamagedSuffix;
        if (n > 0) {
            candidate += '.';
            candidate += std::to_string(n);
        }
        // A log already at that name would be taken for the log of the moved file, so the name
        // counts as used.
        if (fs::exists(candidate, ec) || fs::exists(candidate + "-wal", ec)) {
            continue;
        }
        fs::rename(path, candidate, ec);
        if (ec) {
            return false;
        }
        aside = candidate;
        // A log left beside the new file would be replayed into it: it goes with the old one.
        for (const char* suffix : {"-wal", "-journal"}) {
            const std::string log = path + suffix;
            if (fs::exists(log, ec)) {
                // The log keeps its suffix after the new name, so SQLite still finds it beside the
                // old database. If it can be neither moved nor removed, the path must not be
                // opened again.
                fs::rename(log, candidate + suffix, ec);
                if (ec && !fs::remove(log, ec)) {
                    return false;
                }
            }
        }
        // This holds only an index of the write-ahead log, which SQLite can rebuild.
        fs::remove(path + "-shm", ec);
        return true;
    }
    return false;
}

} // namespace

struct Preferences::Store {
    sqlite3* db = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* keys = nullptr;

    Store() = default;
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;
    ~Store() {
        // Statements go before the connection, because sqlite3_close refuses to close while one is
        // left. Each call accepts null, so a half-opened store is released too.
        sqlite3_finalize(select);
        sqlite3_finalize(upsert);
        sqlite3_finalize(keys);
        sqlite3_close(db);
    }

    std::string LastError() const { return sqlite3_errmsg(db); }

    static OpenStatus Open(const std::string& path, bool inMemory, std::unique_ptr<Store>& out, std::string& why) {
        auto store = std::make_unique<Store>();
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        int rc = sqlite3_open_v2(path.c_str(), &store->db, flags, nullptr);
        // On failure `out` stays untouched and the local store closes the file on return, which
        // lets the constructor move it.
        const auto fail = [&](int code) {
            why = store->db != nullptr ? store->LastError() : std::string(sqlite3_errstr(code));
            return IsDamage(code) ? OpenStatus::Damaged : OpenStatus::Unusable;
        };
        if (rc != SQLITE_OK) {
            return fail(rc);
        }
        sqlite3_extended_result_codes(store->db, 1);
        sqlite3_busy_timeout(store->db, kBusyTimeoutMilliseconds);

        // Checked before anything is written, so a damaged file is moved aside exactly as found.
        std::string check;
        // Opening does not read the file's content yet, so a file that is no database shows up
        // here as SQLITE_NOTADB. The argument 1 stops the check at the first problem.
        if ((rc = QueryText(store->db, "PRAGMA quick_check(1)", check)) != SQLITE_OK) {
            return fail(rc);
        }
        if (check != "ok") {
            why = "integrity check: " + check;
            return OpenStatus::Damaged;
        }
        std::string mode;
        if ((rc = QueryText(store->db, "PRAGMA journal_mode=WAL", mode)) != SQLITE_OK) {
            return fail(rc);
        }
        if (!inMemory && mode != "wal") {
            // Still one atomic transaction per write, through a rollback journal instead.
            Log::Warning("Preferences: Open: path = " + path + ": journal_mode = " + mode +
                         " (no write-ahead log here)");
        }
        // Saves are rare (scene changes), so a sync per commit is cheap and keeps them through a power cut.
        if ((rc = sqlite3_exec(store->db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr)) != SQLITE_OK ||
            (rc = sqlite3_exec(store->db, kCreateTable, nullptr, nullptr, nullptr)) != SQLITE_OK) {
            return fail(rc);
        }
        // Prepared after the table exists, since preparing fails on an unknown table.
        for (auto [sql, statement] : {std::pair{kSelect, &store->select}, std::pair{kUpsert, &store->upsert},
                                      std::pair{kKeys, &store->keys}}) {
            if ((rc = sqlite3_prepare_v3(store->db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr)) !=
                SQLITE_OK) {
                return fail(rc);
            }
        }
        out = std::move(store);
        return OpenStatus::Ok;
    }
};

Preferences::Preferences(std::string path) : _path(std::move(path)) {
    Values salvaged;
    if (_path != kInMemory) {
        std::error_code ec;
        // A bare file name has no parent and needs no folder. An error from creating it is not
        // read: if the folder is missing, the open below fails and is reported.
        if (const fs::path folder = fs::path(_path).parent_path(); !folder.empty()) {
            fs::create_directories(folder, ec);
        }
        std::string why;
        OpenStatus status = Store::Open(_path, false, _store, why);
        if (status == OpenStatus::Damaged) {
            // Read before the move, while the log is still beside the database.
            salvaged = Salvage(_path);
            std::string aside;
            if (MoveAside(_path, aside)) {
                Log::Error("Preferences: Open: path = " + _path + ": the database is damaged (" + why +
                           "); it is kept as " + aside + " and a new one starts with the " +
                           std::to_string(salvaged.size()) + " values still readable");
                status = Store::Open(_path, false, _store, why);
            } else {
                why += "; it cannot be moved aside";
                status = OpenStatus::Unusable;
            }
        }
        if (status == OpenStatus::Ok) {
            _persistent = true;
        } else {
            _store.reset();
            Log::Error("Preferences: Open: path = " + _path + ": the database cannot be used (" + why +
                       "); preferences are kept in memory and are lost when the game closes");
        }
    }
    if (_store == nullptr) {
        std::string why;
        if (Store::Open(kInMemory, true, _store, why) != OpenStatus::Ok) {
            _store.reset();
            Log::Error("Preferences: Open: even an in-memory store cannot be opened (" + why +
                       "); nothing will be kept");
        }
    }
    // The values go to whichever store was opened, so after a failed move they still serve this
    // run from memory.
    for (const auto& [key, value] : salvaged) {
        SetString(key, value);
    }
}

// Defined here because destroying _store needs the full Store type.
Preferences::~Preferences() = default;

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) const {
    if (_store == nullptr) {
        return defaultValue;
    }
    StatementUse use(_store->select);
    int rc = BindText(_store->select, 1, key);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(_store->select);
        if (rc == SQLITE_ROW) {
            // An empty stored value is returned as it is; the default stands in for a missing key
            // or an error. The text is copied before the statement is reset.
            return ColumnText(_store->select, 0);
        }
        if (rc == SQLITE_DONE) {
            return defaultValue;
        }
    }
    Log::Error("Preferences: GetString: key = " + key + ": " + _store->LastError());
    return defaultValue;
}

bool Preferences::HasKey(const std::string& key) const {
    if (_store == nullptr) {
        return false;
    }
    StatementUse use(_store->select);
    int rc = BindText(_store->select, 1, key);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(_store->select);
        if (rc == SQLITE_ROW || rc == SQLITE_DONE) {
            return rc == SQLITE_ROW;
        }
    }
    Log::Error("Preferences: HasKey: key = " + key + ": " + _store->LastError());
    return false;
}

// Needs an open store, which SetString checks first. An error counts as not equal, so SetString
// goes on to write and reports a failure itself.
bool Preferences::HasValue(const std::string& key, const std::string& value) const {
    StatementUse use(_store->select);
    if (BindText(_store->select, 1, key) != SQLITE_OK || sqlite3_step(_store->select) != SQLITE_ROW) {
        return false;
    }
    return ColumnText(_store->select, 0) == value;
}

bool Preferences::SetString(const std::string& key, const std::string& value) {
    if (_store == nullptr) {
        Log::Error("Preferences: SetString: key = " + key + ": no store is open; the value is dropped");
        return false;
    }
    // A value stored again unchanged costs no commit (each commit is a sync to disk).
    if (HasValue(key, value)) {
        return true;
    }
    StatementUse use(_store->upsert);
    int rc = BindText(_store->upsert, 1, key);
    if (rc == SQLITE_OK) {
        rc = BindText(_store->upsert, 2, value);
    }
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(_store->upsert);
        // Outside WriteTogether the value is committed by now; inside it, the value can still be
        // rolled back with the rest.
        if (rc == SQLITE_DONE) {
            return true;
        }
    }
    Log::Error("Preferences: SetString: key = " + key + ": the value was not stored (" + _store->LastError() + ")");
    return false;
}

std::vector<std::string> Preferences::Keys() const {
    std::vector<std::string> keys;
    if (_store == nullptr) {
        return keys;
    }
    StatementUse use(_store->keys);
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(_store->keys)) == SQLITE_ROW) {
        keys.push_back(ColumnText(_store->keys, 0));
    }
    // After an error the keys read so far are still returned.
    if (rc != SQLITE_DONE) {
        Log::Error("Preferences: Keys: " + _store->LastError());
    }
    return keys;
}

// True means the savepoint was released: committed at the outermost level, only merged into the
// enclosing transaction at an inner one. False does not prove that nothing was stored, since
// `writes` also runs when no savepoint can be set. A SetString that fails inside does not undo the
// others.
bool Preferences::WriteTogether(const std::function<void()>& writes) {
    if (_store == nullptr) {
        writes();
        return false;
    }
    // A savepoint at every level: the outermost one is the transaction, an inner one lets a failed
    // part roll back alone while the enclosing writes go on.
    sqlite3* db = _store->db;
    // Read before the savepoint, which itself turns autocommit off. It decides the cleanup below:
    // a plain ROLLBACK at an inner level would also drop the enclosing writes.
    const bool outermost = sqlite3_get_autocommit(db) != 0;
    // Nested levels can share the name, because SQLite picks the newest savepoint that matches.
    if (sqlite3_exec(db, "SAVEPOINT write_together", nullptr, nullptr, nullptr) != SQLITE_OK) {
        Log::Error("Preferences: WriteTogether: cannot begin a transaction (" + _store->LastError() +
                   "); writing each value on its own");
        writes();
        return false;
    }
    try {
        writes();
    } catch (...) {
        // ROLLBACK TO undoes the writes but leaves the savepoint in place; RELEASE takes it off
        // and, at the outermost level, ends the transaction.
        sqlite3_exec(db, "ROLLBACK TO write_together; RELEASE write_together", nullptr, nullptr, nullptr);
        throw;
    }
    // Releasing the outermost savepoint is the commit, so disk and lock errors can show up here.
    if (sqlite3_exec(db, "RELEASE write_together", nullptr, nullptr, nullptr) != SQLITE_OK) {
        Log::Error("Preferences: WriteTogether: the writes were not stored (" + _store->LastError() + ")");
        // Never leave a transaction open: every later write would silently join it.
        sqlite3_exec(db, outermost ? "ROLLBACK" : "ROLLBACK TO write_together; RELEASE write_together", nullptr, nullptr,
                     nullptr);
        return false;
    }
    return true;
}

// Borrowed: Store closes it, so the caller must neither close it nor use it after this object is
// gone.
sqlite3* Preferences::connection() const { return _store != nullptr ? _store->db : nullptr; }

} // namespace Runtime
