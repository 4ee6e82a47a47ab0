#pragma once
// The lottery screen as the program loads it (assets/screens/Tindravel.json) on the shared
// game-screen fixture, with typed accessors and the clicks a retailer makes.

#include <string>

#include "games/tindravel/Tindravel.h"
#include "support/GameScreen.h"

namespace tindravel_test {

using games_test::kFrame;

class Fixture : public games_test::GameScreen {
public:
    /// `points`: the screen's printer flag off (points mode), else printer mode.
    explicit Fixture(bool points = false);

    /// Chooses a chip (10, 50, 100, 500, 1000, 5000).
    void Chip(int value) { Click("Canvas/Chips/Bet" + std::to_string(value)); }
    /// A click on item `n`'s cell.
    void Card(int n) { Click("Canvas/Board/Card_" + std::to_string(n)); }
    /// A click on a group button ("AllRedBet", "AllHeartBet", ...).
    void Group(const std::string& name) { Click("Canvas/Board/" + name); }
    Tindravel::BetAmount& At(int item) const;
    /// The stake on a position's chip label ("" when it has none).
    std::string ChipLabel(const Tindravel::BetAmount& position) const;
    void Coins(float coins) { games_test::ShowMirror(coins); }
    /// The timer reply "mm:ss" of a 90-second draw.
    void Clock(const std::string& time) { Timer(time, 90); }

    Tindravel::ApiHandler& Api() const { return *Tindravel::ApiHandler::Instance(); }
    Tindravel::UIManager& Ui() const { return *Tindravel::UIManager::Instance(); }
    Tindravel::BetManager& Bets() const { return *Tindravel::BetManager::Instance(); }
    Tindravel::PlayerData& Player() const { return *Tindravel::PlayerData::Instance(); }
    Tindravel::WinAnimation& Reveal() const { return *Tindravel::WinAnimation::Instance(); }
};

}  // namespace tindravel_test
