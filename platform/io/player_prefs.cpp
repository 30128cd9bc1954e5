#include "platform/io/player_prefs.h"

#include <sqlite3.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "platform/base/application.h"
#include "platform/base/debug_log.h"

namespace engine {
namespace {

constexpr std::string_view kTag = "PlayerPrefs";
// SQLite's name of a database of its own in memory.
constexpr std::string_view kMemoryPath = ":memory:";

// The type a value was set with; stored beside it so a read as another type gives the default.
enum class ValueType : int { Int = 0, Float = 1, String = 2 };

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StmtFinalizer {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using DbPtr = std::unique_ptr<sqlite3, DbCloser>;
using StmtPtr = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

struct StoreError : std::runtime_error {
    StoreError(int rc, const std::string& message) : std::runtime_error(message), code(rc & 0xff) {}
    int code;  // primary SQLite result code
};

[[noreturn]] void Fail(int rc, sqlite3* db) {
    throw StoreError(rc, db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
}

void Exec(sqlite3* db, const char* sql) {
    if (const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr); rc != SQLITE_OK) Fail(rc, db);
}

StmtPtr Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    StmtPtr stmt(raw);
    if (rc != SQLITE_OK) Fail(rc, db);
    return stmt;
}

// Leaves a cached statement ready for its next use, whatever happened during this one. Its texts
// are bound without a copy (SQLITE_STATIC): the caller's bytes outlive the use, which unbinds them.
class StmtUse {
public:
    explicit StmtUse(sqlite3_stmt* stmt) : m_stmt(stmt) {}
    ~StmtUse() {
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }
    StmtUse(const StmtUse&) = delete;
    StmtUse& operator=(const StmtUse&) = delete;
    sqlite3_stmt* get() const { return m_stmt; }

private:
    sqlite3_stmt* m_stmt;
};

void BindKey(sqlite3* db, sqlite3_stmt* stmt, std::string_view key) {
    const int rc = sqlite3_bind_text64(stmt, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (rc != SQLITE_OK) Fail(rc, db);
}

void StepDone(sqlite3* db, sqlite3_stmt* stmt) {
    if (const int rc = sqlite3_step(stmt); rc != SQLITE_DONE) Fail(rc, db);
}

struct StoredValue {
    ValueType type;
    bool isNull;
    sqlite3_int64 integer;
    double real;
    std::string text;
};

class Store {
public:
    // Throws StoreError when the file cannot be opened or does not read as a sound store.
    explicit Store(const std::string& path) {
        sqlite3* raw = nullptr;
        const int rc =
            sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        m_db.reset(raw);
        if (rc != SQLITE_OK) Fail(rc, m_db.get());
        sqlite3* db = m_db.get();
        sqlite3_busy_timeout(db, 2000);
        // A store in memory starts empty each time and keeps no journal beside a file: it has no
        // journal mode or syncing to choose and nothing to check.
        const bool onFile = path != kMemoryPath;
        if (onFile) {
            Exec(db, "PRAGMA journal_mode=WAL");
            // With WAL, NORMAL keeps every commit through a crash of the process; Save() syncs the rest.
            Exec(db, "PRAGMA synchronous=NORMAL");
        }
        Exec(db,
             "CREATE TABLE IF NOT EXISTS prefs("
             "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID");
        if (onFile) CheckIntegrity();
        m_find = Prepare(db, "SELECT type, value, key FROM prefs WHERE key = ?1");
        m_put = Prepare(db, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)");
        m_delete = Prepare(db, "DELETE FROM prefs WHERE key = ?1");
        m_deleteAll = Prepare(db, "DELETE FROM prefs");
    }

    std::optional<StoredValue> Find(std::string_view key) {
        StmtUse use(m_find.get());
        BindKey(m_db.get(), use.get(), key);
        const int rc = sqlite3_step(use.get());
        if (rc == SQLITE_DONE) return std::nullopt;
        if (rc != SQLITE_ROW) Fail(rc, m_db.get());
        // A damaged key tree can hand back another key's row.
        const auto* found = static_cast<const char*>(sqlite3_column_blob(use.get(), 2));
        const auto foundSize = static_cast<std::size_t>(sqlite3_column_bytes(use.get(), 2));
        if (std::string_view(found != nullptr ? found : "", foundSize) != key) {
            throw StoreError(SQLITE_CORRUPT, "row for another key");
        }
        StoredValue value{};
        value.type = static_cast<ValueType>(sqlite3_column_int(use.get(), 0));
        switch (sqlite3_column_type(use.get(), 1)) {
            case SQLITE_NULL:
                value.isNull = true;
                break;
            case SQLITE_INTEGER:
                value.integer = sqlite3_column_int64(use.get(), 1);
                break;
            case SQLITE_FLOAT:
                value.real = sqlite3_column_double(use.get(), 1);
                break;
            default: {
                const auto* bytes = static_cast<const char*>(sqlite3_column_blob(use.get(), 1));
                const int size = sqlite3_column_bytes(use.get(), 1);
                if (bytes != nullptr) value.text.assign(bytes, static_cast<std::size_t>(size));
                break;
            }
        }
        return value;
    }

    void PutInt(std::string_view key, int value) {
        Put(key, ValueType::Int, [&](sqlite3_stmt* s) { return sqlite3_bind_int64(s, 3, value); });
    }
    void PutFloat(std::string_view key, float value) {
        // SQLite keeps NaN as NULL; a NULL float value reads back as NaN.
        Put(key, ValueType::Float, [&](sqlite3_stmt* s) {
            return std::isnan(value) ? sqlite3_bind_null(s, 3) : sqlite3_bind_double(s, 3, value);
        });
    }
    void PutString(std::string_view key, std::string_view value) {
        Put(key, ValueType::String, [&](sqlite3_stmt* s) {
            return sqlite3_bind_text64(s, 3, value.data(), value.size(), SQLITE_STATIC, SQLITE_UTF8);
        });
    }

    void Delete(std::string_view key) {
        StmtUse use(m_delete.get());
        BindKey(m_db.get(), use.get(), key);
        StepDone(m_db.get(), use.get());
    }

    void DeleteAll() {
        StmtUse use(m_deleteAll.get());
        StepDone(m_db.get(), use.get());
    }

    void Checkpoint() {
        const int rc =
            sqlite3_wal_checkpoint_v2(m_db.get(), nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
        if (rc != SQLITE_OK) Fail(rc, m_db.get());
    }

private:
    template <class Bind>
    void Put(std::string_view key, ValueType type, Bind bindValue) {
        StmtUse use(m_put.get());
        BindKey(m_db.get(), use.get(), key);
        if (const int rc = sqlite3_bind_int(use.get(), 2, static_cast<int>(type)); rc != SQLITE_OK) {
            Fail(rc, m_db.get());
        }
        if (const int rc = bindValue(use.get()); rc != SQLITE_OK) Fail(rc, m_db.get());
        if (const int rc = sqlite3_step(use.get()); rc != SQLITE_DONE) {
            // A row of ours breaks no constraint of our table: a table that refuses it is another
            // shape than ours (a damaged schema), and the set is redone on a fresh store.
            if ((rc & 0xff) == SQLITE_CONSTRAINT)
                throw StoreError(SQLITE_CORRUPT, "the table refuses a value set");
            Fail(rc, m_db.get());
        }
        // A store damaged in ways the integrity check misses can take a row where a lookup never
        // finds it: the set is then redone on a fresh store instead of being lost.
        const auto back = Find(key);
        if (!back || back->type != type) throw StoreError(SQLITE_CORRUPT, "a value set does not read back");
    }

    void CheckIntegrity() {
        // The full check: quick_check misses rows out of key order, which break every lookup.
        StmtPtr check = Prepare(m_db.get(), "PRAGMA integrity_check");
        const int rc = sqlite3_step(check.get());
        if (rc != SQLITE_ROW) Fail(rc, m_db.get());
        const auto* result = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
        if (result == nullptr || std::string_view(result) != "ok") {
            throw StoreError(SQLITE_CORRUPT, "integrity check failed");
        }
    }

    DbPtr m_db;  // declared first: the statements are finalized before it closes
    StmtPtr m_find, m_put, m_delete, m_deleteAll;
};

struct PrefsState {
    std::mutex mutex;
    std::unique_ptr<Store> store;
    std::filesystem::path openPath;  // the file the store belongs to (also when kept in memory)
    bool memoryOnly = false;         // SetMemoryOnly: no file at all
};

PrefsState& Prefs() {
    static PrefsState state;
    return state;
}

std::filesystem::path CurrentStorePath() {
    return std::filesystem::path(Application::PersistentDataPath()) / "playerprefs.db";
}

bool IsCorruption(int code) {
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

// Moves the store and its journal files to the first free "<name>.corrupt-<n>" and returns that
// name, or nothing when there was no file to move; throws when a move fails.
std::optional<std::string> SetAside(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    const std::string base = path.string();
    auto taken = [](const std::string& p) {
        std::error_code ec;
        return fs::exists(fs::symlink_status(p, ec));
    };
    if (!taken(base)) return std::nullopt;
    std::string target;
    for (int n = 1;; ++n) {
        target = base + ".corrupt-" + std::to_string(n);
        if (!taken(target) && !taken(target + "-wal") && !taken(target + "-shm")) break;
    }
    // The journal goes with the file: a fresh store must never replay a stale one.
    for (const char* suffix : {"-wal", "-shm", ""}) {
        if (taken(base + suffix)) fs::rename(base + suffix, target + suffix);
    }
    return target;
}

std::unique_ptr<Store> MemoryStore() {
    return std::make_unique<Store>(std::string(kMemoryPath));
}

// Reports the unreadable store once, sets it aside and opens a fresh one (or one in memory).
std::unique_ptr<Store> OpenFresh(const std::filesystem::path& path, const std::string& why) {
    std::string report = "store " + path.string() + " is unreadable (" + why + ")";
    try {
        if (auto aside = SetAside(path)) report += ", set aside as " + *aside;
    } catch (const std::exception& e) {
        LogSink::Write(LogLevel::Error, kTag,
                       report + ", and it cannot be set aside (" + e.what() +
                           "): values are kept in memory for this run");
        return MemoryStore();
    }
    try {
        auto store = std::make_unique<Store>(path.string());
        LogSink::Write(LogLevel::Error, kTag, report + ", starting a fresh store");
        return store;
    } catch (const StoreError& e) {
        LogSink::Write(LogLevel::Error, kTag,
                       report + ", and a fresh store cannot be made (" + e.what() +
                           "): values are kept in memory for this run");
        return MemoryStore();
    }
}

// A non-empty file without SQLite's magic is set aside before SQLite opens it, since SQLite would
// discard the journal beside it on the way.
bool LacksDatabaseHeader(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec) || std::filesystem::file_size(path, ec) == 0 || ec) {
        return false;
    }
    constexpr std::string_view kMagic("SQLite format 3\0", 16);
    char head[16] = {};
    std::ifstream in(path, std::ios::binary);
    in.read(head, sizeof head);
    return in.gcount() != sizeof head || std::string_view(head, sizeof head) != kMagic;
}

std::unique_ptr<Store> Open(const std::filesystem::path& path) {
    if (LacksDatabaseHeader(path)) return OpenFresh(path, "file is not a database");
    try {
        return std::make_unique<Store>(path.string());
    } catch (const StoreError& e) {
        if (e.code == SQLITE_BUSY || e.code == SQLITE_LOCKED || e.code == SQLITE_NOMEM) {
            // Held by someone else, not broken: leave the file alone.
            LogSink::Write(LogLevel::Error, kTag,
                           "cannot open store " + path.string() + " (" + e.what() +
                               "): values are kept in memory for this run");
            return MemoryStore();
        }
        return OpenFresh(path, e.what());
    }
}

// Caller holds the state's mutex.
Store& Acquire(PrefsState& state) {
    if (state.memoryOnly) {
        if (!state.store) state.store = MemoryStore();
        return *state.store;
    }
    auto path = CurrentStorePath();
    if (!state.store || path != state.openPath) {
        state.store.reset();
        state.store = Open(path);
        state.openPath = std::move(path);
    }
    return *state.store;
}

// Runs one operation on the store. A store found corrupt midway is set aside and the operation
// runs once more on the fresh one; any other failure is logged and `fallback` returned.
template <class Result, class Op>
Result Run(std::string_view what, Result fallback, Op op) {
    auto& state = Prefs();
    std::lock_guard lock(state.mutex);
    try {
        return op(Acquire(state));
    } catch (const StoreError& e) {
        if (!IsCorruption(e.code)) {
            LogSink::Write(LogLevel::Error, kTag, std::string(what) + " failed: " + e.what());
            return fallback;
        }
        state.store.reset();
        try {
            state.store = state.memoryOnly ? MemoryStore() : OpenFresh(state.openPath, e.what());
        } catch (const StoreError& fresh) {
            LogSink::Write(LogLevel::Error, kTag, std::string(what) + " failed: " + fresh.what());
            return fallback;
        }
    }
    try {
        return op(*state.store);
    } catch (const StoreError& e) {
        LogSink::Write(LogLevel::Error, kTag, std::string(what) + " failed: " + e.what());
        return fallback;
    }
}

struct Nothing {};

}  // namespace

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    return Run("GetInt", defaultValue, [&](Store& store) {
        const auto value = store.Find(key);
        if (!value || value->type != ValueType::Int || value->isNull) return defaultValue;
        if (value->integer < std::numeric_limits<int>::min() ||
            value->integer > std::numeric_limits<int>::max()) {
            return defaultValue;
        }
        return static_cast<int>(value->integer);
    });
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return Run("GetFloat", defaultValue, [&](Store& store) {
        const auto value = store.Find(key);
        if (!value || value->type != ValueType::Float) return defaultValue;
        if (value->isNull) return std::numeric_limits<float>::quiet_NaN();
        return static_cast<float>(value->real);
    });
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Run("GetString", std::string(defaultValue), [&](Store& store) {
        auto value = store.Find(key);
        if (!value || value->type != ValueType::String || value->isNull) return std::string(defaultValue);
        return std::move(value->text);
    });
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Run("SetInt", Nothing{}, [&](Store& store) { return store.PutInt(key, value), Nothing{}; });
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Run("SetFloat", Nothing{}, [&](Store& store) { return store.PutFloat(key, value), Nothing{}; });
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Run("SetString", Nothing{}, [&](Store& store) { return store.PutString(key, value), Nothing{}; });
}

bool PlayerPrefs::HasKey(std::string_view key) {
    return Run("HasKey", false, [&](Store& store) { return store.Find(key).has_value(); });
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    Run("DeleteKey", Nothing{}, [&](Store& store) { return store.Delete(key), Nothing{}; });
}

void PlayerPrefs::DeleteAll() {
    Run("DeleteAll", Nothing{}, [&](Store& store) { return store.DeleteAll(), Nothing{}; });
}

void PlayerPrefs::Save() {
    Run("Save", Nothing{}, [&](Store& store) { return store.Checkpoint(), Nothing{}; });
}

void PlayerPrefs::Close() {
    auto& state = Prefs();
    std::lock_guard lock(state.mutex);
    state.store.reset();
    state.openPath.clear();
}

void PlayerPrefs::SetMemoryOnly(bool memoryOnly) {
    auto& state = Prefs();
    std::lock_guard lock(state.mutex);
    state.store.reset();
    state.openPath.clear();
    state.memoryOnly = memoryOnly;
}

bool PlayerPrefs::IsMemoryOnly() {
    auto& state = Prefs();
    std::lock_guard lock(state.mutex);
    return state.memoryOnly;
}

std::filesystem::path PlayerPrefs::StorePath() {
    return CurrentStorePath();
}

}  // namespace engine
