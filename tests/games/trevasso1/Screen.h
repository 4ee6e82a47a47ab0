#pragma once
// The Trevasso1 screen as the program loads it, with its typed classes at hand.

#include <string>

#include "games/trevasso1/Trevasso1.h"
#include "support/GameScreen.h"

namespace trevasso1_test {

struct Screen : games_test::GameScreen {
    explicit Screen(bool pointsMode = false)
        : GameScreen("Trevasso1", Trevasso1::RegisterAll, games_test::Options{.mobile = pointsMode})
    {
        // The loader covers the board until the balance is in.
        Reply("*/api/app/getBalance?*", R"({"balance":"1000"})");
    }

    static std::string Animal(int n) { return "Canvas/Board/Bet_" + std::to_string(n); }
    void Place(int n) { Click(Animal(n)); }
    void Group(const std::string& button) { Click("Canvas/Groups/" + button); }
    void Chip(int value) { Click("Canvas/Chips/Bet" + std::to_string(value)); }
    float Stake(int n) const { return Position(n).betAmount; }
    void Coins(float coins) { games_test::ShowMirror(coins); }
    float Mirror() const { return Trevasso1::PlayerData::Instance()->GetTotalCoins(); }
    Trevasso1::WinAnimation& Reveal() const { return *Trevasso1::WinAnimation::Instance(); }
    Trevasso1::UIManager& Ui() const { return *Trevasso1::UIManager::Instance(); }
    Trevasso1::ApiHandler& Api() const { return *Trevasso1::ApiHandler::Instance(); }
};

}  // namespace trevasso1_test
