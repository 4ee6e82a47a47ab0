#pragma once
// A screen of twelve numbered tiles (the chasing-light family) as its tests drive it: the tiles
// "Canvas/Board/<kTile>_<n>", the chips, the four group buttons and the balance mirror.
// A game's fixture derives from ChasingLightScreen<itself> and names its tiles in `kTile`.

#include <functional>
#include <string>
#include <vector>

#include "games/common/PlayerData.h"
#include "support/GameScreen.h"

namespace games_test {

inline constexpr const char* kLightBoard = "Canvas/Board/";

template <class Game>
class ChasingLightScreen : public GameScreen {
public:
    /// The screen with a signed-in "counter1" whose balance reply (1000) has taken the loader away.
    ChasingLightScreen(std::string screen, const std::function<void(eng::Registry&)>& registerGame, Options options)
        : GameScreen(std::move(screen), registerGame, std::move(options))
    {
        store.SetString("username", "counter1");
        (void)store.Save();
        Reply("*/api/app/getBalance?*", R"({"balance":"1000"})");
    }

    /// The name of tile `n` (1 to 12).
    static std::string Tile(int n) { return std::string(Game::kTile) + "_" + std::to_string(n); }
    /// Chooses the chip of `value`.
    void Chip(int value) { Click("Canvas/Chips/Bet" + std::to_string(value)); }
    /// A click on tile `n`.
    void Place(int n) { Click(kLightBoard + Tile(n)); }
    /// A click on a group button: "UpperLine", "LowerLine", "Odd", "Even".
    void Group(const std::string& name) { Click("Canvas/Groups/" + name + "Button"); }
    /// The stakes of the twelve tiles, 1 first.
    std::vector<float> Stakes() const
    {
        std::vector<float> stakes;
        for (int n = 1; n <= 12; ++n) stakes.push_back(At<Common::BetAmount>(kLightBoard + Tile(n))->betAmount);
        return stakes;
    }
    /// The balance mirror set to `coins` (as a balance reply would).
    void Coins(float coins) { games_test::ShowMirror(coins); }
};

}  // namespace games_test
