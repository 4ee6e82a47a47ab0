#pragma once
// A small Quenmar table (tests/games/quenmar/QuenmarTable.json: eleven positions, among them a
// split, a street, the zeros and a position covering nothing) on a stepped engine with a
// scripted HTTP transport, an in-memory store and a recording printer.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Controls.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "games/common/Services.h"
#include "games/quenmar/Quenmar.h"
#include "platform/FakeHttp.h"
#include "platform/Store.h"
#include "platform/print/Printer.h"
#include "render/AudioApi.h"
#include "services/Printing.h"

namespace quenmar_test {

inline constexpr double kFrame = 1.0 / 60.0;
inline constexpr const char* kRoot = "http://server.test";

class Fixture {
public:
    /// `printer`: the screen's `isPrinterEnabled`.
    explicit Fixture(bool printer = true);
    ~Fixture();

    void Step(int frames = 1) { engine->StepFrames(frames, kFrame); }
    void StepSeconds(double seconds) { engine->StepFor(seconds, kFrame); }
    /// Answers the oldest request matching `pattern` with a 200 reply, and delivers it.
    void Reply(const std::string& pattern, const std::string& body);
    /// Fails the oldest request matching `pattern` (no answer from the server).
    void Fail(const std::string& pattern);
    /// The timer reply: `time` text and a 60-second draw.
    void Timer(const std::string& time) { Reply("*/api/app/gettimer?*", R"({"time":")" + time + R"(","totalTimer":60})"); }

    std::string Text(const std::string& path) const;
    void Click(const std::string& path);
    void Chip(int value) { Click("Canvas/Chips/Bet" + std::to_string(value)); }
    void Place(const std::string& position) { Click("Canvas/Board/" + position); }
    bool Interactable(const std::string& path) const;
    bool Active(const std::string& path) const;
    Quenmar::BetAmount& Position(const std::string& name) const;
    std::size_t Count(const std::string& pattern) const { return http.RequestsMatching(pattern).size(); }
    std::string LastBody(const std::string& pattern) const;

    Quenmar::ApiHandler& Api() const { return *Quenmar::ApiHandler::Instance(); }
    Quenmar::BetManager& Bets() const { return *Quenmar::BetManager::Instance(); }
    Quenmar::UIManager& Ui() const { return *Quenmar::UIManager::Instance(); }
    Quenmar::PlayerData& Player() const { return *Quenmar::PlayerData::Instance(); }
    eng::Input& Input() { return eng::Input::Of(*engine); }

    platform::FakeHttp http;
    platform::MemoryStore store;
    platform::FakePrinter printer;
    std::unique_ptr<services::ScopedPrinting> printing;
    eng::SilentAudio audio;
    Log::Capture log;
    std::filesystem::path assets;
    std::unique_ptr<eng::Engine> engine;
};

}  // namespace quenmar_test
