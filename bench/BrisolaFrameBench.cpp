// CPU cost of one headless frame of the Brisola screen in the middle of a draw, with a stake on
// every position (ten chip labels), the countdown, the bet-OK blink and the device poll running;
// and of one frame of its wheel reveal on that full board.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/Controls.h"
#include "engine/Engine.h"
#include "games/brisola/Brisola.h"
#include "games/common/Services.h"
#include "platform/FakeHttp.h"
#include "platform/Store.h"

namespace {

/// The Brisola screen on a headless engine against a scripted server, mid-draw (45 s left), with a
/// stake on every position.
class MidDraw {
public:
    MidDraw()
    {
        store.SetString("user_id", "user-1");
        store.SetString("admin_id", "admin-1");
        auto& services = Common::GameServices();
        services.http = &http;
        services.store = &store;
        services.deviceId = [] { return std::string("bench"); };
        services.isMobile = [] { return false; };
        services.baseUrl = [] { return std::optional<std::string>("http://bench.test"); };
        engine = std::make_unique<eng::Engine>();
        eng::RegisterControls(engine->Types());
        Brisola::RegisterAll(engine->Types());
        engine->AddSystem(eng::Stage::Pumps, [this](eng::Engine&) { http.Pump(); });
        engine->LoadScreen("Brisola");
        engine->StepFrames(2);
        http.Queue("*/getBalance?*", platform::FakeHttp::Ok(R"({"balance":100000})"));
        http.Queue("*/gettimer?*", platform::FakeHttp::Ok(R"({"time":"45","totalTimer":60})"));
        engine->StepFrames(1);
        StakeEveryPosition();
    }
    ~MidDraw()
    {
        engine.reset();
        Common::GameServices() = {};
    }
    MidDraw(const MidDraw&) = delete;
    MidDraw& operator=(const MidDraw&) = delete;

    void StakeEveryPosition()
    {
        for (const auto& position : Brisola::BetManager::Instance()->Positions()) position->OnBetButtonClicked();
        engine->StepFrames(1);
    }
    /// Keeps the draw away from its close and its zero.
    void KeepMidDraw(benchmark::State& state)
    {
        auto* api = Brisola::ApiHandler::Instance();
        if (api->cycle.currentTime < 15) {
            state.PauseTiming();
            api->cycle.Synchronise(45, engine->Time().RealTime());
            state.ResumeTiming();
        }
    }

    platform::FakeHttp http;
    platform::MemoryStore store;
    std::unique_ptr<eng::Engine> engine;
};

void BM_BrisolaFrameMidDrawFullBoard(benchmark::State& state)
{
    MidDraw screen;
    for (auto _ : state) {
        screen.engine->Step(1.0 / 60.0);
        screen.KeepMidDraw(state);
    }
    state.counters["positions staked"] = static_cast<double>(Brisola::BetManager::Instance()->book.playerBets.size());
}
BENCHMARK(BM_BrisolaFrameMidDrawFullBoard)->Unit(benchmark::kMicrosecond);

// The same screen with its reveal playing in every frame: the wheel turning with its ten upright
// digits, the centre ball cycling, the title glow and the stars pulsing, all ten positions staked.
// A reveal that ends is started again (and the board staked again) outside the timing.
void BM_BrisolaRevealFrameFullBoard(benchmark::State& state)
{
    MidDraw screen;
    auto* wheel = Brisola::Roulette::Instance();
    const Common::DrawOutcome seven{.drawno = "7", .parts = {"7"}, .number = 7, .booster = 1};
    wheel->Begin(seven);
    std::int64_t reveals = 1;
    for (auto _ : state) {
        screen.engine->Step(1.0 / 60.0);
        screen.KeepMidDraw(state);
        if (!wheel->Playing()) {
            state.PauseTiming();
            screen.StakeEveryPosition();
            wheel->Begin(seven);
            ++reveals;
            state.ResumeTiming();
        }
    }
    state.counters["reveals"] = static_cast<double>(reveals);
}
BENCHMARK(BM_BrisolaRevealFrameFullBoard)->Unit(benchmark::kMicrosecond);

}  // namespace
