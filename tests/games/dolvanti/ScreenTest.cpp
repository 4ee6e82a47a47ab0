// The Dolvanti screen as the program loads it (assets/screens/Dolvanti.json) on a stepped engine:
// the positions and what a sale sends, the cap and the message line, cancel of the last touched
// position, the arrows and the tabs, the draw cycle from the close to the reveal on three wheels,
// the strip, the stored newest result, pause and resume, and the getBetData restore.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "games/dolvanti/Dolvanti.h"
#include "support/GameScreen.h"

namespace {

using games_test::GameScreen;

// The trailing slash lets block, tab and arrow names be appended directly, as in kTriples +
// "Block5"; the three constants after it are complete object paths.
constexpr const char* kTriples = "Canvas/Board/Triples/";
constexpr const char* kMessage = "Canvas/Message/Text";
constexpr const char* kTotal = "Canvas/Totals/TotalValue";
constexpr const char* kCentre = "Canvas/Wheels/CenterBall";

// Hides the base class's At template behind its own At(digits), which is why tests that need
// another component type write s.GameScreen::At<T>(path).
class Screen : public GameScreen {
public:
    explicit Screen(bool points = false)
        : GameScreen("Dolvanti", Dolvanti::RegisterAll, {.mobile = false, .load = true, .screenText = points ? games_test::PointsModeScreen("Dolvanti") : ""})
    {
        // Tests that don't set the mirror themselves start from 10000, so an expected balance such
        // as 9995 reads as 10000 less the stakes still on the board.
        Coins(10000);
    }

    /// The object path of a position by its digits.
    static std::string PathOf(const std::string& digits)
    {
        // The number of digits picks the table, so leading zeros count: "7", "07" and "007" are
        // three different positions. A triple also needs its block, taken from the first digit:
        // "507" becomes Canvas/Board/Triples/Block5/Bet_507.
        if (digits.size() == 1) return "Canvas/Board/Singles/Bet_" + digits;
        if (digits.size() == 2) return "Canvas/Board/Doubles/Bet_" + digits;
        return std::string(kTriples) + "Block" + digits.substr(0, 1) + "/Bet_" + digits;
    }
    // The found pointer is dereferenced unchecked, so the digits must name a position that exists
    // on the loaded screen.
    Dolvanti::BetAmount& At(const std::string& digits) const { return *GameScreen::At<Dolvanti::BetAmount>(PathOf(digits)); }
    /// The screen asks for the timer and gets `time` of a `length`-second draw.
    void Sync(const std::string& time, double length)
    {
        Api().GetTimer();
        Timer(time, length);
    }
    void Tab(int block) { Click(std::string(kTriples) + "Tabs/Tab" + std::to_string(block)); }
    void Chip(int value) { Click("Canvas/Chips/Chip" + std::to_string(value)); }
    void Place(const std::string& digits)
    {
        // One block of triples is shown at a time, so a triple's block is opened by its tab before
        // the click. Singles and doubles need no tab.
        if (digits.size() == 3) Tab(digits[0] - '0');
        Click(PathOf(digits));
    }
    void Coins(float coins) { games_test::ShowMirror(coins); }
    float Mirror() const { return Dolvanti::PlayerData::Instance()->GetTotalCoins(); }
    Dolvanti::ApiHandler& Api() const { return *Dolvanti::ApiHandler::Instance(); }
    Dolvanti::UIManager& Ui() const { return *Dolvanti::UIManager::Instance(); }
    Dolvanti::TorveskDolvantiController& Wheels() const { return *Dolvanti::TorveskDolvantiController::Instance(); }
    // Takes the newest matching request and returns its body by value, so the text outlives the
    // list it came from. At least one request must match, because back() on an empty list is
    // undefined.
    std::string LastBody(const std::string& pattern) const { return http.RequestsMatching(pattern).back().body; }
    int WheelDigit(int i) const
    {
        // The digit is worked out from the wheel's rotation, so these checks cover the pose of the
        // wheel itself and not a label beside it.
        return Dolvanti::DigitAt(GameScreen::At<eng::SceneObject>("Canvas/Wheels/Wheel" + std::to_string(i))->Rect().rotation);
    }
};

// The count is 10 singles + 100 doubles + 1000 triples = 1110. Collecting the names in a set of
// the same size proves that no two positions share a name, and the spot checks show that leading
// zeros are kept.
TEST(DolvantiScreen, ItsThousandAndTenPositionsAreNamedByTheirDigits)
{
    Screen s;
    const auto& board = s.Ui().m_BetableButtons;
    ASSERT_EQ(board.size(), 1110u);
    std::set<std::string> names;
    for (const auto& b : board) names.insert(b.Get()->Object().Name());
    EXPECT_EQ(names.size(), 1110u);
    for (const char* name : {"Bet_7", "Bet_07", "Bet_007", "Bet_999", "Bet_00", "Bet_0"}) EXPECT_TRUE(names.count(name)) << name;
}

// Five clicks with the 10 chip stake 50 in all. The second click on 123 adds to its first, so four
// draws are sent, in the order in which the positions were first touched: 123 with 20, then 07, 7
// and 007 with 10 each.
TEST(DolvantiScreen, ASaleSendsTheBoardInOrderWithWholeAmountsAndAnEmptyTimeId)
{
    Screen s;
    s.Chip(10);
    s.Place("123");
    s.Place("07");
    s.Place("123");
    s.Place("7");
    s.Place("007");
    EXPECT_EQ(s.Text(kTotal), "50");
    EXPECT_EQ(s.At("123").betAmount, 20);
    s.Click("Canvas/Commands/BetButton");
    const auto body = nlohmann::json::parse(s.LastBody("*/api/app/createbet"));
    EXPECT_EQ(body["timeid"], "");
    // The total travels as a string, while the amounts of the single draws below are compared as
    // numbers.
    EXPECT_EQ(body["totalBet"], "50");
    const auto& draws = body["draws"];
    ASSERT_EQ(draws.size(), 4u);
    const std::pair<const char*, int> expected[] = {{"123", 20}, {"07", 10}, {"7", 10}, {"007", 10}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(draws[i]["drawno"], expected[i].first);
        EXPECT_EQ(draws[i]["drawqty"], expected[i].second);
        EXPECT_EQ(draws[i]["drawtotal"], expected[i].second);
        EXPECT_FALSE(draws[i].contains("label"));
    }
    // The line waits for the server's answer before it says the bet was accepted.
    EXPECT_NE(s.Text(kMessage), "Your Bet Has Been Accepted.");
    // Printer mode: the board is empty and open for the next ticket.
    EXPECT_EQ(s.At("123").betAmount, 0);
    EXPECT_TRUE(s.Interactable(Screen::PathOf("123")));
}

// Four clicks of 1000 and one of 500 bring the position to 4500, and one more 500 reaches exactly
// 5000, which is still accepted. The next click would make 5500, so it leaves the stake at 5000
// and raises the message.
TEST(DolvantiScreen, APositionTakesUpTo5000AndSaysSoOnTheMessageLine)
{
    Screen s;
    s.Chip(1000);
    for (int i = 0; i < 4; ++i) s.Place("42");
    s.Chip(500);
    s.Place("42");
    EXPECT_EQ(s.At("42").betAmount, 4500);
    s.Chip(500);
    s.Click(Screen::PathOf("42"));
    EXPECT_EQ(s.At("42").betAmount, 5000);
    s.Click(Screen::PathOf("42"));
    EXPECT_EQ(s.At("42").betAmount, 5000);
    EXPECT_EQ(s.Text(kMessage), "Maximum Bet Limit is 5000.");
    EXPECT_TRUE(s.log.Contains("Bet limit exceeded! Maximum per bet: 5000."));
    // The limit message is temporary: 2.1 seconds later the line is back to its betting prompt.
    s.StepSeconds(2.1);
    EXPECT_EQ(s.Text(kMessage), "Please Bet to Start Game . Minimum Bet -1");
}

TEST(DolvantiScreen, TooFewCoinsShowScoreInsufficientAndPlaceNothing)
{
    Screen s;
    s.Coins(35);
    s.Chip(10);
    // The row arrow works on the open block, so the tab has to be chosen before Row4 can mean 340
    // to 349.
    s.Tab(3);
    // The row arrow of row 4 reaches 340 .. 349: three chips, then the mirror runs out.
    s.Click(std::string(kTriples) + "Row4");
    EXPECT_EQ(s.At("340").betAmount, 10);
    EXPECT_EQ(s.At("342").betAmount, 10);
    EXPECT_EQ(s.At("343").betAmount, 0);
    EXPECT_EQ(s.Text(kMessage), "Score Insufficient.");
    // Three chips of 10 from 35 leave 5. The fourth is refused whole instead of being cut down to
    // the 5 that remain.
    EXPECT_FLOAT_EQ(s.Mirror(), 5);
}

// Three clicks of 5 leave 9985 in the mirror. Cancel returns the full 10 on 12, both clicks at
// once, which gives 9995. It also uses up the memory of the last touched position, so the second
// cancel finds nothing to take back and the 5 on position 5 stays.
TEST(DolvantiScreen, CancelTakesBackTheWholeStakeOfTheLastTouchedPositionOnce)
{
    Screen s;
    s.Chip(5);
    s.Place("5");
    s.Place("12");
    s.Place("12");
    s.Click("Canvas/Commands/CancelButton");
    EXPECT_EQ(s.At("12").betAmount, 0);
    EXPECT_EQ(s.At("5").betAmount, 5);
    EXPECT_FLOAT_EQ(s.Mirror(), 9995);
    s.Click("Canvas/Commands/CancelButton");
    EXPECT_EQ(s.At("5").betAmount, 5);
}

TEST(DolvantiScreen, TabsShowOneBlockColouredByItsParityAndTheArrowsLightOverAFullRange)
{
    Screen s;
    s.Tab(2);
    s.Tab(5);
    // Returns the tab image's whole colour. The tab left behind is checked by its alpha alone,
    // while the open one is compared in full: odd block 5 and even block 6 have different colours.
    const auto alpha = [&](int k) { return s.GameScreen::At<eng::Image>(std::string(kTriples) + "Tabs/Tab" + std::to_string(k))->color; };
    EXPECT_EQ(alpha(2).a, 0.0F);
    EXPECT_EQ(alpha(5), eng::Color::FromHex("#0009D4"));
    s.Tab(6);
    EXPECT_EQ(alpha(6), eng::Color::FromHex("#F601A7"));
    EXPECT_TRUE(s.Active(std::string(kTriples) + "Block6"));
    EXPECT_FALSE(s.Active(std::string(kTriples) + "Block5"));

    s.Chip(1);
    // Block 6 is open, so the column arrow stakes the ten triples from 607 to 697 that end in 7.
    // The arrow's light needs a stake on all ten of them.
    s.Click(std::string(kTriples) + "Column7");  // 607, 617 ... 697
    EXPECT_EQ(s.At("697").betAmount, 1);
    EXPECT_EQ(s.At("698").betAmount, 0);
    EXPECT_TRUE(s.Active(std::string(kTriples) + "Column7/Lit"));
    // The extra click raises 697 to 2 and makes it the last touched position. Cancel then removes
    // its whole stake, the column has a gap and the light goes out.
    s.Place("697");  // the last touched position
    s.Click("Canvas/Commands/CancelButton");
    EXPECT_FALSE(s.Active(std::string(kTriples) + "Column7/Lit"));
}

// Walks one draw through in timer order. From 14 seconds, 2.1 more pass the close at 12; 9 more
// leave about 2.9, inside the window for asking the result; the last steps cross zero and let the
// wheels run. The replies have to be given after the request has gone out and before zero, so
// changing one of the waits shifts all the later checks.
TEST(DolvantiScreen, ADrawClosesAt12AsksTheResultIn2To3AndRevealsItOnThreeWheels)
{
    Screen s;
    s.Sync("0:14", 60);
    EXPECT_EQ(s.Text("Canvas/Timer/Time"), "00:14");
    EXPECT_EQ(s.Text(std::string(kTriples) + "Timer"), "00:14");
    s.Chip(10);
    s.Place("507");
    s.Place("7");
    s.StepSeconds(2.1);
    // About 11.9 seconds are left here. The two stakes of 10 were not sent, so the close clears
    // them from the board and the mirror returns from 9980 to 10000.
    EXPECT_EQ(s.At("507").betAmount, 0) << "bets close at 12 s";
    EXPECT_FALSE(s.Interactable(Screen::PathOf("507")));
    EXPECT_EQ(s.Text(kMessage), "Bet Time Over.");
    EXPECT_FLOAT_EQ(s.Mirror(), 10000) << "stakes never sent go back";
    EXPECT_EQ(s.Count("*/api/app/winresult?*"), 0u);
    s.StepSeconds(9);  // about 2.9 s left
    ASSERT_EQ(s.Count("*/api/app/winresult?*"), 1u);
    s.Reply("*/api/app/winresult?*", R"({"success":true,"data":[{"drawno":"5-0-7"}]})");
    s.Reply("*/api/app/tempwinamount?*", R"({"success":true,"winamount":0,"playamount":0})");
    s.StepSeconds(0.5);
    // The result is asked once per draw: another half second inside the window must not send a
    // second request.
    EXPECT_EQ(s.Count("*/api/app/winresult?*"), 1u);
    s.StepSeconds(3);  // zero, then the wheels turn
    // About 2.4 seconds were left, so 3 more pass zero by some 0.6 and the timer already counts
    // the next 60-second draw.
    EXPECT_EQ(s.Text("Canvas/Timer/Time"), "00:59");
    s.StepSeconds(5);
    EXPECT_EQ(s.WheelDigit(0), 5);
    EXPECT_EQ(s.WheelDigit(1), 0);
    EXPECT_EQ(s.WheelDigit(2), 7);
    EXPECT_TRUE(s.Active("Canvas/Result"));
    EXPECT_EQ(s.Text("Canvas/Result/Number"), "507");
    EXPECT_EQ(s.Text("Canvas/Wheels/Digit0"), "5");
    EXPECT_EQ(s.Text("Canvas/Wheels/Digit2"), "7");
    EXPECT_EQ(s.Text(kMessage), "Please Bet to Start Game . Minimum Bet=1");
    // Block 5 opens and the winning triple, double and single pulse green.
    EXPECT_TRUE(s.Active(std::string(kTriples) + "Block5"));
    EXPECT_TRUE(s.Ui().isWinSpriteChanged);
    // A position counts as green in a frame when its red channel is below full.
    const auto green = [&](const std::string& digits) { return s.GameScreen::At<eng::Image>(Screen::PathOf(digits))->color.r < 1.0F; };
    // The pulse comes and goes, so one frame could catch a winner at its resting colour. The flags
    // gather 30 frames. For 5-0-7 the winners are 507, its last two digits 07 and its last digit
    // 7; the neighbour 508 is there to show that the pulse doesn't spread.
    bool pulsed507 = false, pulsed07 = false, pulsed7 = false, pulsed508 = false;
    for (int i = 0; i < 30; ++i) {
        s.Step();
        pulsed507 |= green("507");
        pulsed07 |= green("07");
        pulsed7 |= green("7");
        pulsed508 |= green("508");
    }
    EXPECT_TRUE(pulsed507 && pulsed07 && pulsed7);
    EXPECT_FALSE(pulsed508);
    // The end of the reveal asks the timer and the results again.
    EXPECT_GE(s.Count("*/api/app/gettimer?*"), 2u);
    EXPECT_GE(s.Count("*/api/app/lastresults?*"), 2u);
}

TEST(DolvantiScreen, AMinutesAndSecondsTimeSynchronisesAndAnyOtherTextIsRefused)
{
    Screen s;
    s.Sync("1:05", 90);
    EXPECT_EQ(s.Text("Canvas/Timer/Time"), "01:05");
    s.Sync("1:5.5", 90);
    EXPECT_TRUE(s.log.Contains("❌ Could not parse time as float: 1:5.5"));
    // The refused text leaves the running countdown alone: 1:05 is 65 seconds, less the few frames
    // stepped since.
    EXPECT_NEAR(s.Api().cycle.currentTime, 64.9, 0.2);
}

// Each result fills one card in all three columns by its endings: 4-0-7 gives 407, 07 and 7. The
// first entry of the reply is the newest; it poses the wheels and is stored as received, with its
// dashes.
TEST(DolvantiScreen, TheResultsFillThreeColumnsPoseTheWheelsAndStoreTheNewest)
{
    Screen s;
    s.Reply("*/api/app/lastresults?*", R"({"success":true,"data":[{"drawno":"4-0-7"},{"drawno":"0-0-9"}]})");
    const auto column = [&](const std::string& name) {
        std::vector<std::string> texts;
        // Children without a Result label are skipped, so the list holds just the cards that show
        // a result.
        for (eng::SceneObject* card : s.GameScreen::At<eng::SceneObject>("Canvas/Strip/" + name)->Children())
            if (auto* label = card->TryFind<eng::Label>("Result")) texts.push_back(label->text);
        return texts;
    };
    EXPECT_EQ(column("Triples"), (std::vector<std::string>{"407", "009"}));
    EXPECT_EQ(column("Doubles"), (std::vector<std::string>{"07", "09"}));
    EXPECT_EQ(column("Singles"), (std::vector<std::string>{"7", "9"}));
    EXPECT_EQ(s.store.GetString("LatestHistoryDrawNoDolvanti"), "4-0-7");
    EXPECT_EQ(s.WheelDigit(0), 4);
    EXPECT_EQ(s.WheelDigit(2), 7);
    EXPECT_TRUE(s.http.RequestsMatching("*limit=5*").size() >= 1);
    // An empty reply leaves the strip as it is.
    s.Api().FetchLastDrawResults();
    s.Reply("*/api/app/lastresults?*", R"({"success":true,"data":[]})");
    EXPECT_TRUE(s.log.Contains("Game history response is null or empty."));
}

TEST(DolvantiScreen, APauseKeepsTheStakesAndAResumeInTheLastSixSecondsLeavesForTheLobby)
{
    // At 0:05 betting has already closed, so position 33 holds nothing, and the resume falls
    // within the last six seconds and leaves for MainMenu. At 0:30 the stake of 10 survives the
    // pause and the screen stays.
    for (const auto& [secondsLeft, leaves] : {std::pair{"0:05", true}, std::pair{"0:30", false}}) {
        Screen s;
        s.Sync(secondsLeft, 60);
        s.Chip(10);
        s.Place("33");
        s.engine->SetPaused(true);
        s.Step();
        // secondsLeft is a C string, so one side is made a std::string; comparing two pointers
        // would test addresses and not text.
        EXPECT_EQ(s.At("33").betAmount, secondsLeft == std::string("0:30") ? 10 : 0) << "paused at " << secondsLeft;
        s.engine->SetPaused(false);
        // A few frames pass so that the change of screen can take effect before the active name is
        // read.
        s.Step(3);
        EXPECT_EQ(s.engine->ActiveScreenName(), leaves ? "MainMenu" : "Dolvanti") << secondsLeft;
    }
}

// The reply mixes two usable entries with an empty id and an id that has no button; the bad ones
// are logged and skipped without stopping the rest. Ids are matched as text, so "07" fills neither
// 007 nor 7. The first entry carries no result, and the one on 507 still counts.
TEST(DolvantiScreen, ARestoreInPointsModePutsTheServersStakesBackAndLocksTheBoard)
{
    Screen s(true);
    s.Sync("0:40", 60);
    s.Reply("*/api/app/getBetData?*",
            R"({"success":true,"data":[{"_id":"07","sumDrawQty":20,"resultDrawno":"","resultBooster":0},)"
            R"({"_id":"","sumDrawQty":5},{"_id":"1234","sumDrawQty":5},{"_id":"507","sumDrawQty":30,"resultDrawno":"9-9-9"}]})");
    EXPECT_EQ(s.At("07").betAmount, 20);
    EXPECT_EQ(s.At("007").betAmount, 0);
    EXPECT_EQ(s.At("7").betAmount, 0);
    EXPECT_EQ(s.At("507").betAmount, 30);
    // The restored stakes of 20 and 30 are not taken from the mirror again.
    EXPECT_FLOAT_EQ(s.Mirror(), 10000);
    EXPECT_FALSE(s.Interactable(Screen::PathOf("07")));
    EXPECT_TRUE(s.Api().draw.BoardHeld());
    EXPECT_TRUE(s.log.Contains("⚠️ Skipping bet with null/empty _id."));
    EXPECT_TRUE(s.log.Contains("⚠️ No Button found for ID: 1234 in m_AllGlowBetableButtons."));
    // The result of the restored draw poses the wheels on 9-9-9 and stops the wheel centre.
    EXPECT_EQ(s.WheelDigit(0), 9);
    EXPECT_EQ(s.WheelDigit(2), 9);
    EXPECT_EQ(s.GameScreen::At<eng::Image>(kCentre)->sprite, "pictures/dolvanti/centre_stop.svg");
    // A results reply after a restore with bets poses nothing.
    s.Api().FetchLastDrawResults();
    s.Reply("*/api/app/lastresults?*", R"({"success":true,"data":[{"drawno":"1-2-3"}]})");
    EXPECT_EQ(s.WheelDigit(0), 9);
}

// Both an empty result and the two-digit "5-0" fall short of three digits. The stakes are restored
// all the same, but the centre keeps its title picture.
TEST(DolvantiScreen, ARestoreWithoutAResultOfItsDrawLeavesTheWheelCentreAsItWas)
{
    for (const char* result : {"", "5-0"}) {
        SCOPED_TRACE(result);
        Screen s(true);
        s.Reply("*/api/app/getBetData?*", std::string(R"({"success":true,"data":[{"_id":"07","sumDrawQty":20,"resultDrawno":")") +
                                              result + R"("}]})");
        EXPECT_EQ(s.At("07").betAmount, 20);
        EXPECT_EQ(s.GameScreen::At<eng::Image>(kCentre)->sprite, "pictures/dolvanti/centre_title.svg");
    }
}

TEST(DolvantiScreen, AClickOnAPositionPutsTheTitleOnTheWheelCentreAndHidesTheRevealsCentre)
{
    Screen s;
    eng::Image& centre = *s.GameScreen::At<eng::Image>(kCentre);
    EXPECT_EQ(centre.sprite, "pictures/dolvanti/centre_title.svg");
    // Puts the centre into its stopped state by hand, without running a draw, so that the click
    // below has something to undo.
    s.Ui().Anim()->SetStopSprite();
    s.GameScreen::At<eng::SceneObject>("Canvas/Result")->SetActive(true);  // as after a reveal
    s.Chip(10);
    s.Place("7");
    EXPECT_EQ(centre.sprite, "pictures/dolvanti/centre_title.svg");
    EXPECT_FALSE(s.Active("Canvas/Result"));
    // Rebet hides the reveal's centre too, but leaves the wheel centre's picture.
    s.Click("Canvas/Commands/BetButton");
    // The sale emptied the board. This call makes Rebet available, so that the click further down
    // can put the sold 10 back on position 7.
    s.Ui().ActiveReBet();
    s.Ui().Anim()->SetStopSprite();
    s.GameScreen::At<eng::SceneObject>("Canvas/Result")->SetActive(true);
    s.Click("Canvas/Commands/RebetButton");
    EXPECT_EQ(s.At("7").betAmount, 10);
    EXPECT_FALSE(s.Active("Canvas/Result"));
    EXPECT_EQ(centre.sprite, "pictures/dolvanti/centre_stop.svg");
}

// A frame is a sixtieth of a second, so 45 frames are 0.75 seconds and each ball stays for about
// six frames. That gives seven or eight pictures, depending on how the last change falls.
TEST(DolvantiScreen, TheWheelCentresCycleShowsItsBallsInTurnAndStopsOnTheStopPicture)
{
    Screen s;
    Families::TripleDigit::DolvantiAnim& anim = *s.Ui().Anim();
    const eng::Image& centre = *s.GameScreen::At<eng::Image>(kCentre);
    ASSERT_EQ(anim.CenterBallSprites.size(), 6u);
    anim.StartMiddleAnimation();
    std::vector<std::string> shown;
    for (int frame = 0; frame < 45; ++frame) {
        // Records a picture only when it changes, and looks before stepping, so the first entry is
        // what StartMiddleAnimation set at once.
        if (shown.empty() || shown.back() != centre.sprite) shown.push_back(centre.sprite);
        s.Step();
        // A second start in mid-cycle must neither restart the sequence nor run a second one
        // beside it; either would upset the order checked below.
        if (frame == 12) anim.StartMiddleAnimation();  // one cycle at a time
    }
    // 0.75 s at a ball a tenth of a second: the six balls in turn, then the first again.
    ASSERT_GE(shown.size(), 7u);
    EXPECT_LE(shown.size(), 8u);
    // The remainder wraps the list, so the seventh picture is compared with the first ball again.
    for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i], anim.CenterBallSprites[i % 6]) << i;
    anim.StopMiddleAnimation();
    EXPECT_EQ(centre.sprite, "pictures/dolvanti/centre_stop.svg");
    // Half a second would be enough for about five ball changes, so an unchanged picture proves
    // that the cycle has really ended.
    s.StepSeconds(0.5);
    EXPECT_EQ(centre.sprite, "pictures/dolvanti/centre_stop.svg");
    EXPECT_FALSE(anim.isMiddleAnimating);
}

// Enter sells while there are stakes and replays the last sale once the board is empty and Rebet
// is available. Each press is followed by a release and a frame, so that the next KeyDown counts
// as a new press.
TEST(DolvantiScreen, ReturnPressesBetOrElseRebetAndEscapeClosesOutsideTheLastSeconds)
{
    Screen s;
    s.Sync("0:40", 60);
    s.Chip(10);
    s.Place("5");
    s.Input().KeyDown(eng::Key::Enter);
    s.Step();
    s.Input().KeyUp(eng::Key::Enter);
    s.Step();
    EXPECT_EQ(s.Count("*/api/app/createbet*"), 1u);
    s.Ui().ActiveReBet();
    s.Input().KeyDown(eng::Key::Enter);
    s.Step();
    s.Input().KeyUp(eng::Key::Enter);
    s.Step();
    EXPECT_EQ(s.At("5").betAmount, 10) << "Rebet replayed the sold stake";
    // With 4 seconds left Escape is ignored. The key is released before the timer is set to 0:30,
    // where the same key leads to the lobby.
    s.Sync("0:04", 60);
    s.Input().KeyDown(eng::Key::Escape);
    s.Step();
    EXPECT_EQ(s.engine->ActiveScreenName(), "Dolvanti");
    s.Input().KeyUp(eng::Key::Escape);
    s.Sync("0:30", 60);
    s.Input().KeyDown(eng::Key::Escape);
    s.Step(2);
    EXPECT_EQ(s.engine->ActiveScreenName(), "MainMenu");
}

TEST(DolvantiScreen, TheReportPageAndItsPreviewAreTitledWithTheGamesOwnName)
{
    Screen s;
    auto* printer = s.GameScreen::At<Dolvanti::BarcodeGenerator_Dolvanti>("Printer");
    ASSERT_NE(printer, nullptr);
    printer->PrintReportSummary({"Shop 1", "2026-12-01", "2026-12-02", "100", "40", "30", "5", "55"});
    // Gives the print a few frames to reach the test printer before its pages are counted.
    s.Step(3);
    ASSERT_EQ(s.printer.Pages().size(), 1u);
    const auto texts = s.printer.Pages().back().Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Dolvanti"), texts.end());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "Orvalis"), texts.end());
    // The text preview goes to the log apart from the printed page, so its title, centred with
    // spaces, is checked separately.
    EXPECT_TRUE(s.log.Contains(Log::Level::Info, "            Dolvanti\r\n"));
}

// The first three replies report success and still lack a usable ticket: no ticketData, ticketData
// without a ticketid, and an array where an object is expected. Each has its own log line and asks
// for no print; the complete reply logs the ticket and requests one print.
TEST(DolvantiScreen, ASaleReplyWithoutATicketSaysWhatItLacks)
{
    const struct {
        const char* reply;
        Log::Level level;
        const char* line;
    } cases[] = {
        {R"({"success":true})", Log::Level::Warning, "⚠️ ticketData missing in response"},
        {R"({"success":true,"ticketData":{"playpoints":"10"}})", Log::Level::Warning, "⚠️ Ticket ID not found in ticketData"},
        {R"({"success":true,"ticketData":[{"ticketid":"D-1"}]})", Log::Level::Error, "❌ Error parsing CreateBet response: "},
        {R"({"success":true,"ticketData":{"ticketid":"D-1"}})", Log::Level::Info, "🎟️ Ticket ID: D-1"},
    };
    for (const auto& c : cases) {
        Screen s;
        s.Chip(10);
        s.Place("5");
        s.Click("Canvas/Commands/BetButton");
        s.Reply("*/api/app/createbet", c.reply);
        EXPECT_TRUE(s.log.Contains(c.level, c.line)) << c.reply;
        // The ticket emoji at the start of the expected line marks the one good case, so that text
        // also decides the expected number of print requests.
        EXPECT_EQ(s.Count("*/api/app/printticket?*"), std::string(c.line).starts_with("🎟️") ? 1u : 0u) << c.reply;
    }
}

// Stakes of 10 on 123 and 20 on 5 leave 9970. Clearing position 5 returns its whole 20, which
// gives 9990, and the logged remainder is the 10 on 123.
TEST(DolvantiScreen, ARightClickGivesAPositionsStakeBackAndSaysWhatIsLeft)
{
    Screen s;
    s.Chip(10);
    s.Place("123");
    s.Place("5");
    s.Place("5");
    s.At("5").OnRightClickClearBet();
    EXPECT_EQ(s.At("5").betAmount, 0);
    EXPECT_FLOAT_EQ(s.Mirror(), 9990);
    EXPECT_TRUE(s.log.Contains("Cleared bet for Bet_5. Total remaining bets: 10"));
}

}  // namespace
