// The Yarvo screen as the program loads it (assets/screens/Yarvo.json), on a stepped engine with a
// scripted server: the board's special positions and take-back, the chip selector, the restore of
// either reply shape, the close that sends the board, the card row and its reveal, the retried
// GETs and the day results.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/Controls.h"
#include "games/yarvo/Board.h"
#include "games/yarvo/Panels.h"
#include "games/yarvo/WinAimation.h"
#include "games/yarvo/Yarvo.h"
#include "support/GameScreen.h"

namespace {

using games_test::kFrame;

// Takes the screen file from the source tree and, for points mode, flips its printer switch in the
// text before it is loaded. The switch must be spelled in the file exactly as below: if find
// misses, replace gets npos and throws, so a test cannot go on in the wrong mode unnoticed.
std::string ScreenText(bool printer)
{
    std::ifstream in(std::string(TERMINAL_SOURCE_DIR) + "/assets/screens/Yarvo.json");
    std::stringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    if (!printer) {
        const std::string on = "\"isPrinterEnabled\": true";
        s.replace(s.find(on), on.size(), "\"isPrinterEnabled\": false");
    }
    return s;
}

// One loaded Yarvo screen with its scripted server. The helpers take short position names and add
// the path under Canvas/Board, and reach the game's components through their Instance() accessors,
// so a test that needs a clean board makes a new object instead of resetting this one.
class Yarvo_ : public games_test::GameScreen {
public:
    /// `pastLoader`: the loader, which covers the board for 2 s once the screen opens, is gone.
    explicit Yarvo_(bool printerMode = true, bool pastLoader = true)
        : GameScreen("Yarvo", [](eng::Registry& r) { Yarvo::RegisterAll(r); }, {.screenText = ScreenText(printerMode)})
    {
        // Answers the balance asked for at the start. The coin checks below count from this 1000:
        // one chip of 5 leaves 995.
        Reply("*/api/app/getBalance?*", R"({"balance":"1000"})");
        if (pastLoader) StepSeconds(2.0);
    }

    Yarvo::BetAmount& Spot(const std::string& name) const { return *At<Yarvo::BetAmount>("Canvas/Board/" + name); }
    std::string Badge(const std::string& name) const { return Text("Canvas/Board/" + name + "/Badge/Value"); }
    bool BadgeShown(const std::string& name) const { return Active("Canvas/Board/" + name + "/Badge"); }
    void Place(const std::string& name) { Click("Canvas/Board/" + name); }
    // The take-back gesture. It goes through the input at the centre of the button, as a player's
    // click would, and needs the step after it for the game to act.
    void RightClick(const std::string& name)
    {
        Input().Click(At<eng::Button>("Canvas/Board/" + name)->Object().WorldRect().Center(), eng::PointerButton::Right);
        Step();
    }
    float Coins() const { return Yarvo::PlayerData::Instance()->GetTotalCoins(); }
    Yarvo::ApiHandler& Api() const { return *Yarvo::ApiHandler::Instance(); }
    Yarvo::UIManager& Ui() const { return *Yarvo::UIManager::Instance(); }
    Yarvo::WinAimation& Row() const { return *Yarvo::WinAimation::Instance(); }
    // Gives an empty string when nothing matching was sent. A check that some text is absent
    // passes on that too, so it should stand beside a check that other text is present.
    std::string LastBody(const std::string& pattern) const
    {
        const auto sent = http.RequestsMatching(pattern);
        return sent.empty() ? std::string{} : sent.back().body;
    }
    /// The countdown set to `secondsLeft` by a timer reply of a 60-second draw.
    void Seconds(const std::string& secondsLeft)
    {
        // The request goes out before the reply is handed in, so that the reply has a question to
        // answer.
        Api().GetTimer();
        Step();
        Timer(secondsLeft, 60);
    }
};

TEST(YarvoScreen, EscapeLeavesTheGameOnlyWhenNoTextFieldHasTheFocus)
{
    Yarvo_ f;
    f.Input().Focus(f.At<eng::InputField>("Canvas/Claim/Field"));
    ASSERT_NE(f.Input().FocusedField(), nullptr);
    f.Input().Press(eng::Key::Escape);
    f.Step(2);
    EXPECT_EQ(f.engine->ActiveScreenName(), "Yarvo");
    // The same key now leaves the game, which shows that the focused field alone held it back
    // before.
    f.Input().ClearFocus();
    f.Input().Press(eng::Key::Escape);
    f.Step(2);
    EXPECT_EQ(f.engine->ActiveScreenName(), "MainMenu");
}

TEST(YarvoBoard, ASpecialChipIsSpreadOverItsTargetsButBookedAndSentOnce)
{
    Yarvo_ s;
    // Bets close at ten seconds, so 40 keeps the board open for the whole test.
    s.Seconds("40");
    s.Place("Bet_1to6");
    EXPECT_EQ(s.Badge("Bet_1to6"), "5");
    for (int n = 1; n <= 6; ++n) {
        // The chip of 5 is shared by six targets, 5 / 6 = 0.8333333 on each. The special position
        // still shows the full 5, and the total and the coins count it once: total 5, coins 1000 -
        // 5 = 995.
        EXPECT_EQ(s.Badge("Bet_" + std::to_string(n)), "0.8333333") << n;
        EXPECT_TRUE(s.Active("Canvas/Board/Bet_" + std::to_string(n) + "/Marker")) << n;
    }
    EXPECT_FALSE(s.BadgeShown("Bet_7"));
    EXPECT_EQ(s.Text("Canvas/Totals/TotalValue"), "5");
    EXPECT_FLOAT_EQ(s.Coins(), 995);

    s.Click("Canvas/Commands/BetButton");
    const std::string body = s.LastBody("*/api/app/createbet");
    EXPECT_NE(body.find(R"("totalBet":"5")"), std::string::npos) << body;
    // The quotes around the number are part of the searched text, so 1 cannot be found inside 12.
    // The body names each target but carries the stake as a single total and one joined label, the
    // same label the restore reply uses for this position.
    for (int n = 1; n <= 6; ++n)
        EXPECT_NE(body.find(R"("drawno":")" + std::to_string(n) + R"(")"), std::string::npos) << body;
    EXPECT_EQ(body.find(R"("drawno":"7")"), std::string::npos) << body;
    EXPECT_NE(body.find(R"("label":"1-2-3-4-5-6")"), std::string::npos) << body;
}

TEST(YarvoBoard, TakingBackASpecialStakeRefundsItAndTakesItsSharesOffTheTargets)
{
    Yarvo_ s;
    s.Seconds("40");
    s.Place("Bet_1to6");
    s.Place("Bet_2");
    // The position's own 5 and its share of the special chip, 5 + 0.8333333, are shown as one sum.
    EXPECT_EQ(s.Badge("Bet_2"), "5.833333") << "seven significant digits";
    s.RightClick("Bet_1to6");
    // Two chips took the coins to 990 and taking one back returns its 5. Bet_2 keeps its own chip
    // and loses just the share; Bet_1 had nothing but the share, so its badge and glow go out.
    EXPECT_FLOAT_EQ(s.Coins(), 995);
    EXPECT_EQ(s.Badge("Bet_2"), "5");
    EXPECT_FALSE(s.BadgeShown("Bet_1"));
    EXPECT_FALSE(s.Active("Canvas/Board/Bet_1/Glow"));
    EXPECT_EQ(s.Text("Canvas/Totals/TotalValue"), "5");

    // A target's own stake goes back alone; the share spread onto it stays shown.
    s.Place("Bet_1to6");
    s.Place("Bet_3");
    s.RightClick("Bet_3");
    // From 995 the two new chips lead to 985, and the 5 staked on Bet_3 itself brings 990. The
    // share belongs to the special position, so it is neither refunded here nor taken off the
    // badge, and no chip is left in currentChips.
    EXPECT_FLOAT_EQ(s.Coins(), 990);
    EXPECT_EQ(s.Badge("Bet_3"), "0.8333333");
    EXPECT_EQ(s.Spot("Bet_3").currentChips.Get(), nullptr);
    // With no chip of its own left, a second right click on a target must not pay out the share it
    // still shows.
    s.RightClick("Bet_3");
    EXPECT_FLOAT_EQ(s.Coins(), 990);
    EXPECT_EQ(s.Badge("Bet_3"), "0.8333333");
}

TEST(YarvoBoard, ADroppedChipLabelTakesItsStakeBackUnlessTheDrawsStakesAreWithTheServer)
{
    Yarvo_ s;
    s.Seconds("40");
    s.Place("Bet_9");
    auto* tray = s.At<Yarvo::DropZone>("Canvas/Tray");
    ASSERT_NE(tray, nullptr);
    // The dragged object is the label of the chip lying on the position. The pointer is used for
    // both drops, which works because the refused drop leaves the chip where it is.
    eng::SceneObject* label = &s.Spot("Bet_9").currentChips.Get()->Object();
    // While the board is held, a drop on the tray gives nothing back and the coins stay at 995.
    // Once it is released, the very same drop returns the 5 and empties the total.
    s.Api().draw.HoldBoard();
    tray->OnDrop(*label);
    s.Step();
    EXPECT_FLOAT_EQ(s.Coins(), 995);
    s.Api().draw.ReleaseBoard();
    tray->OnDrop(*label);
    s.Step();
    EXPECT_FLOAT_EQ(s.Coins(), 1000);
    EXPECT_EQ(s.Text("Canvas/Totals/TotalValue"), "0");
    EXPECT_TRUE(s.log.Contains("Chip Dropped Successfully"));
}

TEST(YarvoBoard, TheChipStepsByPlusAndMinusFromFive)
{
    Yarvo_ s;
    const std::string chip = "Canvas/ChipSelector/Chip/Value";
    EXPECT_EQ(s.Text(chip), "5");
    // Five steps down from 5 end at 1, so the chip does not reach zero.
    for (int i = 0; i < 5; ++i) s.Click("Canvas/ChipSelector/MinusButton");
    EXPECT_EQ(s.Text(chip), "1");
    // Set straight into the book to stand just below 1000, where one more step changes the way the
    // value is written.
    Yarvo::BetManager::Instance()->book.currentBetAmount = 999;
    s.Click("Canvas/ChipSelector/PlusButton");
    EXPECT_EQ(s.Text(chip), "1K");
}

TEST(YarvoRestore, EitherReplyShapePutsTheSameStakesOnALockedBoardAndTheOverlay)
{
    // The two shapes hold equal stakes: in the second one the rows of 10 and 20 under the special
    // label add up to the 30 of the first.
    const char* replies[] = {
        R"({"success":true,"data":[{"label":"3","sumDrawQty":20},{"label":"1-2-3-4-5-6","sumDrawQty":30}]})",
        R"({"success":true,"data":{"3":[{"sumDrawQty":20}],"1-2-3-4-5-6":[{"sumDrawQty":10},{"sumDrawQty":20}]}})",
    };
    for (const char* reply : replies) {
        Yarvo_ s(false);
        s.Seconds("40");
        s.Reply("*/api/app/getBetDataNew?*", reply);
        // Picture 3 shows its own 20 plus a sixth of the special 30: 20 + 30 / 6 = 25. Picture 1
        // has the share alone, 5.
        EXPECT_EQ(s.Badge("Bet_3"), "25") << reply;
        EXPECT_EQ(s.Badge("Bet_1to6"), "30") << reply;
        EXPECT_EQ(s.Badge("Bet_1"), "5") << reply;
        // Restored stakes were paid for when they were placed, so putting them back on the board
        // takes no coins.
        EXPECT_FLOAT_EQ(s.Coins(), 1000) << reply;
        EXPECT_TRUE(s.Api().draw.BoardHeld());
        EXPECT_FALSE(s.Interactable("Canvas/Board/Bet_3"));
        // The overlay's value for a picture is the own stake and the share together, kept per
        // picture number and not per board position.
        EXPECT_FLOAT_EQ(s.Row().GetWinAnimBetValue("3"), 25) << reply;
        EXPECT_FLOAT_EQ(s.Row().GetWinAnimBetValue("1"), 5) << reply;
        EXPECT_EQ(s.Text("Canvas/WinAnimation/StakesPanel/Stakes/Stake3/Value"), "25");
        // The overlay's copies of the positions carry the same stakes, the special one spread too.
        const auto* copy3 = s.At<Yarvo::BetAmount>("Canvas/WinAnimation/Positions/Bet_3");
        const auto* copySpecial = s.At<Yarvo::BetAmount>("Canvas/WinAnimation/Positions/Bet_1to6");
        ASSERT_NE(copy3, nullptr);
        ASSERT_NE(copySpecial, nullptr);
        // betAmount holds just what was staked on the position itself, 20; ShownStake adds the
        // spread share and gives 25. Mixing the two up would count the special stake twice.
        EXPECT_FLOAT_EQ(copy3->betAmount, 20) << reply;
        EXPECT_FLOAT_EQ(copySpecial->betAmount, 30) << reply;
        EXPECT_FLOAT_EQ(copy3->ShownStake(), 25) << reply;
        // Shown (as the reveal shows it), the copy of picture 1 carries its share of the special stake.
        s.At("Canvas/WinAnimation")->SetActive(true);
        s.Step();
        s.Api().RefreshWinAnimBetInfo();
        EXPECT_EQ(s.Text("Canvas/WinAnimation/Positions/Bet_1/Badge/Value"), "5") << reply;
        // Seven are the special position and its six targets; picture 3 is one of those six and
        // adds no further button.
        EXPECT_TRUE(s.log.Contains("[WINANIM] Refresh applied to 7 buttons."));
        s.At("Canvas/WinAnimation")->SetActive(false);
        // Bets close: nothing is sent again.
        s.Timer("10.5", 60);
        // 10.5 - 0.6 = 9.9 crosses the close at ten. The board is held with stakes the server
        // already has, so sending them would book them a second time.
        s.StepSeconds(0.6);
        EXPECT_EQ(s.Count("*/api/app/createbet"), 0u);
    }
}

TEST(YarvoRestore, NoStakesUnlocksTheBoardOnlyWhileBetsAreTaken)
{
    // 40 lies before the close and 9 after it. The empty reply frees the hold in both cases, but
    // the positions may be clicked only in the first.
    for (const auto& [left, open] : std::vector<std::pair<std::string, bool>>{{"40", true}, {"9", false}}) {
        Yarvo_ s(false);
        s.Seconds(left);
        s.Reply("*/api/app/getBetDataNew?*", R"({"success":true,"data":{}})");
        EXPECT_FALSE(s.Api().draw.BoardHeld());
        EXPECT_EQ(s.Interactable("Canvas/Board/Bet_3"), open) << left;
        EXPECT_TRUE(s.log.Contains("NO DATA ❕ No previous bets for this round."));
    }
}

TEST(YarvoCycle, BetsCloseAtTenBySendingWhatIsOnTheBoard)
{
    {
        // The game's components are reached through Instance(), so the block ends this screen
        // before the next one is made.
        Yarvo_ s;
        s.Seconds("12");
        s.Place("Bet_4");
        // 12 - 2.2 = 9.8 passes the close. The stake goes out without a click on the bet button,
        // and the board is then locked and held.
        s.StepSeconds(2.2);
        EXPECT_EQ(s.Count("*/api/app/createbet"), 1u);
        EXPECT_FALSE(s.Interactable("Canvas/Board/Bet_4"));
        EXPECT_TRUE(s.log.Contains("Button interactable to: False"));
        EXPECT_TRUE(s.Api().draw.BoardHeld());
    }
    Yarvo_ empty;
    // The close locks an empty board as well, but there is nothing to send and so no request.
    empty.Seconds("12");
    empty.StepSeconds(2.2);
    EXPECT_EQ(empty.Count("*/api/app/createbet"), 0u);
    EXPECT_FALSE(empty.Interactable("Canvas/Board/Bet_4"));
}

TEST(YarvoCycle, TheRowIsAskedAt30AndTheResultInTheLastTwoSeconds)
{
    Yarvo_ s;
    // The start-up may have asked for the count already, so the check is on the increase and not
    // on a fixed number.
    const std::size_t counts = s.Count("*/api/app/declareresultcount?*");
    s.Seconds("31");
    // 31 - 1.5 = 29.5 has passed the 30 mark once, and one request is expected for it however many
    // frames follow.
    s.StepSeconds(1.5);
    EXPECT_EQ(s.Count("*/api/app/declareresultcount?*"), counts + 1);
    EXPECT_EQ(s.Count("*/api/app/winresult?*"), 0u);
    const std::size_t wins = s.Count("*/api/app/tempwinamount?*");
    s.Timer("2.5", 60);
    // 2.5 - 0.4 = 2.1 is still too early for the result; the next 0.2 s brings 1.9 and with it a
    // single request for the result and one for the win amount.
    s.StepSeconds(0.4);
    EXPECT_EQ(s.Count("*/api/app/winresult?*"), 0u);
    s.StepSeconds(0.2);
    EXPECT_EQ(s.Count("*/api/app/winresult?*"), 1u);
    EXPECT_EQ(s.Count("*/api/app/tempwinamount?*"), wins + 1);
}

TEST(YarvoCycle, AGetThatFailsIsTriedThreeTimesOneAndAHalfSecondsApart)
{
    Yarvo_ s;
    // With repeat set, the same 500 answers each new attempt, so the retries run to their end.
    s.http.Queue("*/api/app/gettimer?*", platform::HttpResponse::FromStatus(500, "down"), {.repeat = true});
    s.Api().GetTimer();
    s.Step(2);
    EXPECT_TRUE(s.log.Contains("(attempt 1/3)"));
    EXPECT_FALSE(s.log.Contains("(attempt 2/3)"));
    // Slightly more than the 1.5 s pause, so that the next attempt falls inside this stretch and
    // the one after it does not.
    s.engine->StepFor(1.55, kFrame);
    EXPECT_TRUE(s.log.Contains("(attempt 2/3)"));
    s.engine->StepFor(1.55, kFrame);
    EXPECT_TRUE(s.log.Contains("(attempt 3/3)"));
    // Twice the pause without a fourth attempt shows that the third was the last.
    s.engine->StepFor(3.0, kFrame);
    EXPECT_FALSE(s.log.Contains("(attempt 4/3)"));
}

TEST(YarvoRow, TheResultCountShowsTheFirstCardsAndTheRevealTurnsTheNext)
{
    Yarvo_ s;
    // Three results fill cards 1 to 3 in the order of the reply, so card 2 carries the 7. Card 4
    // is the next to be turned and still shows its ticket side.
    s.Reply("*/api/app/declareresultcount?*",
            R"({"success":true,"currentCount":3,"totalTodayResults":3,"data":[{"drawno":"4"},{"drawno":"7"},{"drawno":"12"}]})");
    EXPECT_EQ(s.Row().totalTodayResults, 3);
    EXPECT_TRUE(s.Active("Canvas/CardRow/Card2/Icon"));
    EXPECT_EQ(s.At<eng::Image>("Canvas/CardRow/Card2/Icon")->sprite, "pictures/yarvo/pic_7.svg");
    EXPECT_FALSE(s.Active("Canvas/CardRow/Card2/TicketAnim"));
    EXPECT_TRUE(s.Active("Canvas/CardRow/Card4/TicketAnim"));
    EXPECT_FALSE(s.Active("Canvas/CardRow/Card4/Icon"));

    s.Seconds("3");
    // 3 - 1.5 = 1.5 is within the last two seconds, so the result has been asked for by the time
    // its reply is given.
    s.StepSeconds(1.5);
    s.Reply("*/api/app/winresult?*", R"({"data":[{"drawno":"9","booster":1}]})");
    s.StepSeconds(2.0);  // zero, then the reveal's first second and the card's fade and pop
    s.StepSeconds(1.5);
    EXPECT_TRUE(s.Active("Canvas/WinAnimation"));
    // Three cards lay open, so the new result goes to the fourth, and the centre of the overlay
    // shows the same picture.
    EXPECT_EQ(s.At<eng::Image>("Canvas/CardRow/Card4/Icon")->sprite, "pictures/yarvo/pic_9.svg");
    EXPECT_TRUE(s.Active("Canvas/CardRow/Card4/Icon"));
    EXPECT_EQ(s.At<eng::Image>("Canvas/WinAnimation/CentreBack/Target")->sprite, "pictures/yarvo/pic_9.svg");
    const std::size_t counts = s.Count("*/api/app/declareresultcount?*");
    // Long enough for the rest of the reveal and the popup that ends it; the overlay must be
    // hidden again by then.
    s.StepSeconds(9.0);
    EXPECT_FALSE(s.Active("Canvas/WinAnimation"));
    // The popup's end asks for the count again (and the board is the next draw's).
    EXPECT_GT(s.Count("*/api/app/declareresultcount?*"), counts);
    EXPECT_FALSE(s.Api().draw.BoardHeld());
}

TEST(YarvoRow, AFullRowTurnsFaceDownAndTheRevealTurnsCardOne)
{
    Yarvo_ s;
    std::string data;
    // Builds the rows for results 1 to 12, one for each card, with a comma before all but the
    // first.
    for (int i = 1; i <= 12; ++i) data += std::string(i > 1 ? "," : "") + R"({"drawno":")" + std::to_string(i) + R"("})";
    s.Reply("*/api/app/declareresultcount?*", R"({"success":true,"currentCount":12,"data":[)" + data + "]}");
    EXPECT_TRUE(s.Active("Canvas/CardRow/Card12/Icon"));
    s.Seconds("3");
    s.StepSeconds(1.5);
    s.Reply("*/api/app/winresult?*", R"({"data":[{"drawno":"5"}]})");
    s.StepSeconds(3.5);
    // The row has twelve cards, so the thirteenth result starts over at card 1. Card 12 must be
    // back on its ticket side, or cards of the finished row would mix with the new one.
    EXPECT_EQ(s.At<eng::Image>("Canvas/CardRow/Card1/Icon")->sprite, "pictures/yarvo/pic_5.svg");
    EXPECT_FALSE(s.Active("Canvas/CardRow/Card12/Icon"));
    EXPECT_TRUE(s.Active("Canvas/CardRow/Card12/TicketAnim"));
}

TEST(YarvoRow, AFailedResultCountOrAReplyWithoutSuccessLeavesTheRow)
{
    Yarvo_ s;
    // The reply has a usable count and row but success is false, so none of it may reach the
    // cards: the total stays 0 and card 1 stays face down.
    s.Reply("*/api/app/declareresultcount?*", R"({"success":false,"currentCount":3,"data":[{"drawno":"4"}]})");
    EXPECT_EQ(s.Row().totalTodayResults, 0);
    EXPECT_TRUE(s.Active("Canvas/CardRow/Card1/TicketAnim"));
    // Only the whole numbers 1 to 12 name a picture. 0, 13 and x must be ignored and must not
    // spill over into one of the twelve values, which the loop reads back.
    s.Row().SetWinAnimBetValue("0", 5);
    s.Row().SetWinAnimBetValue("13", 5);
    s.Row().SetWinAnimBetValue("x", 5);
    for (int n = 1; n <= 12; ++n) EXPECT_FLOAT_EQ(s.Row().GetWinAnimBetValue(std::to_string(n)), 0);
}

TEST(YarvoRow, AnUntakenWinInPointsModeSkipsTheRevealAndAsksAgainThreeSecondsLater)
{
    Yarvo_ s(false);
    // In points mode a win has to be taken by the player. Until then isWinValueClaimed is false,
    // and that is what holds the reveal back at zero.
    s.Reply("*/api/app/tempwinamount?*", R"({"success":true,"winamount":120,"playamount":10})");
    EXPECT_FALSE(s.Ui().isWinValueClaimed);
    EXPECT_EQ(s.Text("Canvas/TakeWinPopup/Amount"), "120");
    EXPECT_EQ(s.Text("Canvas/Totals/WinValue"), "Win : 120");
    s.Seconds("1");
    const std::size_t timers = s.Count("*/api/app/gettimer?*");
    // The countdown runs from 1 through zero, where the reveal would otherwise begin.
    s.StepSeconds(1.2);
    EXPECT_TRUE(s.log.Contains("NO WIN ANIMATION FOR THIS TIME!"));
    EXPECT_FALSE(s.Active("Canvas/WinAnimation"));
    // Slightly past the three seconds; the one extra timer request is what gets the next draw
    // going when no reveal runs.
    s.StepSeconds(3.1);
    EXPECT_EQ(s.Count("*/api/app/gettimer?*"), timers + 1);
}

TEST(YarvoDayResults, TheShownPanelAsksForTodayAndListsPicturesWithTheirTimes)
{
    Yarvo_ s;
    s.Click("Canvas/Header/ResultButton");
    s.Step();
    const auto asked = s.http.RequestsMatching("*/api/app/dayresults?*");
    ASSERT_EQ(asked.size(), 1u);
    // The panel has to send today's date by itself, since nothing was picked after it was opened.
    EXPECT_NE(asked[0].url.find("adminId=admin-1&gameId=yarvo&date=" + eng::FormatDate(eng::DatePicker::Today())), std::string::npos)
        << asked[0].url;
    s.Reply("*/api/app/dayresults?*", R"({"success":true,"date":"d","count":3,"data":[{"drawno":"2","time":"10:01AM"},
        {"drawno":"13","time":"10:02AM"},{"drawno":"x","time":"10:03AM"}]})");
    s.Step();
    const auto rows = s.At<eng::ScrollList>("Canvas/ResultPanel/Window/List")->Rows();
    // The row with drawno x is left out of the list. The one with 13 stays with its time, but no
    // picture has that number, so its icon is switched off. The logged 3 still counts the rows as
    // sent.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->Find<eng::Image>("Icon")->sprite, "pictures/yarvo/pic_2.svg");
    EXPECT_EQ(rows[1]->Find<eng::Label>("Time")->text, "10:02AM");
    EXPECT_FALSE(rows[1]->Find<eng::Image>("Icon")->enabled);
    EXPECT_TRUE(s.log.Contains("Spawned 3 result item(s)."));

    // An empty day empties the list.
    s.Click("Canvas/ResultPanel/Window/CloseButton");
    // Opening the panel again sends a new request, and the empty reply answers that one.
    s.Click("Canvas/Header/ResultButton");
    s.Step();
    s.Reply("*/api/app/dayresults?*", R"({"success":true,"data":[]})");
    s.Step();
    EXPECT_TRUE(s.At<eng::ScrollList>("Canvas/ResultPanel/Window/List")->Rows().empty());
}

}  // namespace

namespace {

TEST(YarvoAnimators, TheLoaderCountsItsDotsAndTheSparklesStartAgainWhenShown)
{
    Yarvo_ s;
    eng::SceneObject* loader = s.At("Canvas/Loader");
    loader->SetActive(true);
    s.Step();
    const std::string text = "Canvas/Loader/Text";
    const std::string first = s.Text(text);
    // A little over the 0.3 s between changes, so each stretch holds exactly one change of the
    // text.
    s.StepSeconds(0.32);
    const std::string second = s.Text(text);
    s.StepSeconds(0.32);
    const std::string third = s.Text(text);
    s.StepSeconds(0.32);
    // One more dot each 0.3 s, then back to one after three.
    const auto dots = [](const std::string& t) { return t.size() - std::string("Loading").size(); };
    ASSERT_EQ(first.substr(0, 7), "Loading");
    // The first text may have any number of dots, so each count is worked out from the one before:
    // 1 gives 2, 2 gives 3, and 3 gives 3 % 3 + 1 = 1.
    EXPECT_EQ(dots(second), dots(first) % 3 + 1);
    EXPECT_EQ(dots(third), dots(second) % 3 + 1);
    EXPECT_EQ(dots(s.Text(text)), dots(third) % 3 + 1);

    eng::SceneObject* overlay = s.At("Canvas/WinAnimation");
    auto* sparkles = s.At<eng::Image>("Canvas/WinAnimation/Sparkles");
    overlay->SetActive(true);
    s.Step();
    EXPECT_EQ(sparkles->sprite, "pictures/yarvo/sparkle_0.svg");
    s.StepSeconds(0.3);
    EXPECT_EQ(sparkles->sprite, "pictures/yarvo/sparkle_1.svg");
    // Hidden while the second picture is up. Shown again, the animation has to begin with picture
    // 0 and not go on from where it stopped.
    overlay->SetActive(false);
    s.Step(3);
    overlay->SetActive(true);
    s.Step();
    EXPECT_EQ(sparkles->sprite, "pictures/yarvo/sparkle_0.svg");
}

TEST(YarvoRow, TheNextRoundPopupNamesFiveThenCountsFourToOne)
{
    Yarvo_ s;
    s.Seconds("3");
    s.StepSeconds(1.5);
    s.Reply("*/api/app/winresult?*", R"({"data":[{"drawno":"2"}]})");
    std::vector<std::string> seen;
    // The popup is looked at after each step, so that no text is missed, and a text is noted only
    // when it differs from the last one noted. The frames of one second thus give one entry, and
    // the list shows the order too.
    for (int i = 0; i < 60 * 14; ++i) {
        s.Step();
        const std::string t = s.Text("Canvas/WinAnimation/WaitParent/WaitPopup/Text");
        if (s.Active("Canvas/WinAnimation/WaitParent/WaitPopup") && (seen.empty() || seen.back() != t)) seen.push_back(t);
    }
    const std::vector<std::string> expected{"Please wait, next round will start in 5 seconds", "Please wait, next round will start in 4 seconds",
                                            "Please wait, next round will start in 3 seconds", "Please wait, next round will start in 2 seconds",
                                            "Please wait, next round will start in 1 seconds"};
    EXPECT_EQ(seen, expected);
    EXPECT_FALSE(s.Active("Canvas/WinAnimation"));
}

}  // namespace

#include "platform/Device.h"
#include "shell/NetworkConnectivity.h"
#include "shell/Services.h"

namespace {

/// The connectivity service the shell keeps, asleep (its own return to the sign-in is not under
/// test here), answering from a switchable reachability.
struct Offline {
    explicit Offline(Yarvo_& s)
    {
        // The shell's services hold a bare pointer to the member below, so this object has to live
        // as long as the screen may ask for the network.
        shell::ShellServices().reachability = &reachability;
        eng::SceneObject& o = s.engine->CreateObject("Connectivity");
        o.AddComponent<NetworkConnectivity>().SetEnabled(false);
        s.Step();
    }
    // Clears the pointer before the member goes away; later tests would otherwise find a dangling
    // one.
    ~Offline() { shell::ShellServices().reachability = nullptr; }
    // Starts with the network there, so a test cuts it at the moment of its choosing.
    platform::FakeReachability reachability{true};
};

TEST(YarvoOffline, TheLocalCountdownTakesOverAndAtZeroTheScreenGoesToTheLobby)
{
    Yarvo_ s;
    Offline net(s);
    s.Seconds("37.4");
    net.reachability.Set(false);
    // The monitor looks once a second: the local countdown starts from the whole seconds left then.
    for (int i = 0; i < 70 && !s.log.Contains("⚠️ No Internet. Switching to Local Timer!"); ++i) s.Step();
    ASSERT_TRUE(s.log.Contains("⚠️ No Internet. Switching to Local Timer!"));
    const int start = std::stoi(s.Text("Canvas/Timer/Seconds"));
    // Up to a second may pass from 37.4 before the loss is noticed, which leaves at least 36.4, so
    // the whole seconds are 36 or 37.
    EXPECT_GE(start, 36);
    EXPECT_LE(start, 37);
    s.StepSeconds(1.0);
    EXPECT_EQ(s.Text("Canvas/Timer/Seconds"), std::to_string(start - 1));
    // A timer reply while offline is not taken.
    s.Timer("50", 60);
    EXPECT_EQ(s.Text("Canvas/Timer/Seconds"), std::to_string(start - 1));
    // At most 36 seconds are left here, so this stretch surely takes the local countdown to zero.
    s.StepSeconds(37.5);
    EXPECT_TRUE(s.log.Contains("🕛 Local timer 0 — back to lobby"));
    EXPECT_FALSE(s.log.Contains("Time is 0"));
    s.Step(2);
    EXPECT_EQ(s.engine->ActiveScreenName(), "MainMenu");
    // The flag is left in the store, where it outlives the game's screen. Leaving through the take
    // button without a network sets it too.
    EXPECT_EQ(s.store.GetInt("NoInternet"), 1);
}

TEST(YarvoOffline, TakeWithoutTheNetworkLeavesForTheLobbyAndClaimsNothing)
{
    Yarvo_ s(false);
    Offline net(s);
    s.Reply("*/api/app/tempwinamount?*", R"({"success":true,"winamount":120,"playamount":10})");
    // The button has to be usable beforehand, or the missing claim below would prove nothing about
    // the network.
    ASSERT_TRUE(s.Interactable("Canvas/Commands/TakeButton"));
    net.reachability.Set(false);
    // No frame is stepped between the cut and this call, so the handler must look at the network
    // itself and cannot rely on the monitor, which looks once a second.
    s.Ui().OnTakeButtonClicked();
    s.Step(2);
    EXPECT_EQ(s.Count("*/api/app/claimtempamount?*"), 0u);
    EXPECT_EQ(s.engine->ActiveScreenName(), "MainMenu");
    EXPECT_EQ(s.store.GetInt("NoInternet"), 1);
}

TEST(YarvoOffline, TheNetworkBackHandsTheCountdownBackToTheServer)
{
    Yarvo_ s;
    Offline net(s);
    s.Seconds("40");
    net.reachability.Set(false);
    // Several looks of the monitor, so the local countdown is surely running before the network
    // returns.
    s.StepSeconds(3.1);
    const std::size_t timers = s.Count("*/api/app/gettimer?*");
    net.reachability.Set(true);
    // One look of the monitor and a little more. The return asks the server for the timer exactly
    // once.
    s.StepSeconds(1.1);
    EXPECT_TRUE(s.log.Contains("✅ Internet restored. Switching back to Socket Timer."));
    EXPECT_EQ(s.Count("*/api/app/gettimer?*"), timers + 1);
    // Offline, a timer reply is ignored; now it must set the countdown again.
    s.Timer("30", 60);
    s.Step();
    EXPECT_EQ(s.Text("Canvas/Timer/Seconds"), "30");
}

}  // namespace

namespace {

TEST(YarvoMenu, TheMenuOpensClosesAndLeavesTheTableEachWithTheClick)
{
    Yarvo_ f;
    EXPECT_FALSE(f.Active("Canvas/MenuPanel"));
    // Counts the click sounds in the record kept by the test's audio, so it can be asked again
    // after more clicks.
    const auto clicks = [&] {
        const auto& calls = f.audio.Calls();
        return std::count(calls.begin(), calls.end(), "PlayEffect sounds/click.wav");
    };
    // Sounds played while the screen opened must not count towards the two expected from opening
    // and closing the menu.
    f.audio.ClearCalls();
    f.Click("Canvas/Header/MenuButton");
    EXPECT_TRUE(f.Active("Canvas/MenuPanel"));
    EXPECT_TRUE(f.log.Contains("Menu Open"));
    f.Click("Canvas/MenuPanel/Window/BackButton");
    EXPECT_FALSE(f.Active("Canvas/MenuPanel"));
    EXPECT_TRUE(f.log.Contains("Menu CLose"));
    EXPECT_EQ(clicks(), 2);
    f.Click("Canvas/Header/MenuButton");
    f.Click("Canvas/MenuPanel/Window/LeaveTableButton");
    f.Step();
    EXPECT_EQ(f.engine->ActiveScreenName(), "MainMenu");
}

TEST(YarvoFocus, RegainingTheFocusRestartsOnceWithAResumeAndLosingItOnlyLogs)
{
    Yarvo_ f;
    f.StepSeconds(2.5);  // past the start-up's own restart
    const std::size_t timers = f.Count("*/api/app/gettimer?*");
    f.engine->SetFocused(false);
    EXPECT_TRUE(f.log.Contains("Focus lost — maybe user opened notification panel"));
    f.Step();
    EXPECT_EQ(f.Count("*/api/app/gettimer?*"), timers) << "losing the focus asks nothing";
    // The window's focus comes back with the resume: one restart between them.
    f.engine->SetFocused(true);
    f.engine->SetPaused(false);
    f.Step();
    EXPECT_TRUE(f.log.Contains("Focus gained — resume or refresh timer"));
    EXPECT_EQ(f.Count("*/api/app/gettimer?*"), timers + 1);
    // One frame after the restart, another pause and resume finds it already done: the skip is
    // logged and the number of timer requests does not grow.
    f.engine->SetPaused(true);
    f.engine->SetPaused(false);
    f.Step();
    EXPECT_TRUE(f.log.Contains("ResumeGame skipped — already refreshed for this resume."));
    EXPECT_EQ(f.Count("*/api/app/gettimer?*"), timers + 1);
}

TEST(YarvoSound, TheSoundStateMutesBothChannelsAndTheClickKnowsItsLength)
{
    Yarvo_ f;
    Yarvo::SoundManager& sound = *Yarvo::SoundManager::Instance();
    sound.ApplySoundState(false);
    EXPECT_TRUE(f.audio.IsMuted(eng::AudioChannel::Music));
    EXPECT_TRUE(f.audio.IsMuted(eng::AudioChannel::Effects));
    sound.ApplySoundState(true);
    EXPECT_FALSE(f.audio.IsMuted(eng::AudioChannel::Music));
    EXPECT_FALSE(f.audio.IsMuted(eng::AudioChannel::Effects));

    // The synthesised click: 16-bit mono at 44.1 kHz, so its length is its data bytes over 88200.
    const std::filesystem::path click = std::filesystem::path(TERMINAL_SOURCE_DIR) / "assets/sounds/click.wav";
    const double seconds = Common::SoundManager::WavSeconds(click);
    EXPECT_GT(seconds, 0.01);
    // 44 bytes is the usual header of a plain PCM WAV file, and 88200 is 44100 samples of two
    // bytes each second.
    EXPECT_NEAR(seconds, static_cast<double>(std::filesystem::file_size(click) - 44) / 88200.0, 1e-3);
    EXPECT_EQ(sound.ButtonClickLength(), 0.0) << "the screen's assets hold no click file yet";
    std::filesystem::create_directories(f.assets / "sounds");
    std::filesystem::copy_file(click, f.assets / "sounds/click.wav");
    // The file has only just been copied in, so the earlier 0 must not have been kept; the length
    // is read from the file again.
    EXPECT_DOUBLE_EQ(sound.ButtonClickLength(), seconds);
    // A file that is not a WAV gives length 0 instead of an error.
    EXPECT_EQ(Common::SoundManager::WavSeconds(std::filesystem::path(TERMINAL_SOURCE_DIR) / "README.md"), 0.0);
}

}  // namespace

namespace {

// Ends in a slash, so the name of a child can be added directly.
constexpr const char* kHistoryPage = "Canvas/InfoPanel/Window/HistoryPage/";
constexpr const char* kHistoryUrl = "*/api/app/gamehistory?*";

// A history reply with a single pending ticket, so Row0 is the ticket that gets cancelled. Only
// the id is chosen by the caller, because the success text repeats it.
std::string OneTicket(const std::string& id)
{
    return R"({"success":true,"message":"","data":[{"ticketId":")" + id +
           R"(","gameId":"yarvo","played":10,"won":0,"end":10,"status":0,"statusName":"Pending","result":"7",)"
           R"("drawtime":"10:01AM","tickettime":"2025-06-25 10:00:31AM"}]})";
}

TEST(YarvoInfoPanel, TheHistoryAddressIsLoggedOnlyWithItsFailureAndEveryCancelOutcomeIsLogged)
{
    Yarvo_ s;
    s.Click("Canvas/Header/InfoButton");
    s.Step();
    ASSERT_EQ(s.Count(kHistoryUrl), 1u);
    // Taken from the request itself, so the error line is compared with the exact address that was
    // used. Until a request fails, the address must not be in the log.
    const std::string url = s.http.RequestsMatching(kHistoryUrl).back().url;
    EXPECT_FALSE(s.log.Contains("Game History URL: "));
    const platform::HttpResponse down = platform::HttpResponse::Failure("Connection reset");
    s.http.Queue(kHistoryUrl, down);
    s.Step();
    EXPECT_TRUE(s.log.Contains(Log::Level::Error, "Request failed: " + down.error + "URL : " + url));

    // Asks for the history again after the failure; the reply then gives a row to select.
    s.Click(std::string(kHistoryPage) + "TodayButton");
    s.Reply(kHistoryUrl, OneTicket("4711"));
    s.Click(std::string(kHistoryPage) + "Rows/Row0");
    struct Case {
        platform::HttpResponse reply;
        const char* text;
    };
    // The three sources of the text: the panel's own sentence with the ticket id, the server's
    // message word for word, and a fixed sentence when no reply came.
    const Case cases[] = {{platform::FakeHttp::Ok(R"({"success":true})"), "Ticket 4711 cancelled successfully"},
                          {platform::FakeHttp::Ok(R"({"success":false,"message":"Draw closed"})"), "Draw closed"},
                          {down, "Failed to cancel ticket. Please try again."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        s.Click(std::string(kHistoryPage) + "CancelButton");
        s.http.Queue("*/api/app/cancelticket", c.reply);
        s.Step();
        EXPECT_TRUE(s.log.Contains(std::string("Cancel Ticket: ") + c.text));
        EXPECT_EQ(s.Text("Canvas/InfoPanel/Window/CancelBox/Text"), c.text);
        // Gives the message time to go, then the history is answered afresh so that the next case
        // again has a ticket to cancel.
        s.StepSeconds(2.1);
        s.Reply(kHistoryUrl, OneTicket("4711"));
    }
}

TEST(YarvoInfoPanel, AReportPrintWithoutTheScreensPrinterNamesTheMissingPrinterAndPrintsNothing)
{
    Yarvo_ s;
    s.Click("Canvas/Header/InfoButton");
    s.Step();
    s.Click("Canvas/InfoPanel/Window/ReportTab");
    s.Reply("*/api/app/accounts?*", R"({"success":true,"message":"","data":{"name":"Retailer One","playpoints":300,)"
                                    R"("winpoints":90,"claim":90,"unclaim":0,"net":210,"commission":15,"ntp":195}})");
    // Takes away the component that prints the report, as on a screen that was set up without one.
    // The click must then end in a log line and a message, not in a call through null.
    Yarvo::InfoPanel::Instance()->printReport = nullptr;
    s.Click("Canvas/InfoPanel/Window/ReportPage/PrintButton");
    // Lets the test printer work through its jobs first, so that a page sent by mistake would be
    // seen below.
    s.printer.Pump();
    s.Step();
    EXPECT_TRUE(s.log.Contains(Log::Level::Error, "BarcodeGenerator_Yarvo not found!"));
    EXPECT_TRUE(s.printer.Pages().empty());
    EXPECT_EQ(s.Text("Canvas/InfoPanel/Window/CancelBox/Text"), "The report was not printed: no printer is set up.");
}

TEST(YarvoBalance, ABalanceReplyIsMirroredWithoutALogLine)
{
    Yarvo_ s;
    // Sends the balance request that the next reply answers; the amount comes as text and is read
    // as a number.
    Yarvo::PlayerData::Instance()->SetPlayerBalance(false);
    s.Reply("*/api/app/getBalance?*", R"({"balance":"250.5"})");
    EXPECT_FLOAT_EQ(s.Coins(), 250.5F);
    EXPECT_FALSE(s.log.Contains("Player Balance: "));
}

const char* const kBox = "Canvas/BetMessage";

// The box and its text animate together; the horizontal scale and the text's alpha stand for the
// whole in the checks below.
float BoxScale(const Yarvo_& s) { return s.At(kBox)->Rect().scale.x; }
float BoxAlpha(const Yarvo_& s) { return s.At<eng::Label>(std::string(kBox) + "/Text")->Alpha(); }

TEST(YarvoRefusedBet, TheBoxShowsTheServersReasonOrBetFailedAndNothingOfTheSaleStays)
{
    struct Case {
        platform::HttpResponse reply;
        const char* shown;
    };
    // The reason is taken from an ordinary reply with success false and from the body of an HTTP
    // 400 alike. Without a message the box falls back to its own words.
    const Case cases[] = {
        {platform::FakeHttp::Ok(R"({"success":false,"message":"Bets are closed for this draw"})"), "Bets are closed for this draw"},
        {platform::FakeHttp::Ok(R"({"success":false})"), "Bet failed"},
        {platform::HttpResponse::FromStatus(400, R"({"message":"Insufficient balance"})"), "Insufficient balance"},
    };
    for (const bool printer : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.shown) + (printer ? " (printer mode)" : " (points mode)"));
            Yarvo_ s(printer);
            s.Seconds("40");
            s.Place("Bet_4");
            s.Click("Canvas/Commands/BetButton");
            // Counted after the click and before the refusal arrives, so the one extra request can
            // come only from the refusal.
            const std::size_t balances = s.Count("*/api/app/getBalance?*");
            s.http.Queue("*/api/app/createbet", c.reply);
            s.Step();
            EXPECT_TRUE(s.Active(kBox));
            EXPECT_EQ(s.Text(std::string(kBox) + "/Text"), c.shown);
            EXPECT_FALSE(s.Active("Canvas/BetNotAccepted"));
            // Not sold: no ticket, no stake on the board or the overlay, the server's balance asked.
            EXPECT_EQ(s.Count("*/api/app/printticket?*"), 0u);
            EXPECT_EQ(s.Text("Canvas/Totals/TotalValue"), "0");
            EXPECT_FLOAT_EQ(s.Row().GetWinAnimBetValue("4"), 0);
            EXPECT_EQ(s.Count("*/api/app/getBalance?*"), balances + 1);
            EXPECT_TRUE(s.Interactable("Canvas/Board/Bet_4"));
            // The modes differ here: after a refusal the hold stays in printer mode and is let go
            // in points mode. The positions take chips in both, and the next stake must be sent in
            // both.
            EXPECT_EQ(s.Api().draw.BoardHeld(), printer);
            // What is staked next goes to the server at the close.
            s.Place("Bet_5");
            s.Timer("10.5", 60);
            // 10.5 - 0.6 = 9.9 passes the close. The second request is the one for Bet_5; the
            // first was the refused one.
            s.StepSeconds(0.6);
            EXPECT_EQ(s.Count("*/api/app/createbet"), 2u);
            EXPECT_NE(s.LastBody("*/api/app/createbet").find(R"("drawno":"5")"), std::string::npos);
        }
    }
}

TEST(YarvoRefusedBet, TheBoxGrowsInForAQuarterSecondStaysTwoAndShrinksOutInAFifth)
{
    Yarvo_ s;
    auto* image = s.At<eng::Image>(kBox);
    // The picture's own alpha need not be 1, so it is noted before the first fade and must be
    // reached again, not exceeded.
    const float imageAlpha = image->Alpha();
    s.Ui().SetBetMessage("Bets are closed");
    EXPECT_TRUE(s.Active(kBox));
    // The call itself sets the starting look, before any frame runs, so the box does not flash at
    // full size.
    EXPECT_FLOAT_EQ(BoxScale(s), 0.7F);
    EXPECT_FLOAT_EQ(BoxAlpha(s), 0);
    // The box is full at 0.25 s, starts to go at 2.25 and is gone at 2.45. The stretches below put
    // a check on either side of each of these moments.
    s.StepSeconds(0.1);
    EXPECT_GT(BoxScale(s), 0.7F);
    EXPECT_GT(BoxAlpha(s), 0);
    EXPECT_LT(BoxAlpha(s), 1);
    s.StepSeconds(0.2);
    EXPECT_FLOAT_EQ(BoxScale(s), 1);
    EXPECT_FLOAT_EQ(BoxAlpha(s), 1);
    EXPECT_FLOAT_EQ(image->Alpha(), imageAlpha);
    s.StepSeconds(1.75);  // about 2.1 s
    EXPECT_TRUE(s.Active(kBox));
    EXPECT_FLOAT_EQ(BoxAlpha(s), 1);
    s.StepSeconds(0.25);  // about 2.37 s: going
    EXPECT_LT(BoxAlpha(s), 1);
    EXPECT_TRUE(s.Active(kBox));
    s.StepSeconds(0.2);  // about 2.6 s: gone
    EXPECT_FALSE(s.Active(kBox));
    // It shrinks to 0.8, not back to the 0.7 it grew from, so the next showing has to set its own
    // starting scale.
    EXPECT_NEAR(BoxScale(s), 0.8F, 1e-4);

    // A second refusal during a showing starts the box again from its beginning.
    s.Ui().SetBetMessage("First");
    s.StepSeconds(1.0);
    s.Ui().SetBetMessage("Second");
    EXPECT_EQ(s.Text(std::string(kBox) + "/Text"), "Second");
    EXPECT_FLOAT_EQ(BoxScale(s), 0.7F);
    EXPECT_FLOAT_EQ(BoxAlpha(s), 0);
    s.StepSeconds(2.1);  // the first showing would be gone by now
    EXPECT_TRUE(s.Active(kBox));
    EXPECT_FLOAT_EQ(BoxAlpha(s), 1);
    // 2.1 + 0.45 = 2.55 s after the second call, just past the end of its showing.
    s.StepSeconds(0.45);
    EXPECT_FALSE(s.Active(kBox));
    // Shown again later, the box has its own alphas back.
    s.Ui().SetBetMessage("Third");
    s.StepSeconds(0.3);
    // The earlier showings faded the picture out and were once cut short. Taking the alpha found
    // at that point as the picture's own would leave it too faint from then on.
    EXPECT_FLOAT_EQ(image->Alpha(), imageAlpha);
}

TEST(YarvoWin, InPrinterModeAWinFromBeforeLeavesTheScreenAsItIs)
{
    Yarvo_ s;
    // Noted first, because the test is that the reply changes neither text, whatever they say.
    const std::string win = s.Text("Canvas/Totals/WinValue");
    const std::string total = s.Text("Canvas/Totals/TotalValue");
    s.Reply("*/api/app/tempwinamount?*", R"({"success":true,"winamount":120,"playamount":10})");
    EXPECT_EQ(s.Text("Canvas/Totals/WinValue"), win);
    EXPECT_EQ(s.Text("Canvas/Totals/TotalValue"), total);
    EXPECT_FALSE(s.Active("Canvas/TakeWinPopup"));
    // In points mode the same reply makes this false and the next reveal is skipped. Here it has
    // to stay true.
    EXPECT_TRUE(s.Ui().isWinValueClaimed);
}

TEST(YarvoNotEnoughCoins, ThePopupGrowsInStaysTwoSecondsAndShrinksAwayStartingAgainOnEachCall)
{
    Yarvo_ s;
    eng::SceneObject* popup = s.At("Canvas/NotEnoughCoins");
    s.Ui().ShowNotEnoughCoins();
    EXPECT_TRUE(popup->ActiveSelf());
    // The popup is active at once but has no size yet; the growing is finished by 0.55 s.
    EXPECT_FLOAT_EQ(popup->Rect().scale.x, 0);
    s.StepSeconds(0.55);
    EXPECT_FLOAT_EQ(popup->Rect().scale.x, 1);
    s.StepSeconds(1.0);
    s.Ui().ShowNotEnoughCoins();  // 1.55 s: a second refusal
    // The second call goes back to size zero at once and does not carry on from the full size.
    EXPECT_FLOAT_EQ(popup->Rect().scale.x, 0);
    s.StepSeconds(2.0);  // the first showing would be gone by now
    EXPECT_TRUE(popup->ActiveSelf());
    EXPECT_FLOAT_EQ(popup->Rect().scale.x, 1);
    s.StepSeconds(0.85);  // well into the shrink (its ease first swells a little)
    EXPECT_TRUE(popup->ActiveSelf());
    EXPECT_LT(popup->Rect().scale.x, 1);
    // 2.0 + 0.85 + 0.3 = 3.15 s after the second call, when the shrink has ended and the popup is
    // switched off.
    s.StepSeconds(0.3);
    EXPECT_FALSE(popup->ActiveSelf());
}

TEST(YarvoLoader, OnceShownTheLoaderStaysTwoSecondsHowEverSoonTheBalanceComes)
{
    // The second argument keeps the fixture from stepping over the loader's two seconds, which are
    // what is measured here.
    Yarvo_ s(true, false);  // the balance answered in the first frame
    s.StepSeconds(1.9);
    EXPECT_TRUE(s.Active("Canvas/Loader"));
    s.StepSeconds(0.2);
    EXPECT_FALSE(s.Active("Canvas/Loader"));

    // A balance that comes after the two seconds hides it at once.
    Yarvo::ApiHandler& api = s.Api();
    api.ShowLoading();
    // The shortest showing is over by now, but no balance has come, so the loader is still waiting
    // for one.
    s.StepSeconds(2.5);
    Yarvo::PlayerData::Instance()->SetPlayerBalance(false);
    s.Reply("*/api/app/getBalance?*", R"({"balance":"900"})");
    EXPECT_FALSE(s.Active("Canvas/Loader"));

    // A new showing while a hide waits gets its own two seconds.
    api.ShowLoading();
    api.HideLoadingWithMinDelay();
    s.StepSeconds(1.5);
    api.ShowLoading();
    api.HideLoadingWithMinDelay();
    // 2.5 s after the first showing, when its waiting hide would have fired, but only 1.0 s into
    // the second. The old hide must not end the new showing; the next 1.1 s completes its own two
    // seconds.
    s.StepSeconds(1.0);
    EXPECT_TRUE(s.Active("Canvas/Loader"));
    s.StepSeconds(1.1);
    EXPECT_FALSE(s.Active("Canvas/Loader"));

    // A balance that cannot be had takes the loader down too.
    api.ShowLoading();
    Yarvo::PlayerData::Instance()->SetPlayerBalance(false);
    s.http.Queue("*/api/app/getBalance?*", platform::HttpResponse::FromStatus(500, "down"));
    s.Step();
    // The failure hides the loader by the same rule as a balance: not before its two seconds are
    // over.
    EXPECT_TRUE(s.Active("Canvas/Loader"));
    s.StepSeconds(2.1);
    EXPECT_FALSE(s.Active("Canvas/Loader"));
}

}  // namespace
