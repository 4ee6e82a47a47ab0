#pragma once
// A game screen's transport to the REST server and its addresses: GET with the profile's
// retries, POST of a JSON body, the server's root and the profile's paths, the signed-in user's
// and admin's ids. Owned by the screen's ApiHandler; its routines run on that host behaviour and
// die with it.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Log.h"
#include "engine/Result.h"
#include "engine/Routine.h"

namespace eng {
class Behaviour;
}
namespace platform {
struct HttpResponse;
}

namespace Common {

struct GameProfile;

/// True, after `line` is logged as an error with the parser's message, when `reply` did not parse.
template <class T>
bool ParseFailed(const eng::Result<T>& reply, fmt::format_string<const std::string&> line)
{
    if (reply) return false;
    Log::Error(line, reply.error());
    return true;
}

/// True, after `line` is logged as a warning, when a parsed reply holds nothing to use.
bool Refused(bool accepted, std::string_view line);

class RequestClient {
public:
    /// A reply body handed to a request's callback.
    using ReplyCallback = std::function<void(std::string_view body)>;
    /// The client's error text of a failed transfer.
    using FailureCallback = std::function<void(const std::string& error)>;
    /// A failed POST's reply (it tells a request that never reached the server from a lost answer).
    using PostFailureCallback = std::function<void(const platform::HttpResponse& reply)>;

    /// `gameId` is the host's screen value, read at each request (it may change after construction).
    RequestClient(eng::Behaviour& host, const GameProfile& profile, const std::string& gameId);
    RequestClient(const RequestClient&) = delete;
    RequestClient& operator=(const RequestClient&) = delete;

    /// Takes the server's root from the configuration (at the host's Awake).
    void TakeRoot();
    /// The server's root ("" until taken).
    const std::string& Root() const { return m_BaseUrl; }
    /// The screen's game id.
    const std::string& GameId() const { return *m_gameId; }

    // Transport (routines; a failure logs and the callback does not run).
    /// GET with the profile's retries; `onFailure` (optional) runs when the last attempt failed.
    eng::Routine GetRequest(std::string url, ReplyCallback callback, FailureCallback onFailure = {});
    /// POST of a JSON body; `onFailure` (optional) runs after the failure line.
    eng::Routine PostRequest(std::string url, std::string jsonBody, ReplyCallback callback, PostFailureCallback onFailure = {});
    /// GET of `url` (retried as GetRequest does) started on the host, the reply handed to `handler`.
    void Fetch(std::string url, ReplyCallback handler);
    /// Fetch of GameUrl(path, user id), the address logged as an error after `urlLine`; only
    /// "❌ User ID is missing." when no user is signed in.
    void FetchForUser(const std::string& path, std::string_view urlLine, ReplyCallback handler);

    // Addresses.
    /// Root + path + Escape(value) + "&gameId=" + Escape(game id).
    std::string GameUrl(const std::string& path, const std::string& value) const;
    /// The print-ticket address of a ticket for a user.
    std::string PrintTicketUrl(const std::string& ticketId, const std::string& userId) const;
    /// The identity keys of the signed-in user ("" when missing).
    static std::string UserId();
    static std::string AdminId();
    /// The admin id when it and the game id are both set; otherwise logs the two and gives nothing.
    std::optional<std::string> AdminForGame() const;

    // Paths (from the profile, never changed).
    const std::string m_Timer, m_CreateBet, m_Balance, m_LastResultsWithGameId, m_WinResult, m_DrawTime, m_ClaimUrl,
        m_PreviousBetsUrl, m_TempWinAmountUrl, m_ClaimTempAmountUrl, m_CheckDeviceIdUrl, m_DrawBalance;

private:
    eng::Behaviour* m_host;
    const GameProfile* m_profile;
    const std::string* m_gameId;
    std::string m_BaseUrl;
};

}  // namespace Common
