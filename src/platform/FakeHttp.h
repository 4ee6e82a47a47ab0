#pragma once
// A scripted IHttp for tests of code that talks to the server: replies are queued by URL pattern,
// every request is recorded, and completions run from Pump() exactly as the real client's do
// (never inside Send, dropped when the owner has gone).
//
//   FakeHttp http;
//   http.Queue("*/api/app/getBalance?id=*", FakeHttp::Ok(R"({"balance":"120.50"})"));
//   http.Queue("*/api/app/login", HttpResponse::FromStatus(401, R"({"message":"Wrong"})"));
//   ... code under test sends ...
//   http.Pump();
//   EXPECT_EQ(http.Requests().at(0).body, ...);

#include "platform/Http.h"

#include <deque>

namespace platform {

/// How a scripted reply is delivered.
struct FakeReplyOptions {
    int afterPumps = 0;   ///< extra Pump() calls before the reply is delivered (0: the next Pump)
    bool repeat = false;  ///< answers every matching request instead of only the next one
};

class FakeHttp final : public IHttp {
public:
    using ReplyOptions = FakeReplyOptions;

    /// A 2xx reply with a body.
    static HttpResponse Ok(std::string body, long status = 200);

    /// Queues a reply for the oldest unanswered request whose URL matches `pattern`: an exact URL,
    /// or a pattern where '*' stands for any run of characters. Requests without a matching reply
    /// stay in flight until one is queued.
    void Queue(std::string pattern, HttpResponse reply, ReplyOptions options = {});

    /// Every request sent so far, in order.
    const std::vector<HttpRequest>& Requests() const { return m_requests; }
    /// The sent requests whose URL matches `pattern`.
    std::vector<HttpRequest> RequestsMatching(std::string_view pattern) const;
    /// The URL of every in-flight request that has no reply assigned yet.
    std::vector<std::string> Unanswered() const;

    void Send(HttpRequest request, Owner owner, Completion done) override;
    void Pump() override;
    std::size_t InFlight() const override { return m_pending.size(); }

    /// True when `url` matches `pattern` ('*' = any run of characters).
    static bool Matches(std::string_view pattern, std::string_view url);

private:
    struct Script {
        std::string pattern;
        HttpResponse reply;
        ReplyOptions options;
    };
    struct Pending {
        std::string url;
        Owner owner;
        Completion done;
        bool answered = false;
        int pumpsLeft = 0;
        HttpResponse reply;
    };
    void Assign();

    std::vector<HttpRequest> m_requests;
    std::deque<Script> m_scripts;
    std::deque<Pending> m_pending;
};

}  // namespace platform
