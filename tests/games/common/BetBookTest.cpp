// The bet book's rules over a board of ten fake positions and a fake balance mirror.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "games/common/BetBook.h"

namespace {

struct FakeSpot final : Common::BetSpot {
    std::string name;
    bool interactable = true;
    bool active = true;
    std::optional<float> chips;  // the chip label's value while it exists
    bool staked = false;
    Common::PositionKind kind = Common::PositionKind::Ordinary;

    explicit FakeSpot(std::string n) : name(std::move(n)) {}
    std::string SpotName() const override { return name; }
    bool SpotInteractable() const override { return interactable; }
    bool SpotActive() const override { return active; }
    void ShowChips(float stake) override { chips = stake; }
    void RemoveChips() override { chips.reset(); }
    void ShowPicture(bool s) override { staked = s; }
    Common::PositionKind Kind() const override { return kind; }
};

struct FakeHost final : Common::BetBookHost {
    float coins = 1000;
    int saves = 0;
    std::optional<float> totalLabel;
    int banners = 0;
    int glows = 0;
    int clicks = 0;
    int winGlowStops = 0;
    std::optional<bool> rebetInteractable;
    bool printer = true;
    std::vector<std::pair<std::string, std::vector<Common::SimpleDraw>>> sent;

    float TotalCoins() const override { return coins; }
    void AddCoins(float a) override { coins += a; ++saves; }
    bool SubtractCoins(float a) override
    {
        if (a > coins) { ++banners; return false; }
        coins -= a;
        ++saves;
        return true;
    }
    void SetTotalBetPlacedValue(float t) override { totalLabel = t; }
    void ShowNotEnoughCoins() override { ++banners; }
    void StartBetGlow(double) override { ++glows; }
    void StopBetWinGlow() override { ++winGlowStops; }
    void SetRebetInteractable(bool v) override { rebetInteractable = v; }
    void PlayButtonClickSound() override { ++clicks; }
    void CreateBet(const std::string& total, const std::vector<Common::SimpleDraw>& draws) override { sent.emplace_back(total, draws); }
    bool ClearsOnSend() const override { return printer; }
};

struct Board {
    Common::GameProfile profile{};
    FakeHost host;
    Common::BetBook book{profile, host};
    std::vector<std::unique_ptr<FakeSpot>> spots;  // digits 1..9 then 0

    Board()
    {
        for (int d : {1, 2, 3, 4, 5, 6, 7, 8, 9, 0}) spots.push_back(std::make_unique<FakeSpot>("Bet_" + std::to_string(d)));
    }
    FakeSpot& Digit(int d) { return *spots[static_cast<std::size_t>(d == 0 ? 9 : d - 1)]; }
    void Click(int digit, float chip)
    {
        book.currentBetAmount = chip;
        book.OnBetButtonClicked(Digit(digit));
    }
    /// 10 sent on `digit` (printer mode: the board empties), 10 placed on it again, then Rebet:
    /// the position holds 20 in two lines and the mirror has lost 30.
    void StakeWithARebetLine(int digit)
    {
        Click(digit, 10);
        book.CheckPlayerPlacedBets();
        Click(digit, 10);
        book.Rebet();
    }
    std::vector<Common::BetSpot*> Spots()
    {
        std::vector<Common::BetSpot*> v;
        for (auto& s : spots) v.push_back(s.get());
        return v;
    }
};

TEST(BetBook, ClickChecksTheMirrorThenTheCap)
{
    const struct { float coins; float stake; float chip; bool placed; int banners; } cases[] = {
        {100, 0, 100, true, 0},     // the whole mirror may be staked, leaving 0
        {100, 0, 500, false, 1},    // chip above the mirror: banner
        {1000, 9990, 10, true, 0},  // reaches exactly 10,000
        {1000, 9990, 50, false, 0}, // over 10,000: refused without banner
        {5, 9990, 50, false, 1},    // the mirror check comes first
    };
    for (const auto& c : cases) {
        Board b;
        b.Digit(4).betAmount = c.stake;
        b.host.coins = c.coins;
        b.Click(4, c.chip);
        const float expectedStake = c.placed ? c.stake + c.chip : c.stake;
        EXPECT_FLOAT_EQ(b.Digit(4).betAmount, expectedStake) << c.chip;
        EXPECT_FLOAT_EQ(b.host.coins, c.placed ? c.coins - c.chip : c.coins) << c.chip;
        EXPECT_EQ(b.host.banners, c.banners) << c.chip;
        EXPECT_EQ(b.book.playerBets.size(), c.placed ? 1u : 0u) << c.chip;
        EXPECT_EQ(b.Digit(4).staked, c.placed) << c.chip;
    }
}

TEST(BetBook, EachRefusalLogsTheGamesOwnWording)
{
    // A game with a 5000 cap words its refusals differently from the 10,000 default.
    const struct { const char* what; float coins; float stake; float chip; bool cancel; const char* line; } cases[] = {
        {"chip above the mirror", 5, 0, 10, false, "❌ Not enough coins!"},
        {"over the cap", 1000, 4995, 10, false, "Bet exceeds 5000 limit!"},
        {"nothing to cancel", 1000, 0, 10, true, "No bets to cancel."},
    };
    for (const auto& c : cases) {
        Board b;
        b.profile.perPositionCap = 5000;
        b.profile.cancelLast = Common::CancelLast::LastEntry;
        b.profile.texts = {.notEnoughCoins = "❌ Not enough coins!", .capExceeded = "Bet exceeds 5000 limit!",
                           .nothingToCancel = "No bets to cancel."};
        b.Digit(4).betAmount = c.stake;
        b.host.coins = c.coins;
        Log::Capture log;
        if (c.cancel)
            b.book.CancelLastBet();
        else
            b.Click(4, c.chip);
        EXPECT_TRUE(log.Contains(c.line)) << c.what;
        EXPECT_FALSE(log.Contains("10,000")) << c.what;
        EXPECT_FLOAT_EQ(b.Digit(4).betAmount, c.stake) << c.what;
    }
    // A whole stake taken back names its position; where one cancel is allowed, the second says so.
    Board b;
    b.profile.cancelLast = Common::CancelLast::LastEntry;
    b.profile.cancelOncePerStake = true;
    b.Click(4, 10);
    b.Click(7, 10);
    Log::Capture log;
    b.book.CancelLastBet();
    b.book.CancelLastBet();
    EXPECT_TRUE(log.Contains("Cancelled last bet on: Bet_7"));
    EXPECT_EQ(log.Count("Cancel already used this round!"), 1u);
    EXPECT_FLOAT_EQ(b.Digit(4).betAmount, 10);
}

TEST(BetBook, PlacementsMergeInTheBookAndStackSeparately)
{
    Board b;
    b.Click(7, 10);
    b.Click(7, 5);
    b.Click(2, 1);
    ASSERT_EQ(b.book.playerBets.size(), 2u);
    EXPECT_FLOAT_EQ(b.book.playerBets[0].amount, 15);
    EXPECT_EQ(b.book.betOrderStack.size(), 3u);
    EXPECT_EQ(b.Digit(7).chips, 15.0f);
    EXPECT_EQ(b.host.totalLabel, 16.0f);
    EXPECT_EQ(b.host.glows, 3);
    EXPECT_EQ(b.host.winGlowStops, 3);
}

TEST(BetBook, CancelLastAfterMergedPlacementsReturnsNewestFirst)
{
    Board b;
    b.host.coins = 100;
    b.Click(3, 10);
    b.Click(3, 5);
    b.book.CancelLastBet();
    EXPECT_FLOAT_EQ(b.host.coins, 90);
    EXPECT_FLOAT_EQ(b.Digit(3).betAmount, 10);
    EXPECT_EQ(b.Digit(3).chips, 10.0f);
    b.book.CancelLastBet();
    EXPECT_FLOAT_EQ(b.host.coins, 100);
    EXPECT_FLOAT_EQ(b.Digit(3).betAmount, 0);
    EXPECT_FALSE(b.Digit(3).chips.has_value());
    EXPECT_FALSE(b.Digit(3).staked);
    EXPECT_TRUE(b.book.playerBets.empty());
    EXPECT_EQ(b.host.totalLabel, 0.0f);
    b.book.CancelLastBet();  // empty stack: nothing
    EXPECT_FLOAT_EQ(b.host.coins, 100);
}

TEST(BetBook, CancelLastTakesBackWhatThePolicyNames)
{
    // Placements 3:10, 3:5, 7:2, 3:1: the book holds 3 (16) then 7 (2); 3 was touched last.
    const struct {
        Common::CancelLast policy;
        float three, seven, coins;
    } cases[] = {
        {Common::CancelLast::LastPlacement, 15, 2, 83},
        {Common::CancelLast::LastPosition, 0, 2, 98},
        {Common::CancelLast::LastEntry, 16, 0, 84},
        {Common::CancelLast::None, 16, 2, 82},
    };
    for (const auto& c : cases) {
        Board b;
        b.profile.cancelLast = c.policy;
        b.host.coins = 100;
        b.Click(3, 10);
        b.Click(3, 5);
        b.Click(7, 2);
        b.Click(3, 1);
        b.book.CancelLastBet();
        EXPECT_FLOAT_EQ(b.Digit(3).betAmount, c.three) << static_cast<int>(c.policy);
        EXPECT_FLOAT_EQ(b.Digit(7).betAmount, c.seven) << static_cast<int>(c.policy);
        EXPECT_FLOAT_EQ(b.host.coins, c.coins) << static_cast<int>(c.policy);
        EXPECT_FLOAT_EQ(b.book.GetTotalBetAmount(), c.three + c.seven) << static_cast<int>(c.policy);
        EXPECT_EQ(b.Digit(3).chips.has_value(), c.three > 0) << static_cast<int>(c.policy);
    }
    // Cancel once until the next stake: the second cancel does nothing, a new stake allows one more.
    {
        Board once;
        once.profile.cancelLast = Common::CancelLast::LastEntry;
        once.profile.cancelOncePerStake = true;
        once.Click(3, 10);
        once.Click(7, 2);
        once.book.CancelLastBet();
        once.book.CancelLastBet();
        EXPECT_FLOAT_EQ(once.Digit(7).betAmount, 0);
        EXPECT_FLOAT_EQ(once.Digit(3).betAmount, 10);
        once.Click(1, 1);
        once.book.CancelLastBet();
        EXPECT_FLOAT_EQ(once.Digit(1).betAmount, 0);
        EXPECT_FLOAT_EQ(once.Digit(3).betAmount, 10);
    }
    // The newest line is taken back whole, and only it: a Rebet line on a staked position goes,
    // the earlier stake of that position stays.
    {
        Board rebet;
        rebet.profile.cancelLast = Common::CancelLast::LastEntry;
        rebet.host.coins = 100;
        rebet.StakeWithARebetLine(4);
        EXPECT_FLOAT_EQ(rebet.Digit(4).betAmount, 20);
        rebet.book.CancelLastBet();
        EXPECT_FLOAT_EQ(rebet.Digit(4).betAmount, 10);
        EXPECT_FLOAT_EQ(rebet.host.coins, 80);
        EXPECT_EQ(rebet.Digit(4).chips, 10.0f);
        ASSERT_EQ(rebet.book.playerBets.size(), 1u);
        EXPECT_FLOAT_EQ(rebet.book.playerBets[0].amount, 10);
    }
    // A whole position taken back leaves no record of it for a later cancel.
    Board b;
    b.profile.cancelLast = Common::CancelLast::LastPosition;
    b.Click(3, 10);
    b.Click(7, 2);
    b.Click(3, 1);
    b.book.CancelLastBet();
    b.book.CancelLastBet();
    EXPECT_FLOAT_EQ(b.Digit(7).betAmount, 0);
    EXPECT_TRUE(b.book.playerBets.empty());
}

TEST(BetBook, SpecialPositionsAreSentNotCountedAndGroupStakesCostNothing)
{
    Board b;
    b.host.coins = 100;
    FakeSpot special("Bet_side");
    special.kind = Common::PositionKind::Special;
    FakeSpot group("Bet_odd");  // a group member that is itself a group holds a stake for show
    group.kind = Common::PositionKind::Group;
    b.Click(1, 10);
    b.book.currentBetAmount = 4;
    b.book.OnBetButtonClicked(special);
    b.book.OnBetButtonClicked(group);
    EXPECT_FLOAT_EQ(b.host.coins, 86);  // the special is charged, the group is not
    EXPECT_FLOAT_EQ(group.betAmount, 4);
    EXPECT_EQ(group.chips, 4.0f);
    EXPECT_FLOAT_EQ(b.book.GetTotalBetAmount(), 10);
    b.book.CancelLastBet();  // the group's stake goes back without points
    EXPECT_FLOAT_EQ(group.betAmount, 0);
    EXPECT_FLOAT_EQ(b.host.coins, 86);
    b.book.OnBetButtonClicked(group);
    b.book.CheckPlayerPlacedBets();
    ASSERT_EQ(b.host.sent.size(), 1u);
    EXPECT_EQ(b.host.sent[0].first, "14");         // the special is in the body's total
    ASSERT_EQ(b.host.sent[0].second.size(), 2u);  // the group's line is never sent
    EXPECT_EQ(b.host.sent[0].second[1].drawno, "side");
    b.book.Rebet();  // Rebet takes the ordinary stake again, not the special one
    EXPECT_FLOAT_EQ(b.host.coins, 76);
    b.book.ClearAllBetAndReturnCoins();  // and Clear gives back only what is refunded
    EXPECT_FLOAT_EQ(b.host.coins, 86);
    EXPECT_FLOAT_EQ(special.betAmount, 0);
}

TEST(BetBook, AGroupChipIsPlacedOnEachMemberWithItsOwnChecks)
{
    Board b;
    b.host.coins = 25;
    b.Digit(5).betAmount = 9995;  // over the cap with one more chip of 10
    b.book.currentBetAmount = 10;
    b.book.PlaceOnMembers({&b.Digit(1), &b.Digit(5), &b.Digit(3), &b.Digit(7)});
    EXPECT_FLOAT_EQ(b.Digit(1).betAmount, 10);
    EXPECT_FLOAT_EQ(b.Digit(5).betAmount, 9995);  // refused by the cap, the others go on
    EXPECT_FLOAT_EQ(b.Digit(3).betAmount, 10);
    EXPECT_FLOAT_EQ(b.Digit(7).betAmount, 0);     // the mirror ran out: its own banner
    EXPECT_EQ(b.host.banners, 1);
    EXPECT_FLOAT_EQ(b.host.coins, 5);
}

TEST(BetBook, ClearsReturnPointsOrKeepThemAndLeaveTheTotalLabel)
{
    for (const bool refund : {true, false}) {
        Board b;
        b.host.coins = 100;
        b.Click(1, 10);
        b.Click(2, 20);
        if (refund) b.book.ClearAllBetAndReturnCoins();
        else b.book.ClearPlayerBetsAndNoReturnCoins();
        EXPECT_FLOAT_EQ(b.host.coins, refund ? 100 : 70);
        EXPECT_EQ(b.host.totalLabel, 0.0f);  // the board is empty, and so is its total
        EXPECT_TRUE(b.book.playerBets.empty());
        EXPECT_TRUE(b.book.betOrderStack.empty());
        EXPECT_FALSE(b.Digit(1).chips.has_value());
        EXPECT_FLOAT_EQ(b.Digit(2).betAmount, 0);
    }
}

TEST(BetBook, RebetAppendsALineAndTheSendCarriesBoth)
{
    Board b;
    b.Click(4, 20);
    b.book.CheckPlayerPlacedBets();  // printer mode: board cleared, rebet list holds 20 on 4
    b.Click(4, 10);
    b.book.Rebet();
    EXPECT_EQ(b.host.rebetInteractable, false);
    ASSERT_EQ(b.book.playerBets.size(), 2u);
    EXPECT_FLOAT_EQ(b.Digit(4).betAmount, 30);
    EXPECT_FLOAT_EQ(b.host.coins, 1000 - 20 - 10 - 20);
    b.book.CheckPlayerPlacedBets();
    ASSERT_EQ(b.host.sent.size(), 2u);
    const auto& [total, draws] = b.host.sent[1];
    EXPECT_EQ(total, "30");
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].drawno, "4");
    EXPECT_FLOAT_EQ(draws[0].drawtotal, 10);
    EXPECT_EQ(draws[1].drawno, "4");
    EXPECT_FLOAT_EQ(draws[1].drawtotal, 20);
}

TEST(BetBook, RebetRefusesAnEmptyListOrASumAboveTheMirror)
{
    Board b;
    b.book.Rebet();
    EXPECT_EQ(b.host.banners, 0);
    b.Click(5, 60);
    b.book.CheckPlayerPlacedBets();
    b.host.coins = 50;
    b.book.Rebet();
    EXPECT_EQ(b.host.banners, 1);
    EXPECT_TRUE(b.book.playerBets.empty());
    EXPECT_FLOAT_EQ(b.host.coins, 50);
}

TEST(BetBook, DoubleDoublesEveryLineWithoutTheCap)
{
    Board b;
    b.host.coins = 20000;
    b.Click(1, 5);
    b.Click(2, 20);
    b.Digit(3).betAmount = 0;
    b.book.currentBetAmount = 5000;
    b.book.OnBetButtonClicked(b.Digit(3));
    b.book.OnBetButtonClicked(b.Digit(3));  // 10,000 on digit 3
    const float before = b.host.coins;
    b.book.DoubleBet();
    EXPECT_FLOAT_EQ(b.Digit(1).betAmount, 10);
    EXPECT_FLOAT_EQ(b.Digit(2).betAmount, 40);
    EXPECT_FLOAT_EQ(b.Digit(3).betAmount, 20000);  // Double applies no per-position cap
    EXPECT_FLOAT_EQ(b.host.coins, before - 10025);
    EXPECT_EQ(b.book.playerBets.size(), 3u);
    EXPECT_FLOAT_EQ(b.book.GetTotalBetAmount(), 20050);
    EXPECT_EQ(b.host.totalLabel, 20050.0f);
}

TEST(BetBook, TheSendListsSimpleDrawsAndClearsOnlyInPrinterMode)
{
    for (const bool printer : {true, false}) {
        Board b;
        b.host.printer = printer;
        b.Click(7, 12.75f);
        b.Click(0, 1);
        b.book.CheckPlayerPlacedBets();
        ASSERT_EQ(b.host.sent.size(), 1u);
        const auto& [total, draws] = b.host.sent[0];
        EXPECT_EQ(total, "13.75");
        ASSERT_EQ(draws.size(), 2u);
        EXPECT_EQ(draws[0].drawno, "7");
        EXPECT_FLOAT_EQ(draws[0].drawqty, 1);
        EXPECT_FLOAT_EQ(draws[0].drawtotal, 12.75f);
        EXPECT_EQ(draws[0].label, "12.75");
        EXPECT_EQ(draws[1].drawno, "0");
        EXPECT_EQ(b.book.playerRebetsBets.size(), 2u);
        EXPECT_TRUE(b.book.playerPlacedBets.empty());
        EXPECT_EQ(b.book.playerBets.empty(), printer);
        EXPECT_FLOAT_EQ(b.host.coins, 1000 - 13.75f);  // points were taken at placement, never returned
    }
}

TEST(BetBook, APositionNameWithoutExactlyOneUnderscoreIsNotSentButIsRebet)
{
    Board b;
    b.spots[0]->name = "Bet_1_x";
    b.Click(1, 10);
    b.Click(2, 5);
    b.book.CheckPlayerPlacedBets();
    const auto& [total, draws] = b.host.sent[0];
    EXPECT_EQ(total, "5");
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].drawno, "2");
    EXPECT_EQ(b.book.playerRebetsBets.size(), 2u);
}

TEST(BetBook, RestoreReturnsTheBoardThenPutsTheServersStakesWithoutTakingPoints)
{
    Board b;
    b.host.printer = false;
    b.host.coins = 100;
    b.Click(1, 10);
    b.book.AddPlayerPrevBet();
    b.book.RebuildPreviousBets({{"4", 20}, {"9", 5}, {"11", 7}, {"4", 1}}, b.Spots());
    EXPECT_FLOAT_EQ(b.host.coins, 100);  // the unsent 10 came back; the restored stakes took nothing
    EXPECT_EQ(b.book.playerPlacedBets.size(), 1u);
    ASSERT_EQ(b.book.playerBets.size(), 3u);  // "11" matches no position and is skipped
    EXPECT_FLOAT_EQ(b.Digit(4).betAmount, 21);
    EXPECT_EQ(b.Digit(4).chips, 21.0f);
    EXPECT_FALSE(b.Digit(4).staked);  // pictures stay as they were
    EXPECT_TRUE(b.book.betOrderStack.empty());
    EXPECT_EQ(b.host.totalLabel, 26.0f);
}

TEST(BetBook, RightClickClearsOnePositionAndItsStackRecords)
{
    Board b;
    b.host.coins = 100;
    b.Click(6, 10);
    b.Click(8, 5);
    b.Click(6, 10);
    b.book.OnRightClickClearBet(b.Digit(6));
    EXPECT_FLOAT_EQ(b.host.coins, 95);
    EXPECT_FLOAT_EQ(b.Digit(6).betAmount, 0);
    EXPECT_FALSE(b.Digit(6).chips.has_value());
    ASSERT_EQ(b.book.betOrderStack.size(), 1u);
    EXPECT_EQ(b.book.betOrderStack[0].bet, &b.Digit(8));
    EXPECT_EQ(b.host.totalLabel, 5.0f);
    const int clicks = b.host.clicks;
    b.book.OnRightClickClearBet(b.Digit(6));  // no stake: nothing, not even a click
    EXPECT_EQ(b.host.clicks, clicks);
}

TEST(BetBook, TakingBackAWholePositionTakesItsRebetLineToo)
{
    // Rebet appends its own line to a position staked already; what takes the whole position back
    // must leave neither line to be sent with its points refunded or kept.
    const struct {
        const char* what;
        void (*takeBack)(Board&);
    } cases[] = {
        {"right click", [](Board& b) { b.book.OnRightClickClearBet(b.Digit(4)); }},
        {"cancel of the last position", [](Board& b) { b.book.CancelLastBet(); }},
    };
    for (const auto& c : cases) {
        Board b;
        b.profile.cancelLast = Common::CancelLast::LastPosition;
        b.host.coins = 100;
        b.StakeWithARebetLine(4);
        ASSERT_EQ(b.book.playerBets.size(), 2u) << c.what;
        c.takeBack(b);
        EXPECT_FLOAT_EQ(b.Digit(4).betAmount, 0) << c.what;
        EXPECT_FLOAT_EQ(b.host.coins, 90) << c.what;  // the first 10 was sent
        EXPECT_TRUE(b.book.playerBets.empty()) << c.what;
        EXPECT_TRUE(b.book.betOrderStack.empty()) << c.what;
        EXPECT_EQ(b.host.totalLabel, 0.0f) << c.what;
    }
}

TEST(BetBook, DrawNumberIsTheTextAfterTheOneUnderscore)
{
    EXPECT_EQ(Common::BetBook::DrawNumberOf("Bet_7"), "7");
    EXPECT_EQ(Common::BetBook::DrawNumberOf("Pos_KH"), "KH");
    EXPECT_EQ(Common::BetBook::DrawNumberOf("Bet7"), std::nullopt);
    EXPECT_EQ(Common::BetBook::DrawNumberOf("Bet_1_2"), std::nullopt);
}

}  // namespace
