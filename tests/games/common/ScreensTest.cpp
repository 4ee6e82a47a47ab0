// What several game screens share through the common controller and request client: the glow
// behind Claim All, the click of Rebet, Clear and Take, and the claim reply's log line.
#include <algorithm>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "games/feyvarn16/Feyvarn16.h"
#include "games/galdrin/Galdrin.h"
#include "games/hestran/Hestran.h"
#include "games/sornabel/Sornabel.h"
#include "support/GameScreen.h"

namespace {

using games_test::GameScreen;

struct Game {
    const char* screen;
    std::function<void(eng::Registry&)> registerAll;
    double length;  // seconds of one draw
};

const Game kGames[] = {
    {"Galdrin", Galdrin::RegisterAll, 90},
    {"Sornabel", Sornabel::RegisterAll, 90},
    {"Hestran", Hestran::RegisterAll, 60},
    {"Feyvarn16", Feyvarn16::RegisterAll, 90},
};

TEST(GameScreens, ClaimAllGlowsWhileAWinWaitsAndStopsWhenBetsClose)
{
    for (const Game& g : {kGames[0], kGames[1]}) {
        SCOPED_TRACE(g.screen);
        GameScreen s(g.screen, g.registerAll, games_test::Options{.mobile = true});
        const std::string glow = "Canvas/Header/AllClaimGlow";
        ASSERT_NE(s.At<eng::SceneObject>(glow), nullptr);
        EXPECT_FALSE(s.Active(glow));
        Common::UIManager& ui = *Common::UIManager::Instance();
        s.Timer("13.5", g.length);
        ui.GlowHomeClaim();
        s.Step();
        const bool shown = s.Active(glow);
        s.StepSeconds(ui.blinkInterval + 0.02);
        EXPECT_NE(s.Active(glow), shown) << "it blinks";
        // Bets close at 11 s: the glow ends and hides.
        s.StepSeconds(2.2);
        EXPECT_FALSE(ui.HomeClaimGlowing());
        EXPECT_FALSE(s.Active(glow));
        s.StepSeconds(1.0);
        EXPECT_FALSE(s.Active(glow)) << "and stays hidden";
    }
}

TEST(GameScreens, RebetClearAndTakeEachPlayTheClick)
{
    for (const Game& g : kGames) {
        SCOPED_TRACE(g.screen);
        GameScreen s(g.screen, g.registerAll, games_test::Options{.mobile = true});
        s.Reply("*/api/app/getBalance?*", R"({"balance":1000})");
        s.Timer("50", g.length);
        for (const char* button : {"Canvas/Commands/RebetButton", "Canvas/Commands/ClearButton", "Canvas/Commands/TakeButton"}) {
            auto* b = s.At<eng::Button>(button);
            ASSERT_NE(b, nullptr) << button;
            s.audio.ClearCalls();
            b->interactable = true;
            b->onClick.Invoke();
            s.Step();
            const auto& calls = s.audio.Calls();
            EXPECT_EQ(std::count(calls.begin(), calls.end(), "PlayEffect sounds/click.wav"), 1) << button;
        }
    }
}

TEST(GameScreens, TheClaimReplyIsLoggedInEachGamesOwnWords)
{
    const struct {
        Game game;
        const char* line;  // "" for none
    } cases[] = {
        {kGames[0], "Claim Response JSON: "},
        {kGames[1], "Claim Response: "},
        {kGames[2], ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.game.screen);
        GameScreen s(c.game.screen, c.game.registerAll, games_test::Options{});
        s.log.Clear();
        Common::ApiHandler::Instance()->OnClaimButtonClicked("T-77");
        s.Step();
        const std::string reply = R"({"success":true,"message":"Ticket claimed"})";
        s.Reply("*/api/app/claim", reply);
        s.Step();
        EXPECT_EQ(s.Text("Canvas/WinClaimPopup/Panel/Text"), "Ticket claimed");
        if (*c.line) {
            EXPECT_TRUE(s.log.Contains(Log::Level::Error, std::string(c.line) + reply));
        } else {
            EXPECT_FALSE(s.log.Contains(reply)) << "the reply is not logged";
        }
    }
}

}  // namespace
