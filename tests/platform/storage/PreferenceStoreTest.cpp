/*
 * Takes PreferenceStore through its life: typed values in memory, saving to an SQLite file,
 * reopening, and starting when the file is damaged, locked or impossible to create. The store is
 * static and shared by the whole process, so the fixture closes it around each test, and Reopen
 * makes sure that a value really came from disk. Sets and deletes are collected until Save. A
 * crash is played by a forked child that exits without closing, and damaged files are made mostly
 * by altering the bytes of real databases.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/base/Log.h"
#include "platform/storage/Files.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/TempDir.h"

#include <sqlite3.h>

namespace kh {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// TearDown runs before the members are destroyed, so the database is closed by the time TempDir
// removes its folder.
class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override { PreferenceStore::Close(); }
    void TearDown() override { PreferenceStore::Close(); }

    // A failed ASSERT leaves only this helper, not the test that called it, so the test's later
    // checks still run and may fail as well.
    void Reopen() {
        PreferenceStore::Close();
        ASSERT_TRUE(PreferenceStore::Open(path));
    }

    // Must be declared before path, whose initializer calls it.
    TempDir dir;
    std::string path = dir.Path("prefs.db");
};

// The unnamed stream is destroyed at the end of the statement, so the bytes are flushed and the
// file closed before the caller opens it.
void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Directory order is unspecified, so the names are sorted. A name sorts before any longer name
// that begins with it, which puts the copy of the database ahead of its "-wal" companion.
std::vector<std::string> DamagedCopies(const std::string& dir) {
    std::vector<std::string> found;
    for (const auto& e : fs::directory_iterator(dir)) {
        std::string name = e.path().filename().string();
        if (name.find(".damaged-") != std::string::npos) found.push_back(name);
    }
    std::sort(found.begin(), found.end());
    return found;
}

// The store is never opened here: getters, setters and deletion have to work without a file.
TEST_F(PreferenceStoreTest, TypesAndDefaultsInMemory) {
    ASSERT_FALSE(PreferenceStore::IsOpen());
    // Missing keys, reads of the wrong type and a Save without a file are all ordinary use, so the
    // log must still be empty at the end.
    LogCapture log;

    EXPECT_FALSE(PreferenceStore::HasKey("Balance"));
    EXPECT_EQ(PreferenceStore::TypeOf("Balance"), PreferenceType::None);
    EXPECT_EQ(PreferenceStore::GetInt("Balance"), 0);
    EXPECT_EQ(PreferenceStore::GetInt("Balance", 7), 7);
    EXPECT_EQ(PreferenceStore::GetFloat("Balance"), 0.0f);
    EXPECT_EQ(PreferenceStore::GetFloat("Balance", 1.5f), 1.5f);
    EXPECT_EQ(PreferenceStore::GetString("Balance"), "");
    EXPECT_EQ(PreferenceStore::GetString("Balance", "нет"), "нет");

    PreferenceStore::SetInt("i", 5);
    PreferenceStore::SetFloat("f", 2.5f);
    PreferenceStore::SetString("s", "Привет, 500 ₽");

    // Every key read through every getter: only its own type yields the value.
    struct Row {
        const char* key;
        PreferenceType type;
        int32_t asInt;
        float asFloat;
        std::string asString;
    };
    const Row rows[] = {
        {"i", PreferenceType::Int, 5, -1.0f, "d"},
        {"f", PreferenceType::Float, -1, 2.5f, "d"},
        {"s", PreferenceType::String, -1, -1.0f, "Привет, 500 ₽"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.key);
        EXPECT_TRUE(PreferenceStore::HasKey(r.key));
        EXPECT_EQ(PreferenceStore::TypeOf(r.key), r.type);
        EXPECT_EQ(PreferenceStore::GetInt(r.key, -1), r.asInt);
        EXPECT_EQ(PreferenceStore::GetFloat(r.key, -1.0f), r.asFloat);
        EXPECT_EQ(PreferenceStore::GetString(r.key, "d"), r.asString);
    }

    // Writing another type replaces the old one.
    PreferenceStore::SetFloat("i", 0.25f);
    EXPECT_EQ(PreferenceStore::TypeOf("i"), PreferenceType::Float);
    EXPECT_EQ(PreferenceStore::GetInt("i", -1), -1);

    PreferenceStore::SetInt("B", 1);
    std::vector<std::string> order;
    for (const PreferenceEntry& e : PreferenceStore::Keys()) order.push_back(e.key);
    // Keys come sorted by byte value, so the capital B stands before the lower-case names although
    // it was set last.
    EXPECT_EQ(order, (std::vector<std::string>{"B", "f", "i", "s"}));

    PreferenceStore::DeleteKey("f");
    PreferenceStore::DeleteKey("never-there");
    EXPECT_FALSE(PreferenceStore::HasKey("f"));
    PreferenceStore::Save();  // nothing to write to: must simply do nothing
    PreferenceStore::DeleteAll();
    EXPECT_TRUE(PreferenceStore::Keys().empty());
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(PreferenceStoreTest, ValuesSurviveCloseAndReopenExactly) {
    ASSERT_TRUE(PreferenceStore::Open(path));
    // Values that a detour through short decimal text would spoil: 0.1 and 1/3 have no exact
    // binary form, FLT_MIN / 4 is subnormal, and 16777217 needs 25 bits, so the literal itself is
    // already rounded to 16777216.
    const float floats[] = {0.1f, 1.0f / 3.0f, FLT_MIN / 4, FLT_MAX, 16777217.0f, -273.15f};
    for (size_t i = 0; i < std::size(floats); ++i)
        PreferenceStore::SetFloat("f" + std::to_string(i), floats[i]);
    PreferenceStore::SetInt("min", INT_MIN);
    PreferenceStore::SetInt("max", INT_MAX);
    PreferenceStore::SetString("ru", "Эта часть готова! ₽");
    PreferenceStore::SetString("empty", "");
    // The explicit length keeps the zero byte and what follows; built from the bare literal, the
    // string would end after "a".
    PreferenceStore::SetString("nul", std::string("a\0b", 3));
    PreferenceStore::Save();

    Reopen();
    for (size_t i = 0; i < std::size(floats); ++i) {
        std::string key = "f" + std::to_string(i);
        // Comparing bits demands the very same float, and the default of 99 exposes a key that was
        // lost.
        EXPECT_EQ(std::bit_cast<uint32_t>(PreferenceStore::GetFloat(key, 99.0f)),
                  std::bit_cast<uint32_t>(floats[i]))
            << key;
    }
    EXPECT_EQ(PreferenceStore::GetInt("min"), INT_MIN);
    EXPECT_EQ(PreferenceStore::GetInt("max"), INT_MAX);
    EXPECT_EQ(PreferenceStore::GetString("ru"), "Эта часть готова! ₽");
    // An empty string is a stored value and must not come back as a missing key.
    EXPECT_EQ(PreferenceStore::TypeOf("empty"), PreferenceType::String);
    EXPECT_EQ(PreferenceStore::GetString("nul"), std::string("a\0b", 3));
}

TEST_F(PreferenceStoreTest, DeletionsAndReplacementsReachTheFile) {
    ASSERT_TRUE(PreferenceStore::Open(path));
    PreferenceStore::SetInt("a", 1);
    PreferenceStore::SetInt("b", 2);
    PreferenceStore::SetInt("c", 3);
    PreferenceStore::Save();

    // Several changes to one key before a save must leave just the last one in the file: b changes
    // type, c ends as 9, and d never appears.
    PreferenceStore::DeleteKey("a");
    PreferenceStore::SetString("b", "two");
    PreferenceStore::DeleteKey("c");
    PreferenceStore::SetInt("c", 9);  // deleted and written again before one save
    PreferenceStore::SetInt("d", 4);
    PreferenceStore::DeleteKey("d");  // written and deleted before one save
    PreferenceStore::Save();
    Reopen();
    EXPECT_FALSE(PreferenceStore::HasKey("a"));
    EXPECT_EQ(PreferenceStore::GetString("b"), "two");
    EXPECT_EQ(PreferenceStore::GetInt("c"), 9);
    EXPECT_FALSE(PreferenceStore::HasKey("d"));

    // The order counts: the wipe covers what came before it, while the key set afterwards must
    // survive the same save.
    PreferenceStore::DeleteAll();
    PreferenceStore::SetInt("after", 1);
    PreferenceStore::Save();
    Reopen();
    ASSERT_EQ(PreferenceStore::Keys().size(), 1u);
    EXPECT_EQ(PreferenceStore::GetInt("after"), 1);
}

// Runs `body` in a child process that then dies without closing anything, as the game
// does when the phone kills it.
int RunAndDie(const std::function<bool()>& body) {
    pid_t pid = fork();
    // _exit runs no destructors or exit handlers, so the store stays unclosed and the child does
    // not remove the parent's temporary folder.
    if (pid == 0) _exit(body() ? 0 : 1);
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal gives -1, which keeps it apart from a body that returned false,
    // which gives 1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The parent has no database open at the fork, as SetUp closed it; an SQLite connection must not
// be carried into a child process.
TEST_F(PreferenceStoreTest, CrashBeforeSaveLosesOnlyTheUnsavedWrites) {
    int exitCode = RunAndDie([&] {
        if (!PreferenceStore::Open(path)) return false;
        PreferenceStore::SetInt("Balance", 5000);
        PreferenceStore::SetFloat("Health", 80.0f);
        PreferenceStore::Save();
        PreferenceStore::SetInt("Balance", 100);
        PreferenceStore::SetString("Unsaved", "x");
        return true;
    });
    ASSERT_EQ(exitCode, 0);
    // The saved transaction lives only in the write-ahead log the dead process left.
    ASSERT_TRUE(fs::exists(path + "-wal"));

    // Recovering the log left by a dead process is normal, so it must not be reported.
    LogCapture log;
    ASSERT_TRUE(PreferenceStore::Open(path));
    EXPECT_EQ(PreferenceStore::GetInt("Balance"), 5000);
    EXPECT_EQ(PreferenceStore::GetFloat("Health"), 80.0f);
    EXPECT_FALSE(PreferenceStore::HasKey("Unsaved"));
    EXPECT_TRUE(log.Entries().empty());
}

// Makes a database with the store itself and returns its contents. Each key holds 200 characters,
// so 300 keys carry at least 60000 bytes of values and fill many pages. The file is removed, and
// the store is left closed.
std::string ValidDatabaseBytes(const std::string& path, int keys) {
    PreferenceStore::Open(path);
    for (int i = 0; i < keys; ++i)
        PreferenceStore::SetString("key" + std::to_string(i), std::string(200, 'x'));
    PreferenceStore::Save();
    PreferenceStore::Close();  // the last connection folds the log into the file
    std::string bytes;
    Files::ReadAllText(path, bytes);
    fs::remove(path);
    return bytes;
}

// A sound database that some other program made, in the rollback journal mode.
std::string ForeignDatabaseBytes(const std::string& path, const char* sql) {
    // Uses SQLite directly, because the store would create its own table layout.
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
    std::string bytes;
    Files::ReadAllText(path, bytes);
    fs::remove(path);
    return bytes;
}

TEST_F(PreferenceStoreTest, DamagedFileIsMovedAsideAndAFreshStoreStarts) {
    std::string garbage;
    // A fixed formula gives the same bytes on every run. The first is 13, so the file cannot begin
    // with SQLite's "SQLite format 3" signature.
    for (int i = 0; i < 8192; ++i) garbage += char((i * 7919 + 13) % 251);
    std::string valid = ValidDatabaseBytes(dir.Path("valid.db"), 300);
    // Makes sure that the page overwritten below exists: it ends at byte 24576.
    ASSERT_GT(valid.size(), 40000u);
    std::string scribbled = valid;
    // Replaces bytes 20480 to 24575, so the header stays intact and the damage sits deeper in the
    // file.
    scribbled.replace(5 * 4096, 4096, garbage.substr(0, 4096));
    std::string otherLayout = ForeignDatabaseBytes(
        dir.Path("other.db"), "CREATE TABLE prefs (name TEXT, value TEXT); INSERT INTO prefs VALUES ('a', 'b');");
    std::string otherProgram = ForeignDatabaseBytes(dir.Path("other.db"), "CREATE TABLE notes (text TEXT);");
    // The library opens a file of a newer write version read-only: every save would fail.
    std::string newerFormat = otherLayout;
    // Offset 18 of an SQLite header is the write version, where 1 means a rollback journal and 2 a
    // write-ahead log.
    newerFormat[18] = 3;
    // A schema format number the library does not know: it refuses the file with a plain
    // error, not as corrupt, and the game must not take that for a file it cannot have.
    std::string unknownSchema = valid;
    // The schema format is a big-endian number at offsets 44 to 47, so this sets its lowest byte;
    // the formats in use go up to 4.
    unknownSchema[47] = 9;

    struct Case {
        const char* what;
        std::string bytes;
        bool withLog;
    };
    const Case cases[] = {
        {"garbage bytes", garbage, true},
        {"truncated header", valid.substr(0, 40), false},
        {"torn file", valid.substr(0, valid.size() / 2), false},
        {"scribbled page", scribbled, false},
        {"another layout of the table", otherLayout, false},
        {"another program's database", otherProgram, false},
        {"a newer file format", newerFormat, false},
        {"an unknown schema format", unknownSchema, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PreferenceStore::Close();
        // Copies set aside for the previous row would upset the counts below. The store is closed
        // first, so no open file is deleted.
        for (const auto& e : fs::directory_iterator(dir.Path())) fs::remove(e.path());
        WriteBytes(path, c.bytes);
        if (c.withLog) WriteBytes(path + "-wal", garbage);

        LogCapture log;
        // Damage does not make Open fail: it succeeds with an empty store, and the single error in
        // the log is the only sign.
        ASSERT_TRUE(PreferenceStore::Open(path));
        EXPECT_TRUE(PreferenceStore::Keys().empty());
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].level, LogLevel::Error);
        EXPECT_NE(log.Entries()[0].message.find("damaged"), std::string::npos) << log.Entries()[0].message;

        std::vector<std::string> copies = DamagedCopies(dir.Path());
        ASSERT_EQ(copies.size(), c.withLog ? 2u : 1u);
        // rfind with position 0 can match only at the start, so this tests the prefix.
        EXPECT_EQ(copies[0].rfind("prefs.db.damaged-", 0), 0u) << copies[0];
        std::string kept;
        Files::ReadAllText(dir.Path(copies[0]), kept);
        // The old file has to be moved, not rewritten, so that its contents can still be examined.
        EXPECT_EQ(kept, c.bytes);
        if (c.withLog) {
            // SQLite looks for a log under the database's name plus "-wal", so the pair must keep
            // matching names.
            EXPECT_EQ(copies[1], copies[0] + "-wal");
        }

        // The fresh store is a working store.
        PreferenceStore::SetInt("Balance", 42);
        PreferenceStore::Save();
        Reopen();
        EXPECT_EQ(PreferenceStore::GetInt("Balance"), 42);
        // Still the one entry from the first Open: the replacement file must reopen without being
        // called damaged again.
        EXPECT_EQ(log.Entries().size(), 1u);
    }
}

TEST_F(PreferenceStoreTest, AFileLockedByAnotherProgramIsLeftAlone) {
    // A second copy of the game (or a tool) holding the file must not make this one
    // think the save is damaged and move it away.
    Reopen();
    PreferenceStore::SetInt("Balance", 777);
    PreferenceStore::Save();
    PreferenceStore::Close();

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // The exclusive transaction keeps readers out as well as writers, so the store cannot even
    // look at the contents.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    {
        LogCapture log;
        EXPECT_FALSE(PreferenceStore::Open(path));
        EXPECT_TRUE(PreferenceStore::IsMemoryOnly());
        EXPECT_TRUE(log.ContainsSubstring("left as it is"));
        EXPECT_TRUE(DamagedCopies(dir.Path()).empty());
        PreferenceStore::SetInt("Balance", 1);  // in memory only
        // Saving while in memory only must not touch the file, which the last check confirms by
        // finding 777 and not 1.
        PreferenceStore::Save();
    }
    // The lock has to go before Reopen, which expects Open to succeed.
    sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    Reopen();
    EXPECT_EQ(PreferenceStore::GetInt("Balance"), 777);
}

// Open does not create missing parent folders. It reports one error and returns false, yet values
// can still be set and read for the rest of the session.
TEST_F(PreferenceStoreTest, UncreatableFileKeepsTheGameRunningInMemory) {
    LogCapture log;
    EXPECT_FALSE(PreferenceStore::Open(dir.Path("no/such/folder/prefs.db")));
    EXPECT_FALSE(PreferenceStore::IsOpen());
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, LogLevel::Error);

    PreferenceStore::SetInt("Balance", 5000);
    PreferenceStore::Save();
    EXPECT_EQ(PreferenceStore::GetInt("Balance"), 5000);
}

}  // namespace
}  // namespace kh
