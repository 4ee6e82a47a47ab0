/*
 * Builds the table screen from a JSON file, with the printer flag patched in before the base
 * fixture receives the text, and drives it through simulated pointer input and queued replies.
 * Helpers that change something step the engine, so tests can check the outcome straight away.
 */
#include "Fixture.h"

#include <fstream>

#include <nlohmann/json.hpp>

namespace quenmar_test {

namespace {

/// The table screen with the given printer flag.
std::string TableScreen(bool printerMode)
{
    std::ifstream in(std::string(QUENMAR_TEST_DIR) + "/QuenmarTable.json");
    nlohmann::json screen = nlohmann::json::parse(in);
    for (auto& object : screen["objects"])
        if (object["name"] == "Game") object["components"][0]["props"]["isPrinterEnabled"] = printerMode;
    return screen.dump();
}

}  // namespace

// The screen text is built while the base class is being initialised, which is why TableScreen is
// a free function that needs no fixture state.
Fixture::Fixture(bool printerMode)
    : GameScreen("Quenmar", [](eng::Registry& r) { Quenmar::RegisterAll(r); }, {.screenText = TableScreen(printerMode)})
{
    store.SetString("username", "counter1");
    (void)store.Save();
}

void Fixture::Fail(const std::string& pattern)
{
    http.Queue(pattern, platform::HttpResponse::Failure("Couldn't connect to server"));
    Step();
}

void Fixture::Hover(const std::string& position)
{
    Input().PointerMove(engine->TryFind<eng::Button>("Canvas/Board/" + position)->Object().WorldRect().Center());
    Step();
}

void Fixture::Place(const std::string& position)
{
    Hover(position);
    Click("Canvas/Board/" + position);
}

Quenmar::BetAmount& Fixture::Position(const std::string& name) const
{
    return *engine->TryFind<Quenmar::BetAmount>("Canvas/Board/" + name);
}

}  // namespace quenmar_test
