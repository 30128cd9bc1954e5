/*
 * Drives PlayerPrefs against real SQLite files in a scratch folder and checks both what the calls
 * return and what lies on disk. PlayerPrefs keeps one store for the whole process, so the base
 * fixture points the persistent data path at its own folder and closes the store at the end of
 * each test. A store is opened by the first call that needs it, which lets a test put a damaged
 * file in place beforehand. Tests close the store midway where the next read has to come from the
 * file. The damage tests then look at the logged errors and at the files set aside.
 */
#include "platform/io/player_prefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <csignal>
#include <cstring>
#include <limits>
#include <thread>
#include <vector>

#include "platform/base/application.h"
#include "platform/base/debug_log.h"
#include "platform/testing/scratch_dir.h"

namespace engine {
namespace {

// Declares the folder as a member, which is destroyed after TearDown has run, so the store is
// closed before its folder goes.
class PlayerPrefsTest : public ::testing::Test {
protected:
    // Only the path is set here; no store is opened until the test makes its first call.
    void SetUp() override { UseFolder(dir.Path()); }
    void TearDown() override {
        // The memory-only mode is process-wide and outlives Close(), so a test that stopped
        // halfway would pass it on to the next one.
        PlayerPrefs::SetMemoryOnly(false);
        PlayerPrefs::Close();
        Application::Reset();
    }
    // A store already open stays open here. The next call compares the paths, closes the old store
    // and opens the one below the new folder.
    static void UseFolder(const std::filesystem::path& folder) {
        Application::SetPersistentDataPath(folder.string());
    }
    std::filesystem::path Store() const { return dir / "playerprefs.db"; }
    test::ScratchDir dir;
};

TEST_F(PlayerPrefsTest, ValuesRoundTripThroughTheFile) {
    const std::vector<int> ints = {0, 1, -1, INT_MIN, INT_MAX};
    // Each value is stored as a double, which holds any float exactly. The picks are those that a
    // text form or a rounding would spoil: negative zero, the smallest subnormal, the largest
    // float and an infinity. 16777217 has no float of its own and is already 16777216 here.
    const std::vector<float> floats = {0.5f,
                                       -0.0f,
                                       1e-45f,
                                       std::numeric_limits<float>::max(),
                                       -std::numeric_limits<float>::infinity(),
                                       16777217.0f,
                                       0.1f};
    // Length 10 takes in the NUL and the text behind it. Strings are bound and read back by size,
    // so nothing stops at the NUL.
    const std::vector<std::string> strings = {"", "plain", "中文 text", std::string("nul\0inside", 10),
                                              std::string(100000, 'x')};
    for (std::size_t i = 0; i < ints.size(); ++i)
        PlayerPrefs::SetInt("i" + std::to_string(i), ints[i]);
    for (std::size_t i = 0; i < floats.size(); ++i)
        PlayerPrefs::SetFloat("f" + std::to_string(i), floats[i]);
    for (std::size_t i = 0; i < strings.size(); ++i)
        PlayerPrefs::SetString("s" + std::to_string(i), strings[i]);
    // SQLite has no NaN, so it is stored as NULL with the type Float, and GetFloat turns that pair
    // back into NaN instead of the default.
    PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    PlayerPrefs::Save();
    PlayerPrefs::Close();  // read back from disk, not from anything in memory

    // The default 7 is none of the values set, so a lost key cannot pass for a stored one. The
    // same goes for 7.0f and "default" below.
    for (std::size_t i = 0; i < ints.size(); ++i)
        EXPECT_EQ(PlayerPrefs::GetInt("i" + std::to_string(i), 7), ints[i]);
    for (std::size_t i = 0; i < floats.size(); ++i) {
        const float got = PlayerPrefs::GetFloat("f" + std::to_string(i), 7.0f);
        // Bytes are compared because == takes -0.0f and 0.0f as equal and would miss a lost sign.
        EXPECT_EQ(std::memcmp(&got, &floats[i], sizeof got), 0) << floats[i] << " came back as " << got;
    }
    for (std::size_t i = 0; i < strings.size(); ++i) {
        EXPECT_EQ(PlayerPrefs::GetString("s" + std::to_string(i), "default"), strings[i]);
    }
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan", 7.0f)));
    EXPECT_TRUE(std::filesystem::is_regular_file(Store()));
}

TEST_F(PlayerPrefsTest, MissingKeysAndOtherTypesGiveTheDefault) {
    EXPECT_EQ(PlayerPrefs::GetInt("none"), 0);
    EXPECT_EQ(PlayerPrefs::GetFloat("none"), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetString("none"), "");
    EXPECT_EQ(PlayerPrefs::GetInt("none", 5), 5);

    // Each read below asks for another type than was set, with a default that differs from the
    // stored value, so a conversion would show: the int 3 must not come back as 3.0f, nor the
    // string "12" as 12.
    PlayerPrefs::SetInt("int", 3);
    PlayerPrefs::SetFloat("float", 2.5f);
    PlayerPrefs::SetString("string", "12");
    EXPECT_EQ(PlayerPrefs::GetFloat("int", -1.0f), -1.0f);
    EXPECT_EQ(PlayerPrefs::GetString("int", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetInt("float", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("float", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetInt("string", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetFloat("string", -1.0f), -1.0f);

    // Setting another type replaces the value and its type.
    PlayerPrefs::SetString("int", "now text");
    // A key has one row, and a set replaces it whole, so the old 3 is not kept beside the text.
    EXPECT_EQ(PlayerPrefs::GetInt("int", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("int"), "now text");
}

TEST_F(PlayerPrefsTest, HasDeleteAndDeleteAll) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetString("b", "2");
    EXPECT_TRUE(PlayerPrefs::HasKey("a"));
    PlayerPrefs::DeleteKey("a");
    // Deleting a key that is not there matches no row, and SQLite ends such a statement as a
    // success.
    PlayerPrefs::DeleteKey("never there");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(PlayerPrefs::HasKey("b"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    // DeleteAll removes the rows but keeps the table, so the open store takes new values at once.
    PlayerPrefs::SetInt("after", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("after"), 1);
}

TEST_F(PlayerPrefsTest, KeysAreDataNotSql) {
    // Pasted into the statement's text, this key would close the quoted literal and empty the
    // table. Keys are bound as parameters, so the quote is just another character.
    const std::string hostile = "x'); DELETE FROM prefs; --";
    PlayerPrefs::SetInt("keep", 1);
    PlayerPrefs::SetString(hostile, "v");
    PlayerPrefs::SetInt("it's", 2);
    EXPECT_EQ(PlayerPrefs::GetString(hostile), "v");
    EXPECT_EQ(PlayerPrefs::GetInt("it's"), 2);
    PlayerPrefs::DeleteKey(hostile);
    EXPECT_EQ(PlayerPrefs::GetInt("keep"), 1);
    // "x" is what the key would have been had the quote ended it.
    EXPECT_FALSE(PlayerPrefs::HasKey("x"));
}

TEST_F(PlayerPrefsTest, StoreFollowsThePersistentPath) {
    PlayerPrefs::SetInt("where", 1);
    test::ScratchDir other;
    UseFolder(other.Path());
    // The changed path makes this call open a new, empty store in the other folder.
    EXPECT_FALSE(PlayerPrefs::HasKey("where"));
    PlayerPrefs::SetInt("where", 2);
    EXPECT_EQ(PlayerPrefs::StorePath(), other / "playerprefs.db");
    UseFolder(dir.Path());
    // The first value was never saved explicitly: the set had committed it, so it is still there
    // when the path returns.
    EXPECT_EQ(PlayerPrefs::GetInt("where"), 1);
    PlayerPrefs::Close();  // before `other` goes
}

TEST_F(PlayerPrefsTest, AMemoryOnlyStoreTouchesNoFileAndStartsEmptyEachTime) {
    PlayerPrefs::SetInt("file", 1);
    PlayerPrefs::Save();
    // Save() has moved the journal into the file by now, so closing the store adds nothing to it,
    // and the size can be compared again at the end.
    const auto fileBytes = std::filesystem::file_size(Store());

    PlayerPrefs::SetMemoryOnly(true);
    EXPECT_TRUE(PlayerPrefs::IsMemoryOnly());
    EXPECT_FALSE(PlayerPrefs::HasKey("file"));  // the file's values are not seen
    PlayerPrefs::SetInt("memory", 2);
    PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    PlayerPrefs::SetString("int as text", "3");
    EXPECT_EQ(PlayerPrefs::GetInt("memory"), 2);
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan", 7.0f)));
    EXPECT_EQ(PlayerPrefs::GetInt("int as text", -1), -1);
    // Save() is allowed here too: a database without a write-ahead log has nothing to checkpoint,
    // and SQLite reports success.
    PlayerPrefs::Save();
    // A change of the persistent path does not lead it to a file either.
    test::ScratchDir other;
    UseFolder(other.Path());
    // In this mode the store is returned before the persistent path is looked at, so the values
    // stay even though the path has changed.
    EXPECT_EQ(PlayerPrefs::GetInt("memory"), 2);
    EXPECT_TRUE(std::filesystem::is_empty(other.Path()));
    UseFolder(dir.Path());
    PlayerPrefs::Close();  // a closed memory store is forgotten
    // Close() drops the store but not the mode, so this call starts another empty one in memory.
    EXPECT_FALSE(PlayerPrefs::HasKey("memory"));
    PlayerPrefs::SetInt("memory", 4);

    PlayerPrefs::SetMemoryOnly(false);
    EXPECT_FALSE(PlayerPrefs::IsMemoryOnly());
    EXPECT_EQ(PlayerPrefs::GetInt("file"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("memory"));
    EXPECT_EQ(std::filesystem::file_size(Store()), fileBytes);
}

TEST_F(PlayerPrefsTest, SavedValuesSurviveAKilledProcess) {
    PlayerPrefs::SetInt("before", 1);
    PlayerPrefs::Close();  // a connection must not cross fork()
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The store was closed before the fork, so this call opens a connection that belongs to
        // the child alone. The child checks nothing itself; the parent judges by what it finds in
        // the file.
        PlayerPrefs::SetInt("count", 41);
        PlayerPrefs::SetString("name", "勇者");
        PlayerPrefs::SetFloat("volume", 0.25f);
        PlayerPrefs::DeleteKey("before");
        PlayerPrefs::Save();
        ::raise(SIGKILL);  // no destructors, no close, no checkpoint on exit
        ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Rules out a child that got past the signal and left through _exit(3).
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    // Capturing starts before the parent reopens the store, so an error while opening what the
    // killed child left would be counted below.
    LogCapture capture;
    EXPECT_EQ(PlayerPrefs::GetInt("count"), 41);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "勇者");
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.25f);
    EXPECT_FALSE(PlayerPrefs::HasKey("before"));
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
}

// A store that does not read back is kept aside once, and a fresh one carries on.
class PlayerPrefsDamagedTest : public PlayerPrefsTest {
protected:
    // Numbers start at 1, and the lowest free one is taken.
    std::string FileOf(int n) const { return Store().string() + ".corrupt-" + std::to_string(n); }
};

TEST_F(PlayerPrefsDamagedTest, GarbageFileIsSetAsideAndAFreshStoreUsed) {
    // These bytes do not begin with SQLite's header, so the file is moved before SQLite gets to
    // open it and the journal beside it is still there to move along.
    const std::string garbage(4096, '\x5a');
    dir.Write("playerprefs.db", garbage);
    dir.Write("playerprefs.db-wal", "stale journal");
    LogCapture capture;

    // This call opens the store, so the whole replacement happens inside it; the fresh store has
    // no "level" and the default comes back.
    EXPECT_EQ(PlayerPrefs::GetInt("level", 9), 9);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
    EXPECT_EQ(capture.CountContaining(LogLevel::Error, "set aside as " + FileOf(1)), 1u);
    EXPECT_EQ(test::ScratchDir::Read(FileOf(1)), garbage);
    EXPECT_TRUE(std::filesystem::exists(FileOf(1) + "-wal"));  // its journal went with it

    PlayerPrefs::SetInt("level", 2);
    PlayerPrefs::Close();
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 2);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);  // reported once, the fresh store is sound
}

TEST_F(PlayerPrefsDamagedTest, DamagedPagesOfARealStoreAreDetected) {
    // 400 values of 200 bytes are 80000 bytes, far more than the 16384 asked for below, so the
    // table spreads over many pages.
    for (int i = 0; i < 400; ++i)
        PlayerPrefs::SetString("key" + std::to_string(i), std::string(200, 'v'));
    PlayerPrefs::Save();
    PlayerPrefs::Close();
    // Keep the header page, scribble over the b-tree pages behind it.
    std::string bytes = test::ScratchDir::Read(Store());
    ASSERT_GT(bytes.size(), 16384u);
    // With the first 4096 bytes intact the file still begins like a database, so the damage has to
    // be noticed by SQLite while the store is being opened.
    for (std::size_t i = 4096; i < bytes.size(); i += 7)
        bytes[i] = static_cast<char>(i * 31);
    dir.Write("playerprefs.db", bytes);

    LogCapture capture;
    // "key1" was set above, so false means that the answer came from the fresh store.
    EXPECT_FALSE(PlayerPrefs::HasKey("key1"));
    EXPECT_EQ(capture.CountContaining(LogLevel::Error, "set aside as " + FileOf(1)), 1u);
    // The store was already in WAL mode, so the failed opening had no journal mode to switch and
    // the kept file matches byte for byte.
    EXPECT_EQ(test::ScratchDir::Read(FileOf(1)), bytes);
}

// Runs one PRAGMA check on `file` with the sqlite3 library itself and returns its first row.
std::string PragmaCheck(const std::filesystem::path& file, const char* pragma) {
    sqlite3* db = nullptr;
    // Opened read-only, so the check cannot change the file that PlayerPrefs is to open next.
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    // Stays as it is when the statement cannot be prepared or gives no row, so a check that failed
    // to run is not taken for "ok".
    std::string result = "(no row)";
    if (sqlite3_prepare_v2(db, pragma, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
        // Copied into the string here, since SQLite's text pointer is no longer valid once the
        // statement is finalized.
        result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    }
    // The statement goes first: sqlite3_close refuses to close a connection that still has one.
    // Finalizing a null statement does nothing.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return result;
}

TEST_F(PlayerPrefsDamagedTest, RowsOutOfKeyOrderAreCaughtAtOpen) {
    // A store written by the sqlite3 library, then one key's bytes patched in place: the row
    // stays well formed but sits out of key order, which quick_check does not look at.
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(Store().c_str(), &db), SQLITE_OK);
        // The table has the same shape as the one PlayerPrefs makes, and type 2 is its String, so
        // nothing but the key order will be wrong.
        ASSERT_EQ(sqlite3_exec(db,
                               "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                               "value) WITHOUT ROWID;"
                               "INSERT INTO prefs VALUES('aaaa',2,'first'),('cccc',2,'second'),"
                               "('k',2,'other key'),('name',2,'hero'),('pppp',2,'fifth'),('zzzz',2,'last');",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    std::string bytes = test::ScratchDir::Read(Store());
    const auto at = bytes.find("cccc");
    ASSERT_NE(at, std::string::npos);
    // The new key is as long as the old one, so every length and offset in the page still fits.
    // The stored order becomes aaaa, xxxx, k, name, pppp, zzzz, while a lookup relies on sorted
    // keys.
    bytes.replace(at, 4, "xxxx");
    dir.Write("playerprefs.db", bytes);
    // These two checks prove the premise: if quick_check found the damage as well, the test would
    // no longer show why the full check is needed.
    ASSERT_EQ(PragmaCheck(Store(), "PRAGMA quick_check"), "ok");
    ASSERT_NE(PragmaCheck(Store(), "PRAGMA integrity_check"), "ok");

    LogCapture capture;
    EXPECT_EQ(PlayerPrefs::GetString("name"), "");  // the fresh store holds nothing yet
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
    EXPECT_EQ(capture.CountContaining(LogLevel::Error, "set aside as " + FileOf(1)), 1u);
    // Kept for inspection, damaged row and all (opening it switched the journal mode in its header).
    EXPECT_NE(test::ScratchDir::Read(FileOf(1)).find("xxxx\x02second"), std::string::npos);

    PlayerPrefs::SetInt("k", 1234);
    PlayerPrefs::SetString("name", "hero");
    PlayerPrefs::Close();
    EXPECT_EQ(PlayerPrefs::GetInt("k"), 1234);
    // The old file held the text "other key" under "k". Getting the default shows that the old row
    // is gone and that the new value is an int.
    EXPECT_EQ(PlayerPrefs::GetString("k", "none"), "none");
    EXPECT_EQ(PlayerPrefs::GetString("name"), "hero");
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
}

// Found by fuzzing: a 162-byte store whose header lists page 1 on the free list. The integrity
// check passes, but the table made in it shares page 1, so a value set there is never found again.
TEST_F(PlayerPrefsDamagedTest, AValueSetInAStoreThatCannotKeepItGoesToAFreshStore) {
    const std::string hex =
        "53514c69746520666f726d617420330010000202004020200000000100000001000000000000000000000000000000"
        "000000000000000000f6ffffff00000000000000000000000000000000000000000000000000000000000000000000"
        "0001002e63010d0000000010000000000000000000000000000000000000e70000000000000000000000000000000000"
        "0000000000000000000000000041000000000000";
    std::string bytes;
    // Every two hex digits make one byte, so "1f" gives 31.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    dir.Write("playerprefs.db", bytes);

    LogCapture capture;
    // The insert itself succeeds, but each set looks its key up again afterwards. That lookup
    // misses, which counts as corruption, so the file is set aside and the same set runs once more
    // on a fresh store.
    PlayerPrefs::SetInt("k", 1234);
    EXPECT_EQ(PlayerPrefs::GetInt("k"), 1234);
    EXPECT_EQ(PlayerPrefs::GetString("k", "none"), "none");
    PlayerPrefs::Close();
    // Read after a reopen, so the value is in the new file and not just in memory.
    EXPECT_EQ(PlayerPrefs::GetInt("k"), 1234);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
    EXPECT_EQ(capture.CountContaining(LogLevel::Error, "set aside as " + FileOf(1)), 1u);
}

// Found by fuzzing: a store whose table's schema text was damaged into another shape (a fourth,
// NOT NULL column) passes the integrity check but refuses every value set.
TEST_F(PlayerPrefsDamagedTest, AStoreWhoseTableRefusesAValueGoesToAFreshStore) {
    {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(Store().string().c_str(), &raw), SQLITE_OK);
        // The misplaced comma splits the type column into "type I" and "TEGER NOT NULL".
        // PlayerPrefs finds a table named prefs and leaves it as it is, but its insert names only
        // key, type and value. TEGER would be NULL, and the constraint error that follows is
        // treated as corruption.
        ASSERT_EQ(sqlite3_exec(raw,
                               "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type I, TEGER NOT NULL, "
                               "value) WITHOUT ROWID",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(raw);
    }
    LogCapture capture;
    PlayerPrefs::SetInt("k", 1234);
    EXPECT_EQ(PlayerPrefs::GetInt("k"), 1234);
    PlayerPrefs::Close();
    EXPECT_EQ(PlayerPrefs::GetInt("k"), 1234);
    EXPECT_EQ(capture.CountContaining(LogLevel::Error, "set aside as " + FileOf(1)), 1u);
}

TEST_F(PlayerPrefsDamagedTest, EarlierSetAsideFilesAreNeverOverwritten) {
    // Takes the first number, so the search for a free name has to go on to 2.
    dir.Write("playerprefs.db.corrupt-1", "first");
    // Only the first 16 bytes are compared with SQLite's header. This text is longer than that, so
    // it is rejected for what it says, not for being short.
    dir.Write("playerprefs.db",
              "second garbage that is long enough to be a header..........................................");
    LogCapture capture;
    PlayerPrefs::SetInt("x", 1);
    EXPECT_EQ(test::ScratchDir::Read(FileOf(1)), "first");
    EXPECT_TRUE(std::filesystem::exists(FileOf(2)));
    EXPECT_EQ(PlayerPrefs::GetInt("x"), 1);
}

TEST_F(PlayerPrefsDamagedTest, SomethingElseInThePlaceOfTheFileIsSetAside) {
    // A directory skips the header check, which looks at regular files only, and SQLite then fails
    // to open it. That error is not one of a busy store, so the directory is set aside like a
    // damaged file.
    std::filesystem::create_directories(Store() / "inner");
    LogCapture capture;
    PlayerPrefs::SetInt("x", 4);
    EXPECT_EQ(PlayerPrefs::GetInt("x"), 4);
    // The inner folder shows that the directory was moved with its contents.
    EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(FileOf(1)) / "inner"));
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
}

TEST_F(PlayerPrefsDamagedTest, NoUsableFolderKeepsValuesInMemory) {
    // The persistent path is a plain file: nothing can be created under it.
    const auto blocker = dir.Write("blocker", "a file");
    // The store's path is now "blocker/playerprefs.db". Opening it fails, there is nothing there
    // to set aside, and the second attempt fails as well, which leaves the store in memory.
    UseFolder(blocker);
    LogCapture capture;
    PlayerPrefs::SetInt("x", 5);
    EXPECT_EQ(PlayerPrefs::GetInt("x"), 5);
    // One report covers both calls: the memory store is remembered under this path, so GetInt does
    // not try the file again.
    EXPECT_EQ(capture.CountContaining(LogLevel::Error, "kept in memory"), 1u);
    EXPECT_FALSE(capture.Contains("set aside as"));  // there was nothing to move
    EXPECT_EQ(test::ScratchDir::Read(blocker), "a file");
}

// The lock covers one call at a time, not a set and the get after it. The pair still agrees
// because each thread uses keys of its own, and the value tells whose it is: thread 2 stores 2007
// under "2/7".
TEST_F(PlayerPrefsTest, ConcurrentCallersEachKeepTheirValues) {
    constexpr int kThreads = 4;
    constexpr int kKeys = 100;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int k = 0; k < kKeys; ++k) {
                const std::string key = std::to_string(t) + "/" + std::to_string(k);
                PlayerPrefs::SetInt(key, t * 1000 + k);
                if (PlayerPrefs::GetInt(key, -1) != t * 1000 + k) ADD_FAILURE() << key;
            }
        });
    }
    // All threads must be done before Close(), or a late call would open the store again.
    for (auto& th : threads)
        th.join();
    PlayerPrefs::Close();
    // All 400 values are read from the reopened file, so a set that was lost between threads shows
    // as -1.
    for (int t = 0; t < kThreads; ++t) {
        for (int k = 0; k < kKeys; ++k) {
            EXPECT_EQ(PlayerPrefs::GetInt(std::to_string(t) + "/" + std::to_string(k), -1), t * 1000 + k);
        }
    }
}

}  // namespace
}  // namespace engine
