#pragma once
// The records of the info panel's own requests: ticket history, account report, cancel and claim
// all, and the report record the panel hands to the ticket printer. Field names are the keys, as
// the server spells them in each request (`ticketId` in history items, `ticketid` in claim
// details); every reader returns the parser's message on failure and never throws.

#include <string>
#include <string_view>
#include <vector>

#include "engine/Result.h"
#include "platform/Json.h"

namespace Common {

struct GameHistoryItem {
    std::string ticketId;
    std::string gameId;
    int played = 0;
    int won = 0;
    int end = 0;
    int status = 0;
    std::string statusName;
    std::string result;
    std::string drawtime;
    std::string tickettime;
};
TERMINAL_JSON_RECORD(GameHistoryItem, ticketId, gameId, played, won, end, status, statusName, result, drawtime, tickettime)

struct GameHistoryResponse {
    bool success = false;
    std::string message;
    std::vector<GameHistoryItem> data;
};
TERMINAL_JSON_RECORD(GameHistoryResponse, success, message, data)

struct GameHistoryResponseWrapper {
    GameHistoryResponse data;
};
TERMINAL_JSON_RECORD(GameHistoryResponseWrapper, data)

struct ReportDetailsDataModel {
    std::string userId;
    std::string name;
    int playpoints = 0;
    int winpoints = 0;
    int claim = 0;
    int unclaim = 0;
    int net = 0;
    int commission = 0;
    int ntp = 0;
    int totalTickets = 0;
};
TERMINAL_JSON_RECORD(ReportDetailsDataModel, userId, name, playpoints, winpoints, claim, unclaim, net, commission, ntp,
                     totalTickets)

struct ReportDetailsResponse {
    bool success = false;
    std::string message;
    std::optional<ReportDetailsDataModel> data;
};
TERMINAL_JSON_RECORD(ReportDetailsResponse, success, message, data)

struct CancelTicketResponse {
    bool success = false;
    std::string message;
};
TERMINAL_JSON_RECORD(CancelTicketResponse, success, message)

struct AllClaimRequest {
    std::string userId;
    std::string gameId;
};
TERMINAL_JSON_RECORD(AllClaimRequest, userId, gameId)

struct ClaimDetail {
    std::string ticketid;
    std::string luckynumber;
    int wonpoints = 0;
    std::string drawtime;
};
TERMINAL_JSON_RECORD(ClaimDetail, ticketid, luckynumber, wonpoints, drawtime)

struct AllClaimResponse {
    bool success = false;
    std::string message;
    int totalWinAmount = 0;
    std::vector<ClaimDetail> claimDetails;
};
TERMINAL_JSON_RECORD(AllClaimResponse, success, message, totalWinAmount, claimDetails)

/// The history reply, read the way the panel reads it: wrapped as the value of "data" of an
/// outer object, so a reply that is not one JSON value fails as a whole.
eng::Result<GameHistoryResponse> ReadGameHistory(std::string_view body);
eng::Result<ReportDetailsResponse> ReadReportDetails(std::string_view body);
eng::Result<CancelTicketResponse> ReadCancelTicket(std::string_view body);
eng::Result<AllClaimResponse> ReadAllClaim(std::string_view body);
/// {"userId":…,"gameId":…}
std::string WriteAllClaimRequest(const AllClaimRequest& request);

}  // namespace Common
