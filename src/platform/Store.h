#pragma once
// The key-value store: texts and integers kept apart under text keys. Writes collect in memory
// and Save() commits all of them as one group (one transaction): after a crash either the whole
// group is on disk or none of it. Reads see unsaved writes. A key holds one kind at a time: a
// text key read as an integer (or the reverse) gives the default.

#include "engine/Result.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace platform {
using eng::Error;
using eng::Result;

class IStore {
public:
    IStore() = default;
    IStore(const IStore&) = delete;
    IStore& operator=(const IStore&) = delete;
    virtual ~IStore() = default;

    /// The text under `key`, or `fallback` when the key is absent or holds an integer.
    std::string GetString(std::string_view key, std::string_view fallback = "") const;
    void SetString(std::string_view key, std::string_view value);
    /// The integer under `key`, or `fallback` when the key is absent or holds a text.
    std::int64_t GetInt(std::string_view key, std::int64_t fallback = 0) const;
    void SetInt(std::string_view key, std::int64_t value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    /// Commits every write since the last Save as one group; on failure the writes stay pending.
    Result<void> Save();

protected:
    using Value = std::variant<std::string, std::int64_t>;
    /// A pending write: a value, or nothing for a delete.
    using Write = std::optional<Value>;

    /// The saved value of `key`, or nothing.
    virtual std::optional<Value> Load(std::string_view key) const = 0;
    /// Writes every pending change as one group.
    virtual Result<void> Commit(const std::map<std::string, Write, std::less<>>& writes) = 0;

    /// Forgets unsaved writes (a fake's "restart").
    void DropPending() { m_pending.clear(); }

private:
    std::optional<Value> Current(std::string_view key) const;
    std::map<std::string, Write, std::less<>> m_pending;
};

/// SQLite store in "<dataDir>/store.sqlite3": WAL journal, one STRICT table whose value column
/// keeps each value's own type, prepared statements only.
class SqliteStore final : public IStore {
public:
    /// Opens (creating the folder, file and table when missing).
    static Result<std::unique_ptr<SqliteStore>> Open(const std::filesystem::path& dataDir);
    /// Commits pending writes (a clean shutdown is not a crash), then closes.
    ~SqliteStore() override;

    static constexpr const char* kFileName = "store.sqlite3";

private:
    struct Db;
    explicit SqliteStore(std::unique_ptr<Db> db);
    std::optional<Value> Load(std::string_view key) const override;
    Result<void> Commit(const std::map<std::string, Write, std::less<>>& writes) override;
    std::unique_ptr<Db> m_db;
};

/// In-memory store for tests: the same rules, with the saved state visible.
class MemoryStore final : public IStore {
public:
    /// Number of successful Save() calls that had writes.
    int SaveCount() const { return m_saves; }
    /// Drops unsaved writes, as a crash and restart would.
    void Restart() { DropPending(); }
    /// Makes the next Save() calls fail with `message` (empty: succeed again).
    void FailSaves(std::string message) { m_failure = std::move(message); }

private:
    std::optional<Value> Load(std::string_view key) const override;
    Result<void> Commit(const std::map<std::string, Write, std::less<>>& writes) override;
    std::map<std::string, Value, std::less<>> m_saved;
    std::string m_failure;
    int m_saves = 0;
};

}  // namespace platform
