#pragma once
// The Brisola screen as the program loads it (assets/screens/Brisola.json), on a stepped engine
// with a scripted HTTP transport, an in-memory store and silent sound. The screen is copied into
// a temporary assets folder beside two tiny screens ("Login", "MainMenu") so screen changes can
// be observed.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Controls.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "games/brisola/Brisola.h"
#include "games/common/Services.h"
#include "platform/FakeHttp.h"
#include "platform/Store.h"
#include "platform/print/Printer.h"
#include "services/Printing.h"
#include "render/AudioApi.h"

namespace brisola_test {

inline constexpr double kFrame = 1.0 / 60.0;
inline constexpr const char* kRoot = "http://server.test";

struct Options {
    bool mobile = false;
    bool load = true;
};

class ScreenFixture {
public:
    explicit ScreenFixture(Options options = {});
    ~ScreenFixture();

    /// Opens the Brisola screen and runs the frame in which its behaviours start.
    void Open();
    void Step(int frames = 1) { engine->StepFrames(frames, kFrame); }
    void StepSeconds(double seconds) { engine->StepFor(seconds, kFrame); }
    /// Answers the oldest request matching `pattern` with a 200 reply, and delivers it.
    void Reply(const std::string& pattern, const std::string& body);
    /// The timer reply: `time` text and a 60-second draw.
    void Timer(const std::string& time, double length = 60);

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

    Brisola::ApiHandler& Api() const { return *Brisola::ApiHandler::Instance(); }
    Brisola::BetManager& Bets() const { return *Brisola::BetManager::Instance(); }
    Brisola::UIManager& Ui() const { return *Brisola::UIManager::Instance(); }
    Brisola::PlayerData& Player() const { return *Brisola::PlayerData::Instance(); }
    Brisola::BarcodeGenerator_Brisola& Printer() const { return *Brisola::BarcodeGenerator_Brisola::Instance(); }

    platform::FakeHttp http;
    platform::MemoryStore store;
    platform::FakePrinter printer;  ///< pumped every frame; barcode pictures go under assets/data
    std::unique_ptr<services::ScopedPrinting> printing;
    eng::SilentAudio audio;
    Log::Capture log;
    std::filesystem::path assets;
    std::unique_ptr<eng::Engine> engine;
    bool mobile = false;
};

}  // namespace brisola_test
