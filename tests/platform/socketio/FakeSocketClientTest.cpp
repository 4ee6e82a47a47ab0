// The fake must keep the real client's contract, or tests written against it prove nothing:
// effects arrive through the queue, the state flips on delivery, nothing runs after the end.

#include "platform/socketio/FakeSocketClient.h"

#include <gtest/gtest.h>

#include "platform/socketio/SocketTestSupport.h"

namespace {

using nlohmann::json;
using platform::FakeSocketClient;

platform::SocketOptions Options(std::string root, platform::SocketQuery query = {})
{
    platform::SocketOptions options;
    options.root = std::move(root);
    options.query = std::move(query);
    return options;
}

struct Seen {
    int connected = 0;
    std::vector<std::string> disconnects;
    std::vector<std::string> errors;
    std::vector<std::string> devices;
};

void Attach(FakeSocketClient& client, Seen& seen)
{
    client.OnConnected([&] { ++seen.connected; });
    client.OnDisconnected([&](const std::string& reason) { seen.disconnects.push_back(reason); });
    client.OnConnectError([&](const std::string& message) { seen.errors.push_back(message); });
    client.OnParsed("statusResponse", [&](const json& args) -> std::function<void()> {
        std::string device = args.at(0).at(0).value("deviceId", "");
        return [&seen, device] { seen.devices.push_back(device); };
    });
}

TEST(FakeSocketClient, DeliversThroughTheQueueLikeTheRealClient)
{
    sockettest::TestQueue queue;
    FakeSocketClient client(queue.Poster(), Options("ws://h/"));
    Seen seen;
    Attach(client, seen);

    client.Connect();
    client.Emit("checkStatus", json{{"userId", "1"}});
    client.SimulateConnected();
    EXPECT_FALSE(client.IsConnected());  // not before the main thread has run the delivery
    EXPECT_EQ(seen.connected, 0);
    queue.RunPending();
    EXPECT_EQ(seen.connected, 1);
    EXPECT_TRUE(client.IsConnected());

    client.Emit("checkStatus", nlohmann::ordered_json{{"userId", "1"}, {"deviceId", "d"}});
    ASSERT_EQ(client.Emitted().size(), 1u);  // the emit before the connection was dropped
    EXPECT_EQ(client.Emitted()[0].event, "checkStatus");
    EXPECT_EQ(client.Emitted()[0].args.dump(), R"([{"userId":"1","deviceId":"d"}])");

    client.SimulateEvent("statusResponse", json::array({json::array({{{"deviceId", "d-2"}}})}));
    EXPECT_TRUE(seen.devices.empty());
    queue.RunPending();
    EXPECT_EQ(seen.devices, std::vector<std::string>{"d-2"});

    // An event still queued when the owner disconnects is not delivered; the disconnect is.
    client.SimulateEvent("statusResponse", json::array({json::array({{{"deviceId", "late"}}})}));
    client.Disconnect();
    EXPECT_FALSE(client.IsConnected());
    queue.RunPending();
    EXPECT_EQ(seen.devices, std::vector<std::string>{"d-2"});
    EXPECT_EQ(seen.disconnects, std::vector<std::string>{"io client disconnect"});
}

TEST(FakeSocketClient, EndsLikeTheRealClient)
{
    sockettest::TestQueue queue;
    Seen seen;
    {
        FakeSocketClient client(queue.Poster());
        Attach(client, seen);
        client.Connect();
        client.SimulateConnectError("not allowed here");
        client.SimulateConnected();  // too late: the attempt is over
        queue.RunPending();
        EXPECT_EQ(seen.errors, std::vector<std::string>{"not allowed here"});
        EXPECT_EQ(seen.connected, 0);

        client.Connect();
        client.SimulateConnected();
        queue.RunPending();
        // Events the server sent before it went away still arrive, ahead of the disconnect.
        client.SimulateEvent("statusResponse", json::array({json::array({{{"deviceId", "d-1"}}})}));
        client.SimulateDisconnected("transport close");
        client.SimulateDisconnected("ping timeout");  // a session ends once
        queue.RunPending();
        EXPECT_EQ(seen.devices, std::vector<std::string>{"d-1"});
        EXPECT_EQ(seen.disconnects, std::vector<std::string>{"transport close"});
        EXPECT_FALSE(client.IsConnected());
        EXPECT_EQ(client.ConnectCalls(), 2);

        client.Connect();
        client.SimulateConnected();
    }
    // Destroyed with a delivery still queued: it must not run.
    queue.RunPending();
    EXPECT_EQ(seen.connected, 1);
}

TEST(FakeSocketFactory, HandsOutClientsAndForgetsDestroyedOnes)
{
    sockettest::TestQueue queue;
    platform::FakeSocketFactory fakes(queue.Poster());
    platform::SocketClientFactory make = fakes.Factory();
    EXPECT_EQ(fakes.Last(), nullptr);
    auto first = make(Options("ws://one/"));
    auto second = make(Options("ws://two/", {{"userId", "7"}}));
    ASSERT_NE(fakes.Last(), nullptr);
    EXPECT_EQ(fakes.Last()->Options().root, "ws://two/");
    EXPECT_EQ(fakes.Last()->Options().query, (platform::SocketQuery{{"userId", "7"}}));
    second.reset();
    EXPECT_EQ(fakes.Last()->Options().root, "ws://one/");
    EXPECT_EQ(fakes.AliveCount(), 1u);
    EXPECT_EQ(fakes.CreatedCount(), 2u);
    first.reset();
    EXPECT_EQ(fakes.Last(), nullptr);
}

}  // namespace
