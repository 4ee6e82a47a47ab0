#pragma once
// A claim or a cancel changes a ticket on the server, and its answer can be lost after the server
// acted on it. As with a sale, an answer that never came is unknown: the ticket is looked up in
// today's history, the retailer is told what the server holds, and the balance is fetched again.
// These pieces judge a claim's or cancel's transfer, read the ticket's state out of a history
// reply, word every ending, and run the request with its look-up.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Routine.h"
#include "games/common/InfoRecords.h"
#include "platform/Http.h"
#include "platform/Owner.h"

namespace Common {

enum class TicketAct { Claim, Cancel };

enum class TicketActEnd {
    Done,          ///< the server said yes
    Refused,       ///< the server said no: the ticket is as it was
    NotSent,       ///< the request never reached the server: nothing was done
    Lost,          ///< no complete, readable answer (or a server error): the server may have acted
    FoundDone,     ///< Lost, and today's history holds the ticket claimed or cancelled
    FoundNotDone,  ///< Lost, and today's history holds the ticket as it was
    Unknown,       ///< Lost, and the history could not tell
};

struct TicketActOutcome {
    TicketActEnd end = TicketActEnd::Unknown;
    std::string message;  ///< Done, Refused: the server's `message` ("" when it gave none)
    std::string state;    ///< FoundDone, FoundNotDone: the history's `statusName` of the ticket
};

/// Judges the transfer of a claim or cancel: a reply that says `success` true or false is the
/// server's answer; a 5xx, an unreadable or cut-off reply and a lost answer are Lost; a 4xx is a
/// refusal; a request that never went out is NotSent.
TicketActOutcome JudgeTicketAct(const platform::HttpResponse& reply);

/// The ticket's entry in a ticket-history reply; none when the reply does not list it or cannot
/// be read.
std::optional<GameHistoryItem> FindTicket(std::string_view historyBody, std::string_view ticketId);

/// Whether a history entry shows the act done: the ticket claimed, or cancelled.
bool ShowsDone(TicketAct act, const GameHistoryItem& item);

/// What the retailer reads about how the act on `ticketId` ended.
std::string TicketActText(TicketAct act, std::string_view ticketId, const TicketActOutcome& outcome);

/// True when the server holds the act done (its yes, or the look-up of a lost answer).
inline bool HoldsDone(const TicketActOutcome& o) { return o.end == TicketActEnd::Done || o.end == TicketActEnd::FoundDone; }

/// Sends `request` (a claim or cancel of `ticketId`), judges the answer, and when it was lost
/// looks the ticket up in today's history of `gameId` under `root` and fetches the balance again;
/// then hands the outcome and the reply to `onDone` (not when `owner` is gone).
eng::Routine SendTicketAct(TicketAct act, platform::HttpRequest request, std::string root, std::string gameId,
                           std::string ticketId, platform::Owner owner,
                           std::function<void(const TicketActOutcome&, const platform::HttpResponse&)> onDone);

}  // namespace Common
