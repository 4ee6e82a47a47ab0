// The store side of the sale check: the sale in flight and the tickets known as sold.
#include <algorithm>

#include "engine/Log.h"
#include "games/common/SaleCheck.h"
#include "platform/Json.h"
#include "platform/Store.h"

namespace Common {
TERMINAL_JSON_RECORD(PendingSale, gameId, userId, drawTime, total, sentDate, ticketId, printer)
}

namespace Common {

namespace {

// Cap on remembered ticket ids per game; RememberSoldTicket drops the oldest beyond it.
constexpr std::size_t kSoldKept = 30;

std::string SoldKey(std::string_view gameId) { return "SoldTickets_" + std::string(gameId); }

}  // namespace

std::string PendingSaleKey(std::string_view gameId) { return "PendingSale_" + std::string(gameId); }

// Each game has one slot, so a new sale replaces the record of the one before. False means the
// record was set in the store but Save failed, so it may not outlive the program.
bool WritePendingSale(platform::IStore& store, const PendingSale& sale)
{
    store.SetString(PendingSaleKey(sale.gameId), platform::json::WriteRecord(sale));
    if (auto saved = store.Save(); !saved) {
        Log::Error("❌ The sale in flight could not be saved: {}", saved.error());
        return false;
    }
    return true;
}

// Nothing comes back both when no sale is pending and when the record can't be parsed. The
// unreadable one is also deleted, so it is reported once instead of at every read.
std::optional<PendingSale> ReadPendingSale(platform::IStore& store, std::string_view gameId)
{
    const std::string key = PendingSaleKey(gameId);
    if (!store.HasKey(key)) return std::nullopt;
    auto sale = platform::json::ReadRecord<PendingSale>(store.GetString(key));
    if (!sale) {
        Log::Error("❌ The saved sale in flight is unreadable and is dropped: {}", sale.error());
        ClearPendingSale(store, gameId);
        return std::nullopt;
    }
    return *sale;
}

void ClearPendingSale(platform::IStore& store, std::string_view gameId)
{
    store.DeleteKey(PendingSaleKey(gameId));
    if (auto saved = store.Save(); !saved) Log::Error("❌ Saving the key-value store failed: {}", saved.error());
}

void RememberSoldTicket(platform::IStore& store, std::string_view gameId, const std::string& ticketId)
{
    if (ticketId.empty()) return;
    auto ids = SoldTickets(store, gameId);
    // A known id keeps its place in the list; seeing it again does not make it newer.
    if (std::find(ids.begin(), ids.end(), ticketId) != ids.end()) return;
    ids.push_back(ticketId);
    // New ids go to the back, so the front is oldest: with 31 ids, end minus 30 is the second
    // element and just the first is erased.
    if (ids.size() > kSoldKept) ids.erase(ids.begin(), ids.end() - static_cast<std::ptrdiff_t>(kSoldKept));
    store.SetString(SoldKey(gameId), platform::json::Dump(platform::json::Tree(ids)));
    if (auto saved = store.Save(); !saved) Log::Error("❌ Saving the key-value store failed: {}", saved.error());
}

// Ids come oldest first. A missing key reads as an empty array, and text that is not a JSON array
// also gives an empty list.
std::vector<std::string> SoldTickets(platform::IStore& store, std::string_view gameId)
{
    std::vector<std::string> ids;
    const auto tree = platform::json::ParseTree(store.GetString(SoldKey(gameId), "[]"));
    if (!tree || !tree->is_array()) return ids;
    for (const auto& id : *tree)
        if (id.is_string()) ids.push_back(id.get<std::string>());
    return ids;
}

}  // namespace Common
