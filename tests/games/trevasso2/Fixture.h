#pragma once
// The Trevasso2 screen as the program loads it (assets/screens/Trevasso2.json) on the shared
// game-screen fixture, with typed accessors and the steps the tests share.

#include <string>

#include "games/trevasso2/Trevasso2.h"
#include "support/GameScreen.h"

namespace trevasso2_test {

using games_test::kFrame;

inline constexpr const char* kBoard = "Canvas/Board/";

class Fixture : public games_test::GameScreen {
public:
    /// `mobile`: points mode (the mobile build), else printer mode.
    explicit Fixture(bool mobile = false);

    /// Chooses the chip of `value` (10, 50, 100, 500, 1000, 5000).
    void Chip(int value) { Click("Canvas/Chips/Bet" + std::to_string(value)); }
    /// A click on animal `n`'s tile.
    void Place(int n) { Click(kBoard + Tile(n)); }
    /// A click on a group button: "UpperLine", "LowerLine", "Odd", "Even".
    void Group(const std::string& name) { Click("Canvas/Groups/" + name + "Button"); }
    static std::string Tile(int n) { return "Animal_" + std::to_string(n); }
    Trevasso2::BetAmount& Position(int n) const { return *At<Trevasso2::BetAmount>(kBoard + Tile(n)); }
    /// The stakes of the twelve positions, 1 first.
    std::vector<float> Stakes() const;
    /// The balance mirror set to `coins` (as a balance reply would).
    void Coins(float coins) { Player().totalCoins = coins; }
    /// How many times the effect `clip` was played.
    std::size_t Plays(const std::string& clip) const;
    /// Bet, the server's yes with ticket `id`, and its print-ticket reply with `points`.
    void Sell(const std::string& id, const std::string& points);

    Trevasso2::ApiHandler& Api() const { return *Trevasso2::ApiHandler::Instance(); }
    Trevasso2::BetManager& Bets() const { return *Trevasso2::BetManager::Instance(); }
    Trevasso2::PlayerData& Player() const { return *Trevasso2::PlayerData::Instance(); }
    Trevasso2::UIManager& Ui() const { return *Trevasso2::UIManager::Instance(); }
    Trevasso2::WinAnimation& Reveal() const { return *Trevasso2::WinAnimation::Instance(); }
    Trevasso2::BarcodeGenerator& Printer() const { return *Trevasso2::BarcodeGenerator::Instance(); }
};

}  // namespace trevasso2_test
