#pragma once
// A small Quenmar table (tests/games/quenmar/QuenmarTable.json: eleven positions, among them a
// split, a street, the zeros and a position covering nothing) on the shared game-screen fixture.

#include <string>

#include "games/quenmar/Quenmar.h"
#include "support/GameScreen.h"

namespace quenmar_test {

using games_test::kFrame;

class Fixture : public games_test::GameScreen {
public:
    /// `printer`: the screen's `isPrinterEnabled`.
    explicit Fixture(bool printer = true);

    /// Fails the oldest request matching `pattern` (no answer from the server).
    void Fail(const std::string& pattern);
    /// The timer reply: `time` text and a 60-second draw.
    void Timer(const std::string& time) { GameScreen::Timer(time, 60); }
    void Chip(int value) { Click("Canvas/Chips/Bet" + std::to_string(value)); }
    /// The pointer rests on a position (as a mouse does before it clicks).
    void Hover(const std::string& position);
    /// Hover, then a click on the position.
    void Place(const std::string& position);
    Quenmar::BetAmount& Position(const std::string& name) const;

    Quenmar::ApiHandler& Api() const { return *Quenmar::ApiHandler::Instance(); }
    Quenmar::BetManager& Bets() const { return *Quenmar::BetManager::Instance(); }
    Quenmar::UIManager& Ui() const { return *Quenmar::UIManager::Instance(); }
    Quenmar::PlayerData& Player() const { return *Quenmar::PlayerData::Instance(); }
};

}  // namespace quenmar_test
