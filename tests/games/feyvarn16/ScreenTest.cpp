// The card screen's controller: the layout of each mode and the glow behind Claim All while a
// points-mode win waits to be taken (the click of Rebet, Clear and Take: games/common ScreensTest).
#include <algorithm>

#include <gtest/gtest.h>

#include "games/feyvarn16/Feyvarn16.h"
#include "support/GameScreen.h"

namespace {

using games_test::GameScreen;

constexpr const char* kGlow = "Canvas/Header/AllClaimGlow";

// A fresh screen is built for each mode, so nothing the first pass set can show in the second, and
// the trace names the mode in a failure. The popup, the info panel and the glow start hidden in
// both modes.
TEST(Feyvarn16Screen, EachModeShowsItsOwnControls)
{
    for (const bool mobile : {false, true}) {
        SCOPED_TRACE(mobile ? "points mode" : "printer mode");
        GameScreen s("Feyvarn16", Feyvarn16::RegisterAll, games_test::Options{.mobile = mobile});
        EXPECT_EQ(s.Text("Canvas/Commands/BetButton/Text"), mobile ? "Bet" : "Print");
        EXPECT_EQ(s.Active("Canvas/Commands/TakeButton"), mobile);
        EXPECT_EQ(s.Active("Canvas/Claim/Field"), !mobile);
        EXPECT_EQ(s.Active("Canvas/Claim/ClaimButton"), !mobile);
        EXPECT_FALSE(s.Active("Canvas/NotEnoughCoins"));
        EXPECT_FALSE(s.Active("Canvas/InfoPanel"));
        EXPECT_FALSE(s.Active(kGlow));
    }
}

TEST(Feyvarn16Screen, AWinWaitingForTakeMakesClaimAllGlowUntilItIsPressed)
{
    GameScreen s("Feyvarn16", Feyvarn16::RegisterAll, games_test::Options{.mobile = true});
    s.Reply("*/api/app/getBalance?*", R"({"balance":1000})");
    s.Reply("*/tempwinamount?*", R"({"success":true,"winamount":0,"playamount":0})");  // none at start-up
    s.Timer("5", 90);
    s.StepSeconds(1.1);
    // The win amount was already answered once with 0, so this second answer of 40 is what gives
    // Claim All something to glow for. Both answers are queued before the steps that let the draw
    // run.
    s.http.Queue("*/api/app/winresult?*", platform::FakeHttp::Ok(R"({"data":[{"drawno":"JD","booster":0}]})"));
    s.http.Queue("*/tempwinamount?*", platform::FakeHttp::Ok(R"({"success":true,"winamount":40,"playamount":10})"));
    s.Step();
    s.StepSeconds(4.0);
    EXPECT_FALSE(Feyvarn16::UIManager::Instance()->HomeClaimGlowing()) << "not while the wheel turns";
    s.StepSeconds(3.5);
    // Asserted rather than expected, because the blink and click checks below mean nothing without
    // a glow that is on.
    ASSERT_TRUE(Feyvarn16::UIManager::Instance()->HomeClaimGlowing());
    EXPECT_EQ(s.Text("Canvas/Totals/WinValue"), "40");
    EXPECT_TRUE(s.Interactable("Canvas/Commands/TakeButton"));
    // The glow blinks every 0.3 s.
    const bool shown = s.Active(kGlow);
    // Each check compares with the state read just before, because the test does not fix which
    // half of the blink it lands in: one step of 0.3 s must flip it and a second must bring it
    // back.
    s.StepSeconds(0.3);
    EXPECT_NE(s.Active(kGlow), shown);
    s.StepSeconds(0.3);
    EXPECT_EQ(s.Active(kGlow), shown);

    s.Click("Canvas/Header/AllClaimButton");
    EXPECT_FALSE(Feyvarn16::UIManager::Instance()->HomeClaimGlowing());
    EXPECT_FALSE(s.Active(kGlow));
    EXPECT_EQ(s.Count("*/api/app/allclaimbet"), 1u) << "and the claim goes out";
    // A full second spans more than three blink steps, so a blink that was still running would
    // have had time to show the picture again.
    s.StepSeconds(1.0);
    EXPECT_FALSE(s.Active(kGlow));
}

TEST(Feyvarn16Screen, TheCardPicturesAreTheScreensAndNoneForOtherLetters)
{
    GameScreen s("Feyvarn16", Feyvarn16::RegisterAll, games_test::Options{});
    const auto* ui = Feyvarn16::UIManager::Instance();
    ASSERT_NE(ui, nullptr);
    for (const char* rank : {"A", "J", "Q", "K"})
        EXPECT_EQ(ui->GetCardNameSprite(rank), std::string("pictures/feyvarn16/rank_") + rank + ".svg");
    for (const char* suit : {"S", "H", "D", "C"})
        EXPECT_EQ(ui->GetCardTypeSprite(suit), std::string("pictures/feyvarn16/suit_") + suit + ".svg");
    // The lookup takes exactly one upper-case rank letter: a whole code such as KH, a lower-case a
    // and the suit letter S all give an empty path.
    for (const char* other : {"", "X", "KH", "a", "S"}) EXPECT_EQ(ui->GetCardNameSprite(other), "") << other;
    EXPECT_EQ(ui->GetCardTypeSprite("A"), "");
}

}  // namespace
