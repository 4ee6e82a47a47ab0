/*
 * Converts between JSON text and records by handing each type to the shared reader and writer. The
 * readers return an eng::Result, so callers must test it before using the record.
 */
#include "shell/PanelRecords.h"

namespace shell {

namespace pj = platform::json;

std::string WriteChangePasswordBody(std::string_view id, std::string_view oldPassword, std::string_view newPassword)
{
    return pj::WriteRecord(ChangePasswordRequest{std::string(id), std::string(oldPassword), std::string(newPassword)});
}

eng::Result<ChangePasswordResponse> ReadChangePasswordResponse(std::string_view body)
{
    return pj::ReadRecord<ChangePasswordResponse>(body);
}

eng::Result<ActivePlayersResponse> ReadActivePlayersResponse(std::string_view body)
{
    return pj::ReadRecord<ActivePlayersResponse>(body);
}

}  // namespace shell
