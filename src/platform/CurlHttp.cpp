#include "platform/Http.h"

#include "platform/CurlLib.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace platform {
namespace {

constexpr std::size_t kMaxReplyBytes = 64u * 1024u * 1024u;
constexpr long kMaxRedirects = 10;

CURLM* Multi(void* m) { return static_cast<CURLM*>(m); }

}  // namespace

struct CurlHttp::Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    HttpRequest request;
    Owner owner;
    Completion done;
    std::string reply;
    bool tooLarge = false;
    std::array<char, CURL_ERROR_SIZE> errorText{};

    ~Transfer()
    {
        if (easy)
            Curl().easy_cleanup(easy);
        if (headers)
            Curl().slist_free_all(headers);
    }

    static std::size_t Write(char* data, std::size_t size, std::size_t count, void* self)
    {
        auto* t = static_cast<Transfer*>(self);
        const std::size_t bytes = size * count;
        if (t->reply.size() + bytes > kMaxReplyBytes) {
            t->tooLarge = true;
            return 0;  // makes libcurl end the transfer with CURLE_WRITE_ERROR
        }
        t->reply.append(data, bytes);
        return bytes;
    }
};

struct CurlHttp::Finished {
    Owner owner;
    Completion done;
    HttpResponse response;
};

// libcurl is loaded with the first transfer set up, not when the client is made at start-up.
CurlHttp::CurlHttp(CurlLimits limits) : m_limits(limits) {}

CurlHttp::~CurlHttp()
{
    for (auto& t : m_transfers)
        Curl().multi_remove_handle(Multi(m_multi), t->easy);
    m_transfers.clear();
    m_waiting.clear();
    if (m_multi)
        Curl().multi_cleanup(Multi(m_multi));
}

void CurlHttp::Send(HttpRequest request, Owner owner, Completion done)
{
    // Setting a transfer up (handle, options, connection) is left to Pump, a few per frame.
    auto t = std::make_unique<Transfer>();
    t->request = std::move(request);
    t->owner = std::move(owner);
    t->done = std::move(done);
    m_waiting.push_back(std::move(t));
}

void CurlHttp::SetUp(std::unique_ptr<Transfer> t)
{
    if (!m_multi)
        m_multi = Curl().multi_init();
    t->easy = Curl().easy_init();

    auto refuse = [&](std::string error) {
        m_refused.push_back({std::move(t->owner), std::move(t->done), HttpResponse::Failure(std::move(error))});
    };
    if (!m_multi || !t->easy) {
        refuse("out of memory");
        return;
    }

    CURL* e = t->easy;
    bool set = Curl().easy_setopt(e, CURLOPT_URL, t->request.url.c_str()) == CURLE_OK;
    set = set && Curl().easy_setopt(e, CURLOPT_PRIVATE, t.get()) == CURLE_OK;
    set = set && Curl().easy_setopt(e, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
    set = set && Curl().easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText.data()) == CURLE_OK;
    set = set && Curl().easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::Write) == CURLE_OK;
    set = set && Curl().easy_setopt(e, CURLOPT_WRITEDATA, t.get()) == CURLE_OK;
    set = set && Curl().easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
    set = set && Curl().easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK;
    set = set && Curl().easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK;
    set = set && Curl().easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects) == CURLE_OK;
    set = set && Curl().easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxReplyBytes)) == CURLE_OK;
    set = set && Curl().easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, m_limits.connectTimeoutMs) == CURLE_OK;
    set = set && Curl().easy_setopt(e, CURLOPT_TIMEOUT_MS, m_limits.requestCeilingMs) == CURLE_OK;
    if (t->request.method == HttpMethod::Post) {
        // libcurl silently sends a request again when a reused connection turns out dead; for a
        // POST (a sale, a claim) that could repeat it on the server, so a POST never reuses one.
        set = set && Curl().easy_setopt(e, CURLOPT_FRESH_CONNECT, 1L) == CURLE_OK;
        set = set && Curl().easy_setopt(e, CURLOPT_FORBID_REUSE, 1L) == CURLE_OK;
        set = set && Curl().easy_setopt(e, CURLOPT_POST, 1L) == CURLE_OK;
        set = set && Curl().easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE,
                                      static_cast<curl_off_t>(t->request.body.size())) == CURLE_OK;
        set = set && Curl().easy_setopt(e, CURLOPT_POSTFIELDS, t->request.body.data()) == CURLE_OK;
        if (!t->request.contentType.empty()) {
            const std::string line = "Content-Type: " + t->request.contentType;
            t->headers = Curl().slist_append(t->headers, line.c_str());
        }
        // Without this libcurl adds "Expect: 100-continue" to larger bodies and waits for an
        // interim reply that plain servers never send; removing it adds no header of ours.
        t->headers = Curl().slist_append(t->headers, "Expect:");
        set = set && t->headers && Curl().easy_setopt(e, CURLOPT_HTTPHEADER, t->headers) == CURLE_OK;
    }
    if (!set) {
        refuse("cannot prepare the request");
        return;
    }
    if (Curl().multi_add_handle(Multi(m_multi), e) != CURLM_OK) {
        refuse("cannot start the request");
        return;
    }
    m_transfers.push_back(std::move(t));
}

void CurlHttp::Pump()
{
    for (std::size_t i = 0; i < m_limits.setupsPerPump && !m_waiting.empty(); ++i) {
        auto t = std::move(m_waiting.front());
        m_waiting.pop_front();
        SetUp(std::move(t));
    }
    // A transfer refused while being set up completes in this very Pump.
    std::vector<Finished> finished = std::move(m_refused);
    m_refused.clear();

    if (!m_transfers.empty()) {
        int running = 0;
        Curl().multi_perform(Multi(m_multi), &running);
        int left = 0;
        while (CURLMsg* msg = Curl().multi_info_read(Multi(m_multi), &left)) {
            if (msg->msg != CURLMSG_DONE)
                continue;
            CURL* easy = msg->easy_handle;
            const CURLcode code = msg->data.result;
            auto it = std::find_if(m_transfers.begin(), m_transfers.end(),
                                   [easy](const std::unique_ptr<Transfer>& t) { return t->easy == easy; });
            if (it == m_transfers.end())
                continue;
            Transfer& t = **it;
            long status = 0;
            Curl().easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            HttpResponse response;
            if (code == CURLE_OK) {
                response = HttpResponse::FromStatus(status, std::move(t.reply));
            } else {
                std::string text = t.tooLarge ? std::string("reply larger than the allowed size")
                                   : t.errorText[0] != '\0' ? std::string(t.errorText.data())
                                                            : std::string(Curl().easy_strerror(code));
                response = HttpResponse::Failure(std::move(text));
                response.status = status;
                response.body = std::move(t.reply);
                response.timedOut = code == CURLE_OPERATION_TIMEDOUT;
                // Once the request began to go out, its effect on the server cannot be known.
                curl_off_t pretransfer = 0;
                Curl().easy_getinfo(easy, CURLINFO_PRETRANSFER_TIME_T, &pretransfer);
                response.outcomeUnknown = pretransfer > 0;
            }
            finished.push_back({std::move(t.owner), std::move(t.done), std::move(response)});
            Curl().multi_remove_handle(Multi(m_multi), easy);
            m_transfers.erase(it);
        }
    }

    // Every transfer above is already released, so completions may start new requests freely.
    for (Finished& f : finished) {
        if (f.done && f.owner.Alive())
            f.done(f.response);
    }
}

std::size_t CurlHttp::InFlight() const { return m_waiting.size() + m_transfers.size() + m_refused.size(); }

}  // namespace platform
