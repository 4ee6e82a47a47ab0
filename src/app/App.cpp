#include "app/App.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <optional>
#include <thread>

#include <semaphore.h>
#include <unistd.h>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "games/common/ApiHandler.h"
#include "games/common/Reveal.h"
#include "games/common/Services.h"
#include "render/Audio.h"
#include "render/InputMapper.h"
#include "render/Inspector.h"
#include "render/SceneRenderer.h"
#include "render/Window.h"
#include "platform/Credentials.h"
#include "platform/Device.h"
#include "platform/print/Printer.h"
#include "services/Printing.h"
#include "services/TicketPrinter.h"
#include "shell/QuitWork.h"
#include "shell/Runtime.h"

namespace app {
namespace {

std::atomic<bool> g_quitSignal{false};
std::atomic<int> g_signalled{0};  // the quit signal first received, for the watchdog's exit code
std::atomic<bool> g_loopLeft{false};  // the frame loop answered the quit: only the bounded quit work is left
sem_t g_quitAsked;                // posted by the handler; the watchdog waits on it

extern "C" void OnQuitSignal(int signal)
{
    g_quitSignal.store(true);
    int none = 0;
    if (g_signalled.compare_exchange_strong(none, signal))
        sem_post(&g_quitAsked);  // async-signal-safe
}

// A frame stuck in some work (or a quit that hangs) must not keep the process alive after a quit
// signal: once the grace has passed, the process ends without running anything more of its own.
void QuitWatchdog()
{
    while (sem_wait(&g_quitAsked) != 0) {
    }
    std::this_thread::sleep_for(kQuitGrace);
    static constexpr char kLine[] = "The quit signal was not answered in time: ending now\n";
    [[maybe_unused]] const auto written = ::write(STDERR_FILENO, kLine, sizeof kLine - 1);
    // A loop that answered the signal quit as asked, only slowly (a loaded machine): that is a clean
    // end; a loop that never answered is ended as the signal would have ended it.
    std::_Exit(g_loopLeft.load() ? 0 : 128 + g_signalled.load());
}

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Everything that exists only with a window.
struct Screen {
    std::unique_ptr<render::Window> window;
    std::unique_ptr<render::SceneRenderer> renderer;
    std::unique_ptr<render::InputMapper> input;
};

}  // namespace

void InstallQuitSignals()
{
    static const bool watching = [] {
        sem_init(&g_quitAsked, 0, 0);
        std::thread(QuitWatchdog).detach();
        return true;
    }();
    (void)watching;
    std::signal(SIGINT, OnQuitSignal);
    std::signal(SIGTERM, OnQuitSignal);
}

int Run(const Options& options, const Plugins& plugins)
{
    const auto started = Clock::now();
    std::error_code ec;
    std::filesystem::create_directories(options.dataDir, ec);
    Log::Init(options.dataDir);
    Log::Info("Terminal starting (data folder {})", options.dataDir.string());
    if (!options.baseUrl.empty())
        Log::Info("Server root for this run: {}", options.baseUrl);
    // Before any library looks for the bus: without one, nothing may start a bus of its own.
    if (!platform::KeepToTheSessionBus())
        Log::Info("No session bus: running without the Secret Service");

    // The default printer and the folder of the files printing writes, pumped in stage 4.
    platform::CupsPrinter printer;
    services::ScopedPrinting printing({.printer = &printer, .dataDir = options.dataDir});
    // Old barcode pictures go once at start-up, off the frame loop (a folder of a year's tickets
    // takes a while); leaving stops it at the next file.
    std::jthread barcodePruner([folder = services::BarcodeFolder(options.dataDir)](std::stop_token stop) {
        const std::size_t removed =
            services::PruneBarcodes(folder, std::filesystem::file_time_type::clock::now() - services::kBarcodeKeep, stop);
        if (removed > 0)
            Log::Info("Removed {} barcode pictures older than {} hours", removed, services::kBarcodeKeep.count());
    });
    eng::Engine engine({.assetsDir = options.assetsDir});
    Install(plugins, engine, options);
    engine.AddSystem(eng::Stage::Pumps, [&printer](eng::Engine&) { printer.Pump(); });
    // The shell's HTTP client, store, credentials and presence client, pumped in stage 4.
    auto shellRuntime = shell::Runtime::Start(engine, {.baseUrl = options.baseUrl,
                                                       .realtimeUrl = options.realtimeUrl,
                                                       .dataDir = options.dataDir,
                                                       .configDir = platform::Folders::FromEnvironment().config,
                                                       .assetsDir = options.assetsDir});

    // Sound goes through a slot that the device joins after the first frame: opening a device
    // (or finding there is none) must not delay the first picture.
    render::AudioSlot audio;
    eng::SetAudio(&audio);

    Screen screen;
    if (!options.headless) {
        std::string error;
        screen.window = render::Window::Open({.title = "Terminal",
                                              .fullscreen = options.fullscreen,
                                              .width = options.windowWidth,
                                              .height = options.windowHeight},
                                             &error);
        if (!screen.window) {
            Log::Error("Cannot open the window ({}); use --headless to run without one", error);
            eng::SetAudio(nullptr);
            return 1;
        }
        screen.renderer = std::make_unique<render::SceneRenderer>(screen.window->Renderer(), options.assetsDir);
        screen.input = std::make_unique<render::InputMapper>(engine);
        // Stage 1 runs before the engine's input dispatch, so events reach this very frame.
        engine.AddSystem(eng::Stage::Clocks, [&screen](eng::Engine&) { screen.input->Poll(); });
        // A frame that would look like the one on show is not drawn again (an idle screen costs
        // almost nothing), and where the renderer keeps the last frame only what changed is drawn.
        // (The state lives in `screen`: the engine may run a copy of the system.)
        engine.AddSystem(eng::Stage::Draw, [&screen](eng::Engine& e) {
            const render::Viewport view = screen.window->View();
            const auto damage = screen.renderer->TakeDamage(e, view);
            const bool asked = screen.input->TakeRedrawRequest();
            if (asked || damage.all || !screen.window->KeepsBackBuffer()) {
                if (asked || damage.all || !damage.rects.empty()) {
                    screen.window->BeginFrame();
                    screen.renderer->Draw(e, view);
                    screen.window->Present();
                }
            } else if (!damage.rects.empty()) {
                // Only what changed is drawn; the rest of the window keeps the last frame's pixels.
                screen.renderer->DrawOnly(e, view, damage.rects);
                screen.window->Present();
            }
        });
    }

    if (options.reveal) {
        // The screen's own reveal, started again whenever it is over: as before a draw's zero, the
        // win result is asked for, and its reply (which arms a game's wheel) starts the reveal.
        // A reply that leaves no outcome (one the screen's own start-up request took first) is
        // asked for again a second later. (The state is shared: the engine may run a copy of the
        // system.)
        engine.AddSystem(eng::Stage::Update, [askedAt = std::make_shared<std::optional<double>>()](eng::Engine& e) {
            Common::Reveal* reveal = Common::Reveal::Instance();
            Common::ApiHandler* api = Common::ApiHandler::Instance();
            if (!reveal || !api || reveal->Playing()) {
                askedAt->reset();
                return;
            }
            const double now = e.Time().RealTime();
            if (*askedAt && api->draw.Outcome()) {
                reveal->Begin(api->draw.Outcome());
            } else if (!*askedAt || now - **askedAt >= 1.0) {
                api->draw.BeginResult();
                api->draw.ForgetLastResult();
                api->FetchWinResult();
                *askedAt = now;
            }
        });
    }

    if (!options.turn.empty()) {
        // A stand-in for a turning reveal: the object turns about its centre, staying where it
        // is; it is looked up again only after a screen change.
        engine.AddSystem(eng::Stage::Update, [path = options.turn, target = eng::Handle<eng::SceneObject>{}](eng::Engine& e) mutable {
            if (!target) {
                target = e.TryFind<eng::SceneObject>(path);
                if (target) {
                    auto& rect = target->Rect();
                    const eng::Rect before = target->WorldRect();
                    rect.pivot = {0.5F, 0.5F};
                    const eng::Rect after = target->WorldRect();
                    rect.anchoredPosition.x += before.x - after.x;
                    rect.anchoredPosition.y += before.y - after.y;
                }
            }
            if (target)
                target->Rect().rotation = std::fmod(target->Rect().rotation + 3.0F, 360.0F);
        });
    }

    if (!engine.LoadScreen(options.screen)) {
        Log::Error("Start screen \"{}\" cannot be opened", options.screen);
        eng::SetAudio(nullptr);
        return 1;
    }

    std::unique_ptr<render::InspectWriter> inspect;
    if (!options.inspectFile.empty())
        inspect = std::make_unique<render::InspectWriter>(options.inspectFile);

    const auto view = [&] { return screen.window ? screen.window->View() : render::Letterbox(render::kCanvasWidth, render::kCanvasHeight); };
    const auto place = [&] {
        if (!screen.window)
            return render::WindowPlace{};
        auto [x, y] = screen.window->Position();
        return render::WindowPlace{x, y};
    };

    // The game screens lay a few things out by the window's height.
    if (screen.window) {
        Common::GameServices().screenSize = [&screen] {
            const render::Viewport v = screen.window->View();
            return std::pair{v.windowWidth, v.windowHeight};
        };
    }

    std::uint64_t frames = 0;
    auto last = Clock::now();
    auto next = last;
    while (!engine.QuitRequested()) {
        if (g_quitSignal.exchange(false)) {
            Log::Info("Quit asked by signal");
            g_loopLeft.store(true);
            engine.Quit();
            break;
        }
        const auto now = Clock::now();
        engine.Frame(Seconds(now - last));
        last = now;
        ++frames;
        if (frames == 1) {
            Log::Info("First frame {} after {:.1f} ms", screen.window ? "drawn" : "run", Seconds(Clock::now() - started) * 1000.0);
            audio.Replace(render::OpenAudio({.assetsDir = options.assetsDir, .silent = options.silent || options.headless}));
        }
        if (inspect)
            inspect->AfterFrame(engine, view(), place(), engine.Time().RealTime());
        if (engine.QuitRequested())
            break;
        if ((options.frames && frames >= *options.frames) ||
            (options.quitAfter && engine.Time().RealTime() >= *options.quitAfter)) {
            engine.Quit();
            break;
        }
        // Frame pacing on the steady clock; a late frame starts the schedule afresh.
        const int fps = engine.Time().TargetFrameRate();
        if (fps > 0) {
            next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
            const auto after = Clock::now();
            if (next < after)
                next = after;
            else
                std::this_thread::sleep_until(next);
        }
    }
    // A sign-out sent on quit gets a bounded time to reach the server before the process ends;
    // after a quit signal, a part of the grace the watchdog gives.
    shell::FinishQuit(
        engine,
        [&] {
            const auto now = Clock::now();
            engine.Frame(Seconds(now - last));
            last = now;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        },
        g_signalled.load() != 0 ? kSignalledFinishSeconds : shell::kQuitWorkSeconds);
    Log::Info("Terminal stopping after {} frames", frames);
    // What the frame-cost benchmark sets a reveal against: the bare window turning a picture this large.
    if ((options.reveal || !options.turn.empty()) && screen.renderer)
        Log::Info("Largest turning picture: {:.0f} units", screen.renderer->LargestTurning());
    Common::GameServices().screenSize = {};
    eng::SetAudio(nullptr);
    return 0;
}

}  // namespace app
