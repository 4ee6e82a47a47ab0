#pragma once
// The reply records of the services' requests, read without throwing.

#include <string_view>

#include "engine/Result.h"
#include "platform/Json.h"

namespace services {

/// The totals request's reply. The totals arrive as texts holding numbers (a number is taken
/// too and kept in its plain decimal form).
struct TotalInfoResponse {
    bool success = false;
    std::string message;
    platform::json::NumberOrText totalPlaypoints;
    platform::json::NumberOrText totalWinpoints;
    platform::json::NumberOrText totalEndpoints;
};
TERMINAL_JSON_RECORD(TotalInfoResponse, success, message, totalPlaypoints, totalWinpoints, totalEndpoints)

/// Reads the totals reply; an error for a body that is not a JSON object of this shape.
eng::Result<TotalInfoResponse> ReadTotalInfoResponse(std::string_view body);

}  // namespace services
