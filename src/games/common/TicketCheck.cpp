/*
 * Carries a ticket claim or cancel from request to final wording without taking a missing answer
 * for a failure. SendTicketAct sends the request and JudgeTicketAct sorts the reply; when that
 * ends in Lost, a second request fetches today's history, FindTicket picks the entry and ShowsDone
 * decides between FoundDone and FoundNotDone. The callback therefore never receives Lost: an
 * answer that stays unclear arrives as Unknown. TicketActText words an outcome for the retailer.
 */
#include "games/common/TicketCheck.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Controls.h"
#include "games/common/PlayerData.h"
#include "games/common/RequestClient.h"
#include "games/common/Services.h"
#include "platform/Url.h"

namespace Common {

namespace {

using json = nlohmann::json;

// Enough of today's tickets to find one just claimed or cancelled among a busy day's sales.
constexpr const char* kTodaysTickets = "/api/app/gamehistory?id={0}&startDate={1}&endDate={2}&gameId={3}&limit=100";

}  // namespace

TicketActOutcome JudgeTicketAct(const platform::HttpResponse& reply)
{
    if (reply.status == 0) return {reply.outcomeUnknown ? TicketActEnd::Lost : TicketActEnd::NotSent, {}, {}};
    // A server error may come after the ticket was changed: only a readable answer tells.
    if (reply.status >= 500) return {TicketActEnd::Lost, {}, {}};
    // Parsing without exceptions turns a broken body into a value that is no object, so the
    // look-ups below find nothing.
    const json j = json::parse(reply.body, nullptr, false);
    const auto text = [&j] {
        const auto m = j.is_object() ? j.find("message") : j.end();
        return m != j.end() && m->is_string() ? m->get<std::string>() : std::string{};
    };
    // A refusal by status needs no readable body: an empty 404 is still Refused, with an empty
    // message.
    if (reply.status >= 400) return {TicketActEnd::Refused, text(), {}};
    const auto ok = j.is_object() ? j.find("success") : j.end();
    // A reply below 400 without a boolean success, one cut off for example, proves nothing about
    // the ticket.
    if (ok == j.end() || !ok->is_boolean()) return {TicketActEnd::Lost, {}, {}};
    return {ok->get<bool>() ? TicketActEnd::Done : TicketActEnd::Refused, text(), {}};
}

std::optional<GameHistoryItem> FindTicket(std::string_view historyBody, std::string_view ticketId)
{
    const auto history = ReadGameHistory(historyBody);
    // An unreadable history, one without success and one that does not list the ticket look the
    // same to the caller: nothing is known.
    if (!history || !history->success) return std::nullopt;
    for (const GameHistoryItem& item : history->data)
        if (item.ticketId == ticketId) return item;
    return std::nullopt;
}

// Any other state counts as not done, so a claim that finds the ticket cancelled (3) ends as
// FoundNotDone with that state's name.
bool ShowsDone(TicketAct act, const GameHistoryItem& item)
{
    // The server's states: 3 cancelled, 4 claimed.
    return item.status == (act == TicketAct::Claim ? 4 : 3);
}

std::string TicketActText(TicketAct act, std::string_view ticketId, const TicketActOutcome& outcome)
{
    const bool claim = act == TicketAct::Claim;
    const char* done = claim ? "claimed" : "cancelled";
    switch (outcome.end) {
    case TicketActEnd::Done:
        // A claim passes on the server's own message; a cancel uses the fixed sentence whatever
        // the server wrote.
        if (claim && !outcome.message.empty()) return outcome.message;
        return fmt::format("Ticket {} {}{}", ticketId, done, claim ? "." : " successfully");
    case TicketActEnd::Refused:
        return outcome.message.empty() ? fmt::format("The ticket was not {}.", done) : outcome.message;
    case TicketActEnd::NotSent:
        return claim ? "The server did not answer. The ticket was not claimed." : "Failed to cancel ticket. Please try again.";
    case TicketActEnd::FoundDone:
        return fmt::format("The server's answer was lost, but it holds ticket {} as {}.", ticketId, done);
    case TicketActEnd::FoundNotDone:
        return fmt::format("The server's answer was lost: it holds ticket {} as {}, not {}.", ticketId,
                           outcome.state.empty() ? std::string("open") : outcome.state, done);
    case TicketActEnd::Lost:
    case TicketActEnd::Unknown:
        break;
    }
    return fmt::format("The server's answer was lost: the ticket may have been {}. Check the ticket history.", done);
}

// The arguments are taken by value because the routine can be suspended at each co_await, and a
// caller's references could be gone when it resumes.
eng::Routine SendTicketAct(TicketAct act, platform::HttpRequest request, std::string root, std::string gameId,
                           std::string ticketId, platform::Owner owner,
                           std::function<void(const TicketActOutcome&, const platform::HttpResponse&)> onDone)
{
    const platform::HttpResponse reply = co_await platform::Fetch(GameHttp(), std::move(request), owner);
    TicketActOutcome outcome = JudgeTicketAct(reply);
    if (outcome.end == TicketActEnd::Lost) {
        Log::Warning("⚠️ The answer about ticket {} was lost ({}): looking it up.", ticketId,
                     reply.error.empty() ? reply.body : reply.error);
        const std::string today = eng::FormatDate(eng::DatePicker::Today());
        const std::string url = platform::Url::Format(root, kTodaysTickets, {RequestClient::UserId(), today, today, gameId});
        const platform::HttpResponse history =
            co_await platform::Fetch(GameHttp(), platform::HttpRequest::Get(url), owner);
        const auto item = history.ok ? FindTicket(history.body, ticketId) : std::nullopt;
        if (!item) Log::Error("❌ The ticket history cannot tell what happened to ticket {}.", ticketId);
        else outcome = {ShowsDone(act, *item) ? TicketActEnd::FoundDone : TicketActEnd::FoundNotDone, {}, item->statusName};
        if (!item) outcome.end = TicketActEnd::Unknown;
        // Whatever the server did, the balance shown must be its own.
        if (PlayerData* player = PlayerData::Instance()) player->SetPlayerBalance(false);
    }
    // The callback gets the reply to the claim or cancel itself, not the history reply.
    if (onDone) onDone(outcome, reply);
}

}  // namespace Common
