/*
 * Builds the request addresses of a game screen and runs its GET and POST transfers as routines
 * tied to the host behaviour. Fetch and FetchForUser start the GET themselves, while GetRequest
 * and PostRequest return a routine the caller has to start. Addresses built here begin with
 * m_BaseUrl, so TakeRoot must run before the first of them. The user and admin ids are read from
 * the store at each call.
 */
#include "games/common/RequestClient.h"

#include "engine/Behaviour.h"
#include "games/common/GameProfile.h"
#include "games/common/Services.h"
#include "platform/Http.h"
#include "platform/Store.h"
#include "platform/Url.h"
#include "shell/ApiConfig.h"

namespace Common {

namespace {
platform::IStore* Store() { return GameStore(); }
}  // namespace

bool Refused(bool accepted, std::string_view line)
{
    if (accepted) return false;
    Log::Warning(line);
    return true;
}

// Host, profile and game id are kept as pointers and must outlive this client; the paths are
// copied once, so later changes to the profile's paths do not reach them.
RequestClient::RequestClient(eng::Behaviour& host, const GameProfile& profile, const std::string& gameId)
    : m_Timer(profile.paths.timer),
      m_CreateBet(profile.paths.createBet),
      m_Balance(profile.paths.balance),
      m_LastResultsWithGameId(profile.paths.lastResultsWithGameId),
      m_WinResult(profile.paths.winResult),
      m_DrawTime(profile.paths.drawTime),
      m_ClaimUrl(profile.paths.claim),
      m_PreviousBetsUrl(profile.paths.previousBets),
      m_TempWinAmountUrl(profile.paths.tempWinAmount),
      m_ClaimTempAmountUrl(profile.paths.claimTempAmount),
      m_CheckDeviceIdUrl(profile.paths.checkDeviceId),
      m_DrawBalance(profile.paths.drawBalance),
      m_host(&host),
      m_profile(&profile),
      m_gameId(&gameId)
{
}

void RequestClient::TakeRoot() { ApiConfig::TakeRoot(m_BaseUrl, BaseUrl(), true); }

// Without a store the id is empty, which callers cannot tell from nobody being signed in.
std::string RequestClient::UserId() { return Store() ? Store()->GetString("user_id") : std::string{}; }

std::string RequestClient::AdminId() { return Store() ? Store()->GetString("admin_id") : std::string{}; }

void RequestClient::Fetch(std::string url, ReplyCallback handler)
{
    m_host->StartRoutine(GetRequest(std::move(url), std::move(handler)));
}

std::string RequestClient::GameUrl(const std::string& path, const std::string& value) const
{
    // The leading '&' relies on the profile's path having already opened the query with '?'.
    return platform::Url::Append(m_BaseUrl, path, value) + "&gameId=" + platform::Url::Escape(*m_gameId);
}

std::string RequestClient::PrintTicketUrl(const std::string& ticketId, const std::string& userId) const
{
    return platform::Url::Append(m_BaseUrl, m_profile->paths.printTicket, ticketId) + "&id=" + platform::Url::Escape(userId);
}

void RequestClient::FetchForUser(const std::string& path, std::string_view urlLine, ReplyCallback handler)
{
    const std::string userId = UserId();
    // Nothing is sent and the handler never runs, so the log line is the only sign of it.
    if (userId.empty()) {
        Log::Error("❌ User ID is missing.");
        return;
    }
    std::string url = GameUrl(path, userId);
    if (!urlLine.empty()) Log::Error(fmt::runtime(urlLine), url);
    Fetch(std::move(url), std::move(handler));
}

std::optional<std::string> RequestClient::AdminForGame() const
{
    std::string adminId = AdminId();
    if (adminId.empty() || m_gameId->empty()) {
        Log::Error("❌ Missing admin_id or gameId. admin_id: '{}', gameId: '{}'", adminId, *m_gameId);
        return std::nullopt;
    }
    return adminId;
}

eng::Routine RequestClient::GetRequest(std::string url, ReplyCallback callback, FailureCallback onFailure)
{
    platform::IHttp* http = GameHttp();
    // The limit is tested after a failure, so getRetries of 2 allows three attempts (0, 1, 2) and
    // 0 still sends once.
    for (int attempt = 0;; ++attempt) {
        const platform::HttpResponse reply =
            co_await platform::Fetch(http, platform::HttpRequest::Get(url), platform::Owner(m_host->LifeToken()));
        if (reply.ok) {
            if (callback) callback(reply.body);
            co_return;
        }
        if (m_profile->getErrorText.empty()) {
            Log::Error("Url : {}", url);
            Log::Error("GET Error: {}", reply.error);
        } else {
            Log::Error(fmt::runtime(m_profile->getErrorText), reply.error, url, attempt + 1, m_profile->getRetries + 1);
        }
        // Tested before the wait, so the last failure is reported without delay; errors of earlier
        // attempts are only logged.
        if (attempt >= m_profile->getRetries) {
            if (onFailure) onFailure(reply.error);
            co_return;
        }
        co_await eng::WaitRealSeconds(m_profile->getRetryWaitRealSeconds);
    }
}

eng::Routine RequestClient::PostRequest(std::string url, std::string jsonBody, ReplyCallback callback, PostFailureCallback onFailure)
{
    // Sent once, unlike a GET: the server may have acted on a POST whose answer was lost, so
    // onFailure gets the whole reply to judge by.
    const platform::HttpResponse reply = co_await platform::Fetch(
        GameHttp(), platform::HttpRequest::PostJson(url, std::move(jsonBody)), platform::Owner(m_host->LifeToken()));
    if (reply.ok) {
        if (callback) callback(reply.body);
        co_return;
    }
    Log::Error("POST Error: {}", reply.error);
    if (onFailure) onFailure(reply);
}

}  // namespace Common
