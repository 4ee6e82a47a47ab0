// The main road against the stand-in server on loopback: the real HTTP client, the real screen,
// the countdown following the server's draw, chips and a sale that the server records.
#include <algorithm>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "ScreenFixture.h"
#include "games/common/SaleCheck.h"
#include "platform/Http.h"

namespace brisola_test {
namespace {

// Runs the Brisola screen end to end over loopback: each test starts a Node server as a child
// process, sets its state through the /__control paths and drives the screen with real HTTP.
// Standin owns the process and its port; Live points the game services at that port through the
// real client and only then opens the screen. Replies arrive in wall time, so tests wait with
// Until, which steps frames until a condition holds, before they act on a reply or compare it.
// Server state that the start-up fetches must see is set before Live is built.
constexpr const char* kUser = "6650f0a1c2d3e4f5a6b70001";
constexpr const char* kAdmin = "6650f0a1c2d3e4f5a6b7a001";

int FreePort()
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, which makes bind pick a free one; getsockname then reads it back, and
    // the close releases it for the server to bind.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    // getsockname takes the buffer size from len, so it must be set before the call.
    socklen_t len = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(s);
    // The port is stored in network byte order: 8080 is the bytes 1F 90, which a little-endian
    // machine would read as 36895 without ntohs.
    return ntohs(a.sin_port);
}

/// The stand-in server as a child process on 127.0.0.1, stopped with the fixture.
class Standin {
public:
    Standin() : port(FreePort())
    {
        // Both strings are built before the fork, so the child builds none between fork and exec,
        // where a heap lock held by another thread would never be released.
        const std::string script = std::string(TERMINAL_SOURCE_DIR) + "/standin/server.js";
        const std::string portText = std::to_string(port);
        m_pid = ::fork();
        // Only the child sees 0 here. execlp returns only when it fails, and _exit then ends the
        // child without running the test process's exit handlers or flushing its copied buffers.
        if (m_pid == 0) {
            // The server ends with this test process, and never holds its output pipes.
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            const int devnull = ::open("/dev/null", O_RDWR);
            ::dup2(devnull, STDOUT_FILENO);
            ::dup2(devnull, STDERR_FILENO);
            ::execlp("node", "node", script.c_str(), "--port", portText.c_str(), "--seed", "7", "--quiet",
                     static_cast<char*>(nullptr));
            ::_exit(127);
        }
        httplib::Client c("127.0.0.1", port);
        // A try that gets no reply is followed by a 100 ms pause, so a server that refuses
        // connections is given about ten seconds. After that ready stays false, which the tests
        // assert on before they go on.
        for (int i = 0; i < 100 && !ready; ++i) {
            if (auto r = c.Get("/__control/state")) ready = r->status == 200;
            else std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    ~Standin()
    {
        // The guard matters when fork failed: kill with -1 would signal every process this user
        // may signal. Waiting for the child afterwards leaves no zombie between tests.
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    // Gives null when no reply came and a discarded value when the body is not JSON, since parsing
    // is told not to throw. Neither is an object, so check is_object before indexing a result that
    // matters. A GET ignores the body.
    nlohmann::json Control(const std::string& method, const std::string& path, const nlohmann::json& body = nullptr)
    {
        httplib::Client c("127.0.0.1", port);
        c.set_read_timeout(5, 0);
        auto r = method == "GET" ? c.Get(path) : c.Post(path, body.dump(), "application/json");
        if (!r) return nullptr;
        return nlohmann::json::parse(r->body, nullptr, false);
    }
    std::string Root() const { return "http://127.0.0.1:" + std::to_string(port); }

    int port;
    bool ready = false;

private:
    pid_t m_pid = -1;
};

/// The screen on the real client; frames are stepped with short real sleeps so replies arrive.
struct Live : ScreenFixture {
    // Loading is held back until the client, the address and the ids are in place, because opening
    // the screen sends the start-up fetches at once.
    explicit Live(Standin& server) : ScreenFixture({.load = false})
    {
        root = server.Root();
        Common::GameServices().http = &curl;
        // The lambda reads root through this on each call, so the object must stay where it was
        // built.
        Common::GameServices().baseUrl = [this] { return std::optional<std::string>(root); };
        // Ties the client to the frame loop: it is pumped as frames are stepped, which is why
        // waiting has to go through Until and not a plain sleep.
        engine->AddSystem(eng::Stage::Pumps, [this](eng::Engine&) { curl.Pump(); });
        store.SetString("user_id", kUser);
        store.SetString("admin_id", kAdmin);
        Open();
    }
    /// Steps frames until `done` holds or `seconds` of wall time passed.
    bool Until(const std::function<bool()>& done, double seconds = 10)
    {
        // The condition is tested before the deadline, so one that becomes true on the last step
        // still counts. The steady clock keeps the limit right when the system time is changed.
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            Step();
        }
        return true;
    }
    platform::CurlHttp curl;
    std::string root;
};

TEST(BrisolaStandin, TheCountdownFollowsTheServersDrawAndASaleIsRecorded)
{
    Standin server;
    ASSERT_TRUE(server.ready) << "the stand-in server did not start";
    server.Control("POST", "/__control/seconds-left", {{"gameId", "wbzegyzA"}, {"seconds", 40}});
    Live f(server);
    ASSERT_TRUE(f.Until([&] { return f.Text("Canvas/Header/Balance") == "10000.00"; }));
    EXPECT_FALSE(f.Active("Canvas/Loader"));
    ASSERT_TRUE(f.Until([&] { return f.Api().cycle.timerRunning; }));
    // The server was set to 40 seconds before the screen opened. Start-up eats into that, so up to
    // five seconds of loss is accepted, but never a value above 40.
    const double left = f.Api().cycle.currentTime;
    EXPECT_GT(left, 35);
    EXPECT_LE(left, 40);
    EXPECT_DOUBLE_EQ(f.Api().cycle.maxTime, 60);
    ASSERT_TRUE(f.Until([&] { return !f.Text("Canvas/Timer/NextDraw").empty(); }));
    // The start-up temporary-win reply writes the total label; chips placed before it arrives
    // would see their total replaced on a slow machine.
    ASSERT_TRUE(f.Until([&] { return f.log.Contains("Win Amount: "); }));

    // Three stakes of 50 are placed, on 3, 8 and 0, and the one on 8 is cancelled, which leaves 50
    // + 50 = 100.
    f.Click("Canvas/Chips/Bet50");
    f.Click("Canvas/Board/Bet_3");
    f.Input().Press(eng::Key::Digit8);
    f.StepSeconds(0.2);  // a key is held back for the scanner's burst gap
    f.Click("Canvas/Commands/CancelLastButton");  // takes the 8 back
    f.Input().Press(eng::Key::Digit0);
    f.StepSeconds(0.2);
    EXPECT_EQ(f.Text("Canvas/Totals/TotalValue"), "100");
    // Empties the server's request log, so that the single createbet found below can only come
    // from this click on Bet.
    httplib::Client("127.0.0.1", server.port).Delete("/__control/requests");
    f.Click("Canvas/Commands/BetButton");
    ASSERT_TRUE(f.Until([&] { return f.Api().Sale().ticket.prints == 1; }));
    EXPECT_FALSE(f.Active("Canvas/BetNotAccepted"));
    EXPECT_FALSE(f.Api().Sale().ticket.barcodeText.empty());
    ASSERT_TRUE(f.Until([&] { return f.printer.Pages().size() == 1; }));
    const auto printed = f.printer.Pages()[0].Texts();
    // Two picks share one printed row: 3 with 50, then 0 with 50.
    EXPECT_NE(std::find(printed.begin(), printed.end(), "3      50     0      50   "), printed.end());
    EXPECT_NE(std::find(printed.begin(), printed.end(), "Ticket ID: " + f.Api().Sale().ticket.barcodeText), printed.end());

    const auto log = server.Control("GET", "/__control/requests?path=/api/app/createbet");
    ASSERT_TRUE(log.is_object());
    ASSERT_EQ(log["requests"].size(), 1u);
    // The body is compared as text, so field order and number form count too: the total is a
    // string, while quantities and draw totals are decimals. The cancelled 8 must not appear.
    EXPECT_EQ(log["requests"][0]["body"].get<std::string>(),
              std::string(R"({"userId":")") + kUser + R"(","adminId":")" + kAdmin +
                  R"(","gameId":"wbzegyzA","totalBet":"100","draws":[)"
                  R"({"drawno":"3","drawqty":1.0,"drawtotal":50.0,"label":"50"},)"
                  R"({"drawno":"0","drawqty":1.0,"drawtotal":50.0,"label":"50"}]})");
    const auto state = server.Control("GET", "/__control/state");
    // 10000 less the stake of 100, on the server's account and on the screen alike.
    EXPECT_EQ(state["accounts"][0]["balance"].get<double>(), 9900);
    EXPECT_EQ(f.Text("Canvas/Header/Balance"), "9900.00");
}

TEST(BrisolaStandin, ARefusedSaleIsShownAndTheServersBalanceReturns)
{
    Standin server;
    ASSERT_TRUE(server.ready);
    server.Control("POST", "/__control/seconds-left", {{"gameId", "wbzegyzA"}, {"seconds", 40}});
    Live f(server);
    ASSERT_TRUE(f.Until([&] { return f.Text("Canvas/Header/Balance") == "10000.00" && f.Api().cycle.timerRunning; }));
    // Armed only after start-up has finished. The answer is checked because, without the fault,
    // the sale would go through and the wait below would fail for a misleading reason.
    const auto armed = server.Control("POST", "/__control/faults", {{"path", "/api/app/createbet"}, {"status", 503}});
    ASSERT_EQ(armed.value("ok", false), true) << armed.dump();
    f.Click("Canvas/Chips/Bet500");
    f.Click("Canvas/Board/Bet_5");
    // The stake comes off the shown balance when it is placed, before anything is sent: 10000 -
    // 500 = 9500.
    EXPECT_EQ(f.Text("Canvas/Header/Balance"), "9500.00");
    f.Click("Canvas/Commands/BetButton");
    ASSERT_TRUE(f.Until([&] { return f.Active("Canvas/BetNotAccepted"); }));
    ASSERT_TRUE(f.Until([&] { return f.Text("Canvas/Header/Balance") == "10000.00"; }));
}

TEST(BrisolaStandin, ASaleWhoseAnswerIsLostIsFoundPrintedAndNeverSoldTwice)
{
    // Both faults strike after the server has recorded the sale, so the screen cannot tell from
    // the reply whether it was sold.
    for (const char* after : {"drop", "truncate"}) {
        SCOPED_TRACE(after);
        Standin server;
        ASSERT_TRUE(server.ready);
        server.Control("POST", "/__control/seconds-left", {{"gameId", "wbzegyzA"}, {"seconds", 40}});
        Live f(server);
        ASSERT_TRUE(f.Until([&] { return f.Text("Canvas/Header/Balance") == "10000.00" && f.Api().cycle.timerRunning; }));
        ASSERT_TRUE(f.Until([&] { return !f.Text("Canvas/Timer/NextDraw").empty(); }));
        server.Control("POST", "/__control/faults", {{"path", "/api/app/createbet"}, {"after", after}});
        f.Click("Canvas/Chips/Bet50");
        f.Click("Canvas/Board/Bet_3");
        f.Click("Canvas/Commands/BetButton");
        ASSERT_TRUE(f.Until([&] { return f.Text("Canvas/BetNotAccepted/Text").starts_with("No answer from the server"); }));
        // Bet stays locked while the outcome is open, so the same stakes cannot be sent again; it
        // is released below once the ticket is found.
        EXPECT_FALSE(f.Interactable("Canvas/Commands/BetButton"));
        ASSERT_TRUE(f.Until([&] { return f.Api().Sale().ticket.prints == 1; }));
        const auto state = server.Control("GET", "/__control/state");
        // A single ticket on the server shows that the recovery looked the sale up and did not
        // send it again.
        ASSERT_EQ(state["tickets"].size(), 1u);
        const std::string id = state["tickets"][0]["ticketid"].get<std::string>();
        EXPECT_EQ(f.Api().Sale().ticket.barcodeText, id);
        EXPECT_EQ(f.Text("Canvas/BetNotAccepted/Text"), "The server recorded the sale of 50 points: ticket " + id + " is printed.");
        EXPECT_TRUE(f.Interactable("Canvas/Commands/BetButton"));
        // The sale is settled once its ticket has come out of the printer.
        EXPECT_TRUE(f.Until([&] { return !f.store.HasKey(Common::PendingSaleKey("wbzegyzA")); }));
    }
}

TEST(BrisolaStandin, AnotherDeviceTakingTheAccountSendsTheScreenToLogin)
{
    Standin server;
    ASSERT_TRUE(server.ready);
    Live f(server);
    ASSERT_TRUE(f.Until([&] { return f.Text("Canvas/Header/Balance") == "10000.00"; }));
    server.Control("POST", "/__control/bind", {{"userId", kUser}, {"deviceId", "another-terminal"}});
    // The device check repeats two seconds after the previous one ended, so six seconds leave room
    // for more than one; the move to Login follows two seconds after the popup.
    ASSERT_TRUE(f.Until([&] { return f.Active("Canvas/UserAlreadyLoginPopup"); }, 6));
    ASSERT_TRUE(f.Until([&] { return f.engine->ActiveScreenName() == "Login"; }, 4));
}

}  // namespace
}  // namespace brisola_test
