#pragma once
// The race screen as the program loads it (assets/screens/Galdrin.json) on the shared game-screen
// fixture, with typed accessors and the clicks a retailer makes.

#include <string>

#include "games/galdrin/Galdrin.h"
#include "support/GameScreen.h"

namespace galdrin_test {

using games_test::kFrame;

class Fixture : public games_test::GameScreen {
public:
    /// `mobile`: points mode (the mobile build), else printer mode.
    explicit Fixture(bool mobile = false);

    /// Chooses a chip (10, 50, 100, 500, 1000, 5000).
    void Chip(int value) { Click("Canvas/Chips/Bet" + std::to_string(value)); }
    /// A click on horse `n`.
    void Horse(int n) { Click("Canvas/Board/Horse_" + std::to_string(n)); }
    /// A click on a group button ("AllRedBet", "Column_1", "Range_2", ...).
    void Group(const std::string& name) { Click("Canvas/Board/" + name); }
    void RightClick(const std::string& position);
    Galdrin::BetAmount& At(int horse) const;
    Galdrin::BetAmount& AtGroup(const std::string& name) const;
    /// The stake on a position's chip label ("" when it has none).
    std::string ChipLabel(const Galdrin::BetAmount& position) const;
    /// The balance mirror set to `coins` (as a balance reply would).
    void Coins(float coins) { games_test::ShowMirror(coins); }

    Galdrin::ApiHandler& Api() const { return *Galdrin::ApiHandler::Instance(); }
    Galdrin::UIManager& Ui() const { return *Galdrin::UIManager::Instance(); }
    Galdrin::BetManager& Bets() const { return *Galdrin::BetManager::Instance(); }
    Galdrin::PlayerData& Player() const { return *Galdrin::PlayerData::Instance(); }
    Galdrin::GaldrinTorveskAnimController& Race() const { return *Galdrin::GaldrinTorveskAnimController::Instance(); }
};

}  // namespace galdrin_test
