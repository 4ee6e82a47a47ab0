// 200 requests started in one frame against a local HTTP server, then frames at 60 a second until
// every reply is in. What a frame pays for HTTP is its Pump() call (set-ups, transfers and
// completions); the counters give the worst and the median of those calls over the burst, and the
// frames the burst took. Arg: transfer set-ups allowed per frame (the client's default, and
// everything at once for comparison).

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>
#include <httplib.h>

#include "platform/Http.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kBurst = 200;
constexpr int kRounds = 5;

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

void BurstOfRequestsInOneFrame(benchmark::State& state)
{
    httplib::Server server;
    // One request per connection, so no handler thread idles on a kept-alive connection and every
    // request pays for its own connection set-up, the dearer case.
    server.new_task_queue = [] { return new httplib::ThreadPool(16); };
    server.set_keep_alive_max_count(1);
    server.Get("/api/app/getBalance", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"balance":100000})", "application/json");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread listener([&] { server.listen_after_bind(); });
    while (!server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/api/app/getBalance?id=1";

    platform::CurlLimits limits;
    if (state.range(0) > 0)
        limits.setupsPerPump = static_cast<std::size_t>(state.range(0));
    std::vector<double> worst;
    std::vector<double> frames;
    std::vector<double> pumps;
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            platform::CurlHttp http(limits);
            int replies = 0;
            for (int i = 0; i < kBurst; ++i)
                http.Get(url, {}, [&](std::string_view, long) { ++replies; }, [&](const platform::HttpResponse&) { ++replies; });
            double worstMs = 0.0;
            int frame = 0;
            auto next = Clock::now();
            while (replies < kBurst && frame < 6000) {
                const auto start = Clock::now();
                http.Pump();
                const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                pumps.push_back(ms);
                worstMs = std::max(worstMs, ms);
                ++frame;
                next += std::chrono::microseconds(16667);
                std::this_thread::sleep_until(next);
            }
            if (replies < kBurst) {
                state.SkipWithError("the burst did not complete");
                break;
            }
            worst.push_back(worstMs);
            frames.push_back(frame);
        }
    }
    server.stop();
    listener.join();
    state.counters["worst_frame_ms"] = Median(worst);
    state.counters["worst_of_all_ms"] = worst.empty() ? 0.0 : *std::max_element(worst.begin(), worst.end());
    state.counters["median_pump_ms"] = Median(pumps);
    state.counters["frames"] = Median(frames);
}

}  // namespace

// 0: the client's default number of set-ups per frame; 200: all of them in the first frame.
BENCHMARK(BurstOfRequestsInOneFrame)->Arg(0)->Arg(kBurst)->Iterations(1)->Unit(benchmark::kMillisecond);
