/*
 * Keeps live copies of database values over HTTP event streams and hands changes and failures to
 * subscribers. Bytes arrive in Stream::Write while Pump drives libcurl; the parser cuts them into
 * events, the mirror applies these to its JSON value, and the results queue in the stream's due
 * list. Pump delivers that queue after libcurl has returned, and reopens a failed stream after the
 * set delay with a new parser and mirror. The fake keeps its values in memory and queues its
 * callbacks too, so with both clients callbacks run from Pump alone.
 */
#include "platform/RealtimeDb.h"

#include <algorithm>
#include <chrono>
#include <map>

#include "platform/CurlLib.h"

#include "engine/Log.h"

namespace platform {
namespace {

using Json = nlohmann::json;
using SteadyClock = std::chrono::steady_clock;

// Open puts the key into the URL as it stands, so characters that would change the URL's meaning,
// such as '/', '?', '#' or '%', are refused.
bool PlainKey(std::string_view key)
{
    return !key.empty() && key.size() <= 768 && std::all_of(key.begin(), key.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
           });
}

// The path of an event as its parts: "/" is none, "/a/b" is {"a", "b"}.
std::optional<std::vector<std::string>> PathParts(const Json& path)
{
    if (!path.is_string())
        return std::nullopt;
    std::vector<std::string> parts;
    const std::string& text = path.get_ref<const std::string&>();
    std::size_t start = 0;
    // For "/a/b" the empty piece at 0 is skipped, "a" spans 1 to 2, "b" spans 3 to 4, and start
    // becomes 5, past the size of 4. Doubled or trailing slashes add no parts.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('/', start), text.size());
        if (end > start)
            parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// Sets (or with null removes) the value at `parts` below `root`; emptied objects vanish, as
// they do in the database.
void SetAt(std::optional<Json>& root, const std::vector<std::string>& parts, std::size_t depth, const Json& value)
{
    if (depth == parts.size()) {
        if (value.is_null())
            root.reset();
        else
            root = value;
        return;
    }
    // A missing or scalar value on the way down becomes an object so that the child can be set,
    // but a removal below it has nothing to remove.
    if (!root || !root->is_object()) {
        if (value.is_null())
            return;
        root = Json::object();
    }
    // The child is changed as a copy and then written back or erased, so a removal travels
    // upwards: in {"a":{"b":1}}, null at a/b erases b, which empties a, which in turn empties the
    // root.
    std::optional<Json> child;
    if (auto it = root->find(parts[depth]); it != root->end())
        child = *it;
    SetAt(child, parts, depth + 1, value);
    if (child)
        (*root)[parts[depth]] = std::move(*child);
    else
        root->erase(parts[depth]);
    if (root->empty())
        root.reset();
}

}  // namespace

std::string RealtimeReport::ValueText() const
{
    if (!value)
        return {};
    // A string comes back without JSON quotes; other types become compact JSON. The replace
    // handler keeps dump from throwing on invalid UTF-8.
    if (value->is_string())
        return value->get<std::string>();
    return value->dump(-1, ' ', false, Json::error_handler_t::replace);
}

// --- SseParser -----------------------------------------------------------------------------

std::vector<SseParser::Event> SseParser::Feed(std::string_view bytes)
{
    // A chunk may end anywhere, even between a CR and its LF, so the unfinished line and event are
    // kept in members between calls.
    std::vector<Event> out;
    for (const char c : bytes) {
        if (m_broken)
            break;
        // Without this skip the LF would count as a second, empty line and end the event too
        // early.
        if (c == '\n' && m_lastWasCr) {  // the LF of a CRLF: the line ended at the CR
            m_lastWasCr = false;
            continue;
        }
        m_lastWasCr = c == '\r';
        if (c == '\n' || c == '\r') {
            Line(m_line, out);
            m_line.clear();
            continue;
        }
        // The broken state lasts until Open assigns a new parser; events completed earlier in this
        // chunk are still returned.
        if (m_line.size() >= kMaxLine) {
            m_broken = true;
            break;
        }
        m_line.push_back(c);
    }
    return out;
}

void SseParser::Line(std::string_view line, std::vector<Event>& out)
{
    // A blank line ends the event. One without data is dropped, but its type is cleared all the
    // same so that it cannot carry over to the next event.
    if (line.empty()) {
        if (m_hasData)
            out.push_back({m_type.empty() ? "message" : m_type, m_data});
        m_type.clear();
        m_data.clear();
        m_hasData = false;
        return;
    }
    if (line.front() == ':')
        return;
    const std::size_t colon = line.find(':');
    const std::string_view field = line.substr(0, colon);
    std::string_view value = colon == std::string_view::npos ? std::string_view() : line.substr(colon + 1);
    // Only one space after the colon belongs to the syntax; further ones are part of the value.
    if (!value.empty() && value.front() == ' ')
        value.remove_prefix(1);
    if (field == "event") {
        m_type = value;
    } else if (field == "data") {
        // Several data lines form one text joined by newlines. The flag is tested rather than
        // m_data, because an empty data line counts as well.
        if (m_hasData)
            m_data.push_back('\n');
        m_data.append(value);
        m_hasData = true;
    }
}

// --- RealtimeMirror ------------------------------------------------------------------------

RealtimeMirror::Outcome RealtimeMirror::Apply(const SseParser::Event& event)
{
    if (event.type == "keep-alive")
        return {};
    if (event.type == "cancel" || event.type == "auth_revoked")
        return {false, event.type + ": " + event.data};
    if (event.type != "put" && event.type != "patch")
        return {};
    // Parsing without exceptions yields a discarded value for bad text; an exception here would
    // have to pass through libcurl's C frames, as Apply runs inside its write callback.
    Json body = Json::parse(event.data, nullptr, false);
    if (body.is_discarded() || !body.is_object() || !body.contains("path") || !body.contains("data"))
        return {false, "unreadable " + event.type + " event"};
    const auto parts = PathParts(body["path"]);
    if (!parts)
        return {false, "unreadable " + event.type + " event"};
    const Json& data = body["data"];
    if (event.type == "put") {
        SetAt(m_value, *parts, 0, data);
        return {true, {}};
    }
    if (!data.is_object())
        return {false, "unreadable patch event"};
    // Each child is set on its own and its siblings stay: patching {"a":1,"b":2} at "/" with
    // {"b":null,"c":3} leaves {"a":1,"c":3}. A put would have replaced the whole object.
    for (const auto& [child, value] : data.items()) {
        std::vector<std::string> at = *parts;
        at.push_back(child);
        SetAt(m_value, at, 0, value);
    }
    return {true, {}};
}

// --- CurlRealtimeDb ------------------------------------------------------------------------

struct CurlRealtimeDb::Stream {
    std::string key;
    Owner owner;
    OnReport report;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    SseParser parser;
    RealtimeMirror mirror;
    // Reports wait here because a callback run inside Write could subscribe, and libcurl refuses
    // to add a handle from within its own callback.
    std::vector<RealtimeReport> due;
    // Set only while a failed stream waits for its next attempt; Open clears it.
    std::optional<SteadyClock::time_point> reopenAt;
    char error[CURL_ERROR_SIZE] = {};

    static std::size_t Write(char* data, std::size_t size, std::size_t count, void* self)
    {
        auto& s = *static_cast<Stream*>(self);
        for (const auto& event : s.parser.Feed(std::string_view(data, size * count))) {
            const RealtimeMirror::Outcome outcome = s.mirror.Apply(event);
            if (outcome.error)
                s.due.push_back({outcome.error, std::nullopt});
            else if (outcome.changed)
                s.due.push_back({std::nullopt, s.mirror.Value()});
        }
        // A broken stream stops here: libcurl ends the transfer and Pump opens it again.
        return s.parser.Broken() ? 0 : size * count;
    }
};

CurlRealtimeDb::CurlRealtimeDb(std::string databaseUrl, double reconnectSeconds)
    : m_url(std::move(databaseUrl)), m_reconnectSeconds(reconnectSeconds)
{
    // Open adds its own slash before the key.
    while (!m_url.empty() && m_url.back() == '/')
        m_url.pop_back();
    // libcurl is loaded with the first stream opened, not when the client is made at start-up.
}

CurlRealtimeDb::~CurlRealtimeDb()
{
    // The easy handles have to leave the multi handle before that is cleaned up.
    for (auto& stream : m_streams)
        Close(*stream);
    if (m_multi)
        Curl().multi_cleanup(static_cast<CURLM*>(m_multi));
}

void CurlRealtimeDb::CheckDependencies(Owner owner, OnChecked done)
{
    m_checks.emplace_back(std::move(owner), std::move(done));
}

void CurlRealtimeDb::Subscribe(const std::string& key, Owner owner, OnReport report)
{
    auto stream = std::make_unique<Stream>();
    stream->key = key;
    stream->owner = std::move(owner);
    stream->report = std::move(report);
    // A refused key opens no transfer. The stream is kept just to carry its error, so the
    // subscriber hears of it from Pump and not from inside this call.
    if (!PlainKey(key)) {
        stream->due.push_back({"not a plain key: " + key, std::nullopt});
        stream->reopenAt.reset();
    } else {
        Open(*stream);
    }
    m_streams.push_back(std::move(stream));
}

void CurlRealtimeDb::Open(Stream& s)
{
    s.reopenAt.reset();
    // A half-read line or an old value from the previous connection must not mix with what the new
    // one sends.
    s.parser = SseParser();
    s.mirror = RealtimeMirror();
    s.error[0] = '\0';
    if (!m_multi)
        m_multi = Curl().multi_init();
    s.easy = Curl().easy_init();
    s.headers = Curl().slist_append(nullptr, "Accept: text/event-stream");
    // libcurl copies the URL, so a local string will do. The header list, the error buffer and the
    // Stream itself are used by pointer, so they must stay in place until Close; m_streams holds
    // pointers, so its growth does not move them.
    const std::string url = m_url + "/" + s.key + ".json";
    Curl().easy_setopt(s.easy, CURLOPT_URL, url.c_str());
    Curl().easy_setopt(s.easy, CURLOPT_HTTPHEADER, s.headers);
    Curl().easy_setopt(s.easy, CURLOPT_WRITEFUNCTION, &Stream::Write);
    Curl().easy_setopt(s.easy, CURLOPT_WRITEDATA, &s);
    Curl().easy_setopt(s.easy, CURLOPT_ERRORBUFFER, s.error);
    // An HTTP status of 400 or above ends the transfer as an error instead of feeding its body to
    // the parser.
    Curl().easy_setopt(s.easy, CURLOPT_FAILONERROR, 1L);
    Curl().easy_setopt(s.easy, CURLOPT_FOLLOWLOCATION, 1L);
    Curl().easy_setopt(s.easy, CURLOPT_PROTOCOLS_STR, "http,https");
    Curl().easy_setopt(s.easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    Curl().easy_setopt(s.easy, CURLOPT_CONNECTTIMEOUT, 10L);
    Curl().easy_setopt(s.easy, CURLOPT_TCP_KEEPALIVE, 1L);
    Curl().easy_setopt(s.easy, CURLOPT_NOSIGNAL, 1L);
    Curl().multi_add_handle(static_cast<CURLM*>(m_multi), s.easy);
}

void CurlRealtimeDb::Close(Stream& s)
{
    // A stream waiting to reopen is already closed, and may be closed again when its owner goes or
    // the client is destroyed.
    if (s.easy != nullptr) {
        Curl().multi_remove_handle(static_cast<CURLM*>(m_multi), s.easy);
        Curl().easy_cleanup(s.easy);
        s.easy = nullptr;
    }
    Curl().slist_free_all(s.headers);
    s.headers = nullptr;
}

void CurlRealtimeDb::Pump()
{
    // The list is taken out first, so a check requested from within a callback waits for the next
    // Pump.
    for (auto& [owner, done] : std::exchange(m_checks, {}))
        if (owner.Alive())
            done(m_url.empty() ? "unavailable: no database address is configured" : "available");

    // Streams whose owner has gone are closed without a word.
    std::erase_if(m_streams, [this](const std::unique_ptr<Stream>& s) {
        if (s->owner.Alive())
            return false;
        Close(*s);
        return true;
    });

    int running = 0;
    if (m_multi)
        Curl().multi_perform(static_cast<CURLM*>(m_multi), &running);
    int left = 0;
    while (CURLMsg* msg = m_multi ? Curl().multi_info_read(static_cast<CURLM*>(m_multi), &left) : nullptr) {
        if (msg->msg != CURLMSG_DONE)
            continue;
        for (auto& s : m_streams) {
            if (s->easy != msg->easy_handle)
                continue;
            // The error buffer may be empty, in which case the text for the result code is used.
            // An overlong line shows up as a mere write error, since Write returned 0, so the
            // parser is asked for the real reason.
            std::string why = s->error[0] != '\0' ? s->error : Curl().easy_strerror(msg->data.result);
            if (msg->data.result == CURLE_OK)
                why = "the stream ended";
            else if (s->parser.Broken())
                why = "the stream sent a line too long";
            Close(*s);
            s->due.push_back({why, std::nullopt});
            s->reopenAt = SteadyClock::now() + std::chrono::duration_cast<SteadyClock::duration>(
                                                   std::chrono::duration<double>(m_reconnectSeconds));
        }
    }
    const auto now = SteadyClock::now();
    for (std::size_t i = 0; i < m_streams.size(); ++i) {
        Stream& s = *m_streams[i];
        // Open leaves the due list alone, so the failure is still reported below even when a zero
        // delay reopens the stream within the same Pump.
        if (s.reopenAt && *s.reopenAt <= now && PlainKey(s.key))
            Open(s);
        // Reports run last: a callback may subscribe again (the vector may grow, never shrink).
        for (auto& report : std::exchange(s.due, {}))
            if (m_streams[i]->owner.Alive())
                m_streams[i]->report(report);
    }
}

// --- FakeRealtimeDb ------------------------------------------------------------------------

void FakeRealtimeDb::Set(const std::string& key, std::optional<nlohmann::json> value)
{
    m_values[key] = value;
    // Every queued report holds its own copy of the value, so two calls before one Pump give two
    // reports in order.
    for (const auto& sub : m_subs)
        if (sub.key == key)
            m_due.push_back([owner = sub.owner, report = sub.report, value] {
                if (owner.Alive())
                    report({std::nullopt, value});
            });
}

void FakeRealtimeDb::Fail(const std::string& key, std::string message)
{
    // The stored value and the subscriptions stay as they are, so a later Set still reaches the
    // same subscribers.
    for (const auto& sub : m_subs)
        if (sub.key == key)
            m_due.push_back([owner = sub.owner, report = sub.report, message] {
                if (owner.Alive())
                    report({message, std::nullopt});
            });
}

std::size_t FakeRealtimeDb::Subscribers(const std::string& key) const
{
    return static_cast<std::size_t>(std::count_if(m_subs.begin(), m_subs.end(), [&](const Sub& s) {
        return s.key == key && s.owner.Alive();
    }));
}

void FakeRealtimeDb::CheckDependencies(Owner owner, OnChecked done)
{
    // The answer is copied now; changing m_answer later does not affect a check already queued.
    m_due.push_back([owner = std::move(owner), done = std::move(done), answer = m_answer] {
        if (owner.Alive())
            done(answer);
    });
}

void FakeRealtimeDb::Subscribe(const std::string& key, Owner owner, OnReport report)
{
    m_subs.push_back({key, owner, report});
    const auto it = m_values.find(key);
    // A key without a stored value still queues a report, one with neither error nor value, so a
    // new subscriber with a living owner hears back on the next Pump.
    std::optional<nlohmann::json> value = it == m_values.end() ? std::nullopt : it->second;
    m_due.push_back([owner, report, value] {
        if (owner.Alive())
            report({std::nullopt, value});
    });
}

void FakeRealtimeDb::Pump()
{
    // Callbacks may queue more work; it goes into the emptied list and runs on the next Pump, so
    // this loop ends.
    for (auto& work : std::exchange(m_due, {}))
        work();
}

}  // namespace platform
