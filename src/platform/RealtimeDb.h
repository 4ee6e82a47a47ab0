#pragma once
// The hosted realtime database, read-only: a subscription reports the value of one key, first
// its current value, then every change, on the frame loop.
//
//   db.CheckDependencies(owner, [](const std::string& answer) { ready = answer == "available"; });
//   m_sub = db.Subscribe("remoteButtonState", owner, [](const RealtimeReport& r) { ... });
//
// The real client reads the database's HTTP streaming form (server-sent events): one GET of
// "<database>/<key>.json" with "Accept: text/event-stream", whose "put" and "patch" events carry
// a path below the key and the value there. The stream is read with libcurl on the frame loop
// (Pump: perform and info_read, never a wait); a stream that ends or fails is reported as an
// error and opened again a few seconds later.

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Owner.h"

namespace platform {

/// One report of a subscription.
struct RealtimeReport {
    /// The database's message when this report is an error (then nothing else holds).
    std::optional<std::string> error;
    /// The key's value; none when the key is absent.
    std::optional<nlohmann::json> value;

    /// The value as text, as the database's clients give it: a text as it is, anything else as
    /// its JSON text.
    std::string ValueText() const;
};

class IRealtimeDb {
public:
    using OnReport = std::function<void(const RealtimeReport&)>;
    /// "available" when the client can be used; anything else says why not.
    using OnChecked = std::function<void(const std::string& answer)>;

    IRealtimeDb() = default;
    IRealtimeDb(const IRealtimeDb&) = delete;
    IRealtimeDb& operator=(const IRealtimeDb&) = delete;
    virtual ~IRealtimeDb() = default;

    /// Asks whether the client can be used; the answer comes from a later Pump.
    virtual void CheckDependencies(Owner owner, OnChecked done) = 0;
    /// Reports `key`'s value from later Pumps until `owner` has gone. `key` is one plain name
    /// (letters, digits, '_' and '-'); another is reported as an error.
    virtual void Subscribe(const std::string& key, Owner owner, OnReport report) = 0;
    /// Reads what arrived and runs the due callbacks; never blocks.
    virtual void Pump() = 0;
};

// --- the streaming form -------------------------------------------------------------------

/// Splits a text/event-stream into events (the WHATWG rules: "event:" and "data:" fields, lines
/// ended by LF, CRLF or CR, a blank line ends an event, ':' starts a comment).
class SseParser {
public:
    struct Event {
        std::string type;  ///< "message" when the stream named none
        std::string data;
    };
    /// Lines longer than this end the stream as broken (no real event comes close).
    static constexpr std::size_t kMaxLine = 1 << 20;

    /// Takes the next bytes; returns the events they completed, in order. After a broken line,
    /// Broken() is true and nothing more is parsed.
    std::vector<Event> Feed(std::string_view bytes);
    bool Broken() const { return m_broken; }

private:
    void Line(std::string_view line, std::vector<Event>& out);
    std::string m_line;
    std::string m_type;
    std::string m_data;
    bool m_hasData = false;
    bool m_lastWasCr = false;
    bool m_broken = false;
};

/// The value at the subscribed location, kept up to date by the stream's events.
class RealtimeMirror {
public:
    /// What an event meant.
    struct Outcome {
        bool changed = false;                ///< a "put" or "patch" was applied
        std::optional<std::string> error;    ///< "cancel", "auth_revoked" or an unreadable event
    };
    /// Applies one event: "put" {"path", "data"} sets the value at the path ("/" the whole),
    /// "patch" {"path", "data": {...}} sets each child of the path; a null removes. Keep-alives
    /// change nothing.
    Outcome Apply(const SseParser::Event& event);
    /// The current value; none when the location holds nothing.
    const std::optional<nlohmann::json>& Value() const { return m_value; }

private:
    std::optional<nlohmann::json> m_value;
};

// --- the clients --------------------------------------------------------------------------

/// The libcurl client of a database at `databaseUrl` (for example "https://x.example.com" or a
/// stand-in's "http://127.0.0.1:8080/rtdb"); an empty address makes CheckDependencies answer
/// that the database is not configured.
class CurlRealtimeDb final : public IRealtimeDb {
public:
    explicit CurlRealtimeDb(std::string databaseUrl, double reconnectSeconds = 3.0);
    ~CurlRealtimeDb() override;

    void CheckDependencies(Owner owner, OnChecked done) override;
    void Subscribe(const std::string& key, Owner owner, OnReport report) override;
    void Pump() override;

private:
    struct Stream;
    void Open(Stream& stream);
    void Close(Stream& stream);
    std::string m_url;
    double m_reconnectSeconds;
    void* m_multi = nullptr;  // CURLM*
    std::vector<std::unique_ptr<Stream>> m_streams;
    std::vector<std::pair<Owner, OnChecked>> m_checks;
};

/// A database set by the test: values and errors reported from the next Pump.
class FakeRealtimeDb final : public IRealtimeDb {
public:
    /// The answer CheckDependencies gives ("available" unless set).
    void SetAnswer(std::string answer) { m_answer = std::move(answer); }
    /// Sets `key` (none: deletes it) and reports it to its subscribers.
    void Set(const std::string& key, std::optional<nlohmann::json> value);
    /// Reports a database error to every subscriber of `key`.
    void Fail(const std::string& key, std::string message);
    std::size_t Subscribers(const std::string& key) const;

    void CheckDependencies(Owner owner, OnChecked done) override;
    void Subscribe(const std::string& key, Owner owner, OnReport report) override;
    void Pump() override;

private:
    struct Sub {
        std::string key;
        Owner owner;
        OnReport report;
    };
    std::string m_answer = "available";
    std::map<std::string, std::optional<nlohmann::json>> m_values;
    std::vector<Sub> m_subs;
    std::vector<std::function<void()>> m_due;
};

}  // namespace platform
