#pragma once
// Claim all: every winning, unclaimed ticket of the signed-in user in one game, paid in one
// request. The info panel's button and the screen's own buttons send the same request through
// ClaimAllWins; each caller then does its own follow-up, and the retailer reads the outcome in
// the screen's claim popups.

#include <functional>
#include <string>

#include "engine/Routine.h"
#include "games/common/InfoRecords.h"
#include "platform/Owner.h"

namespace Common {

/// How one claim-all request ended.
struct AllClaimOutcome {
    enum class Kind {
        Claimed,     ///< the server paid (`reply.success` true)
        Refused,     ///< the server answered `success` false
        Unreadable,  ///< the reply was no claim-all record
        NoAnswer,    ///< the request failed in transport before the server could act on it
        InDoubt,     ///< the answer was lost after the request went out: the server may have paid
    } kind = Kind::NoAnswer;
    AllClaimResponse reply;  ///< the server's answer (Claimed, Refused)
    std::string error;       ///< the client's error text (NoAnswer, InDoubt) or the parser's message (Unreadable)
};

/// POSTs the claim-all body (`userId` = the signed-in user, `gameId`) to root + "/api/app/allclaimbet",
/// logs the answer line by line, then hands the outcome to `onDone` (not when `owner` is gone).
eng::Routine ClaimAllWins(std::string baseUrl, std::string gameId, platform::Owner owner,
                          std::function<void(const AllClaimOutcome&)> onDone);

/// What the retailer reads about an outcome: the total and the tickets paid, or why nothing was.
std::string AllClaimOutcomeText(const AllClaimOutcome& outcome);

/// The outcome in the screen's win popup (paid) or no-win popup (anything else).
void ShowAllClaimOutcome(const AllClaimOutcome& outcome);

}  // namespace Common
