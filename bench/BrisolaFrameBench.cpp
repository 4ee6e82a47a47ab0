// CPU cost of one headless frame of the Brisola screen in the middle of a draw, with a stake on
// every position (ten chip labels), the countdown, the bet-OK blink and the device poll running.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/Controls.h"
#include "engine/Engine.h"
#include "games/brisola/Brisola.h"
#include "games/common/Services.h"
#include "platform/FakeHttp.h"
#include "platform/Store.h"

namespace {

void BM_BrisolaFrameMidDrawFullBoard(benchmark::State& state)
{
    platform::FakeHttp http;
    platform::MemoryStore store;
    store.SetString("user_id", "user-1");
    store.SetString("admin_id", "admin-1");
    auto& services = Common::GameServices();
    services.http = &http;
    services.store = &store;
    services.deviceId = [] { return std::string("bench"); };
    services.isMobile = [] { return false; };
    services.baseUrl = [] { return std::optional<std::string>("http://bench.test"); };
    {
        eng::Engine engine;
        eng::RegisterControls(engine.Types());
        Brisola::RegisterAll(engine.Types());
        engine.AddSystem(eng::Stage::Pumps, [&http](eng::Engine&) { http.Pump(); });
        engine.LoadScreen("Brisola");
        engine.StepFrames(2);
        http.Queue("*/getBalance?*", platform::FakeHttp::Ok(R"({"balance":100000})"));
        http.Queue("*/gettimer?*", platform::FakeHttp::Ok(R"({"time":"45","totalTimer":60})"));
        engine.StepFrames(1);
        auto* bets = Brisola::BetManager::Instance();
        for (const auto& position : bets->Positions()) position->OnBetButtonClicked();
        engine.StepFrames(1);
        auto* api = Brisola::ApiHandler::Instance();
        for (auto _ : state) {
            engine.Step(1.0 / 60.0);
            if (api->cycle.currentTime < 15) {
                state.PauseTiming();
                api->cycle.Synchronise(45, engine.Time().RealTime());
                state.ResumeTiming();
            }
        }
        state.counters["positions staked"] = static_cast<double>(bets->book.playerBets.size());
    }
    services = {};
}
BENCHMARK(BM_BrisolaFrameMidDrawFullBoard)->Unit(benchmark::kMicrosecond);

}  // namespace
