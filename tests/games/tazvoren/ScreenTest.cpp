// The Tazvoren screen as the program loads it (assets/screens/Tazvoren.json) on a stepped engine:
// the chart positions named and coloured when it opens, a sale after the draw's time id with
// `qty` lines, the arrows over a chart row, the result "XYZ-S" from the win result to the wheels
// and the two pulsing positions, the strip's two columns, and the getBetData restore.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "games/tazvoren/Tazvoren.h"
#include "support/GameScreen.h"

namespace {

using games_test::GameScreen;

constexpr const char* kMessage = "Canvas/Message/Text";
constexpr const char* kTotal = "Canvas/Totals/TotalValue";
constexpr const char* kCentre = "Canvas/Wheels/CenterBall";

// The Tazvoren fixture. The base constructor has already opened and started the screen when the
// balance of 10000 is set, so the player data exists by then.
class Screen : public GameScreen {
public:
    explicit Screen(bool points = false)
        : GameScreen("Tazvoren", Tazvoren::RegisterAll, {.mobile = false, .load = true, .screenText = points ? games_test::PointsModeScreen("Tazvoren") : ""})
    {
        Tazvoren::PlayerData::Instance()->OnBalanceReceived(10000, false);
    }

    /// The object path of a position by its digits.
    static std::string PathOf(const std::string& digits)
    {
        // One digit means a single. Three digits with any two equal lie in the right table, as
        // "000" does; three different ones, such as "250", in the left.
        if (digits.size() == 1) return "Canvas/Board/Singles/Bet_" + digits;
        const bool pair = digits[0] == digits[1] || digits[1] == digits[2] || digits[0] == digits[2];
        return std::string("Canvas/Board/") + (pair ? "Right" : "Left") + "/Bet_" + digits;
    }
    // Takes digits, not a path, and hides the base class's At, which is why the tests write
    // GameScreen::At for other objects.
    Tazvoren::BetAmount& At(const std::string& digits) const { return *GameScreen::At<Tazvoren::BetAmount>(PathOf(digits)); }
    // The request is made first so that the timer reply has one to answer.
    void Sync(const std::string& time, double length)
    {
        Api().GetTimer();
        Timer(time, length);
    }
    void Chip(int value) { Click("Canvas/Chips/Chip" + std::to_string(value)); }
    Tazvoren::ApiHandler& Api() const { return *Tazvoren::ApiHandler::Instance(); }
    Tazvoren::UIManager& Ui() const { return *Tazvoren::UIManager::Instance(); }
    int WheelDigit(int i) const
    {
        // The wheel turns to negative angles at 36 degrees a digit. A rotation of -900 becomes
        // 900, then 180 within one turn, and 180 / 36 gives 5. The final remainder turns a rounded
        // 10, from an angle just short of a full turn, back into 0.
        const float angle = GameScreen::At<eng::SceneObject>("Canvas/Wheels/Wheel" + std::to_string(i))->Rect().rotation;
        const float turned = std::fmod(std::fmod(-angle, 360.0F) + 360.0F, 360.0F);
        return static_cast<int>(std::lround(turned / 36.0F)) % 10;
    }
    std::vector<std::string> Column(const std::string& name)
    {
        std::vector<std::string> texts;
        // A card without a "Result" label is left out of the list, while one with an empty text is
        // kept. The column object itself must exist.
        for (eng::SceneObject* card : GameScreen::At<eng::SceneObject>("Canvas/Strip/" + name)->Children())
            if (auto* label = card->TryFind<eng::Label>("Result")) texts.push_back(label->text);
        return texts;
    }
};

// Checks that the chart's names and colours reach the scene objects through the two lists of
// UIManager, in list order.
TEST(TazvorenScreen, TheChartPositionsAreNamedLabelledAndColouredWhenTheScreenOpens)
{
    Screen s;
    ASSERT_EQ(s.Ui().m_BetableButtons_Left.size(), 120u);
    ASSERT_EQ(s.Ui().m_BetableButtons_Right.size(), 100u);
    const std::tuple<bool, std::size_t, const char*, bool> cases[] = {
        {true, 0, "Bet_128", true}, {true, 1, "Bet_129", false}, {false, 0, "Bet_100", false}, {false, 99, "Bet_000", false},
    };
    for (const auto& [left, index, name, white] : cases) {
        const auto& list = left ? s.Ui().m_BetableButtons_Left : s.Ui().m_BetableButtons_Right;
        const eng::SceneObject& o = list[index].Get()->Object();
        EXPECT_EQ(o.Name(), name);
        const eng::Label* label = o.TryFind<eng::Label>("Number");
        ASSERT_NE(label, nullptr) << name;
        // Dropping the four characters of "Bet_" leaves the digits that the label must show.
        EXPECT_EQ(label->text, std::string(name).substr(4));
        const eng::Color ink = white ? eng::Color::White() : eng::Color{0, 0, 0, 1};
        EXPECT_EQ(label->color, ink) << name;
        EXPECT_EQ(o.TryFind<eng::Label>("Stake")->color, ink) << name << ": its stake in the same ink";
    }
}

TEST(TazvorenScreen, TheScreenWatchesTheAccountAndAnotherDeviceSendsItToSignIn)
{
    Screen s;
    ASSERT_EQ(s.Count("*/api/app/checkdeviceid?*"), 1u) << "the poll starts with the screen";
    // "device-here" is the id the fixture's services give for this terminal, so this reply changes
    // nothing.
    s.Reply("*/api/app/checkdeviceid?*", R"({"status":true,"deviceId":"device-here"})");
    s.StepSeconds(2.1);
    ASSERT_EQ(s.Count("*/api/app/checkdeviceid?*"), 2u) << "and checks again two seconds later";
    s.Reply("*/api/app/checkdeviceid?*", R"({"status":true,"deviceId":"device-elsewhere"})");
    EXPECT_TRUE(s.Active("Canvas/UserAlreadyLoginPopup"));
    // The popup comes first; the change to the sign-in screen follows within the next two seconds
    // or so.
    s.StepSeconds(2.1);
    EXPECT_EQ(s.engine->ActiveScreenName(), "Login");
}

// The Bet button only starts the sale: it asks for the time id, and the reply to that sends
// createbetnew with the id in it.
TEST(TazvorenScreen, ASaleAsksTheDrawsTimeIdThenSendsWholeQtyLines)
{
    Screen s;
    s.Chip(10);
    s.Click(Screen::PathOf("250"));
    s.Click(Screen::PathOf("000"));
    s.Click(Screen::PathOf("7"));
    s.Click("Canvas/Commands/BetButton");
    EXPECT_EQ(s.Count("*/api/app/createbetnew*"), 0u) << "no sale before the time id";
    s.Reply("*/api/app/nextdrawnew?*", R"({"nextrdraw":[{"_id":"tazvoren-42"}]})");
    const auto body = nlohmann::json::parse(s.http.RequestsMatching("*/api/app/createbetnew").back().body);
    EXPECT_EQ(body["timeid"], "tazvoren-42");
    // Three positions with one chip of 10 each make 30, sent as text, while qty and drawtotal are
    // numbers.
    EXPECT_EQ(body["totalBet"], "30");
    // The lines follow the order of the clicks.
    const std::array<const char*, 3> order{"250", "000", "7"};
    ASSERT_EQ(body["draws"].size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(body["draws"][i]["drawno"], order[i]);
        EXPECT_EQ(body["draws"][i]["qty"], 10);
        EXPECT_EQ(body["draws"][i]["drawtotal"], 10);
        EXPECT_FALSE(body["draws"][i].contains("drawqty"));
    }
}

TEST(TazvorenScreen, WithoutATimeIdNothingIsSold)
{
    Screen s;
    // A stake is on the board, so the missing sale comes from the empty draw list and not from an
    // empty bet.
    s.Chip(10);
    s.Click(Screen::PathOf("7"));
    s.Click("Canvas/Commands/BetButton");
    s.Reply("*/api/app/nextdrawnew?*", R"({"nextrdraw":[]})");
    EXPECT_EQ(s.Count("*/api/app/createbetnew*"), 0u);
    EXPECT_TRUE(s.log.Contains("TimeId not found"));
    EXPECT_TRUE(s.log.Contains("Cannot create bet: TimeId missing"));
}

// One click on the arrow bets the chip on ten positions, so a chip of 5 makes a total of 50.
// Position 134 is in the same table but another row and must stay empty.
TEST(TazvorenScreen, ARowArrowPutsAChipOnEachPositionOfItsChartRow)
{
    Screen s;
    s.Chip(5);
    s.Click("Canvas/Board/Left/Row0");
    EXPECT_TRUE(s.log.Contains("[ArrowBets] Using BetAmountTargets Array. Count: 10"));
    EXPECT_TRUE(s.log.Contains("[ArrowBets] Total Bets Placed from Array → 10"));
    for (const char* n : {"128", "129", "120", "130", "140", "123", "124", "125", "126", "127"}) EXPECT_EQ(s.At(n).betAmount, 5) << n;
    EXPECT_EQ(s.At("134").betAmount, 0);
    EXPECT_EQ(s.Text(kTotal), "50");
    EXPECT_TRUE(s.Active("Canvas/Board/Left/Row0/Lit"));
    // Clearing the board also puts out the arrow's light, which the click had left on.
    s.Click("Canvas/Commands/ClearButton");
    EXPECT_FALSE(s.Active("Canvas/Board/Left/Row0/Lit"));
}

// Moving onto a position shows the stake it would have with the chip added, and leaving it
// restores the real stake. The cases vary the mirror, the chip and the lock; a preview that is
// refused for lack of coins leaves the picture unhighlighted and logs a line.
TEST(TazvorenScreen, APositionUnderThePointerPreviewsTheChipUntilThePointerLeaves)
{
    constexpr const char* kStaked = "pictures/tazvoren/cell_light_staked.svg";
    const struct {
        const char* name;
        float coins, chip;
        bool interactable;
        const char* label;
        bool highlighted, shortLine;
    } cases[] = {
        {"the chip's stake", 10000, 10, true, "10", true, false},
        {"no chip: the stake alone", 10000, 0, true, "", true, false},
        {"the mirror below the chip", 8, 10, true, "", false, true},
        {"a locked position", 10000, 10, false, "", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh screen for each case keeps the log and the stakes of one case out of the next.
        Screen s;
        s.Chip(5);
        s.Click(Screen::PathOf("128"));
        EXPECT_EQ(s.At("128").totalBetPlaced->text, "5") << "a tap shows the stake it placed, no preview over it";
        Tazvoren::PlayerData::Instance()->OnBalanceReceived(c.coins, false);
        // Set directly, because the zero of the second case stands for no chip chosen.
        Tazvoren::BetManager::Instance()->currentBetAmount = c.chip;
        s.At("129").BetButton->interactable = c.interactable;
        const auto moveTo = [&s](const std::string& digits) {
            s.Input().PointerMove(s.At(digits).Object().WorldRect().Center());
            // The frame after the move lets the screen handle both the position left and the one
            // entered.
            s.Step();
        };
        moveTo("129");
        EXPECT_EQ(s.At("129").totalBetPlaced->text, c.label);
        EXPECT_EQ(s.At("129").BetNumber->text, "129");
        EXPECT_EQ(s.At("129").buttonImage->sprite == kStaked, c.highlighted);
        EXPECT_EQ(s.log.Contains("Not enough coins22"), c.shortLine);
        EXPECT_EQ(s.At("128").totalBetPlaced->text, "5") << "leaving shows the stake again";
        moveTo("128");
        EXPECT_EQ(s.At("129").totalBetPlaced->text, "");
        EXPECT_NE(s.At("129").buttonImage->sprite, kStaked);
    }
}

// Hovering over an arrow normally reaches the positions of its row, so closed bets must stop that
// too.
TEST(TazvorenScreen, OnceBetsCloseAnArrowUnderThePointerPreviewsNoChip)
{
    Screen s;
    s.Sync("0:20", 90);
    // 20 s less 8.5 s leaves 11.5 s, just past the closing of bets.
    s.StepSeconds(8.5);  // bets close at 12 s
    ASSERT_TRUE(s.Api().cycle.noMoreBetsCalled);
    constexpr const char* kArrow = "Canvas/Board/Left/Row0";
    // Since the arrow still takes input, the missing preview has to come from the closed bets and
    // not from a disabled button.
    ASSERT_TRUE(s.Interactable(kArrow)) << "the arrows are no part of the board's lock";
    s.Input().PointerMove(s.GameScreen::At(kArrow)->WorldRect().Center());
    s.Step();
    for (const char* n : {"128", "129", "127"}) EXPECT_EQ(s.At(n).BetNumber->text, n);
    EXPECT_FALSE(s.Active("Canvas/Board/Left/Row0/Lit"));
}

// Follows one result through the screen: the win result arrives before zero and sets the targets,
// the wheels turn to 2, 5 and 0 after zero, and then the positions of 250 and 7 pulse.
TEST(TazvorenScreen, AResultXYZSRevealsTheChartNumberAndPulsesItAndTheSingle)
{
    Screen s;
    s.Sync("0:14", 90);
    EXPECT_EQ(s.Text("Canvas/Timer/Time"), "00:14");
    s.StepSeconds(11.1);  // about 2.9 s left
    ASSERT_EQ(s.Count("*/api/app/winresult?*"), 1u);
    s.Reply("*/api/app/winresult?*", R"({"success":true,"data":[{"drawno":"250-7"}]})");
    // A zero win settles the win request as well, with nothing to take.
    s.Reply("*/api/app/tempwinamount?*", R"({"success":true,"winamount":0,"playamount":0})");
    EXPECT_TRUE(s.log.Contains("COMBINED NUMBER = 250"));
    EXPECT_TRUE(s.log.Contains("DRAWN SINGLE NUMBER = 7"));
    s.StepSeconds(3.5);  // zero, then the wheels turn
    s.StepSeconds(4);
    EXPECT_EQ(s.WheelDigit(0), 2);
    EXPECT_EQ(s.WheelDigit(1), 5);
    EXPECT_EQ(s.WheelDigit(2), 0);
    EXPECT_EQ(s.Text("Canvas/Result/Number"), "250");
    EXPECT_EQ(s.Text("Canvas/Wheels/Digit0"), "2");
    EXPECT_EQ(s.Text("Canvas/Wheels/Digit2"), "0");
    // The pulse tints the picture away from white, which shows as a red part below 1.
    const auto green = [&](const std::string& digits) { return s.GameScreen::At<eng::Image>(Screen::PathOf(digits))->color.r < 1.0F; };
    bool pulsed250 = false, pulsed7 = false, pulsedOther = false;
    // Thirty frames are half a second. The flags gather what any of them showed, since a single
    // frame might catch the pulse at its white point.
    for (int i = 0; i < 30; ++i) {
        s.Step();
        pulsed250 |= green("250");
        pulsed7 |= green("7");
        // 0 is the last digit of 250, so it shows that the triple's own digits do not light a
        // single.
        pulsedOther |= green("0") || green("255");
    }
    EXPECT_TRUE(pulsed250 && pulsed7);
    EXPECT_FALSE(pulsedOther) << "no last-two or last-digit position in this game";
    EXPECT_GE(s.Count("*/api/app/gettimer?*"), 2u);
    EXPECT_GE(s.Count("*/api/app/lastresults?*"), 2u);
}

// "123" has no dash and "1234-5" a triple of four digits. ChartOutcome does read a bare "123", but
// a win result in that form sets no outcome.
TEST(TazvorenScreen, AWinResultOfAnotherShapeLeavesTheTargetsAlone)
{
    const std::pair<const char*, const char*> cases[] = {
        {"123", "Unexpected drawno format: 123"}, {"1234-5", "Unexpected triple format: 1234"}};
    for (const auto& [drawno, line] : cases) {
        Screen s;
        // Asking directly saves running a draw down to the moment of the request.
        s.Api().FetchWinResult();
        s.Reply("*/api/app/winresult?*", std::string(R"({"success":true,"data":[{"drawno":")") + drawno + R"("}]})");
        EXPECT_TRUE(s.log.Contains(line)) << drawno;
        EXPECT_FALSE(s.Api().draw.Outcome()) << drawno;
    }
}

TEST(TazvorenScreen, TheResultsFillTheChartAndSingleColumnsPoseTheWheelsAndStoreTheNewest)
{
    Screen s;
    s.Reply("*/api/app/lastresults?*", R"({"success":true,"data":[{"drawno":"456-3"},{"drawno":"000-0"},{"drawno":"789"}]})");
    EXPECT_EQ(s.Column("Triples"), (std::vector<std::string>{"456", "000", "789"}));
    // A result without a single still gets a card with an empty text, so the two columns stay
    // level.
    EXPECT_EQ(s.Column("Singles"), (std::vector<std::string>{"3", "0", ""}));
    EXPECT_TRUE(s.Column("Doubles").empty());
    // The key is spelled with Dolvanti, and the value is the whole newest result including its
    // single.
    EXPECT_EQ(s.store.GetString("LatestHistoryDrawNoDolvanti"), "456-3");
    // The wheels take the newest result, 456, from the list alone, without a draw being run.
    EXPECT_EQ(s.WheelDigit(0), 4);
    EXPECT_EQ(s.WheelDigit(2), 6);
}

TEST(TazvorenScreen, ARestoreInPointsModePutsTheStakesBackAndPulsesTheRestoredResult)
{
    // The screen file is loaded with its isPrinterEnabled off, which is points mode.
    Screen s(true);
    s.Sync("0:40", 90);
    // The reply mixes a row with a result, one with an empty result and one whose id is no chart
    // number, so one pass covers all three.
    s.Reply("*/api/app/getBetData?*",
            R"({"success":true,"data":[{"_id":"5","sumDrawQty":20,"resultDrawno":"250-7"},)"
            R"({"_id":"000","sumDrawQty":30,"resultDrawno":""},{"_id":"102","sumDrawQty":5}]})");
    EXPECT_EQ(s.At("5").betAmount, 20);
    // The id "5" means the single and must not match a chart number that merely ends in 5.
    EXPECT_EQ(s.At("125").betAmount, 0);
    EXPECT_EQ(s.At("000").betAmount, 30);
    // An unknown id is logged and passed over; the stakes of the other rows are still restored.
    EXPECT_TRUE(s.log.Contains("⚠️ No Button found for ID: 102 in m_AllGlowBetableButtons."));
    // The board is locked and held after the restore, and the wheels stand on the restored 250 as
    // after a reveal.
    EXPECT_FALSE(s.Interactable(Screen::PathOf("5")));
    EXPECT_TRUE(s.Api().draw.BoardHeld());
    EXPECT_TRUE(s.Ui().isWinSpriteChanged);
    EXPECT_EQ(s.WheelDigit(0), 2);
    EXPECT_EQ(s.WheelDigit(1), 5);
    EXPECT_EQ(s.GameScreen::At<eng::Image>(kCentre)->sprite, "pictures/tazvoren/centre_stop.svg");
}

// The stop picture and the result panel are set by hand to stand for a finished reveal. The first
// bet afterwards must undo both.
TEST(TazvorenScreen, AClickOnAPositionPutsTheTitleOnTheWheelCentreAndHidesTheRevealsCentre)
{
    Screen s;
    s.Ui().Anim()->SetStopSprite();
    s.GameScreen::At<eng::SceneObject>("Canvas/Result")->SetActive(true);  // as after a reveal
    s.Chip(10);
    s.Click(Screen::PathOf("250"));
    EXPECT_EQ(s.At("250").betAmount, 10);
    EXPECT_EQ(s.GameScreen::At<eng::Image>(kCentre)->sprite, "pictures/tazvoren/centre_title.svg");
    EXPECT_FALSE(s.Active("Canvas/Result"));
}

TEST(TazvorenScreen, SpaceTakesNothingOnThisScreen)
{
    Screen s(true);
    s.Reply("*/api/app/tempwinamount?*", R"({"success":true,"winamount":50,"playamount":10})");
    // There is a win to take and the button is live, so the missing claim request shows that the
    // key itself does nothing.
    ASSERT_TRUE(s.Interactable("Canvas/Commands/TakeButton"));
    s.Input().KeyDown(eng::Key::Space);
    s.Step();
    s.Input().KeyUp(eng::Key::Space);
    s.Step();
    EXPECT_EQ(s.Count("*/api/app/claimtempamount?*"), 0u);
}

TEST(TazvorenScreen, TheKeysSayWhatTheyPressedAndEscapeInTheLastSecondsOnlyComplains)
{
    Screen s;
    // The key is down for one frame and up for the next, so that the following press counts as a
    // new one.
    const auto press = [&s](eng::Key key) {
        s.Input().KeyDown(key);
        s.Step();
        s.Input().KeyUp(key);
        s.Step();
    };
    s.Sync("0:40", 90);
    if (eng::InputField* field = s.Input().FocusedField()) field->DeactivateInputField();  // the claim field takes Enter
    press(eng::Key::Enter);
    EXPECT_TRUE(s.log.Contains(Log::Level::Info, "eEnterClickedd"));
    EXPECT_TRUE(s.log.Contains(Log::Level::Error, "Bet Button Clicked KeyBoarddd"));
    // With 4 s left Escape only logs its line and the screen stays open; with 30 s it leads back
    // to the menu.
    s.Sync("0:04", 90);
    press(eng::Key::Escape);
    EXPECT_TRUE(s.log.Contains(Log::Level::Error, "Clsoe nhi ho rha haii............."));
    // The log keeps growing through the test, so this has to be checked before the Escape that
    // does go back.
    EXPECT_FALSE(s.log.Contains("Back button pressed"));
    EXPECT_EQ(s.engine->ActiveScreenName(), "Tazvoren");
    s.Sync("0:30", 90);
    press(eng::Key::Escape);
    EXPECT_TRUE(s.log.Contains(Log::Level::Info, "Back button pressed"));
    EXPECT_EQ(s.engine->ActiveScreenName(), "MainMenu");
}

TEST(TazvorenScreen, AResumeInTheLastSecondsReturnsToTheLobbyWithItsOwnLine)
{
    Screen s;
    s.Sync("0:05", 90);
    // The pause gets a frame of its own before it is lifted, so the screen sees both changes. The
    // three frames after the resume leave room for the change to the menu.
    s.engine->SetPaused(true);
    s.Step();
    s.engine->SetPaused(false);
    s.Step(3);
    EXPECT_TRUE(s.log.Contains(Log::Level::Error, ".......Time less than 5 seconds - returning to main menu."));
    EXPECT_EQ(s.engine->ActiveScreenName(), "MainMenu");
}

}  // namespace
