/*
 * Claims all of a user's winning tickets of one game in a single request and turns the answer into
 * words for the retailer. The coroutine sorts each ending into one outcome record and hands it to
 * the caller's callback; the text function maps that record to a message, and the popup function
 * picks the popup that carries it. The record is all that passes between them, so a caller can
 * show it or act on its kind alone.
 */
#include "games/common/AllClaim.h"

#include <fmt/format.h>

#include "engine/Log.h"
#include "games/common/ApiHandler.h"
#include "games/common/Services.h"
#include "platform/Http.h"

namespace Common {

namespace {

// More lines than this do not fit the popup; the total still counts them all.
constexpr std::size_t kTicketsShown = 3;

}  // namespace

// The strings and the callback come by value because the coroutine resumes after its caller has
// returned; references could dangle by then.
eng::Routine ClaimAllWins(std::string baseUrl, std::string gameId, platform::Owner owner,
                          std::function<void(const AllClaimOutcome&)> onDone)
{
    const std::string body = WriteAllClaimRequest({RequestClient::UserId(), gameId});
    const platform::HttpResponse reply =
        co_await platform::Fetch(GameHttp(), platform::HttpRequest::PostJson(baseUrl + "/api/app/allclaimbet", body), owner);
    AllClaimOutcome outcome;
    if (!reply.ok) {
        Log::Error("❌ API Error: {}", reply.error);
        outcome.error = reply.error;
        // The kind starts as NoAnswer, and only a request of unknown fate changes it, so the
        // retailer is not told that nothing was claimed when the server may have paid.
        if (reply.outcomeUnknown) outcome.kind = AllClaimOutcome::Kind::InDoubt;
    } else {
        Log::Info("All Claim Response: {}", reply.body);
        auto claimed = ReadAllClaim(reply.body);
        if (!claimed) {
            Log::Error("Failed to parse all claim response: {}", claimed.error());
            outcome.kind = AllClaimOutcome::Kind::Unreadable;
            outcome.error = claimed.error();
        } else if (claimed->success) {
            Log::Info("🎉 {}", claimed->message);
            Log::Info("Total Win Amount: {}", claimed->totalWinAmount);
            for (const ClaimDetail& d : claimed->claimDetails)
                Log::Info("Ticket: {}, Win: {}, Draw: {}", d.ticketid, d.wonpoints, d.drawtime);
            outcome.kind = AllClaimOutcome::Kind::Claimed;
            // Moved last, since the log lines above still read the record.
            outcome.reply = std::move(*claimed);
        } else {
            Log::Warning("⚠️ {}", claimed->message);
            outcome.kind = AllClaimOutcome::Kind::Refused;
            outcome.reply = std::move(*claimed);
        }
    }
    if (onDone) onDone(outcome);
}

std::string AllClaimOutcomeText(const AllClaimOutcome& outcome)
{
    switch (outcome.kind) {
    case AllClaimOutcome::Kind::Claimed: {
        const AllClaimResponse& r = outcome.reply;
        std::string text = r.message.empty() ? std::string("Winning tickets claimed.") : r.message;
        text += fmt::format("\nTotal win: {}", r.totalWinAmount);
        for (std::size_t i = 0; i < r.claimDetails.size() && i < kTicketsShown; ++i)
            text += fmt::format("\nTicket {}: {}", r.claimDetails[i].ticketid, r.claimDetails[i].wonpoints);
        // With five tickets paid, three get a line and this adds "and 2 more"; with exactly three
        // it adds nothing. The check also keeps the unsigned subtraction from wrapping.
        if (r.claimDetails.size() > kTicketsShown) text += fmt::format("\nand {} more", r.claimDetails.size() - kTicketsShown);
        return text;
    }
    case AllClaimOutcome::Kind::Refused:
        return outcome.reply.message.empty() ? std::string("No ticket was claimed.") : outcome.reply.message;
    case AllClaimOutcome::Kind::Unreadable:
        return "Failed to process response.";
    case AllClaimOutcome::Kind::InDoubt:
        return "The server's answer was lost: the tickets may have been claimed. Check the ticket history.";
    case AllClaimOutcome::Kind::NoAnswer:
        break;
    }
    return "The server did not answer. No ticket was claimed.";
}

void ShowAllClaimOutcome(const AllClaimOutcome& outcome)
{
    ApiHandler* api = ApiHandler::Instance();
    if (!api) return;
    if (outcome.kind == AllClaimOutcome::Kind::Claimed) api->ShowWinClaimPopup(AllClaimOutcomeText(outcome));
    else api->ShowNoWinPopup(AllClaimOutcomeText(outcome));
}

}  // namespace Common
