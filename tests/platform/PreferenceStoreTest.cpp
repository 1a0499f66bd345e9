#include "platform/PreferenceStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <fstream>
#include <functional>
#include <iterator>
#include <new>
#include <random>
#include <variant>

#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/PlayerPrefs.h"
#include "support/ScratchDir.h"

namespace furrow {
namespace {
namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so it shows up as a failed comparison and
// not as an exception.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    // The stream is a temporary, flushed and closed at the end of the statement, so the bytes are
    // in the file on return.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The standard fixes the output of mt19937, so a seed yields the same bytes on every run and a
// failure can be repeated.
std::string RandomBytes(size_t count, unsigned seed) {
    std::mt19937 rng(seed);
    std::string bytes(count, '\0');
    for (char& c : bytes) c = char(rng());
    return bytes;
}

// Picks only error lines that start with the "[prefs] " prefix, so messages from elsewhere do not
// affect the counts.
std::vector<std::string> PrefsErrors() {
    std::vector<std::string> lines;
    for (const auto& line : Debug::Captured())
        if (line.level == LogLevel::Error && line.text.rfind("[prefs] ", 0) == 0) lines.push_back(line.text);
    return lines;
}

/// Main files kept aside in dir (their -wal/-shm companions are not counted).
std::vector<fs::path> AsideFiles(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        // Without the suffix test, one database kept aside together with its WAL would count as
        // two.
        bool companion = name.size() > 4 && (name.ends_with("-wal") || name.ends_with("-shm"));
        if (name.rfind("prefs.sqlite.corrupt-", 0) == 0 && !companion) found.push_back(entry.path());
    }
    return found;
}

class PreferenceStoreTest : public ::testing::Test {
protected:
    // The capture outlives a test, so lines from an earlier one would otherwise be counted here.
    void SetUp() override { Debug::ClearCapture(); }
};

// ---- semantics -------------------------------------------------------------------------------

struct Op {
    // Int uses number and Str uses text; Delete needs only the key, and DeleteAll needs neither
    // key nor value.
    enum Kind { Int, Str, Delete, DeleteAll } kind;
    std::string key;
    int number = 0;
    std::string text;
};
Op SetI(std::string key, int v) { return {Op::Int, std::move(key), v, {}}; }
Op SetS(std::string key, std::string v) { return {Op::Str, std::move(key), 0, std::move(v)}; }
Op Del(std::string key) { return {Op::Delete, std::move(key), 0, {}}; }
Op DelAll() { return {Op::DeleteAll, {}, 0, {}}; }

using Value = std::variant<int, std::string>;
// The type held in def picks the getter, so want must hold the same type. has is separate from the
// value: a key stored as the other type exists, yet reads as the default.
struct Read {
    std::string key;
    Value def;  // 0 or "" reads through the default argument
    Value want;
    bool has;
};

struct SemanticsCase {
    const char* name;
    std::vector<Op> ops;
    std::vector<Read> reads;
};

void Apply(PreferenceStore& store, const Op& op) {
    switch (op.kind) {
        case Op::Int: store.SetInt(op.key, op.number); break;
        case Op::Str: store.SetString(op.key, op.text); break;
        case Op::Delete: store.DeleteKey(op.key); break;
        case Op::DeleteAll: store.DeleteAll(); break;
    }
}

void ExpectReads(const PreferenceStore& store, const std::vector<Read>& reads) {
    for (const auto& r : reads) {
        SCOPED_TRACE("key \"" + r.key + "\"");
        EXPECT_EQ(store.HasKey(r.key), r.has);
        if (const int* def = std::get_if<int>(&r.def)) {
            int got = *def == 0 ? store.GetInt(r.key) : store.GetInt(r.key, *def);
            // Wrapped in a Value so that the comparison covers the type too: variants holding
            // different types are never equal.
            EXPECT_EQ(Value(got), r.want);
        } else {
            const std::string& sdef = std::get<std::string>(r.def);
            std::string got = sdef.empty() ? store.GetString(r.key) : store.GetString(r.key, sdef);
            EXPECT_EQ(Value(got), r.want);
        }
    }
}

const std::vector<SemanticsCase>& SemanticsCases() {
    // Built once, on first use. The string with a zero byte inside is given an explicit length,
    // since construction from a plain literal would stop at the zero.
    static const std::vector<SemanticsCase> cases = {
        {"absent keys read their default",
         {},
         {{"coin", 0, 0, false}, {"UnlockedLevelNumber", 1, 1, false}, {"UserName", "", "", false},
          {"skin3", "Locked", "Locked", false}}},
        {"ints keep their full range",
         {SetI("coin", 250), SetI("min", INT_MIN), SetI("max", INT_MAX), SetI("neg", -1), SetI("zero", 0)},
         {{"coin", 5, 250, true}, {"min", 5, INT_MIN, true}, {"max", 5, INT_MAX, true}, {"neg", 5, -1, true},
          {"zero", 5, 0, true}}},
        {"strings keep their bytes",
         {SetS("name", "Zeb"), SetS("digits", "123"), SetS("empty", ""), SetS("utf8", "Gr\xc3\xbcn \xf0\x9f\x8c\xbe"),
          SetS("nul", std::string("a\0b", 3))},
         {{"name", "x", "Zeb", true}, {"digits", "x", "123", true}, {"empty", "x", "", true},
          {"utf8", "x", "Gr\xc3\xbcn \xf0\x9f\x8c\xbe", true}, {"nul", "x", std::string("a\0b", 3), true}}},
        {"keys are case-sensitive",
         {SetI("coin", 1), SetI("Coin", 2), SetS("skin0", "Unlocked")},
         {{"coin", 0, 1, true}, {"Coin", 0, 2, true}, {"COIN", 0, 0, false}, {"Skin0", "Locked", "Locked", false}}},
        {"a value of the other type reads as the default",
         {SetI("coin", 5), SetS("digits", "9")},
         {{"coin", "", "", true}, {"coin", "none", "none", true}, {"digits", 0, 0, true}, {"digits", 4, 4, true}}},
        {"the last write wins, also across types",
         {SetI("k", 1), SetS("k", "one"), SetS("j", "two"), SetI("j", 2), SetI("n", 1), SetI("n", 3)},
         {{"k", "", "one", true}, {"k", 7, 7, true}, {"j", 0, 2, true}, {"j", "x", "x", true}, {"n", 0, 3, true}}},
        {"deleted keys read their default",
         {SetI("CurrentGender", 2), SetS("UserName", "Zeb"), Del("CurrentGender"), Del("never")},
         {{"CurrentGender", 9, 9, false}, {"UserName", "", "Zeb", true}, {"never", 0, 0, false}}},
        {"a key written after its delete",
         {SetI("CurrentGender", 2), Del("CurrentGender"), SetI("CurrentGender", 1)},
         {{"CurrentGender", 0, 1, true}}},
        {"delete all, then write",
         {SetI("coin", 40), SetS("UserName", "Zeb"), DelAll(), SetI("QualitySetting", 2)},
         {{"coin", 0, 0, false}, {"UserName", "", "", false}, {"QualitySetting", 0, 2, true}}},
    };
    return cases;
}

TEST_F(PreferenceStoreTest, SemanticsHoldInMemoryAndAcrossReopen) {
    for (const auto& c : SemanticsCases()) {
        SCOPED_TRACE(c.name);
        {
            SCOPED_TRACE("memory only");
            PreferenceStore store;
            for (const auto& op : c.ops) Apply(store, op);
            ExpectReads(store, c.reads);
        }
        // Saving once exercises a batch of mixed changes; saving after each op makes deletes and
        // delete-all act on rows already on disk.
        for (bool saveEachOp : {false, true}) {
            SCOPED_TRACE(saveEachOp ? "saved after each op" : "saved once");
            test::ScratchDir dir;
            {
                PreferenceStore store(dir.path());
                ASSERT_TRUE(store.IsPersistent());
                for (const auto& op : c.ops) {
                    Apply(store, op);
                    if (saveEachOp) store.Save();
                }
                ExpectReads(store, c.reads);
                store.Save();
                EXPECT_FALSE(store.HasPendingChanges());
            }
            PreferenceStore reopened(dir.path());
            ExpectReads(reopened, c.reads);
            EXPECT_FALSE(reopened.HasPendingChanges());
        }
    }
    EXPECT_TRUE(PrefsErrors().empty());
}

TEST_F(PreferenceStoreTest, ChangesReachDiskOnlyOnSave) {
    test::ScratchDir dir;
    auto onDisk = [&] { return std::make_unique<PreferenceStore>(dir.path()); };
    {
        PreferenceStore writer(dir.path());
        writer.SetInt("coin", 5);
        writer.SetString("UserName", "Zeb");
        EXPECT_TRUE(writer.HasPendingChanges());
        EXPECT_FALSE(onDisk()->HasKey("coin"));

        writer.Save();
        EXPECT_FALSE(writer.HasPendingChanges());
        EXPECT_EQ(onDisk()->GetInt("coin"), 5);
        EXPECT_EQ(onDisk()->GetString("UserName"), "Zeb");

        writer.DeleteKey("coin");
        EXPECT_TRUE(writer.HasPendingChanges());
        EXPECT_TRUE(onDisk()->HasKey("coin"));
        writer.Save();
        EXPECT_FALSE(onDisk()->HasKey("coin"));

        writer.DeleteAll();
        writer.SetInt("UnlockedLevelNumber", 3);
        EXPECT_EQ(onDisk()->GetString("UserName"), "Zeb");
        writer.Save();
        auto after = onDisk();
        EXPECT_FALSE(after->HasKey("UserName"));
        EXPECT_EQ(after->GetInt("UnlockedLevelNumber"), 3);
        after.reset();

        writer.SetInt("UnlockedLevelNumber", 4);
    }
    EXPECT_EQ(onDisk()->GetInt("UnlockedLevelNumber"), 4) << "the destructor saves pending changes";
    EXPECT_TRUE(PrefsErrors().empty());
}

// ---- crash safety ----------------------------------------------------------------------------

/// Child process body: commits a, b and c together, forever, and publishes each finished Save.
[[noreturn]] void RunWriter(const fs::path& dir, std::atomic<int>* saved) {
    Debug::SetEcho(false);
    PreferenceStore store(dir);
    // The child leaves only through _exit, because a normal exit would run exit handlers inherited
    // from the test process. Status 2 means the store is not on disk, 3 that a Save left changes
    // pending.
    if (!store.IsPersistent()) _exit(2);
    // Continues from what the previous child committed. In an empty store GetInt gives 0, so the
    // count starts at 1.
    for (int n = store.GetInt("a") + 1;; ++n) {
        store.SetInt("a", n);
        store.SetInt("b", n);
        store.SetString("c", std::to_string(n));
        store.Save();
        if (store.HasPendingChanges()) _exit(3);
        // Published only after Save has returned, so this number can lag behind the disk but never
        // run ahead of it.
        saved->store(n);
    }
}

TEST_F(PreferenceStoreTest, KilledWriterLeavesTheStateOfOneSave) {
    test::ScratchDir dir;
    void* shared = mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(shared, MAP_FAILED);
    auto* saved = new (shared) std::atomic<int>(0);
    static_assert(std::atomic<int>::is_always_lock_free);

    int last = 0;
    // Different waits after a known commit land the kill at different points of the write loop.
    for (int delayUs : {0, 150, 400, 1100, 2700}) {
        SCOPED_TRACE("kill " + std::to_string(delayUs) + " us after a commit");
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) RunWriter(dir.path(), saved);

        int status = 0;
        bool exited = false;
        // Generous guard against a stalled child; progress is normally reached within milliseconds.
        for (int spins = 0; saved->load() < last + 5 && spins < 60000; ++spins) {
            if (waitpid(pid, &status, WNOHANG) == pid) {
                exited = true;
                break;
            }
            usleep(500);
        }
        usleep(delayUs);
        if (!exited) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
        }
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer stopped on its own, status " << status;
        int published = saved->load();
        ASSERT_GE(published, last + 5) << "the writer made no progress";

        PreferenceStore store(dir.path());
        int a = store.GetInt("a", -1);
        EXPECT_EQ(store.GetInt("b", -1), a);
        EXPECT_EQ(store.GetString("c"), std::to_string(a));
        // Every Save that returned is on disk; only the one in flight may have joined it.
        EXPECT_GE(a, published);
        EXPECT_LE(a, published + 1);
        last = a;
    }
    EXPECT_TRUE(PrefsErrors().empty());
    EXPECT_TRUE(AsideFiles(dir.path()).empty());
    munmap(shared, sizeof(std::atomic<int>));
}

// The save log line's digest tells which save a file holds: it must follow the content alone.
TEST_F(PreferenceStoreTest, DigestFollowsTheContentNotTheWayItCame) {
    test::ScratchDir dir;
    auto digestOf = [](const std::vector<Op>& ops) {
        PreferenceStore store;
        for (const Op& op : ops) Apply(store, op);
        return store.Digest();
    };
    const auto coinAndName = digestOf({SetI("coin", 5), SetS("UserName", "Zeb")});
    EXPECT_EQ(digestOf({SetS("UserName", "Zeb"), SetI("coin", 5)}), coinAndName);
    EXPECT_EQ(digestOf({SetI("coin", 9), SetS("UserName", "Zeb"), SetI("gone", 1), Del("gone"), SetI("coin", 5)}),
              coinAndName);
    for (const auto& other : std::vector<std::vector<Op>>{{SetI("coin", 6), SetS("UserName", "Zeb")},
                                                          {SetS("coin", "5"), SetS("UserName", "Zeb")},
                                                          {SetI("coin", 5), SetS("UserNam", "eZeb")},
                                                          {SetI("coin", 5)},
                                                          {}})
        EXPECT_NE(digestOf(other), coinAndName);
    {
        PreferenceStore store(dir.path());
        store.SetInt("coin", 5);
        store.SetString("UserName", "Zeb");
        store.Save();
        char text[17];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(coinAndName));
        EXPECT_TRUE(Debug::CaptureContains(std::string("[prefs] saved 1 (2 keys, digest ") + text + ")"));
    }
    EXPECT_EQ(PreferenceStore(dir.path()).Digest(), coinAndName) << "the file read back holds the same";
}

// ---- damaged files ---------------------------------------------------------------------------

struct DamagedCase {
    const char* name;
    // Prepares the bad files before a store under test opens the directory.
    std::function<void(const fs::path& dir)> make;
};

// Damages a database that still looks valid at first: page 1 with the file header stays intact, so
// the damage lies in the table's own data.
void MakeDamagedPage(const fs::path& dir) {
    {
        PreferenceStore store(dir);
        // 400 values of 40 bytes make 16000 bytes even without the keys, enough for the size check
        // below, which asks for more than 12288. The store's destructor writes them.
        for (int i = 0; i < 400; ++i) store.SetString("key" + std::to_string(i), std::string(40, 'v'));
    }
    ASSERT_FALSE(fs::exists(dir / "prefs.sqlite-wal")) << "closing checkpoints the WAL into the file";
    std::string bytes = ReadBytes(dir / "prefs.sqlite");
    // With pages of 4096 bytes, page 1 covers offsets 0 to 4095 and page 2 starts at 4096, so the
    // overwrite needs a file longer than that.
    ASSERT_GT(bytes.size(), 3 * 4096u);
    // Page 2 is the root of the prefs table.
    bytes.replace(4096, 4096, RandomBytes(4096, 7));
    WriteBytes(dir / "prefs.sqlite", bytes);
}

TEST_F(PreferenceStoreTest, DamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
    const std::vector<DamagedCase> cases = {
        {"random bytes", [](const fs::path& dir) { WriteBytes(dir / "prefs.sqlite", RandomBytes(8192, 1)); }},
        {"random bytes with a WAL beside them",
         [](const fs::path& dir) {
             WriteBytes(dir / "prefs.sqlite", RandomBytes(8192, 2));
             WriteBytes(dir / "prefs.sqlite-wal", RandomBytes(4096, 3));
         }},
        {"a short text file", [](const fs::path& dir) { WriteBytes(dir / "prefs.sqlite", "coin=100\n"); }},
        {"a database with a damaged page", MakeDamagedPage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScratchDir dir;
        c.make(dir.path());
        std::string original = ReadBytes(dir.path() / "prefs.sqlite");
        bool hadWal = fs::exists(dir.path() / "prefs.sqlite-wal");
        std::string originalWal = hadWal ? ReadBytes(dir.path() / "prefs.sqlite-wal") : "";
        Debug::ClearCapture();
        {
            PreferenceStore store(dir.path());
            EXPECT_EQ(PrefsErrors().size(), 1u);
            EXPECT_TRUE(store.IsPersistent());
            EXPECT_FALSE(store.HasKey("key1"));
            EXPECT_EQ(store.GetInt("coin"), 0);

            auto aside = AsideFiles(dir.path());
            ASSERT_EQ(aside.size(), 1u);
            EXPECT_TRUE(ReadBytes(aside[0]) == original) << "the bad file keeps its bytes";
            if (hadWal) {
                fs::path asideWal = aside[0];
                asideWal += "-wal";
                EXPECT_TRUE(ReadBytes(asideWal) == originalWal) << "its WAL goes with it";
            }
            store.SetInt("coin", 7);
            store.Save();
            EXPECT_FALSE(store.HasPendingChanges());
        }
        PreferenceStore reopened(dir.path());
        EXPECT_EQ(reopened.GetInt("coin"), 7);
        EXPECT_EQ(PrefsErrors().size(), 1u) << "the new file is healthy";
        ASSERT_EQ(AsideFiles(dir.path()).size(), 1u);
        EXPECT_TRUE(ReadBytes(AsideFiles(dir.path())[0]) == original);
    }
}

TEST_F(PreferenceStoreTest, DamageFoundWhileSavingKeepsTheFileAsideAndSavesEverything) {
    test::ScratchDir dir;
    {
        PreferenceStore store(dir.path());
        store.SetInt("coin", 5);
        store.SetString("UserName", "Zeb");
        store.Save();

        // Another connection breaks the file under the open store: the table's root page now lies past its end.
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open((dir.path() / "prefs.sqlite").c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other,
                               "PRAGMA writable_schema=ON;"
                               "UPDATE sqlite_schema SET rootpage=9999 WHERE name='prefs';"
                               "PRAGMA schema_version=100;",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(other);

        store.SetInt("coin", 6);
        store.Save();
        EXPECT_FALSE(store.HasPendingChanges());
        EXPECT_EQ(PrefsErrors().size(), 1u);
        EXPECT_EQ(AsideFiles(dir.path()).size(), 1u);
    }
    PreferenceStore reopened(dir.path());
    EXPECT_EQ(reopened.GetInt("coin"), 6);
    EXPECT_EQ(reopened.GetString("UserName"), "Zeb") << "unchanged keys reach the new file too";
    EXPECT_EQ(PrefsErrors().size(), 1u);
}

// ---- unusable data directory -----------------------------------------------------------------

TEST_F(PreferenceStoreTest, UnusableDataDirectoryWorksInMemoryWithOneError) {
    // A regular file in the way fails even for root, unlike permission bits.
    for (const char* sub : {"blocker/data", "blocker"}) {
        SCOPED_TRACE(sub);
        test::ScratchDir dir;
        WriteBytes(dir.path() / "blocker", "not a directory");
        Debug::ClearCapture();
        {
            PreferenceStore store(dir.path() / sub);
            EXPECT_FALSE(store.IsPersistent());
            store.SetInt("coin", 12);
            store.SetString("UserName", "Zeb");
            EXPECT_EQ(store.GetInt("coin"), 12);
            EXPECT_EQ(store.GetString("UserName"), "Zeb");
            store.Save();
            store.DeleteKey("coin");
            EXPECT_FALSE(store.HasKey("coin"));
            store.Save();
            EXPECT_EQ(store.GetString("UserName"), "Zeb");
        }
        EXPECT_EQ(PrefsErrors().size(), 1u);
        EXPECT_EQ(Debug::Captured().size(), 1u) << "nothing further is logged";
        EXPECT_EQ(ReadBytes(dir.path() / "blocker"), "not a directory");
    }
}

// ---- static facade ---------------------------------------------------------------------------

struct InstalledStore {
    // Installs a store for one scope. The facade is handed a plain pointer, so this object must be
    // declared after the store: it is then destroyed first, and the facade is detached before the
    // store goes away.
    explicit InstalledStore(PreferenceStore& store) { PlayerPrefs::Use(&store); }
    ~InstalledStore() { PlayerPrefs::Use(nullptr); }
};

TEST(PlayerPrefsTest, ForwardsToTheInstalledStoreAndFallsBackToMemory) {
    test::ScratchDir dir;
    Engine engine;
    {
        PreferenceStore store(dir.path());
        InstalledStore installed(store);
        EXPECT_EQ(&PlayerPrefs::Store(), &store);
        PlayerPrefs::SetInt("coin", 40);
        PlayerPrefs::SetString("UserName", "Zeb");
        store.SetInt("plough1", 1);
        EXPECT_EQ(store.GetInt("coin"), 40);
        EXPECT_EQ(PlayerPrefs::GetString("UserName"), "Zeb");
        EXPECT_EQ(PlayerPrefs::GetInt("plough1"), 1);
        EXPECT_EQ(PlayerPrefs::GetInt("missing", 3), 3);
        EXPECT_EQ(PlayerPrefs::GetString("skin1", "Locked"), "Locked");
        PlayerPrefs::DeleteKey("plough1");
        EXPECT_FALSE(PlayerPrefs::HasKey("plough1"));

        PlayerPrefs::Save();
        EXPECT_EQ(PreferenceStore(dir.path()).GetInt("coin"), 40) << "Save flushes the installed store";
    }

    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::Store().IsPersistent());
    EXPECT_FALSE(PlayerPrefs::HasKey("UserName"));
    PlayerPrefs::SetInt("coin", 3);
    EXPECT_EQ(PlayerPrefs::GetInt("coin"), 3);
    EXPECT_EQ(PreferenceStore(dir.path()).GetInt("coin"), 40);
    PlayerPrefs::DeleteAll();
}

}  // namespace
}  // namespace furrow
