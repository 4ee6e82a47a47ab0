#pragma once
// One game screen as the program loads it (assets/screens/<Name>.json), on a stepped engine with
// a scripted HTTP transport, an in-memory store and silent sound. The screen is copied into a
// temporary assets folder (with the clip files) beside two tiny screens ("Login", "MainMenu") so
// screen changes can be observed. Each game's fixture derives from it and adds its typed accessors.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Controls.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "games/common/BetAmount.h"
#include "games/common/Services.h"
#include "platform/FakeHttp.h"
#include "platform/Store.h"
#include "platform/print/Printer.h"
#include "render/AudioApi.h"
#include "services/Printing.h"

namespace games_test {

inline constexpr double kFrame = 1.0 / 60.0;
inline constexpr const char* kRoot = "http://server.test";

struct Options {
    bool mobile = false;
    bool load = true;
    /// The screen file's text; empty: the program's own assets/screens/<Name>.json.
    std::string screenText = {};
    /// The screen's log lines go only to `log`, not to the console: for sweeps over every game,
    /// whose thousands of repeated lines would cost more than the screens themselves.
    bool quietLog = false;
};

/// The program's screen of game `game` with its request client's `isPrinterEnabled` set to !points.
std::string ScreenInMode(const std::string& game, bool points);
/// The first shown position of `engine`'s screen that is charged and refunded and takes a click now.
Common::BetAmount* ChargedPosition(eng::Engine& engine);
/// The mirror of the open game screen shows `coins`: a balance reply of `coins` and the stakes on
/// the board the server does not hold yet.
void ShowMirror(float coins);
/// The program's screen of game `game` with its request client's `isPrinterEnabled` off (points mode).
std::string PointsModeScreen(const std::string& game);

class GameScreen {
public:
    /// `screen` is the screen's name; `registerGame` registers the game's classes.
    GameScreen(std::string screen, const std::function<void(eng::Registry&)>& registerGame, Options options);
    ~GameScreen();
    GameScreen(const GameScreen&) = delete;
    GameScreen& operator=(const GameScreen&) = delete;

    /// Opens the screen and runs the frame in which its behaviours start.
    void Open();
    void Step(int frames = 1) { engine->StepFrames(frames, kFrame); }
    void StepSeconds(double seconds) { engine->StepFor(seconds, kFrame); }
    /// Answers the oldest request matching `pattern` with a 200 reply, and delivers it.
    void Reply(const std::string& pattern, const std::string& body);
    /// The timer reply: `time` text and a draw of `length` seconds.
    void Timer(const std::string& time, double length);
    /// A draw run to its zero: the screen asks for the timer, which answers 5 s left of a
    /// `length`-second draw; the result request is answered with `winResult` (empty: it fails);
    /// returns in the frame after zero.
    void DrawToZero(const std::string& winResult, double length);
    /// The print-ticket reply of ticket `id` with `points`, and the server's lines `drawData` (a
    /// JSON array) where given.
    static std::string PrintTicketReply(const std::string& id, const std::string& points, const std::string& drawData = "");
    /// Bet, the server's yes with ticket `id`, its print-ticket reply with `points`, and the
    /// printer's job done.
    void Sell(const std::string& id, const std::string& points);

    eng::Input& Input() { return eng::Input::Of(*engine); }
    template <class T = eng::SceneObject>
    T* At(const std::string& path) const { return engine->TryFind<T>(path); }
    std::string Text(const std::string& path) const;
    void Click(const std::string& path);
    bool Interactable(const std::string& path) const;
    bool Active(const std::string& path) const;
    /// The position of a digit ("Canvas/Board/Bet_<d>").
    Common::BetAmount& Position(int digit) const;
    std::size_t Count(const std::string& pattern) const { return http.RequestsMatching(pattern).size(); }
    /// The body of the newest request matching `pattern` ("" when none).
    std::string LastBody(const std::string& pattern) const
    {
        const auto sent = http.RequestsMatching(pattern);
        return sent.empty() ? std::string{} : sent.back().body;
    }

    platform::FakeHttp http;
    platform::MemoryStore store;
    platform::FakePrinter printer;  ///< pumped every frame; barcode pictures go under assets/data
    std::unique_ptr<services::ScopedPrinting> printing;
    eng::SilentAudio audio;
    Log::Capture log;
    std::optional<Log::Quiet> quiet;
    std::filesystem::path assets;
    std::unique_ptr<eng::Engine> engine;
    bool mobile = false;

private:
    std::string m_screen;
};

}  // namespace games_test
