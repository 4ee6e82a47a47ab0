// Cost of one headless frame of a busy scene: 5,000 objects, 500 running routines and 500
// running tweens, stepped with a fixed delta as the headless runs do.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Controls.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Tween.h"

namespace {

constexpr int kPanels = 50;
constexpr int kObjectsPerPanel = 99;  // + the panel itself: 5,000 objects in all
constexpr int kRoutines = 500;
constexpr int kTweens = 500;
constexpr double kDt = 1.0 / 60.0;

/// A behaviour whose routine does a little work every frame or waits on the game clock.
class Ticker : public eng::Behaviour {
public:
    int ticks = 0;
    eng::Routine EveryFrame()
    {
        for (;;) {
            ++ticks;
            co_await eng::NextFrame();
        }
    }
    eng::Routine Blink(eng::Image& image)
    {
        for (;;) {
            image.SetAlpha(image.Alpha() > 0.5F ? 0.0F : 1.0F);
            co_await eng::WaitSeconds(0.2);
        }
    }
};

struct Scene {
    std::unique_ptr<eng::Engine> engine;
    std::vector<eng::SceneObject*> objects;
};

Scene BuildScene()
{
    Scene s;
    s.engine = std::make_unique<eng::Engine>();
    eng::Engine& e = *s.engine;
    eng::Input::Of(e);  // the input stage runs as in the terminal
    for (int p = 0; p < kPanels; ++p) {
        eng::SceneObject& panel = e.CreateObject("Panel" + std::to_string(p));
        panel.AddComponent<eng::Image>();
        s.objects.push_back(&panel);
        for (int i = 0; i < kObjectsPerPanel; ++i) {
            eng::SceneObject& o = panel.CreateChild("Item" + std::to_string(i));
            o.Rect().anchoredPosition = {static_cast<float>(i * 10), static_cast<float>(p * 20)};
            if (i % 3 == 0) {
                o.AddComponent<eng::Image>();
            } else if (i % 3 == 1) {
                o.AddComponent<eng::Label>().text = "1234.00";
            } else {
                o.AddComponent<eng::Image>();
                o.AddComponent<eng::Button>();
            }
            s.objects.push_back(&o);
        }
    }
    for (int r = 0; r < kRoutines; ++r) {
        eng::SceneObject& host = *s.objects[static_cast<std::size_t>(r * 10 + 1)];
        auto& ticker = host.AddComponent<Ticker>();
        if (r % 2 == 0) {
            ticker.StartRoutine(ticker.EveryFrame());
        } else {
            eng::Image* image = host.GetComponent<eng::Image>();
            if (image == nullptr) {
                image = &host.AddComponent<eng::Image>();
            }
            ticker.StartRoutine(ticker.Blink(*image));
        }
    }
    for (int t = 0; t < kTweens; ++t) {
        eng::SceneObject& o = *s.objects[static_cast<std::size_t>(t * 10 + 5)];
        eng::ScaleTo(o, 1.2F,
                     {.seconds = 0.7, .ease = eng::Ease::InOutSine, .loops = eng::Loops::Endless,
                      .loopType = eng::LoopType::YoYo});
    }
    e.Step(kDt);  // wakes and starts everything
    return s;
}

void BM_HeadlessFrame(benchmark::State& state)
{
    Scene s = BuildScene();
    for (auto _ : state) {
        s.engine->Step(kDt);
    }
    state.counters["objects"] = static_cast<double>(s.objects.size());
    state.counters["routines"] = static_cast<double>(s.engine->Routines().RunningCount());
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

// The same frame with the pointer over the scene: the hover pass hit-tests every object.
void BM_HeadlessFrameWithPointer(benchmark::State& state)
{
    Scene s = BuildScene();
    eng::Input::Of(*s.engine).PointerMove({500.0F, 500.0F});
    for (auto _ : state) {
        s.engine->Step(kDt);
    }
}
BENCHMARK(BM_HeadlessFrameWithPointer)->Unit(benchmark::kMicrosecond);

}  // namespace
