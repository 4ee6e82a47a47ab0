/*
 * Turns the totals reply into a record through the shared JSON reader.
 */
#include "services/Records.h"

namespace services {

eng::Result<TotalInfoResponse> ReadTotalInfoResponse(std::string_view body)
{
    return platform::json::ReadRecord<TotalInfoResponse>(body);
}

}  // namespace services
