// What several game screens share through the common controller and request client: the glow
// behind Claim All, the click of Rebet, Clear and Take, the claim reply's log line, the second
// close button, and the triple-digit number that rises over a stake.
#include <algorithm>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "games/families/tripledigit/Board.h"
#include "games/dolvanti/Dolvanti.h"
#include "games/feyvarn16/Feyvarn16.h"
#include "games/galdrin/Galdrin.h"
#include "games/hestran/Hestran.h"
#include "games/kestimo/Kestimo.h"
#include "games/sornabel/Sornabel.h"
#include "games/tazvoren/Tazvoren.h"
#include "games/trevasso1/Trevasso1.h"
#include "support/GameScreen.h"

namespace {

using games_test::GameScreen;

// One row of a test table: the screen to open, the function that registers its components, and the
// draw length handed to the timer.
struct Game {
    const char* screen;
    std::function<void(eng::Registry&)> registerAll;
    double length;  // seconds of one draw
};

// Tests below pick rows by index (0 Galdrin, 1 Sornabel, 2 Hestran), so a new row goes at the end:
// moving one would pair a screen with another's expected log line.
const Game kGames[] = {
    {"Galdrin", Galdrin::RegisterAll, 90},
    {"Sornabel", Sornabel::RegisterAll, 90},
    {"Hestran", Hestran::RegisterAll, 60},
    {"Feyvarn16", Feyvarn16::RegisterAll, 90},
};

// The glow is started directly through the UI manager, so no winning ticket is needed; the test
// then follows it through one blink and past the close of bets.
TEST(GameScreens, ClaimAllGlowsWhileAWinWaitsAndStopsWhenBetsClose)
{
    for (const Game& g : {kGames[0], kGames[1]}) {
        SCOPED_TRACE(g.screen);
        GameScreen s(g.screen, g.registerAll, games_test::Options{.mobile = true});
        const std::string glow = "Canvas/Header/AllClaimGlow";
        ASSERT_NE(s.At<eng::SceneObject>(glow), nullptr);
        EXPECT_FALSE(s.Active(glow));
        Common::UIManager& ui = *Common::UIManager::Instance();
        // 13.5 s leaves 2.5 s before the close at 11 s. One step, the blink interval plus 0.02 s
        // and the later 2.2 s must together pass those 2.5 s, while the blink check must fall
        // before them, so a change to the interval can call for new figures here.
        s.Timer("13.5", g.length);
        ui.GlowHomeClaim();
        s.Step();
        // Which half of the blink the first step lands in is not assumed: it is read here, and one
        // interval later the state must be the opposite.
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

// The handlers are invoked without a pointer, so this covers the wiring of the sound and not
// whether a click can reach the button.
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
            // Cleared for each button, so the count of 1 belongs to this press alone; a handler
            // wired twice would count 2 and fail.
            s.audio.ClearCalls();
            // Forced on, so the check does not depend on whether there is a stake to clear or
            // repeat, or a win to take.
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
        // Kept in a variable because the log must hold the prefix followed directly by this same
        // raw body, while the popup shows only its message field.
        const std::string reply = R"({"success":true,"message":"Ticket claimed"})";
        s.Reply("*/api/app/claim", reply);
        s.Step();
        EXPECT_EQ(s.Text("Canvas/WinClaimPopup/Panel/Text"), "Ticket claimed");
        if (*c.line) {
            EXPECT_TRUE(s.log.Contains(Log::Level::Error, std::string(c.line) + reply));
        } else {
            // Searches for the bare body, so logging it under any prefix or at any level fails.
            EXPECT_FALSE(s.log.Contains(reply)) << "the reply is not logged";
        }
    }
}

TEST(GameScreens, TheSecondCloseButtonReturnsToTheLobbyLikeTheFirst)
{
    const struct {
        Game game;
        const char* button;
    } cases[] = {
        {{"Galdrin", Galdrin::RegisterAll, 90}, "Canvas/Commands/CloseButton2"},
        {{"Sornabel", Sornabel::RegisterAll, 90}, "Canvas/Commands/CloseButton2"},
        {{"Trevasso1", Trevasso1::RegisterAll, 60}, "Canvas/Commands/CloseButton2"},
        {{"Kestimo", Feyvarn12_Kestimo::RegisterAll, 90}, "Canvas/Commands/LobbyButton"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.game.screen);
        GameScreen s(c.game.screen, c.game.registerAll, games_test::Options{});
        // The controller's field must hold this very button of the scene; on Kestimo the lobby
        // button fills that role.
        ASSERT_EQ(Common::UIManager::Instance()->m_CloseButton2.Get(), s.At<eng::Button>(c.button));
        s.Reply("*/api/app/getBalance?*", R"({"balance":1000})");  // the loader goes
        s.audio.ClearCalls();
        s.Click(c.button);
        s.Step(2);
        // The lobby's root object being found shows that the scene has changed.
        EXPECT_NE(s.engine->TryFind("MenuRoot"), nullptr);
        const auto& calls = s.audio.Calls();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "PlayEffect sounds/click.wav"), 1);
    }
}

// The number's y falls as it rises: on Dolvanti it ends at rest minus 10, on Tazvoren at rest
// minus 8.1.
TEST(GameScreens, ATripleDigitNumberRisesWhileItsPositionHoldsOrPreviewsAStake)
{
    const struct {
        Game game;
        const char* position;  // a double or chart position
        const char* other;     // another one, for the preview
        float rise;
    } cases[] = {
        {{"Dolvanti", Dolvanti::RegisterAll, 60}, "Canvas/Board/Doubles/Bet_07", "Canvas/Board/Doubles/Bet_08", 10.0F},
        {{"Tazvoren", Tazvoren::RegisterAll, 60}, "Canvas/Board/Left/Bet_128", "Canvas/Board/Left/Bet_129", 8.1F},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.game.screen);
        GameScreen s(c.game.screen, c.game.registerAll, games_test::Options{});
        Common::PlayerData::Instance()->OnBalanceReceived(1000, false);
        Common::BetManager::Instance()->currentBetAmount = 5;
        auto& position = *s.At<Families::TripleDigit::BetAmount>(c.position);
        auto& other = *s.At<Families::TripleDigit::BetAmount>(c.other);
        // Reads the number label's own offset, not that of the position it belongs to.
        const auto y = [](const Families::TripleDigit::BetAmount& p) { return p.BetNumber->Object().Rect().anchoredPosition.y; };
        const float rest = y(position);
        // Both numbers must start level, since one rest value serves for both below.
        ASSERT_EQ(y(other), rest);

        s.Click(c.position);
        s.Step();
        EXPECT_LT(y(position), rest);
        EXPECT_GT(y(position), rest - c.rise) << "it moves over a tenth of a second";
        // Just over the tenth of a second the move takes, so the number has arrived.
        s.StepSeconds(0.12);
        EXPECT_FLOAT_EQ(y(position), rest - c.rise);
        EXPECT_EQ(position.totalBetPlaced->text, "5");

        // The pointer only hovers here, so the 5 shown is a preview of the current bet amount and
        // no stake is placed.
        s.Input().PointerMove(other.Object().WorldRect().Center());
        s.StepSeconds(0.12);
        EXPECT_FLOAT_EQ(y(other), rest - c.rise) << "a preview raises it too";
        EXPECT_EQ(other.totalBetPlaced->text, "5");
        // Leaving the second position ends its preview: with no stake of its own, its number sinks
        // back and its text empties.
        s.Input().PointerMove(position.Object().WorldRect().Center());
        s.StepSeconds(0.12);
        EXPECT_FLOAT_EQ(y(other), rest);
        EXPECT_EQ(other.totalBetPlaced->text, "");

        s.Click("Canvas/Commands/ClearButton");
        s.StepSeconds(0.12);
        EXPECT_FLOAT_EQ(y(position), rest) << "no stake: back to rest";
        EXPECT_EQ(position.totalBetPlaced->text, "");
    }
}

}  // namespace
