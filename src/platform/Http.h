#pragma once
// HTTP for the frame loop. A request is started, and its one completion runs later from Pump(),
// which the frame loop calls once per frame and which never blocks. Success is a reply whose
// status is below 400; anything else (no connection, a refused or reset connection, a name that
// does not resolve, status 400 and above, a timeout) is a failure carrying the client's error text.
// There is no retry and no header of our own besides a POST's "Content-Type". A completion whose
// owner has gone is dropped; every request is released whatever its outcome.
//
// The frame loop pumps it in stage 4:
//   engine.AddSystem(eng::Stage::Pumps, [&http](eng::Engine&) { http.Pump(); });

#include "engine/Routine.h"
#include "platform/Owner.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

enum class HttpMethod { Get, Post };

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    std::string body;         ///< POST only: sent raw, as these bytes
    std::string contentType;  ///< POST only: the one header of the request

    /// A plain GET: no body, no header of our own.
    static HttpRequest Get(std::string url);
    /// POST of a UTF-8 JSON text with "Content-Type" "application/json".
    static HttpRequest PostJson(std::string url, std::string json);
    /// POST of url-encoded form fields ("application/x-www-form-urlencoded").
    static HttpRequest PostForm(std::string url, const std::vector<std::pair<std::string, std::string>>& fields);
};

struct HttpResponse {
    bool ok = false;    ///< the server answered with a status below 400
    long status = 0;    ///< the HTTP status; 0 when no reply arrived
    std::string body;   ///< the reply body, also for error statuses (a caller may show its message)
    std::string error;  ///< the client's error text when !ok, else empty
    /// The transfer ended on the connect timeout or the per-request ceiling.
    bool timedOut = false;
    /// No complete reply came after the request began to go out: the server may have acted on it
    /// (a sale may be recorded). False for a refusal (a reply with an error status) and for a
    /// request that never left (no connection).
    bool outcomeUnknown = false;

    /// The response for a reply that arrived: ok below 400, else the error text
    /// "The requested URL returned error: <status>".
    static HttpResponse FromStatus(long status, std::string body);
    /// The response for a transfer that got no reply.
    static HttpResponse Failure(std::string error);
};

/// What the retailer is told when no reply came at all (refused, unresolved, timed out, cut off).
inline constexpr const char* kServerUnreachable = "The server cannot be reached.";

/// The failure as a person would say it: kServerUnreachable when no reply came (the client's
/// technical text is for the log), otherwise the client's text for the status that came.
std::string PlainFailureText(const HttpResponse& response);

class IHttp {
public:
    /// Runs once per request on the frame loop, from inside Pump(), never from inside Send.
    using Completion = std::function<void(const HttpResponse&)>;
    /// Success: the body text and the status (below 400).
    using OnSuccess = std::function<void(std::string_view body, long status)>;
    /// Failure: response.error holds the client's text; status and body are kept when a reply came.
    using OnFailure = std::function<void(const HttpResponse& response)>;

    IHttp() = default;
    IHttp(const IHttp&) = delete;
    IHttp& operator=(const IHttp&) = delete;
    virtual ~IHttp() = default;

    /// Starts a transfer; `done` runs from a later Pump() unless `owner` has gone by then.
    virtual void Send(HttpRequest request, Owner owner, Completion done) = 0;
    /// Advances every transfer without waiting and runs the completions of those that ended, in
    /// the order they ended. Completions may start new requests.
    virtual void Pump() = 0;
    /// Requests started and not yet completed (or dropped).
    virtual std::size_t InFlight() const = 0;

    /// Send with the success/failure split: exactly one of the two runs (unless the owner went).
    void Request(HttpRequest request, Owner owner, OnSuccess onSuccess, OnFailure onFailure = {});
    void Get(std::string url, Owner owner, OnSuccess onSuccess, OnFailure onFailure = {});
    void PostJson(std::string url, std::string json, Owner owner, OnSuccess onSuccess, OnFailure onFailure = {});
    void PostForm(std::string url, const std::vector<std::pair<std::string, std::string>>& fields, Owner owner,
                  OnSuccess onSuccess, OnFailure onFailure = {});

    /// Starts the request and returns what a routine awaits:
    ///   HttpResponse reply = co_await http.Fetch(HttpRequest::Get(url));
    /// The routine goes on in stage 6 of the frame whose Pump() ended the transfer. A routine
    /// killed meanwhile is never resumed; its transfer still runs to its end and is released.
    eng::Signal<HttpResponse> Fetch(HttpRequest request, Owner owner = {});
};

/// http->Fetch(...), or an already failed "no HTTP client" reply when there is no client.
eng::Signal<HttpResponse> Fetch(IHttp* http, HttpRequest request, Owner owner = {});

struct CurlLimits {
    /// Transfers set up (handle prepared and added) by one Pump(); the rest wait for later frames,
    /// in the order they were sent, so a burst of requests spreads over frames.
    std::size_t setupsPerPump = 8;
    /// A connection not made within this fails the request ("Connection timed out").
    long connectTimeoutMs = 10'000;
    /// No request lives longer than this from its set-up (connect, send and reply together).
    long requestCeilingMs = 30'000;
};

/// The libcurl implementation: one multi handle; transfers run inside Pump() (perform + info_read,
/// no poll or wait). TLS peers are verified with libcurl's defaults. Redirects are followed (http
/// and https only). Replies larger than 64 MiB are cut off as failures. Destroying it drops every
/// transfer without completions.
class CurlHttp final : public IHttp {
public:
    explicit CurlHttp(CurlLimits limits = {});
    ~CurlHttp() override;

    void Send(HttpRequest request, Owner owner, Completion done) override;
    void Pump() override;
    std::size_t InFlight() const override;

private:
    struct Transfer;
    struct Finished;
    void SetUp(std::unique_ptr<Transfer> transfer);

    CurlLimits m_limits;
    void* m_multi = nullptr;  // CURLM*, kept out of this header
    std::deque<std::unique_ptr<Transfer>> m_waiting;  // sent, not yet set up
    std::vector<std::unique_ptr<Transfer>> m_transfers;
    std::vector<Finished> m_refused;  // set-ups that failed: completed by the Pump that tried them
};

}  // namespace platform
