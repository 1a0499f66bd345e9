#include "platform/PreferenceStore.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <limits>
#include <system_error>
#include <thread>

#include "platform/Debug.h"
#include "platform/Fnv1a.h"

namespace furrow {
namespace fs = std::filesystem;

// Outcome of a database step, returned by value so that the caller can choose between moving the
// file aside and just reporting. A default-constructed Status means success, which is what `return
// {}` stands for below.
struct PreferenceStore::Status {
    int rc = SQLITE_OK;
    std::string message;
    // The file itself is bad (not a transient I/O or permission problem): it goes aside.
    bool damaged = false;

    bool ok() const { return rc == SQLITE_OK; }
};

namespace {

// Another program's transaction holds the file; waited for, never taken for a file that cannot
// be written.
bool IsBusy(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// No declared type on value: ints stay ints and "123" stays a string. After "CREATE TABLE", as
// SQLite keeps it.
constexpr const char* kTableSql = " prefs(key TEXT PRIMARY KEY NOT NULL, value)";

// Whether the prefs table is the one this game makes, and nothing else hangs on it: a key of
// another type, a constraint, another column or a trigger would refuse every save for good.
bool OwnTable(sqlite3* db) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT type, sql FROM sqlite_master WHERE tbl_name = 'prefs'", -1, &stmt, nullptr) !=
        SQLITE_OK)
        return false;
    bool table = false, other = false;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const std::string type = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        const auto* sql = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        // The primary key's own index has no SQL.
        if (type == "table" && sql && sql == std::string("CREATE TABLE") + kTableSql) table = true;
        else if (!(type == "index" && !sql)) other = true;
    }
    sqlite3_finalize(stmt);
    return table && !other;
}

// Extended result codes keep the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and 267
// & 0xff gives 11, SQLITE_CORRUPT.
bool IsDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

// Appends with += because / would insert a separator: "prefs.sqlite" and "-wal" must give
// "prefs.sqlite-wal", the name SQLite itself uses.
fs::path WithSuffix(const fs::path& path, const std::string& suffix) {
    fs::path result = path;
    result += suffix;
    return result;
}

// SQLITE_TRANSIENT makes SQLite copy the bytes, so the text need not outlive the call. The
// explicit length keeps zero bytes inside a string.
void BindText(sqlite3_stmt* stmt, int index, const std::string& text) {
    sqlite3_bind_text(stmt, index, text.data(), int(text.size()), SQLITE_TRANSIENT);
}

}  // namespace

PreferenceStore::PreferenceStore() = default;

PreferenceStore::PreferenceStore(fs::path dataDir) {
    Open(dataDir);
    RecountDigest();
}

PreferenceStore::~PreferenceStore() {
    try {
        Save();
        // A failing save said "will retry" once; there is no retry after this, so say what is lost.
        if (db && HasPendingChanges())
            Debug::LogError("[prefs] closing with unsaved changes to " + std::to_string(pending.size()) +
                            " keys; the file keeps the last completed save");
    } catch (...) {
        // A destructor must not throw; the changes are lost as on a crash.
    }
    Close(true);
}

void PreferenceStore::Open(const fs::path& dataDir) {
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (!ec && !fs::is_directory(dataDir, ec) && !ec) ec = std::make_error_code(std::errc::not_a_directory);
    if (ec) {
        Debug::LogError("[prefs] cannot use data directory " + dataDir.string() + ": " + ec.message() +
                        "; preferences are kept in memory only");
        return;
    }
    file = dataDir / fileName;

    Status status = OpenAndLoad(values);
    // Each try waits out SQLite's busy timeout, or a moment when SQLite gives up at once (two
    // connections that would wait on each other).
    const auto until = std::chrono::steady_clock::now() + kBusyWait;
    if (IsBusy(status.rc))
        Debug::LogWarning("[prefs] " + file.string() + " is locked by another program (" + status.message +
                          "); waiting for it");
    while (IsBusy(status.rc) && std::chrono::steady_clock::now() < until) {
        Close(false);
        values.clear();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        status = OpenAndLoad(values);
    }
    if (status.ok()) return;
    values.clear();
    if (status.damaged) {
        Close(false);
        std::string error;
        if (auto aside = MoveAside(error)) {
            Status fresh = OpenAndLoad(values);
            if (fresh.ok()) {
                Debug::LogError("[prefs] " + file.string() + " is damaged (" + status.message + "); kept it as " +
                                aside->filename().string() + " and started with defaults");
                return;
            }
            status.message += "; kept it as " + aside->filename().string() + ", then a new file failed: " +
                              fresh.message;
        } else {
            status.message += "; could not move it aside: " + error;
        }
    }
    Close(false);
    if (IsBusy(status.rc)) {
        Debug::LogError("[prefs] " + file.string() + " stayed locked by another program (" + status.message +
                        "); preferences are kept in memory only");
        return;
    }
    // A file that may be read but not written still holds the player's progress: play on with it.
    if (!status.damaged && ReadWithoutWriting()) {
        Debug::LogError("[prefs] cannot write " + file.string() + " (" + status.message +
                        "); read what it holds, changes are kept in memory only");
        return;
    }
    Debug::LogError("[prefs] cannot open " + file.string() + " (" + status.message +
                    "); preferences are kept in memory only");
}

PreferenceStore::Status PreferenceStore::OpenAndLoad(std::unordered_map<std::string, Value>& loaded) {
    auto fail = [this](int rc, std::string what) {
        Status status{rc, what + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)), IsDamage(rc)};
        return status;
    };
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "open");
    sqlite3_extended_result_codes(db, 1);
    // Another program's transaction on the file (the game itself locks its data directory).
    sqlite3_busy_timeout(db, 2000);
    if (sqlite3_db_readonly(db, "main") == 1) return {SQLITE_READONLY, "the file is read-only", false};

    // WAL with full sync: a commit is atomic and durable, a torn one rolls back on the next open.
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &stmt, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    std::string mode = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)) : "";
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW) return fail(rc, "journal mode");
    if (mode != "wal") return {SQLITE_ERROR, "journal mode stays " + mode, false};
    rc = sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "synchronous");

    rc = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &stmt, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    std::string check = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)) : "";
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW) return fail(rc, "integrity check");
    if (check != "ok") {
        // The report spans lines; the log keeps it to one.
        for (char& c : check)
            if (c == '\n') c = ' ';
        return {SQLITE_CORRUPT, "integrity check: " + check, true};
    }

    rc = sqlite3_exec(db, (std::string("CREATE TABLE IF NOT EXISTS") + kTableSql).c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "create table");

    const struct {
        sqlite3_stmt** stmt;
        const char* sql;
    } statements[] = {
        {&upsertStmt, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)"},
        {&deleteStmt, "DELETE FROM prefs WHERE key = ?1"},
        {&clearStmt, "DELETE FROM prefs"},
    };
    for (const auto& s : statements) {
        rc = sqlite3_prepare_v3(db, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr);
        if (rc != SQLITE_OK) {
            Status status = fail(rc, "prepare");
            // A prefs table of another shape is not ours to write into.
            if ((rc & 0xff) == SQLITE_ERROR) status.damaged = true;
            return status;
        }
    }

    if (!OwnTable(db)) return {SQLITE_ERROR, "schema: the prefs table is not the game's own", true};
    Status read = ReadValues(db, loaded);
    if (!read.ok()) return fail(read.rc, "read");
    return {};
}

PreferenceStore::Status PreferenceStore::ReadValues(sqlite3* from, std::unordered_map<std::string, Value>& loaded) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(from, "SELECT key, value FROM prefs", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return {rc, sqlite3_errmsg(from), IsDamage(rc)};
    int skipped = 0;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        std::string key(reinterpret_cast<const char*>(sqlite3_column_blob(stmt, 0)), sqlite3_column_bytes(stmt, 0));
        switch (sqlite3_column_type(stmt, 1)) {
            case SQLITE_INTEGER: {
                sqlite3_int64 v = sqlite3_column_int64(stmt, 1);
                if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
                    ++skipped;
                } else {
                    loaded[key] = int(v);
                }
                break;
            }
            case SQLITE_TEXT:
            case SQLITE_BLOB: {
                const void* bytes = sqlite3_column_blob(stmt, 1);
                loaded[key] = std::string(static_cast<const char*>(bytes), sqlite3_column_bytes(stmt, 1));
                break;
            }
            default: ++skipped;
        }
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) {
        loaded.clear();
        return {rc, sqlite3_errmsg(from), IsDamage(rc)};
    }
    if (skipped > 0)
        Debug::LogWarning("[prefs] ignored " + std::to_string(skipped) + " stored values that are not a 32-bit int or a string");
    return {};
}

bool PreferenceStore::ReadWithoutWriting() {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return false;
    auto readFrom = [this](const std::string& name, int flags) {
        sqlite3* reader = nullptr;
        const bool read =
            sqlite3_open_v2(name.c_str(), &reader, SQLITE_OPEN_READONLY | flags, nullptr) == SQLITE_OK &&
            ReadValues(reader, values).ok();
        sqlite3_close_v2(reader);
        if (!read) values.clear();
        return read;
    };
    if (readFrom(file.string(), 0)) return true;
    // A reader of a WAL file needs its shared-memory index beside it, which a directory that cannot
    // be written does not allow. Without a WAL, everything is in the file itself: read it as it lies.
    if (fs::file_size(WithSuffix(file, "-wal"), ec) > 0 && !ec) return false;
    std::string uri = "file:";
    for (char c : file.string()) {
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return readFrom(uri + "?immutable=1", SQLITE_OPEN_URI);
}

fs::path PreferenceStore::AsideName(const std::string& label) const {
    std::error_code ec;
    fs::path aside = WithSuffix(file, "." + label + "-" + Timestamp());
    for (int n = 2; fs::exists(aside, ec) || fs::exists(WithSuffix(aside, "-wal"), ec); ++n)
        aside = WithSuffix(file, "." + label + "-" + Timestamp() + "-" + std::to_string(n));
    return aside;
}

std::optional<fs::path> PreferenceStore::KeepCopy(const std::string& label, std::string& error) {
    if (!db) {
        error = "no file";
        return std::nullopt;
    }
    const fs::path copy = AsideName(label);
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "VACUUM INTO ?1", -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        BindText(stmt, 1, copy.string());
        rc = sqlite3_step(stmt);
    }
    sqlite3_finalize(stmt);
    if (rc == SQLITE_DONE) return copy;
    error = sqlite3_errmsg(db);
    return std::nullopt;
}

std::optional<fs::path> PreferenceStore::MoveAside(std::string& error) {
    std::error_code ec;
    const fs::path aside = AsideName("corrupt");
    if (fs::exists(file, ec)) {
        fs::rename(file, aside, ec);
        if (ec) {
            error = ec.message();
            return std::nullopt;
        }
    }
    // The WAL may hold the newest commits: it stays with its database file.
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::path side = WithSuffix(file, suffix);
        if (fs::exists(side, ec)) fs::rename(side, WithSuffix(aside, suffix), ec);
        if (ec) {
            error = ec.message();
            return std::nullopt;
        }
    }
    return aside;
}

// Can be called twice or after a half-finished OpenAndLoad: finalizing a null statement does
// nothing, and a null db returns early. Statements go first because sqlite3_close_v2 keeps the
// connection alive until the last of them is finalized.
void PreferenceStore::Close(bool checkpoint) {
    for (sqlite3_stmt** stmt : {&upsertStmt, &deleteStmt, &clearStmt}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    if (!db) return;
    // A damaged file goes aside byte for byte: no checkpoint into it on close.
    if (!checkpoint) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close_v2(db);
    db = nullptr;
}

int PreferenceStore::GetInt(const std::string& key, int def) const {
    auto it = values.find(key);
    if (it == values.end()) return def;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : def;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& def) const {
    auto it = values.find(key);
    if (it == values.end()) return def;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : def;
}

bool PreferenceStore::HasKey(const std::string& key) const { return values.count(key) != 0; }

void PreferenceStore::SetInt(const std::string& key, int value) { Put(key, value); }

void PreferenceStore::SetString(const std::string& key, const std::string& value) { Put(key, value); }

void PreferenceStore::Put(const std::string& key, Value value) {
    auto it = values.find(key);
    // An equal in-memory value is already on disk or already pending.
    if (it != values.end() && it->second == value) return;
    if (it != values.end()) digest_ -= EntryHash(key, it->second);
    digest_ += EntryHash(key, value);
    pending[key] = value;
    values[key] = std::move(value);
}

void PreferenceStore::DeleteKey(const std::string& key) {
    auto it = values.find(key);
    if (it == values.end()) return;
    digest_ -= EntryHash(key, it->second);
    values.erase(it);
    pending[key] = std::nullopt;
}

void PreferenceStore::DeleteAll() {
    values.clear();
    digest_ = 0;
    pending.clear();
    pendingClear = true;
}

bool PreferenceStore::HasPendingChanges() const { return pendingClear || !pending.empty(); }

// Needs an open db. It leaves the pending marks alone: a failure rolls the transaction back, and
// the next Save can replay the same set from the start.
PreferenceStore::Status PreferenceStore::WritePending() {
    auto fail = [this](const char* what) {
        // Code and message are read before ROLLBACK, which would overwrite them. Autocommit is
        // still on when BEGIN failed or SQLite has already rolled back, and then there is nothing
        // to undo.
        int rc = sqlite3_extended_errcode(db);
        Status status{rc, std::string(what) + ": " + sqlite3_errmsg(db), IsDamage(rc)};
        if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return status;
    };
    auto run = [](sqlite3_stmt* stmt) {
        int rc = sqlite3_step(stmt);
        // Runs after a failure too, so the statement is ready for its next use. Resetting keeps
        // the bindings, hence the separate clear.
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        return rc == SQLITE_DONE;
    };

    // IMMEDIATE takes the write lock up front so the commit cannot fail half-way on a busy lock.
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return fail("begin");
    if (pendingClear && !run(clearStmt)) return fail("delete all");
    for (const auto& [key, value] : pending) {
        if (!value) {
            BindText(deleteStmt, 1, key);
            if (!run(deleteStmt)) return fail("delete");
            continue;
        }
        BindText(upsertStmt, 1, key);
        if (const int* v = std::get_if<int>(&*value))
            sqlite3_bind_int(upsertStmt, 2, *v);
        else
            BindText(upsertStmt, 2, std::get<std::string>(*value));
        if (!run(upsertStmt)) return fail("write");
    }
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return fail("commit");
    return {};
}

PreferenceStore::Status PreferenceStore::SaveToFreshFile(const Status& damage) {
    // The file went bad under us: keep it aside and write the whole state into a new one.
    Close(false);
    std::string error;
    auto aside = MoveAside(error);
    // Rows loaded from the new file are thrown away, since `values` already holds the current
    // state.
    std::unordered_map<std::string, Value> ignored;
    Status reopened = aside ? OpenAndLoad(ignored) : Status{SQLITE_CANTOPEN, "could not move it aside: " + error};
    if (!reopened.ok()) {
        Close(false);
        Debug::LogError("[prefs] " + file.string() + " is damaged (" + damage.message + "; " + reopened.message +
                        "); preferences are kept in memory only");
        // An ok status makes Save drop the pending marks; db is null now, so keeping them for a
        // retry would achieve nothing.
        return {};
    }
    Debug::LogError("[prefs] " + file.string() + " is damaged (" + damage.message + "); kept it as " +
                    aside->filename().string() + " and saved the current preferences to a new file");
    pending.clear();
    // Preferences saved earlier existed only in the file just moved aside, so every value is
    // queued again, not just the latest changes. If the write fails, this full set stays pending
    // for the next Save.
    for (const auto& [key, value] : values) pending[key] = value;
    pendingClear = true;
    return WritePending();
}

std::uint64_t PreferenceStore::EntryHash(const std::string& key, const Value& value) {
    // Lengths keep "ab"+"c" apart from "a"+"bc".
    Fnv1a hash;
    auto addText = [&hash](const std::string& text) {
        const std::uint64_t size = text.size();
        hash.Add(&size, sizeof size);
        hash.Add(text);
    };
    addText(key);
    if (const int* v = std::get_if<int>(&value)) {
        hash.Add("i", 1);
        hash.Add(v, sizeof *v);
    } else {
        hash.Add("s", 1);
        addText(std::get<std::string>(value));
    }
    return hash.value();
}

void PreferenceStore::RecountDigest() {
    digest_ = 0;
    for (const auto& [key, value] : values) digest_ += EntryHash(key, value);
}

void PreferenceStore::LogCommitted() {
    char digest[17];
    std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(digest_));
    Debug::Log("[prefs] saved " + std::to_string(++savesCommitted) + " (" + std::to_string(values.size()) +
               " keys, digest " + digest + ")");
}

void PreferenceStore::Save() {
    if (!HasPendingChanges()) return;
    if (!db) {
        pending.clear();
        pendingClear = false;
        return;
    }
    Status status = WritePending();
    if (status.damaged) status = SaveToFreshFile(status);
    if (status.ok()) {
        pending.clear();
        pendingClear = false;
        saveFailing = false;
        LogCommitted();
        return;
    }
    // Changes stay pending; one line per run of failures keeps a periodic save from flooding the log.
    if (!saveFailing) Debug::LogError("[prefs] could not save preferences (" + status.message + "); will retry");
    saveFailing = true;
}

}  // namespace furrow
