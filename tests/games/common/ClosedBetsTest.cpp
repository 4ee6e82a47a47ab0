// Closed means closed, on every game: once the draw's bets close, no press of a button of the
// screen that takes clicks (chips, group and random-bet buttons, …), no press of a position, Rebet
// or Double even through the board's lock, and no digit key stakes anything, charges the balance
// mirror or sends a sale; and
// a restore of the server's stakes answered after the close leaves the board shut, where one
// answered while bets are open opens it.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "games/common/BetManager.h"
#include "games/common/PlayerData.h"
#include "games/common/UIManager.h"
#include "support/EveryGame.h"
#include "support/GameScreen.h"

namespace {

using games_test::Game;
using games_test::GameScreen;

constexpr double kTimerSeconds = 20;

/// The screen of `game` in its mode, its timer answered with 20 s left of one of its draws.
struct OpenScreen {
    OpenScreen(const Game& game, bool points)
        : screen(game.screen, game.registerAll, {.mobile = points, .screenText = games_test::ScreenInMode(game.screen, points)})
    {
        screen.http.Queue("*/api/app/gettimer?*", games_test::TimerReply(kTimerSeconds, game.clockTimer, game.drawSeconds));
        screen.Step(2);
    }
    Common::ApiHandler& Api() const { return *Common::ApiHandler::Instance(); }
    Common::BetManager& Bets() const { return *Common::BetManager::Instance(); }
    Common::UIManager& Ui() const { return *Common::UIManager::Instance(); }
    /// Steps until half a second after the profile's close second.
    void RunToTheClose() { screen.StepSeconds(kTimerSeconds - Api().Profile().betsCloseAt + 0.5); }
    /// True when some position of the board takes clicks.
    bool BoardOpen() const
    {
        const auto& board = Ui().m_BetableButtons;
        return std::any_of(board.begin(), board.end(), [](const auto& b) { return b.Get() && b.Get()->interactable; });
    }

    GameScreen screen;
};

/// True for a button that gives stakes or a win back (Clear, Cancel, Take): it may empty the board.
bool TakesBack(const std::string& name)
{
    for (const char* word : {"Clear", "Cancel", "Take", "Remove"})
        if (name.find(word) != std::string::npos) return true;
    return false;
}

/// Every shown button of the screen that takes clicks, but those that leave it or give back, pressed once.
void PressEveryButton(eng::Engine& engine)
{
    std::vector<eng::Handle<eng::Button>> buttons;
    engine.ForEachObject([&buttons](eng::SceneObject& o) {
        if (!o.ActiveInHierarchy()) return false;
        if (auto* b = o.GetComponent<eng::Button>(); b && !games_test::LeavesTheScreen(o.Name()) && !TakesBack(o.Name()))
            buttons.emplace_back(b);
        return true;
    });
    for (auto& h : buttons)
        if (eng::Button* b = h.Get(); b && b->Object().ActiveInHierarchy()) b->Click();
}

/// The book's own buttons, the positions, Rebet and Double, pressed whether or not the board's
/// lock lets them: the close must hold even where a lock was lifted.
void PressTheBoardThroughItsLock(const Common::UIManager& ui)
{
    std::vector<eng::Handle<eng::Button>> buttons = ui.m_BetableButtons;
    buttons.push_back(ui.m_RebetButton);
    buttons.push_back(ui.m_DoubleButton);
    for (auto& h : buttons)
        if (eng::Button* b = h.Get()) b->onClick.Invoke();
}

/// What a stake would change: the book, the board's total and its label, the mirror.
struct Stakes {
    std::size_t lines = 0;
    float total = 0;
    std::string label;
    float coins = 0;

    static Stakes Of(const OpenScreen& s)
    {
        const eng::Label* label = s.Ui().m_TotalBetPlaced.Get();
        return {s.Bets().book.playerBets.size(), s.Bets().GetTotalBetAmount(), label ? label->text : "",
                Common::PlayerData::Instance()->GetTotalCoins()};
    }
};

class EveryGame : public ::testing::TestWithParam<Game> {};

TEST_P(EveryGame, NothingStakesOnceBetsClose)
{
    const Game& game = GetParam();
    for (const bool points : {false, true}) {
        SCOPED_TRACE(points ? "points mode" : "printer mode");
        OpenScreen s(game, points);
        Common::PlayerData::Instance()->OnBalanceReceived(100000, false);
        // A stake of this draw, kept for Rebet as a sale keeps it.
        for (const auto& position : s.Ui().m_BetableButtons) {
            if (s.Bets().GetTotalBetAmount() > 0) break;
            if (eng::Button* b = position.Get()) b->onClick.Invoke();
        }
        ASSERT_GT(s.Bets().GetTotalBetAmount(), 0.0F) << "no position took a chip while bets were open";
        s.Bets().StoreRebet();
        s.RunToTheClose();
        ASSERT_TRUE(s.Api().cycle.noMoreBetsCalled);
        const Stakes closed = Stakes::Of(s);
        const std::size_t sales = s.screen.http.RequestsMatching("*createbet*").size();

        // Twice, so that every chip is chosen before some position's press.
        for (int round = 0; round < 2; ++round) {
            PressEveryButton(*s.screen.engine);
            PressTheBoardThroughItsLock(s.Ui());
            s.screen.Step();
        }
        for (int d = 0; d < 10; ++d) {
            s.screen.Input().Press(eng::DigitKey(d));
            s.screen.Step();
            s.screen.Input().Press(eng::KeypadKey(d));
            s.screen.Step();
        }
        s.screen.Input().KeyDown(eng::DigitKey(1));
        s.screen.StepSeconds(1);
        s.screen.Input().KeyUp(eng::DigitKey(1));
        s.screen.Step();

        const Stakes after = Stakes::Of(s);
        EXPECT_EQ(after.lines, closed.lines) << "the book changed";
        EXPECT_EQ(after.total, closed.total);
        EXPECT_EQ(after.label, closed.label);
        EXPECT_EQ(after.coins, closed.coins) << "the mirror changed";
        EXPECT_EQ(s.screen.http.RequestsMatching("*createbet*").size(), sales) << "a sale was sent";
    }
}

TEST_P(EveryGame, ARestoreAnsweredAfterTheCloseLeavesTheBoardShut)
{
    const Game& game = GetParam();
    bool restores = false;
    for (const bool points : {false, true}) {
        for (const bool afterClose : {false, true}) {
            OpenScreen s(game, points);
            const Common::GameProfile& profile = s.Api().Profile();
            if (!s.Api().Mode().restoresBets ||
                std::find(profile.startup.begin(), profile.startup.end(), Common::StartupStep::PreviousBets) == profile.startup.end())
                continue;
            restores = true;
            SCOPED_TRACE(std::string(points ? "points mode" : "printer mode") + (afterClose ? ", after the close" : ", before it"));
            if (afterClose) {
                s.RunToTheClose();
                ASSERT_FALSE(s.BoardOpen()) << "the close left the board open";
            } else {
                s.Ui().SetButtonInteractable(false);
            }
            const std::string path = profile.paths.previousBets.substr(0, profile.paths.previousBets.find('?'));
            s.screen.Reply("*" + path + "?*", R"({"success":true,"data":[]})");
            s.screen.Step();
            EXPECT_EQ(s.BoardOpen(), !afterClose);
        }
    }
    // A game that restores nothing at start-up has no restore to answer late.
    if (!restores) SUCCEED() << game.screen << " restores no stakes at start-up";
}

INSTANTIATE_TEST_SUITE_P(ClosedBets, EveryGame, ::testing::ValuesIn(games_test::kGames),
                         [](const ::testing::TestParamInfo<Game>& p) { return std::string(p.param.screen); });

}  // namespace
