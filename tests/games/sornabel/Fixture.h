#pragma once
// The fruit screen as the program loads it (assets/screens/Sornabel.json) on the shared game-screen
// fixture, with typed accessors and the board's positions by name.

#include <string>

#include "games/sornabel/Sornabel.h"
#include "support/GameScreen.h"

namespace sornabel_test {

using games_test::kFrame;

inline constexpr const char* kBoard = "Canvas/Board/";
inline constexpr const char* kReel1 = "Canvas/Cabinet/Reel1";
inline constexpr const char* kReel2 = "Canvas/Cabinet/Reel2";
inline constexpr const char* kReel3 = "Canvas/Cabinet/Reel3";

class Fixture : public games_test::GameScreen {
public:
    /// `mobile`: points mode (the mobile build), else printer mode.
    /// `load` false: the screen opens at Open().
    explicit Fixture(bool mobileBuild = false, bool load = true)
        : GameScreen("Sornabel", Sornabel::RegisterAll, games_test::Options{.mobile = mobileBuild, .load = load})
    {
        if (load) Ready();
    }

    /// The balance reply (1000), which takes the loader off the board.
    void Ready() { Reply("*/api/app/getBalance?*", R"({"balance":"1000"})"); }

    /// A click on a number ("7") or a side-bet button ("AllRedBet").
    void Place(const std::string& position) { Click(kBoard + Name(position)); }
    void Chip(int value) { Click("Canvas/Chips/Bet" + std::to_string(value)); }
    Sornabel::BetAmount& Spot(const std::string& position) const { return *At<Sornabel::BetAmount>(kBoard + Name(position)); }
    /// The balance mirror set to `coins` (as a balance reply would).
    void Coins(float coins) { games_test::ShowMirror(coins); }
    /// The top padding of a reel's column.
    int Padding(const char* reel) const { return At<Sornabel::ReelLayout>(reel)->padding.top; }
    /// A draw run to its zero with `winResult`, then `seconds` more.
    void Draw(const std::string& winResult, double seconds = 3.5)
    {
        DrawToZero(winResult, 90);
        StepSeconds(seconds);
    }

    Sornabel::ApiHandler& Api() const { return *Sornabel::ApiHandler::Instance(); }
    Sornabel::BetManager& Bets() const { return *Sornabel::BetManager::Instance(); }
    Sornabel::PlayerData& Player() const { return *Sornabel::PlayerData::Instance(); }
    Sornabel::SornabelAnim& Reels() const { return *Sornabel::SornabelAnim::Instance(); }

    static std::string Name(const std::string& position)
    {
        return position.find("Bet") != std::string::npos ? position : "Number_" + position;
    }
};

/// The number reels' padding of stop index i on the screen (the drawn number i + 1 in the middle row).
inline int NumberStop(int i) { return -(35 + i) * 152; }

}  // namespace sornabel_test
