// Requests and children awaited from engine routines, with the pumps in the frame's stage 4.
#include "platform/FakeHttp.h"
#include "platform/Http.h"
#include "platform/Process.h"

#include "platform/LocalServer.h"

#include "engine/Engine.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

constexpr double kDt = 1.0 / 60.0;

// Lives as a local in a coroutine frame, so its destructor counts the end of the routine whether
// it ran through, returned early or was destroyed while suspended. The counter must outlive the
// frame.
struct Guard {
    int* count;
    ~Guard() { ++*count; }
};

// The shape every caller's GET routine takes: await the reply, then judge it.
class Client : public eng::Behaviour {
public:
    // Not owned; it must be set before a routine is started, as GetRequest uses it at once.
    IHttp* http = nullptr;
    std::vector<std::string> bodies;
    std::vector<std::string> errors;
    std::uint64_t resumedInFrame = 0;
    int finished = 0;
    int* ended = &finished;  // counts routine frames destroyed; may point outside the object

    // The url is taken by value so that it lives in the routine's frame, whatever becomes of the
    // caller's string while the routine is suspended.
    eng::Routine GetRequest(std::string url)
    {
        Guard guard{ended};
        // The life token ties the request to this behaviour. The lines after the await touch
        // members, so the routine must not be resumed once the object is gone.
        HttpResponse reply = co_await http->Fetch(HttpRequest::Get(std::move(url)), LifeToken());
        resumedInFrame = Time().FrameCount();
        if (!reply.ok) {
            errors.push_back("GET Error: " + reply.error);
            co_return;
        }
        bodies.push_back(reply.body);
    }

    // The wait starts only when the nested request has ended, so the period is the reply time plus
    // 2 s, and a slow reply delays the next request instead of overlapping it. The loop has no
    // exit: it ends when the routine is destroyed.
    eng::Routine PollEveryTwoSeconds(std::string url)
    {
        for (;;) {
            co_await GetRequest(url);
            co_await eng::WaitSeconds(2.0);
        }
    }
};

class HttpRoutine : public testing::Test {
protected:
    HttpRoutine()
    {
        // Replies are delivered by this system, so each engine step gives FakeHttp one Pump.
        engine.AddSystem(eng::Stage::Pumps, [this](eng::Engine&) { http.Pump(); });
        client = &engine.CreateObject("Api").AddComponent<Client>();
        client->http = &http;
    }
    eng::Engine engine;
    FakeHttp http;
    // Owned by the engine's object; the pointer is good only until that object is destroyed.
    Client* client = nullptr;
};

TEST_F(HttpRoutine, ARoutineGoesOnInTheFrameItsReplyArrives)
{
    // Two pumps pass without the reply and the third delivers it, so nothing has arrived after two
    // frames and the routine resumes in frame 3.
    http.Queue("*/api/app/gettimer?gameId=*", FakeHttp::Ok(R"({"time":"40"})"), {.afterPumps = 2});
    client->StartRoutine(client->GetRequest("http://h/api/app/gettimer?gameId=g"));
    engine.StepFrames(2);
    EXPECT_TRUE(client->bodies.empty()) << "frames step on while the reply is outstanding";
    engine.Step(kDt);
    ASSERT_EQ(client->bodies, (std::vector<std::string>{R"({"time":"40"})"}));
    EXPECT_EQ(client->resumedInFrame, 3u);
    EXPECT_EQ(client->finished, 1);
}

TEST_F(HttpRoutine, AFailedRequestResumesWithTheErrorOnly)
{
    // The body claims success, but the status decides: the routine must take the error branch and
    // leave the body unread.
    http.Queue("*", HttpResponse::FromStatus(500, R"({"success":true})"));
    client->StartRoutine(client->GetRequest("http://h/api/app/getBalance?id=u"));
    engine.StepFrames(2);
    EXPECT_TRUE(client->bodies.empty());
    EXPECT_EQ(client->errors, (std::vector<std::string>{"GET Error: The requested URL returned error: 500"}));
}

TEST_F(HttpRoutine, ARoutineKilledWithItsOwnerIsNeverResumedByItsReply)
{
    // The reply is due at the fourth pump, while the owner is destroyed in the second frame, so
    // the request is still outstanding when the routine dies.
    http.Queue("*", FakeHttp::Ok("late"), {.afterPumps = 3});
    int ended = 0;
    // The count is read after the Client is gone, so it is kept in the test instead of in the
    // object.
    client->ended = &ended;
    client->StartRoutine(client->GetRequest("http://h/api/app/nextdraw?gameId=g"));
    engine.Step(kDt);
    EXPECT_EQ(ended, 0);
    engine.Destroy(client->Object());
    engine.Step(kDt);
    EXPECT_EQ(ended, 1) << "the killed routine's locals were destroyed";
    engine.StepFrames(5);  // the reply arrives and resumes nothing (ASan watches the frame)
    EXPECT_EQ(http.InFlight(), 0u) << "the request is still released";
}

TEST_F(HttpRoutine, ACallbackOwnedByADestroyedBehaviourNeverRuns)
{
    http.Queue("*", FakeHttp::Ok("{}"), {.afterPumps = 1, .repeat = true});
    int byObject = 0, byHandle = 0, survivor = 0;
    const eng::Handle<Client> handle(client);
    auto& other = engine.CreateObject("Other").AddComponent<Client>();
    // The owner can be given as the behaviour itself or as a handle; both forms must drop the
    // callback. The third request, owned by another object, proves that replies did arrive, so the
    // two zeros mean something.
    http.Get("http://h/a", *client, [&](std::string_view, long) { ++byObject; });
    http.Get("http://h/b", handle, [&](std::string_view, long) { ++byHandle; });
    http.Get("http://h/c", other, [&](std::string_view, long) { ++survivor; });
    engine.Destroy(client->Object());
    engine.Step(kDt);  // replies not due yet; the destroy lands in stage 7
    engine.Step(kDt);  // the replies arrive
    EXPECT_EQ(byObject, 0);
    EXPECT_EQ(byHandle, 0);
    EXPECT_EQ(survivor, 1);
    EXPECT_EQ(http.InFlight(), 0u);
}

TEST_F(HttpRoutine, APollSendsItsNextRequestOnlyAfterTheLastEndedAndTheWait)
{
    http.Queue("*/api/app/checkdeviceid?userId=*", FakeHttp::Ok(R"({"deviceId":"d"})"), {.afterPumps = 5, .repeat = true});
    client->StartRoutine(client->PollEveryTwoSeconds("http://h/api/app/checkdeviceid?userId=u"));
    std::size_t mostInFlight = 0;
    for (int frame = 0; frame < 300; ++frame) {  // 5 s
        engine.Step(kDt);
        mostInFlight = std::max(mostInFlight, http.InFlight());
    }
    // Each round: 6 frames for the reply, then 2 s of game time; 5 s hold three rounds.
    EXPECT_EQ(http.Requests().size(), 3u);
    // Requests go out at about frames 0, 126 and 252, with each reply some 6 frames later. A
    // fourth would be due near frame 378, past the 300 stepped here.
    EXPECT_EQ(client->bodies.size(), 3u);
    EXPECT_EQ(mostInFlight, 1u) << "the poll never overlaps itself";
}

TEST(HttpRoutineCurl, ARealTransferCompletesTheAwaitingRoutine)
{
    test::LocalServer server;
    ASSERT_TRUE(server.Running());
    // The handler echoes the id from the query, so the expected body also shows that the query
    // reached the server.
    server.Server().Get("/api/app/getBalance", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(R"({"balance":")" + req.get_param_value("id") + "\"}", "application/json");
    });
    eng::Engine engine;
    CurlHttp http;
    engine.AddSystem(eng::Stage::Pumps, [&http](eng::Engine&) { http.Pump(); });
    auto& client = engine.CreateObject("Api").AddComponent<Client>();
    client.http = &http;
    client.StartRoutine(client.GetRequest(server.Root() + "/api/app/getBalance?id=7"));
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // A real transfer takes an unknown number of frames, so the loop is bounded by wall time. On a
    // timeout bodies stays empty and the check below fails.
    while (client.finished == 0 && std::chrono::steady_clock::now() < until) {
        engine.Step(kDt);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(client.bodies, (std::vector<std::string>{R"({"balance":"7"})"}));
}

// Keeps the exit status of one awaited child. The status stays empty while the child runs, and
// also when it could not be started, since the routine then returns without suspending. The
// launcher is held by reference and must outlive the routine.
class Waiter : public eng::Behaviour {
public:
    std::optional<ExitStatus> status;
    eng::Routine RunAndWait(ILauncher& launcher, std::vector<std::string> args)
    {
        auto child = launcher.StartAndWait("sh", std::move(args));
        if (!child)
            co_return;
        status = co_await *child;
    }
};

TEST(LauncherRoutine, ARoutineWaitsForAChildsEndWhileFramesStep)
{
    eng::Engine engine;
    Launcher launcher;
    engine.AddSystem(eng::Stage::Pumps, [&launcher](eng::Engine&) { launcher.Pump(); });
    auto& waiter = engine.CreateObject("Printer").AddComponent<Waiter>();
    waiter.StartRoutine(waiter.RunAndWait(launcher, {"-c", "sleep 0.2; exit 5"}));
    int frames = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!waiter.status && std::chrono::steady_clock::now() < until) {
        engine.Step(kDt);
        ++frames;
        // At 2 ms or more a frame, the child's 0.2 s allow at most about 100 frames; asking for
        // more than 10 leaves room for a slow machine.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(waiter.status);
    EXPECT_EQ(waiter.status->code, 5);
    EXPECT_GT(frames, 10) << "frames kept stepping while the child ran";
}

}  // namespace
}  // namespace platform
