/*
 * Runs a Socket.IO session over a WebSocket on a worker thread and reports to the main thread
 * through the post function. Connect checks the address, then starts a Worker whose event loop
 * drives one Session: resolve, TCP, TLS if secure, WebSocket handshake, open packet, connect
 * acknowledgement, then events and pings. The main thread reaches the Session only by posting to
 * that loop; the Session answers with closures that change Shared on the main thread. A generation
 * number, raised by Connect, Disconnect and destruction, makes closures of an earlier session do
 * nothing. StopWorker must join the thread before the Worker is freed.
 */
#include <utility>  // before the asio headers: Boost 1.74 relies on it being there

#include "platform/socketio/SocketClient.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <variant>
#include <vector>

#include <boost/asio/ip/address.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include "engine/Log.h"
#include "platform/socketio/ClientDisconnect.h"
#include "platform/socketio/SocketFrame.h"

namespace platform {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using error_code = boost::system::error_code;

namespace {

// Engine.IO's default maxPayload; a larger frame ends the connection rather than filling memory.
constexpr std::size_t kMaxFrameBytes = 1'000'000;
// Longest excerpt of an ignored frame that goes into the log.
constexpr std::size_t kExcerptBytes = 120;

// Replaces control characters with '?', so text from the peer can't break up a log line. A text of
// 200 bytes gives its first 120 followed by "...".
std::string Excerpt(std::string_view text)
{
    std::string out;
    for (const char ch : text.substr(0, kExcerptBytes)) {
        const auto c = static_cast<unsigned char>(ch);
        out += (c < 0x20 || c == 0x7F) ? '?' : ch;
    }
    if (text.size() > kExcerptBytes)
        out += "...";
    return out;
}

// Ways in which a peer simply goes away, reported as "transport close" rather than "transport
// error". stream_truncated is a TCP end without the TLS closing message.
bool IsOrderlyEnd(const error_code& ec)
{
    return ec == websocket::error::closed || ec == asio::error::eof || ec == asio::error::connection_reset ||
           ec == asio::error::broken_pipe || ec == asio::ssl::error::stream_truncated;
}

}  // namespace

// Main-thread state of a client, plus the event table the worker reads under its mutex.
// Closures posted to the main thread hold it weakly, so none runs once the client is gone.
struct SocketClient::Shared {
    // The session as the main thread sees it. It moves when a posted closure is delivered, so it
    // can lag behind the worker's Phase.
    enum class State { Idle, Connecting, Connected, Ended };

    // Main thread only.
    ConnectedHandler onConnected;
    DisconnectedHandler onDisconnected;
    ConnectErrorHandler onConnectError;
    State state = State::Idle;
    // Names the current attempt. Deliveries carry the number they were made under: the first
    // Connect makes it 1, a Disconnect makes it 2, and whatever session 1 still has queued is then
    // dropped.
    std::uint64_t generation = 0;

    // Written on the main thread, read on the worker.
    std::mutex eventsMutex;
    std::unordered_map<std::string, EventParser> events;

    // Returns a copy, so the parser runs after the mutex is released and the main thread can
    // register or remove parsers meanwhile.
    EventParser FindParser(const std::string& event)
    {
        std::lock_guard lock(eventsMutex);
        auto it = events.find(event);
        return it == events.end() ? EventParser{} : it->second;
    }
};

// One connection attempt and its session; every member is touched on the worker thread only.
class SocketClient::Session : public std::enable_shared_from_this<Session> {
public:
    using Deliver = std::function<void(std::function<void(Shared&)>)>;

    Session(asio::io_context& io, SocketOptions options, SocketAddress address, std::string target,
            std::shared_ptr<Shared> shared, Deliver deliver)
        : m_io(io), m_options(std::move(options)), m_address(std::move(address)), m_target(std::move(target)),
          m_shared(std::move(shared)), m_deliver(std::move(deliver)), m_resolver(io), m_connectTimer(io),
          m_pingTimer(io), m_closeTimer(io)
    {
    }

    void Start()
    {
        m_phase = Phase::Resolving;
        // One deadline covers every step up to the acknowledgement, not each step by itself.
        m_connectTimer.expires_after(m_options.connectTimeout);
        m_connectTimer.async_wait([self = shared_from_this()](const error_code& ec) {
            // Cancelling a timer can't recall a handler that is already queued with success, so
            // the phase is checked as well.
            if (!ec && self->m_phase < Phase::Connected)
                self->Fail("connection timeout", /*graceful=*/false);
        });

        error_code ec;
        // An address literal skips the resolver; both ways meet in OnResolved.
        const auto literal = asio::ip::make_address(m_address.host, ec);
        if (!ec) {
            OnResolved({tcp::endpoint(literal, m_address.port)});
            return;
        }
        m_resolver.async_resolve(m_address.host, std::to_string(m_address.port),
                                 [self = shared_from_this()](const error_code& rec, tcp::resolver::results_type results) {
                                     // The attempt may have been cut while this handler was
                                     // waiting to run. The later connection steps make the same
                                     // check against their own phase.
                                     if (self->m_phase != Phase::Resolving)
                                         return;
                                     if (rec) {
                                         self->Fail("cannot resolve " + self->m_address.host + ": " + rec.message(), false);
                                         return;
                                     }
                                     self->OnResolved({results.begin(), results.end()});
                                 });
    }

    /// Sends an event when the session is connected; otherwise drops it with a warning.
    void Send(const std::string& event, const nlohmann::ordered_json::array_t& args)
    {
        // Checked again on the worker, because the session may have ended after the main thread
        // queued the event.
        if (m_phase != Phase::Connected) {
            Log::Warning("Socket.IO emit of \"{}\" dropped: not connected", Excerpt(event));
            return;
        }
        Write(EncodeEvent(event, nlohmann::ordered_json(args)));
    }

    /// Leaves cleanly when the WebSocket is up, otherwise cuts the attempt; reports nothing.
    void Shutdown()
    {
        if (m_phase >= Phase::Closing)
            return;
        // Before WaitOpen there is no finished WebSocket handshake, hence nothing that could be
        // closed politely.
        if (m_phase < Phase::WaitOpen)
            Abort();
        else
            BeginClose(/*sendLeave=*/true);
    }

private:
    // The order matters, because phases are compared with < and >=. From WaitOpen on the WebSocket
    // is up, and from Closing on nothing more is reported or queued through Write. A new phase
    // must be put where these comparisons still hold.
    enum class Phase { Idle, Resolving, Connecting, TlsHandshake, WsHandshake, WaitOpen, WaitAck, Connected, Closing, Closed };
    using PlainSocket = websocket::stream<beast::tcp_stream>;
    using TlsSocket = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;

    // Calls f with whichever stream type is in use, and does nothing while no socket has been
    // made, so Abort can use it in any phase.
    template <class F>
    void WithSocket(F&& f)
    {
        if (auto* plain = std::get_if<std::unique_ptr<PlainSocket>>(&m_socket))
            f(**plain);
        else if (auto* tls = std::get_if<std::unique_ptr<TlsSocket>>(&m_socket))
            f(**tls);
    }

    void OnResolved(std::vector<tcp::endpoint> endpoints)
    {
        if (endpoints.empty()) {
            Fail("cannot resolve " + m_address.host, false);
            return;
        }
        if (m_address.secure) {
            if (!MakeTlsSocket())
                return;
        } else {
            m_socket = std::make_unique<PlainSocket>(m_io);
        }
        m_phase = Phase::Connecting;
        m_endpoints = std::move(endpoints);
        WithSocket([&](auto& ws) {
            beast::get_lowest_layer(ws).async_connect(
                m_endpoints, [self = shared_from_this()](const error_code& ec, const tcp::endpoint&) {
                    if (self->m_phase != Phase::Connecting)
                        return;
                    if (ec) {
                        self->Fail("cannot connect to " + self->m_address.HostHeader() + ": " + ec.message(), false);
                        return;
                    }
                    self->OnTcpConnected();
                });
        });
    }

    bool MakeTlsSocket()
    {
        m_tls.emplace(asio::ssl::context::tls_client);
        // One error code runs through the setup: each step is skipped once an earlier one has
        // failed, so the message names the first failure.
        error_code ec;
        m_tls->set_default_verify_paths(ec);
        if (!ec && !m_options.extraCaFile.empty())
            m_tls->load_verify_file(m_options.extraCaFile, ec);
        if (!ec)
            m_tls->set_verify_mode(asio::ssl::verify_peer, ec);
        if (ec) {
            Fail("cannot set up certificate checks: " + ec.message(), false);
            return false;
        }
        auto socket = std::make_unique<TlsSocket>(m_io, *m_tls);
        SSL* ssl = socket->next_layer().native_handle();
        // Checking the chain alone would accept a valid certificate issued for another host. The
        // expected name or address is set here, before the handshake, so that OpenSSL compares it
        // too.
        X509_VERIFY_PARAM* param = SSL_get0_param(ssl);
        // Refuses patterns with the wildcard inside a label, such as "w*.example", while a whole
        // label "*.example" still counts.
        X509_VERIFY_PARAM_set_hostflags(param, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
        error_code ipError;
        asio::ip::make_address(m_address.host, ipError);
        int ok = 0;
        if (!ipError) {
            ok = X509_VERIFY_PARAM_set1_ip_asc(param, m_address.host.c_str());
        } else {
            // Server Name Indication carries host names only, never address literals.
            ok = static_cast<int>(SSL_ctrl(ssl, SSL_CTRL_SET_TLSEXT_HOSTNAME, TLSEXT_NAMETYPE_host_name,
                                           const_cast<char*>(m_address.host.c_str()))) == 1 &&
                 X509_VERIFY_PARAM_set1_host(param, m_address.host.c_str(), 0) == 1;
        }
        if (ok != 1) {
            Fail("cannot set up the host name check for " + m_address.host, false);
            return false;
        }
        m_socket = std::move(socket);
        return true;
    }

    void OnTcpConnected()
    {
        if (auto* tls = std::get_if<std::unique_ptr<TlsSocket>>(&m_socket)) {
            m_phase = Phase::TlsHandshake;
            (*tls)->next_layer().async_handshake(asio::ssl::stream_base::client,
                                                 [self = shared_from_this()](const error_code& ec) {
                                                     if (self->m_phase != Phase::TlsHandshake)
                                                         return;
                                                     if (ec) {
                                                         self->Fail("TLS handshake with " + self->m_address.host +
                                                                        " failed: " + ec.message(),
                                                                    false);
                                                         return;
                                                     }
                                                     self->StartWebSocket();
                                                 });
            return;
        }
        StartWebSocket();
    }

    void StartWebSocket()
    {
        m_phase = Phase::WsHandshake;
        WithSocket([&](auto& ws) {
            // A longer message makes the read fail with an error that IsOrderlyEnd doesn't list,
            // so the session ends as "transport error".
            ws.read_message_max(kMaxFrameBytes);
            ws.async_handshake(m_address.HostHeader(), m_target, [self = shared_from_this()](const error_code& ec) {
                if (self->m_phase != Phase::WsHandshake)
                    return;
                if (ec) {
                    self->Fail("WebSocket handshake failed: " + ec.message(), false);
                    return;
                }
                self->m_phase = Phase::WaitOpen;
                // Our frames are text. The read loop starts only now and keeps one read pending at
                // a time.
                self->WithSocket([](auto& s) { s.text(true); });
                self->Read();
            });
        });
    }

    void Read()
    {
        WithSocket([&](auto& ws) {
            ws.async_read(m_readBuffer, [self = shared_from_this()](const error_code& ec, std::size_t) {
                self->OnRead(ec);
            });
        });
    }

    void OnRead(const error_code& ec)
    {
        if (ec) {
            // While closing, a read error is expected and stays silent; the close callback or the
            // close timer finishes the work.
            if (m_phase < Phase::Closing)
                Fail(IsOrderlyEnd(ec) ? "transport close" : "transport error", false);
            return;
        }
        bool text = true;
        WithSocket([&](auto& ws) { text = ws.got_text(); });
        std::string frame = beast::buffers_to_string(m_readBuffer.data());
        // async_read appends to the buffer, so without this the next frame would begin with the
        // old one.
        m_readBuffer.consume(m_readBuffer.size());
        if (!text)
            Log::Warning("Socket.IO binary frame ignored ({} bytes)", frame.size());
        else
            HandleFrame(frame);
        // Goes on while Closing, when HandleFrame drops what arrives, and stops once the socket is
        // cut.
        if (m_phase < Phase::Closed)
            Read();
    }

    void HandleFrame(std::string_view text)
    {
        if (m_phase >= Phase::Closing)
            return;
        eng::Result<SocketFrame> decoded = DecodeSocketFrame(text);
        if (!decoded) {
            Log::Warning("Socket.IO frame ignored ({}): {}", decoded.error(), Excerpt(text));
            return;
        }
        SocketFrame& frame = *decoded;
        // Handles the transport's own packets first, as they belong to no namespace. What is left
        // goes on to the namespace check and the second switch.
        switch (frame.kind) {
        case SocketFrameKind::Open:
            if (m_phase != Phase::WaitOpen) {
                Log::Warning("Socket.IO open packet ignored: session already open");
                return;
            }
            // The longest silence allowed between pings: an interval of 25 s and a timeout of 20 s
            // give 45 s.
            m_heartbeat = frame.open.pingInterval + frame.open.pingTimeout;
            m_phase = Phase::WaitAck;
            ArmPingDeadline();
            Write(EncodeConnect());
            return;
        case SocketFrameKind::Ping:
            // Before the open packet m_heartbeat is still zero, and a deadline armed with it would
            // expire at once.
            if (m_phase == Phase::WaitOpen)
                return;
            Write(EncodePong(frame.text));
            ArmPingDeadline();
            return;
        case SocketFrameKind::Close: Fail("transport close", true); return;
        case SocketFrameKind::Pong:
        case SocketFrameKind::Upgrade:
        case SocketFrameKind::Noop: return;
        default: break;
        }

        if (frame.nsp != "/") {
            Log::Warning("Socket.IO packet for namespace \"{}\" ignored", Excerpt(frame.nsp));
            return;
        }
        if (m_phase == Phase::WaitOpen) {
            Log::Warning("Socket.IO packet before the open packet ignored: {}", Excerpt(text));
            return;
        }
        switch (frame.kind) {
        case SocketFrameKind::Connect:
            if (m_phase != Phase::WaitAck) {
                Log::Warning("Socket.IO repeated connect acknowledgement ignored");
                return;
            }
            m_phase = Phase::Connected;
            m_connectTimer.cancel();
            m_deliver([](Shared& s) {
                // The closure runs later on the main thread, where Disconnect may have come first,
                // so the state is checked again there.
                if (s.state != Shared::State::Connecting)
                    return;
                s.state = Shared::State::Connected;
                // A copy, so the handler may replace itself or destroy the client while it runs.
                auto handler = s.onConnected;
                if (handler)
                    handler();
            });
            return;
        case SocketFrameKind::Disconnect: Fail("io server disconnect", true); return;
        case SocketFrameKind::ConnectError:
            // Once connected, the owner is past connect errors, so a late one counts as the server
            // ending the session. Before that, the packet's text becomes the error message.
            Fail(m_phase == Phase::Connected ? "io server disconnect" : frame.text, true);
            return;
        case SocketFrameKind::Event:
            if (m_phase != Phase::Connected) {
                Log::Warning("Socket.IO event \"{}\" before the connect acknowledgement ignored", Excerpt(frame.event));
                return;
            }
            Dispatch(frame);
            return;
        default: Log::Warning("Socket.IO packet not supported here, ignored: {}", Excerpt(text)); return;
        }
    }

    void Dispatch(const SocketFrame& frame)
    {
        EventParser parser = m_shared->FindParser(frame.event);
        if (!parser)
            return;
        std::function<void()> effect;
        // Parsers are supplied by the owner. An exception leaving this handler would pass through
        // io.run() and end the program, so a failed parser costs only its own event.
        try {
            effect = parser(frame.args);
        } catch (const std::exception& e) {
            Log::Error("Socket.IO handler of \"{}\" failed: {}", Excerpt(frame.event), e.what());
            return;
        }
        if (!effect)
            return;
        m_deliver([effect = std::move(effect)](Shared& s) {
            // Parsing was done earlier on the worker; by the time the effect is delivered the
            // session may have ended, and the event is then dropped.
            if (s.state == Shared::State::Connected)
                effect();
        });
    }

    void ArmPingDeadline()
    {
        // Re-arming cancels the old wait, but its handler may already be queued as expired. It
        // carries the older number, say 1 when a ping has just made it 2, and so does nothing.
        const std::uint64_t seq = ++m_pingSeq;
        m_pingTimer.expires_after(m_heartbeat);
        m_pingTimer.async_wait([self = shared_from_this(), seq](const error_code& ec) {
            if (!ec && seq == self->m_pingSeq && self->m_phase < Phase::Closing)
                self->Fail("ping timeout", false);
        });
    }

    void Write(std::string frame)
    {
        if (m_phase >= Phase::Closing)
            return;
        // Beast allows one write at a time on a stream, so frames queue here and the completion of
        // each starts the next.
        m_writes.push_back(std::move(frame));
        if (!m_writing)
            WriteNext();
    }

    void WriteNext()
    {
        m_writing = true;
        WithSocket([&](auto& ws) {
            // The buffer points into the front string without copying it, so that string must stay
            // in place until the handler pops it. Appending to a deque doesn't move it.
            ws.async_write(asio::buffer(m_writes.front()), [self = shared_from_this()](const error_code& ec, std::size_t) {
                self->m_writing = false;
                self->m_writes.pop_front();
                if (ec) {
                    if (self->m_phase < Phase::Closing)
                        self->Fail(IsOrderlyEnd(ec) ? "transport close" : "transport error", false);
                    else
                        self->Abort();
                    return;
                }
                // Abort may have run since the write finished; the socket is closed then, and no
                // further write may start.
                if (self->m_phase >= Phase::Closed)
                    return;
                // While closing, the queue holds at most the leave packet, so the close follows
                // once that has been sent.
                if (!self->m_writes.empty())
                    self->WriteNext();
                else if (self->m_phase == Phase::Closing)
                    self->CloseWebSocket();
            });
        });
    }

    // Reports the end once (a connect error before the acknowledgement, a disconnect after it),
    // then closes the WebSocket politely or cuts the socket.
    void Fail(const std::string& reason, bool graceful)
    {
        // Both ways out below set a phase of Closing or later, so a second failure, such as the
        // read error after a ping timeout, returns here without a report.
        if (m_phase >= Phase::Closing)
            return;
        if (m_phase == Phase::Connected) {
            m_deliver([reason](Shared& s) {
                if (s.state != Shared::State::Connected)
                    return;
                s.state = Shared::State::Ended;
                auto handler = s.onDisconnected;
                if (handler)
                    handler(reason);
            });
        } else {
            m_deliver([reason](Shared& s) {
                if (s.state != Shared::State::Connecting)
                    return;
                s.state = Shared::State::Ended;
                auto handler = s.onConnectError;
                if (handler)
                    handler(reason);
            });
        }
        if (graceful && m_phase >= Phase::WaitOpen)
            BeginClose(/*sendLeave=*/false);
        else
            Abort();
    }

    void BeginClose(bool sendLeave)
    {
        // Must be read before the phase changes. Only a session that has sent its connect packet
        // has a namespace to leave.
        const bool joined = m_phase == Phase::WaitAck || m_phase == Phase::Connected;
        m_phase = Phase::Closing;
        m_connectTimer.cancel();
        // Makes a ping deadline that is already queued as expired look outdated.
        ++m_pingSeq;
        m_pingTimer.cancel();
        m_closeTimer.expires_after(m_options.closeTimeout);
        m_closeTimer.async_wait([self = shared_from_this()](const error_code& ec) {
            if (!ec)
                self->Abort();
        });
        // Frames not yet on the wire are dropped; only the leave packet goes ahead of the close.
        if (m_writing)
            m_writes.erase(m_writes.begin() + 1, m_writes.end());
        else
            m_writes.clear();
        // Queued directly, because Write refuses frames from the Closing phase on.
        if (sendLeave && joined)
            m_writes.push_back(EncodeNamespaceDisconnect());
        // With a write in flight, its completion handler carries on from here: it sends the leave
        // packet if there is one, then closes.
        if (!m_writing) {
            if (m_writes.empty())
                CloseWebSocket();
            else
                WriteNext();
        }
    }

    void CloseWebSocket()
    {
        if (m_closing)
            return;
        m_closing = true;
        WithSocket([&](auto& ws) {
            ws.async_close(websocket::close_code::normal, [self = shared_from_this()](const error_code&) {
                // Whether or not the closing handshake succeeded, the socket is cut and the timers
                // are stopped.
                self->Abort();
            });
        });
    }

    // Cuts everything: pending operations finish with errors and nothing is reported.
    void Abort()
    {
        // Set first, so that handlers finishing with an error see the session as over. With
        // timers, resolver and socket stopped, the loop runs out of work, io.run() returns and the
        // worker thread ends.
        m_phase = Phase::Closed;
        m_connectTimer.cancel();
        ++m_pingSeq;
        m_pingTimer.cancel();
        m_closeTimer.cancel();
        m_resolver.cancel();
        WithSocket([](auto& ws) {
            error_code ignored;
            beast::get_lowest_layer(ws).socket().close(ignored);
        });
    }

    asio::io_context& m_io;
    SocketOptions m_options;
    SocketAddress m_address;
    std::string m_target;
    std::shared_ptr<Shared> m_shared;
    Deliver m_deliver;

    tcp::resolver m_resolver;
    std::vector<tcp::endpoint> m_endpoints;
    asio::steady_timer m_connectTimer;
    asio::steady_timer m_pingTimer;
    asio::steady_timer m_closeTimer;
    // Declared before m_socket, so it is destroyed after the TLS stream that was built from it.
    std::optional<asio::ssl::context> m_tls;
    std::variant<std::monostate, std::unique_ptr<PlainSocket>, std::unique_ptr<TlsSocket>> m_socket;
    beast::flat_buffer m_readBuffer;
    std::deque<std::string> m_writes;

    Phase m_phase = Phase::Idle;
    std::chrono::milliseconds m_heartbeat{0};
    std::uint64_t m_pingSeq = 0;
    bool m_writing = false;
    bool m_closing = false;
};

// std::thread can't be joined with a time limit, so `done` and `ended` let StopWorker wait for a
// bounded time first. `io` is declared first and so destroyed last, after the session whose timers
// and sockets refer to it.
struct SocketClient::Worker {
    asio::io_context io{1};
    std::shared_ptr<Session> session;
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    std::thread thread;
};

SocketClient::SocketClient(SocketOptions options, PostFunction post)
    : m_options(std::move(options)), m_post(std::move(post)), m_shared(std::make_shared<Shared>())
{
}

SocketClient::~SocketClient()
{
    // Closures already posted become outdated before the worker is stopped. StopWorker blocks the
    // main thread until the worker has gone, and Shared is released after that.
    ++m_shared->generation;
    m_shared->state = Shared::State::Ended;
    StopWorker();
}

SocketClientFactory SocketClient::Factory(PostFunction post)
{
    return [post = std::move(post)](SocketOptions options) -> std::unique_ptr<ISocketClient> {
        return std::make_unique<SocketClient>(std::move(options), post);
    };
}

void SocketClient::OnConnected(ConnectedHandler handler) { m_shared->onConnected = std::move(handler); }
void SocketClient::OnDisconnected(DisconnectedHandler handler) { m_shared->onDisconnected = std::move(handler); }
void SocketClient::OnConnectError(ConnectErrorHandler handler) { m_shared->onConnectError = std::move(handler); }

void SocketClient::OnParsed(std::string event, EventParser parser)
{
    // Only the event table needs the lock, since the worker looks up parsers while the main thread
    // may change them.
    std::lock_guard lock(m_shared->eventsMutex);
    if (parser)
        m_shared->events[std::move(event)] = std::move(parser);
    else
        m_shared->events.erase(event);
}

void SocketClient::Connect()
{
    if (m_shared->state == Shared::State::Connecting || m_shared->state == Shared::State::Connected) {
        Log::Warning("Socket.IO connect ignored: already connecting or connected");
        return;
    }
    // The worker of an earlier session stays until now, even if that session ended by itself. If
    // it is still closing, this call waits for it.
    StopWorker();
    const std::uint64_t generation = ++m_shared->generation;
    // Set before the address is checked, because ReportConnectError delivers only while the state
    // is Connecting.
    m_shared->state = Shared::State::Connecting;

    eng::Result<SocketAddress> address = ParseSocketRoot(m_options.root);
    if (!address) {
        ReportConnectError(address.error());
        return;
    }
    std::string target = SocketRequestTarget(m_options.path, m_options.query);
    if (target.empty()) {
        ReportConnectError("invalid Socket.IO path \"" + m_options.path + "\"");
        return;
    }

    // Called on the worker. The generation is compared inside the posted closure, on the main
    // thread, where it is also changed, so it needs no lock.
    auto deliver = [post = m_post, weak = std::weak_ptr<Shared>(m_shared), generation](std::function<void(Shared&)> fn) {
        post([weak, generation, fn = std::move(fn)] {
            auto shared = weak.lock();
            if (shared && shared->generation == generation)
                fn(*shared);
        });
    };
    m_worker = std::make_unique<Worker>();
    m_worker->session = std::make_shared<Session>(m_worker->io, m_options, std::move(*address),
                                                  std::move(target), m_shared, std::move(deliver));
    // Queued before the thread starts: io.run() returns at once when it finds no work. It also
    // keeps Start on the worker, like everything else in the session.
    asio::post(m_worker->io, [session = m_worker->session] { session->Start(); });
    Worker* worker = m_worker.get();
    // The raw pointer stays valid because StopWorker joins the thread before it frees the Worker.
    worker->thread = std::thread([worker] {
        worker->io.run();
        std::lock_guard lock(worker->mutex);
        worker->done = true;
        worker->ended.notify_all();
    });
}

// Serves failures found before a session exists. It posts, so that the handler runs after Connect
// has returned, as with a failure on the network.
void SocketClient::ReportConnectError(std::string message)
{
    const std::uint64_t generation = m_shared->generation;
    m_post([weak = std::weak_ptr<Shared>(m_shared), generation, message = std::move(message)] {
        auto shared = weak.lock();
        if (!shared || shared->generation != generation || shared->state != Shared::State::Connecting)
            return;
        shared->state = Shared::State::Ended;
        auto handler = shared->onConnectError;
        if (handler)
            handler(message);
    });
}

void SocketClient::Disconnect()
{
    const bool wasConnected = m_shared->state == Shared::State::Connected;
    if (m_shared->state != Shared::State::Connecting && !wasConnected)
        return;
    // From here on the session's own reports are outdated, so the end of a connected session is
    // posted below instead. Giving up an attempt that was still connecting reports nothing.
    ++m_shared->generation;
    m_shared->state = Shared::State::Ended;
    // Doesn't wait: the worker closes by itself, and the thread is joined by the next Connect or
    // by the destructor.
    if (m_worker)
        asio::post(m_worker->io, [session = m_worker->session] { session->Shutdown(); });
    if (wasConnected)
        detail::PostClientDisconnect(m_post, m_shared);
}

bool SocketClient::IsConnected() const { return m_shared->state == Shared::State::Connected; }

void SocketClient::EmitArgs(std::string event, nlohmann::ordered_json::array_t args)
{
    if (m_shared->state != Shared::State::Connected || !m_worker) {
        Log::Warning("Socket.IO emit of \"{}\" dropped: not connected", event);
        return;
    }
    // The arguments move to the worker, which encodes them there. If the loop has already ended,
    // the closure never runs and is destroyed with the io_context.
    asio::post(m_worker->io, [session = m_worker->session, event = std::move(event), args = std::move(args)] {
        session->Send(event, args);
    });
}

void SocketClient::StopWorker()
{
    if (!m_worker)
        return;
    // Harmless when the session has already ended: Shutdown returns early, or the loop has
    // finished, `done` is set and the wait below returns at once.
    asio::post(m_worker->io, [session = m_worker->session] { session->Shutdown(); });
    {
        // The session ends itself within closeTimeout; the margin only guards against a stuck peer
        // operation, after which the loop is stopped outright.
        std::unique_lock lock(m_worker->mutex);
        // With the default closeTimeout of 1000 ms the caller waits up to 3 s here.
        const auto bound = m_options.closeTimeout + std::chrono::seconds(2);
        if (!m_worker->ended.wait_for(lock, bound, [this] { return m_worker->done; }))
            m_worker->io.stop();
    }
    // The lock must be released by now, because the worker takes the same mutex to set `done`, and
    // joining while holding it would block for ever.
    m_worker->thread.join();
    m_worker->session.reset();
    m_worker.reset();
}

}  // namespace platform
