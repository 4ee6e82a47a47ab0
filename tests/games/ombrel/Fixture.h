#pragma once
// The number lottery's screen as the program loads it (assets/screens/Ombrel.json) on the shared
// game-screen fixture, with the clicks a retailer makes and the server paths the tests answer.

#include <string>
#include <vector>

#include "games/ombrel/Ombrel.h"
#include "support/GameScreen.h"

namespace ombrel_test {

namespace paths {
inline constexpr const char* kTimeId = "*/api/app/nextdrawnew?*";
inline constexpr const char* kCreate = "*/api/app/createbetnew";
inline constexpr const char* kPrint = "*/api/app/printticket?*";
inline constexpr const char* kTimer = "*/api/app/gettimer?*";
inline constexpr const char* kResults = "*/api/app/lastresults?*";

}  // namespace paths

using namespace paths;

class Fixture : public games_test::GameScreen {
public:
    /// `points`: the mobile build (points mode), else the desktop build (printer mode).
    explicit Fixture(bool points = false)
        : GameScreen("Ombrel", [](eng::Registry& r) { Ombrel::RegisterAll(r); }, {.mobile = points})
    {
        store.SetString("username", "counter1");
        (void)store.Save();
        Reply("*/api/app/getBalance?*", R"({"balance":"1000"})");
    }

    Ombrel::ApiHandler& Api() const { return *Ombrel::ApiHandler::Instance(); }
    void Chip(int value) { Click("Canvas/Chips/Bet" + std::to_string(value)); }
    void Number(int n) { Click("Canvas/Board/Bet" + std::to_string(n)); }
    using GameScreen::At;
    Common::BetAmount& At(int n) const { return *GameScreen::At<Common::BetAmount>("Canvas/Board/Bet" + std::to_string(n)); }
    std::string LastBody(const std::string& pattern) const
    {
        const auto sent = http.RequestsMatching(pattern);
        return sent.empty() ? std::string{} : sent.back().body;
    }
    /// The timer reply of a 300-second draw written as minutes and seconds.
    void Minutes(const std::string& time)
    {
        Ombrel::ApiHandler::Instance()->GetTimer();
        Reply(kTimer, R"({"time":")" + time + R"(","totalTimer":300,"format":"minutes"})");
    }
    /// The live cells of a strip, in their order.
    std::vector<eng::SceneObject*> Cells(const std::string& strip) const
    {
        std::vector<eng::SceneObject*> cells;
        for (eng::SceneObject* child : GameScreen::At<eng::SceneObject>("Canvas/Strips/" + strip)->Children())
            if (child->ActiveSelf()) cells.push_back(child);
        return cells;
    }
};

}  // namespace ombrel_test
