// The Pellisk board where it differs from the common one: the Bet label by mode, the chip
// highlight objects, the stake marker, the first typed digit of a frame as a bet (never a digit a
// text field took, and always checked against the position it stakes), and the win glow.
#include <gtest/gtest.h>

#include <algorithm>

#include "ScreenFixture.h"

namespace pellisk_test {
namespace {

constexpr const char* kBet = "Canvas/Commands/BetButton";

std::string LastCreateBetBody(const ScreenFixture& f)
{
    // With nothing sent the result is an empty string, so a comparison fails in the test instead
    // of reading the back of an empty list.
    const auto sent = f.http.RequestsMatching("*/api/app/createbet");
    return sent.empty() ? std::string{} : sent.back().body;
}

TEST(PelliskBoard, TheModeLaysOutBetAsPrintOrBetAndTheTicketActionsOfThePanel)
{
    // The default mode prints tickets and so offers Claim and Reprint; the mobile mode hides both
    // and shows Take instead.
    for (const bool mobile : {false, true}) {
        Opened f({.mobile = mobile});
        EXPECT_EQ(f.Text(std::string(kBet) + "/Text"), mobile ? "Bet" : "Print");
        const auto* claim = f.At("Canvas/InfoPanel/Window/HistoryPage/ClaimButton");
        const auto* reprint = f.At("Canvas/InfoPanel/Window/HistoryPage/ReprintButton");
        ASSERT_TRUE(claim && reprint);
        EXPECT_EQ(claim->ActiveSelf(), !mobile);
        EXPECT_EQ(reprint->ActiveSelf(), !mobile);
        EXPECT_EQ(f.Active("Canvas/Commands/TakeButton"), mobile);
    }
}

TEST(PelliskBoard, BetWithAStakeClicksAndAnEmptyBoardStaysSilent)
{
    Opened f;
    // The sound list is counted afresh at each call. The test compares differences, so sounds from
    // the opening do not matter.
    const auto clicks = [&] {
        const auto& calls = f.audio.Calls();
        return std::count(calls.begin(), calls.end(), "PlayEffect sounds/click.wav");
    };
    const auto before = clicks();
    f.Click(kBet);
    EXPECT_EQ(clicks(), before);
    f.Click("Canvas/Board/Bet_1");
    // Counted again after staking, because placing a stake may make the same sound; the one click
    // added afterwards then belongs to Bet.
    const auto staked = clicks();
    f.Click(kBet);
    EXPECT_EQ(clicks(), staked + 1);
    EXPECT_EQ(f.Count("*/api/app/createbet"), 1u);
}

TEST(PelliskBoard, ChipFiveIsPickedAtStartAndEachChipShowsOnlyItsOwnHighlight)
{
    Opened f;
    // No chip has been clicked yet, so the 5 comes from the opening itself.
    EXPECT_FLOAT_EQ(f.Bets().currentBetAmount, 5);
    EXPECT_TRUE(f.Active("Canvas/Chips/Bet5/Highlight"));
    f.Click("Canvas/Chips/Bet100");
    EXPECT_FLOAT_EQ(f.Bets().currentBetAmount, 100);
    EXPECT_TRUE(f.Active("Canvas/Chips/Bet100/Highlight"));
    EXPECT_FALSE(f.Active("Canvas/Chips/Bet5/Highlight"));
    EXPECT_FLOAT_EQ(f.At("Canvas/Chips/Bet100")->Rect().scale.x, 1.0F);  // shown, not grown
}

TEST(PelliskBoard, AStakedPositionShowsItsMarkerUntilItsStakeLeaves)
{
    Opened f;
    f.Click("Canvas/Board/Bet_7");
    EXPECT_TRUE(f.Active("Canvas/Board/Bet_7/Marker"));
    EXPECT_FALSE(f.Active("Canvas/Board/Bet_6/Marker"));
    f.Click("Canvas/Commands/ClearButton");
    EXPECT_FALSE(f.Active("Canvas/Board/Bet_7/Marker"));
    EXPECT_EQ(f.Text("Canvas/Header/Balance"), "1000.00");
}

TEST(PelliskBoard, TheFirstDigitTypedInAFrameBetsOnThatDigitAndEnterSends)
{
    Opened f;
    // Both characters arrive within one frame. The 3 is staked and the 4 is dropped, not kept for
    // the next frame.
    f.Input().Text("34");
    f.StepSeconds(0.2);
    EXPECT_FLOAT_EQ(f.Position(3).betAmount, 5);
    EXPECT_FLOAT_EQ(f.Position(4).betAmount, 0);
    EXPECT_TRUE(f.Active("Canvas/Board/Bet_3/Marker"));
    f.Input().Text("x0");  // the first character is no digit: nothing
    f.StepSeconds(0.2);
    EXPECT_FLOAT_EQ(f.Position(0).betAmount, 0);
    // Typed by itself the 0 is a valid digit and stakes position 0, so the refusal above was due
    // to the "x" before it.
    f.Input().Type("0");
    f.StepSeconds(0.2);
    EXPECT_FLOAT_EQ(f.Position(0).betAmount, 5);
    EXPECT_TRUE(f.log.Contains("Placed bet of 5 on position 0 via keyboard"));
    f.Input().Press(eng::Key::Enter);
    f.Step();
    // The body is compared as text, so key order and number form count as well. Here `drawno` is a
    // string and the quantities carry a decimal, and the total is 5 + 5 = 10.
    EXPECT_EQ(LastCreateBetBody(f),
              R"({"userId":"user-1","adminId":"admin-1","gameId":"pellisk","totalBet":"10","draws":[)"
              R"({"drawno":"3","drawqty":1.0,"drawtotal":5.0,"label":"5"},)"
              R"({"drawno":"0","drawqty":1.0,"drawtotal":5.0,"label":"5"}]})");
}

TEST(PelliskBoard, ATicketIdTypedIntoTheClaimFieldNeverBetsAndItsEnterNeverSends)
{
    Opened f;
    f.Click("Canvas/Board/Bet_2");  // a stake waits on the board
    auto* field = f.At<eng::InputField>("Canvas/Claim/Field");
    ASSERT_NE(field, nullptr);
    // Focus is what decides who gets the keys: while the field has it, digits and Enter belong to
    // the claim.
    f.Input().Focus(field);
    // The ten digits name each of the ten positions once, so a leak to any of them would show in
    // the loop below. The closing newline acts as Enter and sends the claim.
    f.Input().Type("1234567890\n");
    f.Step(3);
    for (int d = 0; d < 10; ++d) EXPECT_FLOAT_EQ(f.Position(d).betAmount, d == 2 ? 5.0f : 0.0f) << d;
    EXPECT_EQ(f.Count("*/api/app/createbet"), 0u);
    const auto claims = f.http.RequestsMatching("*/api/app/claim");
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims.back().body, R"({"ticketid":"1234567890","id":"user-1"})");
}

TEST(PelliskBoard, AKeyIsRefusedExactlyWhenThePositionItStakesIsNotInteractable)
{
    Opened f;
    // One position is switched off and the rest stay open, so taking the 3 and refusing the 4
    // shows that the check looks at the position of the typed digit.
    f.At<eng::Button>("Canvas/Board/Bet_4")->interactable = false;
    f.Input().Type("3");
    f.StepSeconds(0.2);
    EXPECT_FLOAT_EQ(f.Position(3).betAmount, 5);
    f.Input().Type("4");
    f.StepSeconds(0.2);
    EXPECT_FLOAT_EQ(f.Position(4).betAmount, 0);
    EXPECT_TRUE(f.log.Contains("Cannot place bet on position 4 - button is not interactable!"));
    // Closed betting refuses every key.
    f.Api().GetTimer();
    // With ten seconds left betting is closed, and position 5, which was open until now, refuses
    // its key with the same message.
    f.Timer("10");
    f.Input().Type("5");
    f.StepSeconds(0.2);
    EXPECT_FLOAT_EQ(f.Position(5).betAmount, 0);
    EXPECT_TRUE(f.log.Contains("Cannot place bet on position 5 - button is not interactable!"));
}

TEST(PelliskBoard, AfterAPointsModeSendKeysAreRefusedUntilTheBoardReopens)
{
    // In mobile mode the board stays locked after a send with the sent stake still on it, so a
    // second 3 must leave 5 there and not 10.
    Opened f({.mobile = true});
    f.Input().Type("3");
    f.StepSeconds(0.2);
    f.Input().Press(eng::Key::Enter);
    f.Step();
    ASSERT_EQ(f.Count("*/api/app/createbet"), 1u);
    f.Input().Type("3");
    f.StepSeconds(0.2);
    EXPECT_FLOAT_EQ(f.Position(3).betAmount, 5);
    EXPECT_TRUE(f.log.Contains("Cannot place bet on position 3 - button is not interactable!"));
}

TEST(PelliskBoard, AKeyWithTooFewPointsOrOverTheCapIsRefused)
{
    {
        // Four points do not cover the opening chip of 5, so the stake stays at zero and the
        // notice appears.
        Opened f({}, "4");
        f.Input().Type("1");
        f.StepSeconds(0.2);
        EXPECT_FLOAT_EQ(f.Position(1).betAmount, 0);
        EXPECT_TRUE(f.Active("Canvas/NotEnoughCoins"));
    }
    // 20,000 points pay for all eleven keys of 1000, so it is the cap that stops the stake at
    // 10,000 instead of 11,000.
    Opened g({}, "20000");
    g.Click("Canvas/Chips/Bet1000");
    for (int i = 0; i < 11; ++i) {
        g.Input().Type("6");
        // The keys get separate steps because one frame takes a single digit.
        g.StepSeconds(0.2);
    }
    EXPECT_FLOAT_EQ(g.Position(6).betAmount, 10000);
}

/// The screen through one draw whose result is `winReply`, up to the end of its reveal.
void PlayDraw(Opened& f, const std::string& winReply)
{
    f.Api().GetTimer();
    f.Timer("5");
    // This leaves 5 - 1.5 = 3.5 s, by which time the result has been asked for and can be
    // answered. The 3.6 s below then pass zero with the result already in.
    f.StepSeconds(1.5);
    f.Reply("*/winresult?*", winReply);
    f.StepSeconds(3.6 + 6.2);  // zero, then the wheel's clip (6 s at most)
}

TEST(PelliskBoard, TheDrawnDigitsPositionBlinksUntilAStakeIsPlaced)
{
    Opened f;
    PlayDraw(f, R"({"data":[{"drawno":"0","booster":2}]})");
    ASSERT_TRUE(f.Ui().isWinSpriteChanged);
    // A blink needs both states, so a glow that stays on or stays off for the 30 frames fails.
    bool seenOn = false;
    bool seenOff = false;
    for (int i = 0; i < 30; ++i) {
        f.Step();
        (f.Active("Canvas/Board/Bet_0/Glow") ? seenOn : seenOff) = true;
        EXPECT_FALSE(f.Active("Canvas/Board/Bet_1/Glow"));
    }
    EXPECT_TRUE(seenOn && seenOff);
    // The stake goes on another position than the drawn one; a new stake anywhere else ends the
    // glow too.
    f.Click("Canvas/Board/Bet_8");
    f.Step(30);
    EXPECT_FALSE(f.Active("Canvas/Board/Bet_0/Glow"));
    EXPECT_FALSE(f.Ui().isWinSpriteChanged);
}

TEST(PelliskBoard, ADrawWithoutADigitBlinksNothingAndEndsTheLastGlow)
{
    Opened f;
    // The first draw starts a glow on 4, so that the second has something to end.
    PlayDraw(f, R"({"data":[{"drawno":"4"}]})");
    ASSERT_TRUE(f.Ui().isWinSpriteChanged);
    // "12" is a number but not a single digit, so it names no position on this board; the old glow
    // must still go out.
    PlayDraw(f, R"({"data":[{"drawno":"12"}]})");
    EXPECT_FALSE(f.Ui().isWinSpriteChanged);
    f.Step(30);
    EXPECT_FALSE(f.Active("Canvas/Board/Bet_4/Glow"));
}

}  // namespace
}  // namespace pellisk_test
