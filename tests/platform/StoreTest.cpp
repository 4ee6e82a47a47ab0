/*
 * Checks that keys and values survive a reopen, first with one set of contract tests run against
 * both the in-memory and the SQLite store. Those tests see a backend only through IStore: they
 * write through the store from Open, call Save, and read back through the one from Reopen. The
 * tests after them cover what is particular to one store, such as failing saves or the database
 * file itself. The last one kills a forked writer again and again and checks that each group of
 * writes was kept whole or not at all.
 */
#include "platform/Store.h"

#include "platform/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <limits>
#include <thread>

namespace platform {
namespace {

// Each backend opens a store and reopens it as a later run of the program would.
struct MemoryBackend {
    MemoryStore store;
    IStore& Open() { return store; }
    // Restart drops what was not saved, and the same object then serves as the next run's store.
    IStore& Reopen()
    {
        store.Restart();
        return store;
    }
};

// Members are destroyed in reverse order, so the store closes its database before the folder
// object goes.
struct SqliteBackend {
    test::TempDir dir;
    std::unique_ptr<SqliteStore> store;
    IStore& Open()
    {
        auto opened = SqliteStore::Open(dir.Path() / "data");
        EXPECT_TRUE(opened) << opened.error();
        store = std::move(*opened);
        return *store;
    }
    IStore& Reopen()
    {
        // The old store must be closed first, or the new one would open beside a live connection.
        // References from an earlier Open dangle from here on, so the tests go on with the
        // returned one.
        store.reset();
        return Open();
    }
};

template <class Backend>
class StoreContract : public testing::Test {
protected:
    Backend backend;
};

using Backends = testing::Types<MemoryBackend, SqliteBackend>;
// Each TYPED_TEST below is instantiated once for each backend. The fixture is then a dependent
// base class, which is why the tests must write this->backend.
TYPED_TEST_SUITE(StoreContract, Backends);

TYPED_TEST(StoreContract, AbsentKeysGiveTheDefaults)
{
    IStore& s = this->backend.Open();
    EXPECT_EQ(s.GetString("username"), "");
    EXPECT_EQ(s.GetString("username", "Unknown User"), "Unknown User");
    EXPECT_EQ(s.GetInt("remember_me"), 0);
    EXPECT_EQ(s.GetInt("remember_me", 5), 5);
    EXPECT_FALSE(s.HasKey("user_id"));
}

TYPED_TEST(StoreContract, TextsAndIntegersStayApart)
{
    IStore& s = this->backend.Open();
    s.SetString("text", "5");
    s.SetInt("number", 5);
    ASSERT_TRUE(s.Save());
    IStore& r = this->backend.Reopen();
    // The defaults -1 and "none" differ from the stored 5, so a converted value could not pass for
    // a missing one.
    EXPECT_EQ(r.GetInt("text", -1), -1) << "a text never reads as an integer";
    EXPECT_EQ(r.GetString("number", "none"), "none") << "an integer never reads as a text";
    EXPECT_EQ(r.GetString("text"), "5");
    EXPECT_EQ(r.GetInt("number"), 5);

    r.SetInt("text", 9);  // a key takes the kind of its last write
    EXPECT_EQ(r.GetInt("text"), 9);
    EXPECT_EQ(r.GetString("text", "gone"), "gone");
}

TYPED_TEST(StoreContract, ReadsSeeUnsavedWritesAndSaveKeepsThem)
{
    IStore& s = this->backend.Open();
    s.SetString("user_id", "u1");
    s.SetInt("remember_me", 1);
    s.SetString("saved_username", "");
    EXPECT_EQ(s.GetString("user_id"), "u1");
    EXPECT_TRUE(s.HasKey("saved_username")) << "an empty text is a stored value";
    ASSERT_TRUE(s.Save());

    IStore& r = this->backend.Reopen();
    EXPECT_EQ(r.GetString("user_id"), "u1");
    EXPECT_EQ(r.GetInt("remember_me"), 1);
    EXPECT_TRUE(r.HasKey("saved_username"));
    // The default "x" must not come back: an empty text is present, not absent.
    EXPECT_EQ(r.GetString("saved_username", "x"), "");
}

TYPED_TEST(StoreContract, DeletedKeysAreGoneAfterSave)
{
    IStore& s = this->backend.Open();
    s.SetString("user_id", "u1");
    s.SetString("username", "ann");
    ASSERT_TRUE(s.Save());
    s.DeleteKey("user_id");
    // Deleting a key that was never stored is no error and must not make the next Save fail.
    s.DeleteKey("never_written");
    EXPECT_FALSE(s.HasKey("user_id")) << "a delete shows before Save";
    ASSERT_TRUE(s.Save());

    IStore& r = this->backend.Reopen();
    EXPECT_FALSE(r.HasKey("user_id"));
    EXPECT_EQ(r.GetString("username"), "ann");
    r.SetString("user_id", "u2");  // a deleted key can be written again
    ASSERT_TRUE(r.Save());
    EXPECT_EQ(this->backend.Reopen().GetString("user_id"), "u2");
}

TYPED_TEST(StoreContract, AnyKeyAndValueRoundTrip)
{
    // Pasted into an SQL statement, this text would end the quoted literal and run as a command;
    // it survives only if keys and values are kept apart from the statement.
    const std::string sqlish = "x'); DROP TABLE kv; --";
    const std::string json = R"({"games":[{"_id":"1","gameName":"Wheel \"é\""}]})";
    IStore& s = this->backend.Open();
    s.SetString(sqlish, sqlish);
    s.SetString("games_json", json);
    s.SetString("", "empty key");
    // Both limits need all 64 bits. A detour through double would turn the maximum,
    // 9223372036854775807, into 9223372036854775808, which no longer fits.
    s.SetInt("max", std::numeric_limits<std::int64_t>::max());
    s.SetInt("min", std::numeric_limits<std::int64_t>::min());
    ASSERT_TRUE(s.Save());

    IStore& r = this->backend.Reopen();
    EXPECT_EQ(r.GetString(sqlish), sqlish);
    EXPECT_EQ(r.GetString("games_json"), json);
    EXPECT_EQ(r.GetString(""), "empty key");
    EXPECT_EQ(r.GetInt("max"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(r.GetInt("min"), std::numeric_limits<std::int64_t>::min());
}

TEST(MemoryStore, UnsavedWritesDoNotSurviveARestartAndFailedSavesKeepThem)
{
    MemoryStore s;
    s.SetString("a", "1");
    s.Restart();
    EXPECT_FALSE(s.HasKey("a"));

    s.SetString("a", "1");
    s.FailSaves("disk full");
    Result<void> failed = s.Save();
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error(), "disk full");
    s.FailSaves("");
    ASSERT_TRUE(s.Save()) << "the writes of a failed Save are still pending";
    s.Restart();
    EXPECT_EQ(s.GetString("a"), "1");
    // Save ran twice, but only the successful call is counted.
    EXPECT_EQ(s.SaveCount(), 1);
}

// Reads one column of one row through a separate connection, as another program would see it.
std::string Query(const std::filesystem::path& file, const char* sql)
{
    sqlite3* db = nullptr;
    // Stays in place when the file cannot be opened, the statement is not valid or no row comes
    // back; an SQL NULL gives "<null>" instead. A failed comparison thus shows which it was.
    std::string out = "<error>";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(s, 0);
            // The text belongs to the statement, so it is copied before the finalize below frees
            // it.
            out = text ? reinterpret_cast<const char*>(text) : "<null>";
        }
        // Finalizing a null statement does nothing, so this also serves a failed prepare.
        sqlite3_finalize(s);
    }
    // Needed after a failed open too, since SQLite normally hands out a connection even then.
    sqlite3_close(db);
    return out;
}

TEST(SqliteStore, LivesInTheDataFolderAsAWalStrictTableKeepingTypes)
{
    test::TempDir dir;
    // Neither folder exists yet, so Open has to create both levels.
    const auto data = dir.Path() / "nested" / "data";
    auto opened = SqliteStore::Open(data);
    ASSERT_TRUE(opened) << opened.error();
    std::unique_ptr<SqliteStore> store = std::move(*opened);
    store->SetInt("remember_me", 1);
    store->SetString("user_id", "42");
    ASSERT_TRUE(store->Save());

    const auto file = data / "store.sqlite3";
    ASSERT_TRUE(std::filesystem::exists(file));
    // The store is still open here, so these queries also show that Save made its writes visible
    // to another connection.
    EXPECT_EQ(Query(file, "PRAGMA journal_mode"), "wal");
    EXPECT_EQ(Query(file, "SELECT strict FROM pragma_table_list WHERE name = 'kv'"), "1");
    EXPECT_EQ(Query(file, "SELECT typeof(value) FROM kv WHERE key = 'remember_me'"), "integer");
    EXPECT_EQ(Query(file, "SELECT typeof(value) FROM kv WHERE key = 'user_id'"), "text")
        << "a numeric text stays a text";
}

TEST(SqliteStore, UnsavedWritesAreCommittedOnACleanClose)
{
    test::TempDir dir;
    {
        // Nothing calls Save in this block; the value reaches the file only because destroying the
        // store commits pending writes.
        auto store = SqliteStore::Open(dir.Path());
        ASSERT_TRUE(store);
        (*store)->SetString("PlayerCoins", "10.00");
    }
    auto again = SqliteStore::Open(dir.Path());
    ASSERT_TRUE(again);
    EXPECT_EQ((*again)->GetString("PlayerCoins"), "10.00");
}

TEST(SqliteStore, AFolderThatCannotBeCreatedFailsToOpen)
{
    test::TempDir dir;
    // A regular file stands where a folder is needed, so creating a folder below it fails even for
    // root, which a permission check would not stop.
    const auto blocker = dir.Path() / "file";
    { std::FILE* f = std::fopen(blocker.c_str(), "w"); ASSERT_NE(f, nullptr); std::fclose(f); }
    auto store = SqliteStore::Open(blocker / "data");
    EXPECT_FALSE(store);
    EXPECT_FALSE(store.error().empty());
}

// The child writes groups forever: group g sets every key to g, then saves and reports g.
[[noreturn]] void WriteGroupsForever(const std::filesystem::path& dir, int report, int keys)
{
    // The forked child leaves by _exit, so it neither runs the test program's exit handlers nor
    // flushes its copied output buffers. The codes 2, 3 and 4 tell a failed open, save and report
    // apart.
    auto opened = SqliteStore::Open(dir);
    if (!opened)
        _exit(2);
    SqliteStore& store = **opened;
    // Goes on from the group the last run left; in a new store the key is absent and reads as 0,
    // so the first group is 1.
    std::int64_t g = store.GetInt("k0");
    for (;;) {
        ++g;
        for (int k = 0; k < keys; ++k) {
            store.SetInt("k" + std::to_string(k), g);
            store.SetString("t" + std::to_string(k), "group " + std::to_string(g));
        }
        if (!store.Save())
            _exit(3);
        // Reported only after Save has succeeded, so every number in the pipe stands for a group
        // that must survive the kill.
        if (write(report, &g, sizeof g) != static_cast<ssize_t>(sizeof g))
            _exit(4);
    }
}

TEST(SqliteStore, AWriterKilledMidStreamLeavesEveryGroupWhole)
{
    test::TempDir dir;
    constexpr int kKeys = 40;
    std::int64_t lastReported = 0;
    // Several kills at different moments, each one resuming from what the previous one left.
    for (int round = 0; round < 6; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            WriteGroupsForever(dir.Path(), fds[1], kKeys);
        }
        // The parent must drop its write end, or the reading loop after the kill would never see
        // the end of the pipe and would block.
        close(fds[1]);

        // Let it save a few groups, then kill it after a varying delay, mid-write most likely.
        const std::int64_t startedAt = lastReported;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (lastReported < startedAt + 3 && std::chrono::steady_clock::now() < until) {
            pollfd p{fds[0], POLLIN, 0};
            // Waiting at most 100 ms at a time lets the loop check its deadline even when the
            // child reports nothing.
            if (poll(&p, 1, 100) > 0) {
                std::int64_t g = 0;
                if (read(fds[0], &g, sizeof g) == static_cast<ssize_t>(sizeof g))
                    lastReported = g;
                else
                    break;
            }
        }
        ASSERT_GE(lastReported, startedAt + 3) << "the writer made no progress";
        // The delay grows from 0 to 750 microseconds over the six rounds, so that the kills strike
        // at different points of a group.
        std::this_thread::sleep_for(std::chrono::microseconds(150 * round));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Signalling a child that has exited but is not yet reaped succeeds too, so only the wait
        // status shows that the kill ended it, and not one of its own exit codes.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer ended by itself: " << status;
        std::int64_t g = 0;
        while (read(fds[0], &g, sizeof g) == static_cast<ssize_t>(sizeof g))
            lastReported = g;  // groups reported saved before the kill
        close(fds[0]);

        // Opened anew in each round and closed at its end, so no SQLite connection is carried
        // across the next fork.
        auto opened = SqliteStore::Open(dir.Path());
        ASSERT_TRUE(opened) << opened.error();
        const SqliteStore& store = **opened;
        const std::int64_t saved = store.GetInt("k0");
        EXPECT_GE(saved, lastReported) << "a group reported as saved was lost";
        // The child may die after its commit but before its report. If 7 was the last group
        // reported, the store may hold 7 or 8, but neither 6 nor 9.
        EXPECT_LE(saved, lastReported + 1) << "only the group being committed may be newer";
        // Every key, integer and text alike, must carry the same group number; a mix of two
        // numbers would mean that part of a Save was kept.
        for (int k = 0; k < kKeys; ++k) {
            ASSERT_EQ(store.GetInt("k" + std::to_string(k)), saved) << "partial group at key k" << k;
            ASSERT_EQ(store.GetString("t" + std::to_string(k)), "group " + std::to_string(saved));
        }
        // The next child counts on from the saved group, which may be one past the last report, so
        // the progress check has to start there as well.
        lastReported = saved;
    }
}

}  // namespace
}  // namespace platform
