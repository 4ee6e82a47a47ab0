#pragma once
// A sale whose answer was lost may still have been recorded by the server, and selling it again
// would sell it twice. These pieces tell a refusal (an answer that says no) from an unknown
// outcome (no complete answer after the request may have reached the server), keep the sale in
// flight in the store until it is settled, and find a lost sale again in the ticket history.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "games/common/Records.h"

namespace platform {
class IStore;
struct HttpResponse;
}

namespace Common {

enum class SaleAnswer {
    Sold,     ///< the server took the sale (in printer mode: with a ticket id)
    Refused,  ///< the server answered no: nothing was sold
    Unknown,  ///< no complete, readable answer: the server may hold the sale
    NotSent,  ///< the request never reached the server (no connection): nothing was sold
};

struct SaleVerdict {
    SaleAnswer answer = SaleAnswer::Unknown;
    std::string ticketId;  ///< Sold: the reply's ticket id ("" where none was needed and none came)
    std::string message;   ///< Refused: the server's `message`, "" when it gave none
};

/// Judges a create-bet transfer. `replied` is false when no reply arrived at all; `status` and
/// `body` are the reply's. A ticket id is required only when `needsTicketId`; a `success` true
/// without one leaves the outcome unknown.
SaleVerdict JudgeCreateBet(bool replied, long status, std::string_view body, TicketDataShape shape, bool needsTicketId);
/// Judges a create-bet transfer as the transport ended it: one that got no reply and never went
/// out is NotSent; the rest as JudgeCreateBet.
SaleVerdict JudgeCreateBet(const platform::HttpResponse& reply, TicketDataShape shape, bool needsTicketId);

/// The sale in flight, kept in the store from before its request until it is settled.
struct PendingSale {
    std::string gameId;
    std::string userId;
    std::string drawTime;   ///< the draw it was sold for, as the next-draw reply named it
    double total = 0;       ///< points staked
    std::string sentDate;   ///< "yyyy-MM-dd" of the send
    std::string ticketId;   ///< set once the server's answer named it (it then waits for its print)
    bool printer = false;   ///< sold in printer mode: it is settled when its ticket printed
};

/// The store key of a game's sale in flight.
std::string PendingSaleKey(std::string_view gameId);
/// Writes (and saves) the game's sale in flight; false when the store could not save it.
bool WritePendingSale(platform::IStore& store, const PendingSale& sale);
/// The game's sale in flight, if one is kept (an unreadable entry is dropped with an error).
std::optional<PendingSale> ReadPendingSale(platform::IStore& store, std::string_view gameId);
/// Forgets the game's sale in flight.
void ClearPendingSale(platform::IStore& store, std::string_view gameId);
/// Remembers a ticket id the terminal knows as sold (the newest few per game).
void RememberSoldTicket(platform::IStore& store, std::string_view gameId, const std::string& ticketId);
/// The ticket ids remembered as sold for a game.
std::vector<std::string> SoldTickets(platform::IStore& store, std::string_view gameId);

enum class HistoryMatch { Found, NotFound, Unreadable };

struct SaleLookup {
    HistoryMatch match = HistoryMatch::Unreadable;
    std::string ticketId;  ///< Found: the sale's ticket
};

/// Looks `sale` up in a ticket-history reply: a ticket not cancelled, not among `known`, with
/// the sale's stake and (when the sale names one) its draw time. A reply that does not parse or
/// says `success` false cannot tell.
SaleLookup FindSaleInHistory(std::string_view historyBody, const PendingSale& sale, const std::vector<std::string>& known);

}  // namespace Common
