/*
 * Lays unsaved writes over the saved state: setters only fill m_pending, and reads look there
 * before asking Load. Save passes the whole map to Commit, which each store implements.
 * MemoryStore does so with a plain map.
 */
#include "platform/Store.h"

namespace platform {

// A pending delete is an entry without a value. It is returned as it is, so the saved value does
// not show through.
std::optional<IStore::Value> IStore::Current(std::string_view key) const
{
    auto it = m_pending.find(key);
    if (it != m_pending.end())
        return it->second;
    return Load(key);
}

std::string IStore::GetString(std::string_view key, std::string_view fallback) const
{
    std::optional<Value> v = Current(key);
    if (v)
        if (const auto* s = std::get_if<std::string>(&*v))
            return *s;
    return std::string(fallback);
}

void IStore::SetString(std::string_view key, std::string_view value)
{
    m_pending.insert_or_assign(std::string(key), Write(Value(std::string(value))));
}

std::int64_t IStore::GetInt(std::string_view key, std::int64_t fallback) const
{
    std::optional<Value> v = Current(key);
    if (v)
        if (const auto* i = std::get_if<std::int64_t>(&*v))
            return *i;
    return fallback;
}

void IStore::SetInt(std::string_view key, std::int64_t value)
{
    m_pending.insert_or_assign(std::string(key), Write(Value(value)));
}

bool IStore::HasKey(std::string_view key) const { return Current(key).has_value(); }

// Records the delete instead of erasing the entry, which would uncover the saved value again.
void IStore::DeleteKey(std::string_view key) { m_pending.insert_or_assign(std::string(key), Write()); }

Result<void> IStore::Save()
{
    if (m_pending.empty())
        return eng::Ok();
    Result<void> done = Commit(m_pending);
    // Cleared only on success, so a failed group can be retried.
    if (done)
        m_pending.clear();
    return done;
}

std::optional<IStore::Value> MemoryStore::Load(std::string_view key) const
{
    auto it = m_saved.find(key);
    if (it == m_saved.end())
        return std::nullopt;
    return it->second;
}

Result<void> MemoryStore::Commit(const std::map<std::string, Write, std::less<>>& writes)
{
    // Checked before the loop, so a failed group changes nothing.
    if (!m_failure.empty())
        return Error{m_failure};
    for (const auto& [key, write] : writes) {
        if (write)
            m_saved.insert_or_assign(key, *write);
        else
            m_saved.erase(key);
    }
    ++m_saves;
    return eng::Ok();
}

}  // namespace platform
