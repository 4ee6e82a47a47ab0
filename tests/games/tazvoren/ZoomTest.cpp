// The table zoom of the Tazvoren screen as the program loads it, with the game's own timings: a
// table's controls follow its zoom and return after 0.3 s, the wheel comes back 0.3 s after a side
// table's return even when the other side table was enlarged meanwhile, and the wheel grows for the
// reveal in printer mode too.

#include <gtest/gtest.h>

#include "games/tazvoren/Tazvoren.h"
#include "support/GameScreen.h"

namespace {

using games_test::GameScreen;

constexpr const char* kBoard = "Canvas/Board/";
constexpr const char* kWheels = "Canvas/Wheels";
// A corner of the screen that only a backdrop covers.
constexpr eng::Vec2 kCorner{10, 1070};

class Screen : public GameScreen {
public:
    Screen() : GameScreen("Tazvoren", Tazvoren::RegisterAll, {.mobile = false, .load = true})
    {
        Tazvoren::PlayerData::Instance()->OnBalanceReceived(10000, false);
    }

    Families::TripleDigit::DolvantiAnim& Anim() const { return *Tazvoren::UIManager::Instance()->Anim(); }
    void Zoom(const std::string& table) { Click(std::string(kBoard) + table + "/Zoom"); }
    /// The backdrop covers the corner: a click there puts the enlarged table back.
    void Return()
    {
        Input().Click(kCorner);
        Step();
    }
    /// Where a table is now: the left one moves between the board's back and front holders.
    std::string PathOf(const std::string& table) const
    {
        if (table != "Left") return std::string(kBoard) + table;
        const eng::SceneObject* parent = Anim().LeftBetTable.Get()->Parent();
        return std::string(kBoard) + (parent->Name() == "Board" ? "" : parent->Name() + "/") + table;
    }
    /// The table's own Clear and Cancel, and for a side table its countdown, all shown.
    bool ControlsShown(const std::string& table, bool timer) const
    {
        const std::string path = PathOf(table);
        return Active(path + "/Clear") && Active(path + "/Cancel") && (!timer || Active(path + "/Timer"));
    }
};

TEST(TazvorenZoom, EachTablesControlsComeAndGoThreeTenthsOfASecondAfterItsZoomAndReturn)
{
    struct Case {
        const char* table;
        const char* backdrop;
        bool side;  ///< hides the wheel and the middle table, and has a countdown
    };
    const Case cases[] = {{"Left", "Front/BackdropLeft", true},
                          {"Right", "BackdropRight", true},
                          {"Singles", "BackdropMiddle", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        Screen s;
        EXPECT_FALSE(s.Active(s.PathOf(c.table) + "/Clear")) << "a table in place shows no Clear of its own";
        s.Zoom(c.table);
        EXPECT_TRUE(s.Active(std::string(kBoard) + c.backdrop));
        EXPECT_EQ(s.Active(kWheels), !c.side);
        EXPECT_EQ(s.Active("Canvas/Board/Singles"), !c.side);
        s.StepSeconds(0.25);
        EXPECT_FALSE(s.Active(s.PathOf(c.table) + "/Clear"));
        s.StepSeconds(0.1);
        EXPECT_TRUE(s.ControlsShown(c.table, c.side));
        s.StepSeconds(1);
        s.Return();
        EXPECT_FALSE(s.Active(std::string(kBoard) + c.backdrop));
        s.StepSeconds(0.25);
        EXPECT_TRUE(s.ControlsShown(c.table, c.side)) << "the controls go only after the delay";
        EXPECT_EQ(s.Active(kWheels), !c.side) << "the wheel is back only after the delay";
        s.StepSeconds(0.1);
        EXPECT_FALSE(s.Active(s.PathOf(c.table) + "/Clear"));
        EXPECT_TRUE(s.Active(kWheels));
        EXPECT_TRUE(s.Active("Canvas/Board/Singles"));
    }
}

TEST(TazvorenZoom, TheWheelComesBackAfterAReturnAlthoughTheOtherSideTableWasEnlargedMeanwhile)
{
    Screen s;
    s.Zoom("Right");
    s.StepSeconds(1.1);
    s.Return();
    s.StepSeconds(0.1);
    s.Zoom("Back/Left");
    EXPECT_FALSE(s.Active(kWheels));
    EXPECT_EQ(s.PathOf("Left"), "Canvas/Board/Front/Left") << "the enlarged left table is drawn on top";
    s.StepSeconds(0.25);
    EXPECT_TRUE(s.Active(kWheels));
    EXPECT_TRUE(s.Anim().isLeftAtTarget);
    EXPECT_TRUE(s.Active("Canvas/Board/Front/BackdropLeft"));
}

TEST(TazvorenZoom, AnEnlargedTablesPositionsTakeChipsAndItsOwnClearEmptiesThem)
{
    Screen s;
    s.Zoom("Left");
    s.StepSeconds(1.2);
    const auto& cell = *s.At<Tazvoren::BetAmount>("Canvas/Board/Front/Left/Bet_123");
    s.Input().Click(cell.Object().WorldRect().Center());
    s.Step();
    EXPECT_EQ(cell.betAmount, 1) << "the enlarged table is drawn and hit above its backdrop";
    s.Click("Canvas/Board/Front/Left/Clear");
    EXPECT_EQ(cell.betAmount, 0);
    EXPECT_TRUE(s.Anim().isLeftAtTarget);
}

TEST(TazvorenZoom, TheWheelGrowsForTheRevealInPrinterModeAndComesBackASecondAfterIt)
{
    Screen s;
    const eng::SceneObject& wheel = *s.At<eng::SceneObject>(kWheels);
    const eng::Vec2 rest = wheel.Rect().anchoredPosition;
    s.Zoom("Left");
    s.StepSeconds(1.1);
    Tazvoren::ApiHandler::Instance()->GetTimer();
    s.Timer("0:14", 90);
    s.StepSeconds(2.3);  // the close at 12 s puts the table back
    EXPECT_FALSE(s.Anim().isLeftAtTarget);
    s.StepSeconds(8.8);
    s.Reply("*/api/app/winresult?*", R"({"success":true,"data":[{"drawno":"250-7"}]})");
    s.Reply("*/api/app/tempwinamount?*", R"({"success":true,"winamount":0,"playamount":0})");
    bool grew = false;
    for (int frame = 0; frame < 8 * 60 && !grew; ++frame) {
        s.Step();
        grew = wheel.Rect().scale.x > 1.0F;
    }
    ASSERT_TRUE(grew) << "the screen runs in printer mode";
    EXPECT_TRUE(s.Active("Canvas/WheelBackdrop"));
    s.StepSeconds(1.1);
    EXPECT_EQ(wheel.Rect().scale, (eng::Vec2{2.55F, 2.5F}));
    s.StepSeconds(12);
    EXPECT_EQ(wheel.Rect().scale, (eng::Vec2{1, 1}));
    EXPECT_EQ(wheel.Rect().anchoredPosition, rest);
    EXPECT_FALSE(s.Active("Canvas/WheelBackdrop"));
}

}  // namespace
