/*
 * Turns reply bodies into records and the claim-all request into JSON text, handing parse failures
 * back as errors.
 */
#include "games/common/InfoRecords.h"

#include <string>

namespace Common {

eng::Result<GameHistoryResponse> ReadGameHistory(std::string_view body)
{
    // An empty body becomes {"data":}, which is not valid JSON, so it comes back as an error and
    // not as an empty history.
    const std::string wrapped = "{\"data\":" + std::string(body) + "}";
    auto outer = platform::json::ReadRecord<GameHistoryResponseWrapper>(wrapped);
    if (!outer)
        return eng::Error{outer.error()};
    return std::move(outer->data);
}

eng::Result<ReportDetailsResponse> ReadReportDetails(std::string_view body)
{
    return platform::json::ReadRecord<ReportDetailsResponse>(body);
}

eng::Result<CancelTicketResponse> ReadCancelTicket(std::string_view body)
{
    return platform::json::ReadRecord<CancelTicketResponse>(body);
}

eng::Result<AllClaimResponse> ReadAllClaim(std::string_view body) { return platform::json::ReadRecord<AllClaimResponse>(body); }

std::string WriteAllClaimRequest(const AllClaimRequest& request) { return platform::json::WriteRecord(request); }

}  // namespace Common
