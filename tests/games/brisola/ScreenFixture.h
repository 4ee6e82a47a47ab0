#pragma once
// The Brisola screen as the program loads it, on the shared game-screen fixture.

#include <string>

#include "games/brisola/Brisola.h"
#include "support/GameScreen.h"

namespace brisola_test {

using games_test::kFrame;
using games_test::kRoot;
using games_test::Options;

/// A reply cut off after the request went out: the server may have acted on it.
inline platform::HttpResponse InDoubt()
{
    platform::HttpResponse r = platform::HttpResponse::Failure("Recv failure: Connection reset by peer");
    r.outcomeUnknown = true;
    return r;
}

class ScreenFixture : public games_test::GameScreen {
public:
    explicit ScreenFixture(Options options = {}) : GameScreen("Brisola", Brisola::RegisterAll, options) {}

    /// The timer reply: `time` text and a 60-second draw.
    void Timer(const std::string& time, double length = 60) { GameScreen::Timer(time, length); }

    Brisola::ApiHandler& Api() const { return *Brisola::ApiHandler::Instance(); }
    Brisola::BetManager& Bets() const { return *Brisola::BetManager::Instance(); }
    Brisola::UIManager& Ui() const { return *Brisola::UIManager::Instance(); }
    Brisola::PlayerData& Player() const { return *Brisola::PlayerData::Instance(); }
    Brisola::Roulette& Wheel() const { return *Brisola::Roulette::Instance(); }
    Brisola::BrisolaAnim& Ball() const { return *Brisola::Roulette::Instance()->Ball(); }
    Brisola::BarcodeGenerator_Brisola& Printer() const { return *Brisola::BarcodeGenerator_Brisola::Instance(); }
};

}  // namespace brisola_test
