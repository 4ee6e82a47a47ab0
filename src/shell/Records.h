#pragma once
// The sign-in, lobby and presence records. Field names are the JSON keys as the server spells
// them; fields are in declaration order, which is the key order of every body we write. They are
// read by the platform's typed-record reader (absent and null keep defaults, a mistyped value
// fails the whole record with the reader's message).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Result.h"
#include "platform/Json.h"

namespace shell {

struct GameInfo {
    std::string _id;
    int gameIndex = 0;
    std::string gameName;  ///< the name the lobby's buttons match
    int nodigit = 0;
    std::string gameId;    ///< the server's game id
};
TERMINAL_JSON_RECORD(GameInfo, _id, gameIndex, gameName, nodigit, gameId)

/// The persisted form of the approved list (`games_json`).
struct GameListWrapper {
    std::vector<GameInfo> games;
};
TERMINAL_JSON_RECORD(GameListWrapper, games)

struct LoginResponse {
    std::string message;
    bool success = false;
    std::string _id;      ///< the user's server id
    std::string adminId;  ///< the id of the user's operator
    std::vector<GameInfo> games;             ///< read, never used
    std::vector<GameInfo> approvedGameList;  ///< the approved games; absent reads as empty
};
TERMINAL_JSON_RECORD(LoginResponse, message, success, _id, adminId, games, approvedGameList)

struct LogoutResponse {
    std::string message;
    bool status = false;
};
TERMINAL_JSON_RECORD(LogoutResponse, message, status)

/// The lobby's balance reply. `balance` is whole points; servers send it as a number or as a
/// text holding one, and a fraction is cut toward zero.
struct BalanceResponse {
    bool success = false;
    std::int64_t balance = 0;
};

struct StatusResponseData {
    bool isLoggedIn = false;
    std::string deviceId;
    std::string error;
};
TERMINAL_JSON_RECORD(StatusResponseData, isLoggedIn, deviceId, error)

eng::Result<LoginResponse> ReadLoginResponse(std::string_view body);
eng::Result<LogoutResponse> ReadLogoutResponse(std::string_view body);
/// Fails when the body is no object, `success` is no boolean, or `balance` is neither a number
/// nor a text holding one (an absent balance reads as 0).
eng::Result<BalanceResponse> ReadBalanceResponse(std::string_view body);
eng::Result<GameListWrapper> ReadGameListWrapper(std::string_view text);

/// The presence answer's argument list: every element one StatusResponseData (a null element
/// reads as an empty one).
eng::Result<std::vector<StatusResponseData>> ReadStatusResponseList(const nlohmann::json& args);

/// The device-check reply read key by key: `deviceId` as text (empty when absent or null);
/// `status`, when present, must convert to a boolean, though its value is not used.
eng::Result<std::string> ReadDeviceCheckDeviceId(std::string_view body);

/// The login body {username, password, deviceId, userDevice}, every value escaped by the writer.
std::string WriteLoginBody(std::string_view username, std::string_view password, std::string_view deviceId,
                           std::string_view userDevice);
/// The same body without its `password` member: the only form of it that may be logged.
std::string WriteLoginBodyForLog(std::string_view username, std::string_view deviceId, std::string_view userDevice);

/// The compact `games_json` text {"games":[{_id, gameIndex, gameName, nodigit, gameId}, ...]}.
std::string WriteGameListWrapper(const std::vector<GameInfo>& games);

/// The "checkStatus" argument {userId, deviceId}.
platform::json::OrderedTree UserIdPayload(std::string_view userId, std::string_view deviceId);

/// What the login screen shows for a reply that failed at the transport, in this order of choice:
/// the client's error text when the body is empty, the body's non-empty `message`, "Login failed"
/// when the body reads but carries no message, else the body text itself.
std::string LoginFailureText(std::string_view clientError, std::string_view body);

/// What the login screen shows for a reply that passed the transport with `success` false: its
/// `message`, or "Login failed" when it has none.
std::string LoginRefusedText(const LoginResponse& reply);

}  // namespace shell
