#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace furrow {

/// Persistent key-value store behind PlayerPrefs. Keys are case-sensitive; a key holds a 32-bit
/// int or a string. Reads come from memory, writes are visible at once and reach disk on Save.
/// Main thread only.
class PreferenceStore {
public:
    using Value = std::variant<int, std::string>;

    /// Opens (or creates) `prefs.sqlite` inside dataDir. Never throws for bad files: a damaged file is
    /// moved aside (with its -wal/-shm), one "[prefs]" error line is logged and the store starts empty.
    /// An unusable data directory logs one error line and the store works in memory only; so does a
    /// file that cannot be written, after its values are read. A file another program holds
    /// locked is waited for, up to kBusyWait.
    explicit PreferenceStore(std::filesystem::path dataDir);
    /// Memory only, no file.
    PreferenceStore();
    /// Saves pending changes.
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    /// The stored int, or def when the key is absent or holds a string.
    int GetInt(const std::string& key, int def = 0) const;
    void SetInt(const std::string& key, int value);
    /// The stored string, or def when the key is absent or holds an int.
    std::string GetString(const std::string& key, const std::string& def = "") const;
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    /// Every key with its value, sorted by key (a recording's starting store, a state hash).
    std::map<std::string, Value> Entries() const { return {values.begin(), values.end()}; }
    void DeleteKey(const std::string& key);
    void DeleteAll();

    /// Commits every pending change in one transaction. In memory only it just drops the pending marks.
    /// A failed commit keeps the changes pending for the next Save.
    void Save();
    bool HasPendingChanges() const;
    /// A fingerprint of every key and value held, independent of write order: the sum of each
    /// entry's FNV-1a, kept as the entries change, so a save of a large store costs no walk.
    /// Each committed save logs "[prefs] saved N (K keys, digest D)" with it, so a reader of the
    /// file can tell which save it holds.
    std::uint64_t Digest() const { return digest_; }
    /// False when working in memory only.
    bool IsPersistent() const { return db != nullptr; }
    /// The database file, empty for a memory-only store.
    const std::filesystem::path& FilePath() const { return file; }

    /// Writes a copy of what the file holds beside it as `prefs.sqlite.LABEL-<time>`; the copy's
    /// path, or nothing with `error` set (also for a memory-only store).
    std::optional<std::filesystem::path> KeepCopy(const std::string& label, std::string& error);

    static constexpr const char* fileName = "prefs.sqlite";
    /// How long an open waits for a file another program holds locked before it plays in memory.
    static constexpr std::chrono::seconds kBusyWait{30};

private:
    struct Status;

    void Open(const std::filesystem::path& dataDir);
    Status OpenAndLoad(std::unordered_map<std::string, Value>& loaded);
    static Status ReadValues(sqlite3* from, std::unordered_map<std::string, Value>& loaded);
    // Loads the values of a file that cannot be opened for writing; false when it cannot be read either.
    bool ReadWithoutWriting();
    Status WritePending();
    Status SaveToFreshFile(const Status& damage);
    std::optional<std::filesystem::path> MoveAside(std::string& error);
    // A name beside the file, `prefs.sqlite.LABEL-<time>`, that nothing has yet.
    std::filesystem::path AsideName(const std::string& label) const;
    void Close(bool checkpoint);
    void Put(const std::string& key, Value value);
    void LogCommitted();
    static std::uint64_t EntryHash(const std::string& key, const Value& value);
    void RecountDigest();

    std::filesystem::path file;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsertStmt = nullptr;
    sqlite3_stmt* deleteStmt = nullptr;
    sqlite3_stmt* clearStmt = nullptr;

    std::unordered_map<std::string, Value> values;
    // nullopt marks a delete; ordered so a commit writes in a stable order.
    std::map<std::string, std::optional<Value>> pending;
    bool pendingClear = false;
    bool saveFailing = false;
    int savesCommitted = 0;
    std::uint64_t digest_ = 0;
};

}  // namespace furrow
