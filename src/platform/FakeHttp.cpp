/*
 * Pairs scripted replies with sent requests and delivers them on demand. Both Queue and Send end
 * in Assign, so a script may be queued before or after the request it answers. Assign only marks a
 * pending entry as answered and stores its reply; Pump alone runs completions and removes entries.
 */
#include "platform/FakeHttp.h"

namespace platform {

HttpResponse FakeHttp::Ok(std::string body, long status) { return HttpResponse::FromStatus(status, std::move(body)); }

bool FakeHttp::Matches(std::string_view pattern, std::string_view url)
{
    // Iterative glob with backtracking to the last '*': linear enough for test patterns.
    std::size_t p = 0, u = 0, star = std::string_view::npos, mark = 0;
    while (u < url.size()) {
        // The star is tested before the literal, so '*' in a pattern is a wildcard even where the
        // URL has a '*'.
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = u;
        } else if (p < pattern.size() && pattern[p] == url[u]) {
            ++p;
            ++u;
        } else if (star != std::string_view::npos) {
            // Let the last star take one more character and retry after it: "*ab" on "aab" fails
            // at the second 'a', then matches from there.
            p = star + 1;
            u = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

void FakeHttp::Queue(std::string pattern, HttpResponse reply, ReplyOptions options)
{
    m_scripts.push_back({std::move(pattern), std::move(reply), options});
    Assign();
}

std::vector<HttpRequest> FakeHttp::RequestsMatching(std::string_view pattern) const
{
    std::vector<HttpRequest> out;
    for (const HttpRequest& r : m_requests)
        if (Matches(pattern, r.url))
            out.push_back(r);
    return out;
}

std::vector<std::string> FakeHttp::Unanswered() const
{
    std::vector<std::string> out;
    for (const Pending& p : m_pending)
        if (!p.answered)
            out.push_back(p.url);
    return out;
}

void FakeHttp::Send(HttpRequest request, Owner owner, Completion done)
{
    // The URL is copied here because the next line moves the request away.
    m_pending.push_back({request.url, std::move(owner), std::move(done), false, 0, {}});
    m_requests.push_back(std::move(request));
    Assign();
}

void FakeHttp::Assign()
{
    for (Pending& p : m_pending) {
        if (p.answered)
            continue;
        for (auto s = m_scripts.begin(); s != m_scripts.end(); ++s) {
            if (!Matches(s->pattern, p.url))
                continue;
            p.answered = true;
            p.reply = s->reply;
            p.pumpsLeft = s->options.afterPumps;
            // Erasing invalidates s, so the loop must end right after.
            if (!s->options.repeat)
                m_scripts.erase(s);
            break;
        }
    }
}

void FakeHttp::Pump()
{
    // Due entries leave m_pending before any completion runs, because a completion may call Send
    // and change that container.
    std::vector<Pending> due;
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        // With afterPumps 2 the counter reads 2, 1, 0, so the third Pump delivers.
        if (it->answered && it->pumpsLeft-- <= 0) {
            due.push_back(std::move(*it));
            it = m_pending.erase(it);
        } else {
            ++it;
        }
    }
    for (Pending& p : due)
        if (p.done && p.owner.Alive())
            p.done(p.reply);
}

}  // namespace platform
