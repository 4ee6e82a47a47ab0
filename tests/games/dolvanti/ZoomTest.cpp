// The table zoom of the Dolvanti screen as the program loads it, driven by clicks through the
// window's input on a stepped engine: a table's zoom hint enlarges it over its backdrop, its own
// Clear/Cancel pair (and a side table's countdown) follows after the controls delay, the wheel and
// the middle table hide behind a side table until one returns, the left table changes parents so
// the enlarged one is drawn on top, the bet close returns every table, and the wheel zooms for the
// reveal. The same cases run with the other games' options of the family's animator.

#include <gtest/gtest.h>

#include "engine/Registry.h"
#include "games/dolvanti/Dolvanti.h"
#include "support/GameScreen.h"

namespace {

using games_test::GameScreen;
using Families::TripleDigit::ZoomOptions;

constexpr const char* kBoard = "Canvas/Board/";
constexpr const char* kWheels = "Canvas/Wheels";
// A corner of the screen that only a backdrop covers.
constexpr eng::Vec2 kCorner{10, 1070};

/// An animator with given options in place of the game's own.
template <int N>
class OptionsAnim final : public Families::TripleDigit::DolvantiAnim {
public:
    // The animator is created through its default constructor, which can't take arguments, so the
    // options reach it through this static. It must be set before the screen is loaded.
    static ZoomOptions options;
    OptionsAnim() : Families::TripleDigit::DolvantiAnim(options) {}
};
template <int N>
ZoomOptions OptionsAnim<N>::options;

class Screen : public GameScreen {
public:
    // Register(options) is evaluated as an argument of the base constructor, so the options are
    // stored before the screen builds its animator.
    explicit Screen(const ZoomOptions& options = {}, bool points = false)
        : GameScreen("Dolvanti", Register(options), {.mobile = false, .load = true, .screenText = games_test::ScreenInMode("Dolvanti", points)})
    {
        Dolvanti::PlayerData::Instance()->OnBalanceReceived(10000, false);
    }

    static std::function<void(eng::Registry&)> Register(const ZoomOptions& options)
    {
        // The static is written now, while the returned function runs later, when the screen's
        // types are registered. A second Screen overwrites the options of the first, so the tests
        // build one at a time.
        OptionsAnim<0>::options = options;
        return [](eng::Registry& registry) {
            Dolvanti::RegisterAll(registry);
            // Must come after RegisterAll: it registers the same type name again, and the animator
            // with the test's options takes the place of the game's own.
            registry.Register<OptionsAnim<0>>("Dolvanti.DolvantiAnim");
        };
    }

    Families::TripleDigit::DolvantiAnim& Anim() const { return *Ui().Anim(); }
    Dolvanti::ApiHandler& Api() const { return *Dolvanti::ApiHandler::Instance(); }
    /// The screen asks for the timer and gets `time` of a 60-second draw.
    void Sync(const std::string& time)
    {
        Api().GetTimer();
        Timer(time, 60);
    }
    Dolvanti::UIManager& Ui() const { return *Dolvanti::UIManager::Instance(); }
    void ClickAt(eng::Vec2 point)
    {
        // Clicks a raw screen point, so whatever is drawn on top there receives it; the step lets
        // the screen handle the click.
        Input().Click(point);
        Step();
    }
    // The name is a path below the board, so a left table that has moved is addressed as
    // "Back/Doubles".
    void Zoom(const std::string& table) { Click(std::string(kBoard) + table + "/Zoom"); }
    /// The backdrop covers the corner: a click there puts the enlarged table back.
    void Return() { ClickAt(kCorner); }
    bool ControlsShown(const std::string& table) const
    {
        // Both buttons must be visible. The path is looked up at each call because the left table
        // may have changed parents since the last one.
        return Active(std::string(kBoard) + PathOf(table) + "/Clear") && Active(std::string(kBoard) + PathOf(table) + "/Cancel");
    }
    /// Where a table is now (the left one moves between parents).
    std::string PathOf(const std::string& table) const
    {
        // Of the three tables just Doubles changes parents. Under Board its path is "Doubles";
        // under Front or Back the parent's name goes in front, as in "Front/Doubles".
        if (table != "Doubles") return table;
        const eng::SceneObject* parent = Anim().LeftBetTable.Get()->Parent();
        return parent->Name() == "Board" ? table : parent->Name() + "/" + table;
    }
    std::string LeftParent() const { return Anim().LeftBetTable.Get()->Parent()->Name(); }
};

struct Timings {
    const char* game;
    ZoomOptions options;
};

ZoomOptions OtherGames()
{
    // Delays of 0.3 seconds, a pending return of the wheel that a new zoom does not cancel, and a
    // wheel that grows in printer mode too.
    return {.controlsDelay = 0.3, .wheelBackDelay = 0.3, .zoomCancelsWheelBack = false, .wheelZoomsInPrinterMode = true};
}

const Timings kTimings[] = {{"Dolvanti", {}}, {"the chart game", OtherGames()}};

TEST(DolvantiZoom, ASideTableGrowsOverItsBackdropAndItsControlsFollowAfterTheDelay)
{
    for (const auto& [game, options] : kTimings) {
        SCOPED_TRACE(game);
        Screen s(options);
        const double delay = options.controlsDelay;
        // World positions are compared because the table changes parents, which would make a
        // position relative to its parent misleading.
        const eng::Vec2 rest = s.Anim().LeftBetTable.Get()->Rect().WorldPosition();
        EXPECT_FALSE(s.ControlsShown("Doubles")) << "a table in place shows no Clear/Cancel of its own";
        EXPECT_FALSE(s.Active("Canvas/Board/Doubles/Timer"));

        s.Zoom("Doubles");
        EXPECT_TRUE(s.Anim().isLeftAtTarget);
        EXPECT_TRUE(s.Active("Canvas/Board/Front/BackdropLeft"));
        EXPECT_FALSE(s.Active(kWheels)) << "the wheel hides behind a side table";
        EXPECT_FALSE(s.Active("Canvas/Board/Singles"));
        EXPECT_EQ(s.LeftParent(), "Front");
        // The two waits straddle the delay by 0.05 seconds: with a delay of 0.3 the controls are
        // still hidden at 0.25 and shown at 0.35. The return below is measured the same way.
        s.StepSeconds(delay - 0.05);
        EXPECT_FALSE(s.ControlsShown("Doubles"));
        s.StepSeconds(0.1);
        EXPECT_TRUE(s.ControlsShown("Doubles"));
        EXPECT_TRUE(s.Active("Canvas/Board/Front/Doubles/Timer"));
        s.StepSeconds(1);
        const eng::SceneObject& table = *s.Anim().LeftBetTable.Get();
        EXPECT_EQ(table.Rect().WorldPosition(), s.Anim().LeftTarget.Get()->Rect().WorldPosition());
        EXPECT_EQ(table.Rect().scale, (eng::Vec2{1.8F, 1.6F}));

        s.Return();
        EXPECT_FALSE(s.Anim().isLeftAtTarget);
        EXPECT_FALSE(s.Active("Canvas/Board/Front/BackdropLeft"));
        // The backdrop goes at once, but the wheel, the middle table and the hiding of the
        // controls wait for the same delay.
        s.StepSeconds(options.wheelBackDelay - 0.05);
        EXPECT_FALSE(s.Active(kWheels));
        EXPECT_TRUE(s.ControlsShown("Doubles")) << "the controls go only after the delay";
        s.StepSeconds(0.1);
        EXPECT_TRUE(s.Active(kWheels));
        EXPECT_TRUE(s.Active("Canvas/Board/Singles"));
        EXPECT_FALSE(s.ControlsShown("Doubles"));
        s.StepSeconds(1);
        EXPECT_EQ(table.Rect().WorldPosition(), rest);
        EXPECT_EQ(table.Rect().scale, (eng::Vec2{1, 1}));
    }
}

TEST(DolvantiZoom, ThePositionsOfAnEnlargedTableTakeChipsAndItsOwnClearEmptiesTheBoard)
{
    Screen s;
    s.Zoom("Doubles");
    // Lets the growth finish first, since the cell's centre is taken from its current place on the
    // screen.
    s.StepSeconds(1.2);
    const auto& cell = *s.At<Dolvanti::BetAmount>("Canvas/Board/Front/Doubles/Bet_55");
    // A click by point instead of by path proves that the cell wins over the backdrop under it. No
    // chip was chosen, so the stake is 1.
    s.ClickAt(cell.Object().WorldRect().Center());
    EXPECT_EQ(cell.betAmount, 1) << "the enlarged table is drawn and hit above its backdrop";
    s.Click("Canvas/Board/Front/Doubles/Clear");
    EXPECT_EQ(cell.betAmount, 0);
    EXPECT_TRUE(s.Active("Canvas/Board/Front/BackdropLeft")) << "the table stays enlarged";
}

// Enlarging Triples moves Doubles to Back, beneath it. Doubles stays there after the return, hence
// the path "Back/Doubles" for its own zoom, which then lifts it to Front.
TEST(DolvantiZoom, TheRightTableDrawsTheLeftOneUnderItAndTheLeftOneOverIt)
{
    Screen s;
    s.Zoom("Triples");
    EXPECT_EQ(s.LeftParent(), "Back");
    s.StepSeconds(0.2);
    EXPECT_TRUE(s.ControlsShown("Triples"));
    EXPECT_TRUE(s.Active("Canvas/Board/Triples/Timer"));
    EXPECT_FALSE(s.Active(kWheels));
    s.Return();
    s.StepSeconds(1.2);
    s.Zoom("Back/Doubles");
    EXPECT_EQ(s.LeftParent(), "Front");
}

TEST(DolvantiZoom, ASecondClickWithinASecondIsIgnoredAndALaterOneRunsTheZoomAgain)
{
    Screen s;
    s.Zoom("Doubles");
    EXPECT_TRUE(s.Anim().isLeftAnimated);
    s.StepSeconds(0.5);
    s.Anim().ScaleLeft();
    // This is 1.05 seconds after the first zoom but just 0.55 after the second call. Had that call
    // renewed the lock, it would still hold until 1.5.
    s.StepSeconds(0.55);
    EXPECT_FALSE(s.Anim().isLeftAnimated) << "the lock ends a second after the first zoom, not the second";
    s.Anim().ScaleLeft();
    EXPECT_TRUE(s.Anim().isLeftAnimated);
}

TEST(DolvantiZoom, WithZoomOffATableStaysAndTheWinningPulseGoesOn)
{
    Screen s;
    s.Click("Canvas/ZoomSwitch/ZoomOff");
    EXPECT_FALSE(s.Ui().isZoomedOn);
    EXPECT_FALSE(s.Interactable("Canvas/ZoomSwitch/ZoomOff"));
    EXPECT_TRUE(s.Interactable("Canvas/ZoomSwitch/ZoomOn"));
    for (const char* table : {"Doubles", "Triples", "Singles"})
        EXPECT_FALSE(s.At<eng::Image>(std::string(kBoard) + table + "/Zoom")->enabled) << table << ": no hint while zoom is off";
    // Starts the winning pulse, so the test can tell a refused zoom, which leaves it running, from
    // a real one, which stops it.
    s.Ui().SetWinValueGlow(5, 0, 7);
    // The hint isn't displayed while zoom is off, so its handler is invoked directly to show that
    // it refuses by itself.
    s.Anim().LeftTableButton.Get()->onClick.Invoke();
    s.StepSeconds(0.5);
    EXPECT_FALSE(s.Active("Canvas/Board/Front/BackdropLeft"));
    EXPECT_EQ(s.LeftParent(), "Board");
    EXPECT_TRUE(s.Ui().isWinSpriteChanged);

    s.Click("Canvas/ZoomSwitch/ZoomOn");
    EXPECT_TRUE(s.At<eng::Image>("Canvas/Board/Doubles/Zoom")->enabled);
    s.Zoom("Doubles");
    EXPECT_FALSE(s.Ui().isWinSpriteChanged) << "a zoom stops the pulse";
}

TEST(DolvantiZoom, AZoomRightAfterAReturnKeepsTheWheelHiddenOnlyWhereItCancelsTheWheelsComingBack)
{
    for (const auto& [game, options] : kTimings) {
        SCOPED_TRACE(game);
        Screen s(options);
        s.Zoom("Doubles");
        // Waits out the one-second lock, so that the return isn't taken for a click that is too
        // early.
        s.StepSeconds(1.1);
        s.Return();
        s.StepSeconds(0.05);
        s.Zoom("Triples");
        // Looks after the first return's delay has run out. With 0.3 seconds that is 0.45 after
        // the return, so a wheel still hidden means its coming back was cancelled.
        s.StepSeconds(options.wheelBackDelay + 0.1);
        EXPECT_EQ(s.Active(kWheels), !options.zoomCancelsWheelBack);
    }
}

// The animator is called directly to have both side tables enlarged at once. Returning the right
// one brings the wheel back on its own delay, without waiting for the left.
TEST(DolvantiZoom, ASideTableReturnedWhileTheOtherIsEnlargedStillBringsTheWheelBack)
{
    Screen s;
    s.Zoom("Triples");
    s.StepSeconds(1.1);
    s.Anim().ScaleLeft();
    s.StepSeconds(0.1);
    s.Anim().ResetRight();
    s.StepSeconds(0.2);
    EXPECT_TRUE(s.Active(kWheels));
    EXPECT_TRUE(s.Active("Canvas/Board/Front/BackdropLeft")) << "the left table is still enlarged";
}

TEST(DolvantiZoom, TheMiddleTableRisesInPlaceAndTheWheelStays)
{
    Screen s;
    const eng::SceneObject& singles = *s.At<eng::SceneObject>("Canvas/Board/Singles");
    const eng::Vec2 rest = singles.Rect().WorldPosition();
    s.Zoom("Singles");
    EXPECT_TRUE(s.Active("Canvas/Board/BackdropMiddle"));
    EXPECT_TRUE(s.Active(kWheels));
    s.StepSeconds(1.1);
    EXPECT_TRUE(s.ControlsShown("Singles"));
    // World y grows downwards, so 10 less means 10 higher. The table is stretched in height only,
    // by 1.4.
    EXPECT_EQ(singles.Rect().WorldPosition(), (rest - eng::Vec2{0, 10}));
    EXPECT_EQ(singles.Rect().scale, (eng::Vec2{1.0F, 1.4F}));
    s.Return();
    s.StepSeconds(1.1);
    EXPECT_FALSE(s.ControlsShown("Singles"));
    EXPECT_EQ(singles.Rect().WorldPosition(), rest);
}

TEST(DolvantiZoom, TheBetCloseReturnsEveryTableAndLocksTheHintsUntilTheReveal)
{
    Screen s;
    s.Sync("0:14");
    s.Zoom("Doubles");
    // 14 less 2.3 leaves 11.7 seconds, just past the close. The left table has shrunk back but
    // keeps Front as its parent, as the paths below show.
    s.StepSeconds(2.3);  // the close at 12 s
    EXPECT_FALSE(s.Active("Canvas/Board/Front/BackdropLeft"));
    EXPECT_TRUE(s.Active(kWheels));
    EXPECT_FALSE(s.ControlsShown("Doubles"));
    for (const char* table : {"Front/Doubles", "Triples", "Singles"})
        EXPECT_FALSE(s.Interactable(std::string(kBoard) + table + "/Zoom")) << table;
    // Leaves about 2.7 seconds, when the result has been asked and can be answered; the 3.5 after
    // the replies then cross zero.
    s.StepSeconds(9);
    s.Reply("*/api/app/winresult?*", R"({"success":true,"data":[{"drawno":"5-0-7"}]})");
    s.Reply("*/api/app/tempwinamount?*", R"({"success":true,"winamount":0,"playamount":0})");
    s.StepSeconds(3.5);  // the zero
    EXPECT_TRUE(s.Interactable("Canvas/Board/Triples/Zoom")) << "the reveal gives the hints back";
}

TEST(DolvantiZoom, TheWheelGrowsForTheRevealInPointsModeOrWhereTheOptionsSayAndAlwaysComesBack)
{
    struct Case {
        const char* game;
        ZoomOptions options;
        bool points;
        bool grows;
    };
    // Dolvanti's own options keep the wheel small in printer mode and let it grow in points mode;
    // the third case grows in printer mode through its option.
    const Case cases[] = {{"Dolvanti, printer", {}, false, false},
                          {"Dolvanti, points", {}, true, true},
                          {"the chart game, printer", OtherGames(), false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        Screen s(c.options, c.points);
        const eng::SceneObject& wheel = *s.At<eng::SceneObject>(kWheels);
        s.Sync("0:05");
        // About 2.4 seconds remain, so the result has already been requested when the reply is
        // given.
        s.StepSeconds(2.6);
        s.Reply("*/api/app/winresult?*", R"({"success":true,"data":[{"drawno":"5-0-7"}]})");
        s.Reply("*/api/app/tempwinamount?*", R"({"success":true,"winamount":0,"playamount":0})");
        bool grew = false;
        // Watches up to 480 frames, or 8 seconds, and stops at the first one where the wheel is
        // larger than normal. A case that must not grow runs the full time.
        for (int frame = 0; frame < 8 * 60 && !grew; ++frame) {
            s.Step();
            grew = wheel.Rect().scale.x > 1.0F;
        }
        EXPECT_EQ(grew, c.grows);
        EXPECT_EQ(s.Active("Canvas/WheelBackdrop"), c.grows);
        if (grew) {
            s.StepSeconds(1.1);
            EXPECT_EQ(wheel.Rect().scale, (eng::Vec2{2.55F, 2.5F}));
            EXPECT_EQ(wheel.Rect().anchoredPosition.y, 10.0F);
        }
        // The clip, a second, the return and the backdrop's real-time second.
        s.StepSeconds(12);
        // Checked for the case that never grew as well, so the end of a reveal leaves the same
        // scale and place either way.
        EXPECT_EQ(wheel.Rect().scale, (eng::Vec2{1, 1}));
        EXPECT_EQ(wheel.Rect().anchoredPosition, (eng::Vec2{20, 100}));
        EXPECT_FALSE(s.Active("Canvas/WheelBackdrop"));
    }
}

}  // namespace
