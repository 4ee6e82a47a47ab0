#pragma once
// The records of the lobby's password panel and of the web game's player count. Field names are
// the JSON keys; declaration order is the key order of every body we write.

#include <string>
#include <string_view>

#include "engine/Result.h"
#include "platform/Json.h"

namespace shell {

struct ChangePasswordRequest {
    std::string id;  ///< the stored user_id
    std::string oldpassword;
    std::string newpassword;
};
TERMINAL_JSON_RECORD(ChangePasswordRequest, id, oldpassword, newpassword)

struct ChangePasswordResponse {
    bool success = false;
    std::string message;
};
TERMINAL_JSON_RECORD(ChangePasswordResponse, success, message)

/// Reply of GET "/api/app/active-players?gameId=".
struct ActivePlayersResponse {
    bool success = false;
    std::string gameId;
    int counts = 0;
};
TERMINAL_JSON_RECORD(ActivePlayersResponse, success, gameId, counts)

/// The change-password body {id, oldpassword, newpassword}, every value escaped by the writer.
std::string WriteChangePasswordBody(std::string_view id, std::string_view oldPassword, std::string_view newPassword);
eng::Result<ChangePasswordResponse> ReadChangePasswordResponse(std::string_view body);
eng::Result<ActivePlayersResponse> ReadActivePlayersResponse(std::string_view body);

}  // namespace shell
