/*
 * Keeps the key-value store in one SQLite table and implements the Load and Commit steps that
 * IStore builds on. Open creates the folder, file and table, then compiles six statements that
 * live as long as the connection and are reused by every call. Load reads one row, while Commit
 * writes a whole group between BEGIN and COMMIT and rolls back on the first failure. Since the
 * statements are shared, each use must end with a reset and cleared bindings before the next one
 * starts.
 */
#include "platform/Store.h"

#include <sqlite3.h>

#include <algorithm>
#include <system_error>

namespace platform {
namespace {

struct StatementDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// SQLite takes an int length; keys and values beyond 2 GiB are not ours to store.
int Length(std::string_view text) { return static_cast<int>(std::min<std::size_t>(text.size(), 0x7fffffff)); }

}  // namespace

struct SqliteStore::Db {
    sqlite3* handle = nullptr;
    Statement select, upsert, remove, begin, commit, rollback;

    // The statements are finalized by hand because members are destroyed only after this body.
    // sqlite3_close refuses to close a connection that still has statements, which would leave the
    // file open.
    ~Db()
    {
        select.reset();
        upsert.reset();
        remove.reset();
        begin.reset();
        commit.reset();
        rollback.reset();
        if (handle)
            sqlite3_close(handle);
    }

    std::string Message() const { return handle ? sqlite3_errmsg(handle) : "out of memory"; }

    Result<Statement> Prepare(const char* sql)
    {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v3(handle, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK)
            return Error{Message()};
        return Statement(s);
    }

    // The reset ends the statement whatever the result was; a write left unfinished would make a
    // later COMMIT fail. The error text remains readable after it.
    Result<void> Run(sqlite3_stmt* s)
    {
        const int rc = sqlite3_step(s);
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW)
            return Error{Message()};
        return eng::Ok();
    }

    // Fixed setup statements: no outside input reaches them.
    Result<void> Exec(const char* sql)
    {
        char* message = nullptr;
        if (sqlite3_exec(handle, sql, nullptr, nullptr, &message) != SQLITE_OK) {
            // The text is copied first, since SQLite allocated the message and it must go back
            // through sqlite3_free, which accepts null.
            std::string text = message ? message : Message();
            sqlite3_free(message);
            return Error{text};
        }
        return eng::Ok();
    }
};

Result<std::unique_ptr<SqliteStore>> SqliteStore::Open(const std::filesystem::path& dataDir)
{
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec)
        return Error{"cannot create " + dataDir.string() + ": " + ec.message()};

    // Every early return below destroys this object, which closes whatever was opened so far.
    // SQLite usually hands out a handle even when opening fails, and the error text is read from
    // it.
    auto db = std::make_unique<Db>();
    const std::string file = (dataDir / kFileName).string();
    if (sqlite3_open_v2(file.c_str(), &db->handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK)
        return Error{"cannot open " + file + ": " + db->Message()};
    sqlite3_extended_result_codes(db->handle, 1);
    // A lock held by another connection is retried for up to 200 ms, so a call can block that long
    // before it fails as busy.
    sqlite3_busy_timeout(db->handle, 200);

    // WAL with synchronous=NORMAL keeps every committed group across a crash of the process;
    // only a power cut may lose the last groups, never leave half of one.
    for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL",
                            "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) "
                            "STRICT, WITHOUT ROWID"}) {
        Result<void> done = db->Exec(sql);
        if (!done)
            return Error{"cannot set up " + file + ": " + done.error()};
    }

    struct Prep {
        Statement* slot;
        const char* sql;
    };
    // Runs after the table exists, because SQLite checks table and column names while preparing.
    for (Prep p : {Prep{&db->select, "SELECT value FROM kv WHERE key = ?1"},
                   Prep{&db->upsert, "INSERT INTO kv (key, value) VALUES (?1, ?2) "
                                     "ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
                   Prep{&db->remove, "DELETE FROM kv WHERE key = ?1"}, Prep{&db->begin, "BEGIN IMMEDIATE"},
                   Prep{&db->commit, "COMMIT"}, Prep{&db->rollback, "ROLLBACK"}}) {
        Result<Statement> s = db->Prepare(p.sql);
        if (!s)
            return Error{"cannot prepare store statements: " + s.error()};
        *p.slot = std::move(*s);
    }
    return std::unique_ptr<SqliteStore>(new SqliteStore(std::move(db)));
}

SqliteStore::SqliteStore(std::unique_ptr<Db> db) : m_db(std::move(db)) {}

// Saving must happen here and not in the base destructor: by then Commit would no longer be
// reachable and the database would be closed. A failure has nowhere to go and is dropped.
SqliteStore::~SqliteStore() { (void)Save(); }

std::optional<IStore::Value> SqliteStore::Load(std::string_view key) const
{
    sqlite3_stmt* s = m_db->select.get();
    std::optional<Value> out;
    if (sqlite3_bind_text(s, 1, key.data(), Length(key), SQLITE_TRANSIENT) == SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW) {
        // The stored type decides the kind, and the STRICT table's ANY column converts nothing:
        // the text "12" comes back as a text, so GetInt on that key gives its fallback.
        switch (sqlite3_column_type(s, 0)) {
        case SQLITE_INTEGER: out = Value(static_cast<std::int64_t>(sqlite3_column_int64(s, 0))); break;
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            // Asked after the text, so the count belongs to the UTF-8 form just returned. Both are
            // used before the reset, which invalidates the pointer.
            const int bytes = sqlite3_column_bytes(s, 0);
            out = Value(std::string(text ? text : "", static_cast<std::size_t>(bytes)));
            break;
        }
        default: break;  // other kinds are never written by us
        }
    }
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return out;
}

// Either every write is applied or none is. IStore keeps its pending writes on failure, so the
// next Save repeats the whole group.
Result<void> SqliteStore::Commit(const std::map<std::string, Write, std::less<>>& writes)
{
    Db& db = *m_db;
    // BEGIN IMMEDIATE takes the write lock at once, so another writer is met here, before a row
    // has changed and with nothing to roll back.
    if (Result<void> begun = db.Run(db.begin.get()); !begun)
        return begun;
    for (const auto& [key, write] : writes) {
        // Both statements take the key as parameter 1; only the upsert has a second one. Deleting
        // a key that is not there also succeeds.
        sqlite3_stmt* s = write ? db.upsert.get() : db.remove.get();
        bool bound = sqlite3_bind_text(s, 1, key.data(), Length(key), SQLITE_TRANSIENT) == SQLITE_OK;
        if (write) {
            if (const auto* text = std::get_if<std::string>(&*write))
                bound = bound && sqlite3_bind_text(s, 2, text->data(), Length(*text), SQLITE_TRANSIENT) == SQLITE_OK;
            else
                bound = bound && sqlite3_bind_int64(s, 2, std::get<std::int64_t>(*write)) == SQLITE_OK;
        }
        Result<void> done = bound ? db.Run(s) : Result<void>(Error{db.Message()});
        if (!done) {
            // Needed when a bind failed, because Run was then skipped and did not clean up. `done`
            // already holds its message, which the rollback could otherwise replace.
            sqlite3_reset(s);
            sqlite3_clear_bindings(s);
            (void)db.Run(db.rollback.get());
            return done;
        }
    }
    // A failed COMMIT can leave the transaction open, and the next BEGIN would then fail, hence
    // the rollback.
    if (Result<void> committed = db.Run(db.commit.get()); !committed) {
        (void)db.Run(db.rollback.get());
        return committed;
    }
    return eng::Ok();
}

}  // namespace platform
