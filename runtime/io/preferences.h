#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;

namespace Runtime {

/// String values by key, kept in one SQLite database file. Every write is its own transaction in
/// a write-ahead log, so a process killed at any moment leaves each value either as it was or as
/// last written, never half of it. Keys and values are arbitrary bytes and are stored verbatim.
/// Main thread only (one connection, no locking).
class Preferences {
public:
    /// The path of a store that lives in memory only (tests).
    static constexpr const char* kInMemory = ":memory:";
    /// Suffix of the name a damaged database file is moved to, so a fresh one can take its place.
    static constexpr const char* kDamagedSuffix = ".damaged";

    /// Opens the store at `path`, creating the file and its folder when absent. Never fails:
    /// - a damaged file is moved aside to `path` + ".damaged" (with ".1", ".2"… when taken), an
    ///   error is logged, and a fresh file takes its place holding every value still readable;
    /// - a path that cannot be used at all logs an error and the store lives in memory for this
    ///   run (persistent() is false), leaving whatever is at the path untouched.
    explicit Preferences(std::string path);
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    /// The value under `key`, or `defaultValue` when nothing is stored (or it cannot be read, logged).
    std::string GetString(const std::string& key, const std::string& defaultValue = {}) const;
    /// Whether a value (possibly empty) is stored under `key`.
    bool HasKey(const std::string& key) const;
    /// Stores `value` under `key`; committed once it returns true (a value equal to the stored one
    /// is left as it is, without a write). On failure an error is logged, false is returned and the
    /// previous value stays.
    bool SetString(const std::string& key, const std::string& value);
    /// Every stored key, in byte order.
    std::vector<std::string> Keys() const;

    /// Runs `writes` as one transaction: every value it stores (and every row written through
    /// connection() meanwhile) is committed together once it returns, or none is when it throws
    /// (rethrown) or the commit fails (logged, false). Calls may nest: the outermost commits, and an
    /// inner one that throws takes back only its own writes.
    bool WriteTogether(const std::function<void()>& writes);
    /// The open database, for platform stand-ins that keep their own tables beside the values, so
    /// their rows can join WriteTogether. Null when no store could be opened. Main thread only.
    sqlite3* connection() const;

    /// The path given to the constructor.
    const std::string& path() const { return _path; }
    /// Whether values outlive the process (false for ":memory:" and for the in-memory fallback).
    bool persistent() const { return _persistent; }

private:
    struct Store;

    /// Whether `value` is what is stored under `key` (false when it cannot be read).
    bool HasValue(const std::string& key, const std::string& value) const;

    std::string _path;
    bool _persistent = false;
    std::unique_ptr<Store> _store;
};

} // namespace Runtime
