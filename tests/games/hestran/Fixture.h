#pragma once
// The Hestran screen as the program loads it (assets/screens/Hestran.json) on the shared
// game-screen fixture, with typed accessors and the steps the tests share.

#include <string>
#include <vector>

#include "games/hestran/Hestran.h"
#include "support/GameScreen.h"

namespace hestran_test {

using games_test::kFrame;

inline constexpr const char* kBoard = "Canvas/Board/";

class Fixture : public games_test::GameScreen {
public:
    /// `mobile`: points mode (the mobile build), else printer mode.
    explicit Fixture(bool mobile = false);

    /// Chooses the chip of `value` (1, 5, 10, 50, 100, 500).
    void Chip(int value) { Click("Canvas/Chips/Bet" + std::to_string(value)); }
    /// A click on symbol `n`'s tile.
    void Place(int n) { Click(kBoard + Tile(n)); }
    /// A click on a group button: "UpperLine", "LowerLine", "Odd", "Even".
    void Group(const std::string& name) { Click("Canvas/Groups/" + name + "Button"); }
    static std::string Tile(int n) { return "Symbol_" + std::to_string(n); }
    static std::string Highlight(int n) { return std::string(kBoard) + Tile(n) + "/Light"; }
    Hestran::BetAmount& Position(int n) const { return *At<Hestran::BetAmount>(kBoard + Tile(n)); }
    /// The stakes of the twelve positions, 1 first.
    std::vector<float> Stakes() const;
    /// The symbols whose highlight is shown, 1 first.
    std::vector<int> Lit() const;
    /// The balance mirror set to `coins` (as a balance reply would).
    void Coins(float coins) { Player().totalCoins = coins; }
    /// Bet, the server's yes with ticket `id`, and its print-ticket reply with `points`.
    void Sell(const std::string& id, const std::string& points);

    Hestran::ApiHandler& Api() const { return *Hestran::ApiHandler::Instance(); }
    Hestran::BetManager& Bets() const { return *Hestran::BetManager::Instance(); }
    Hestran::PlayerData& Player() const { return *Hestran::PlayerData::Instance(); }
    Hestran::UIManager& Ui() const { return *Hestran::UIManager::Instance(); }
    Hestran::WinAnimation& Reveal() const { return *Hestran::WinAnimation::Instance(); }
    Hestran::BarcodeGenerator& Printer() const { return *Hestran::BarcodeGenerator::Instance(); }
};

}  // namespace hestran_test
