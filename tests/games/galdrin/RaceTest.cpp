// The race at zero: the win result names the clip, the race view shows the drawn horse winning,
// the two sounds come at 0.7 s and 7 s, and the settle asks for the timer, the results and the
// next draw only once the race is over, then sounds the win; a draw without a result of its own
// runs no race; a points-mode win not yet taken holds the race back.
#include <gtest/gtest.h>

#include <algorithm>

#include "Fixture.h"

namespace galdrin_test {
namespace {

constexpr const char* kWin7 = R"({"data":[{"drawno":"7","booster":2}]})";

std::size_t Calls(const Fixture& f, const std::string& call)
{
    const auto& calls = f.audio.Calls();
    return static_cast<std::size_t>(std::count(calls.begin(), calls.end(), call));
}

/// The x of horse n's left edge on the track.
float HorseX(const Fixture& f, int n)
{
    return f.GameScreen::At<eng::SceneObject>("Canvas/RaceView/Race/Horse" + std::to_string(n))->Rect().anchoredPosition.x;
}

TEST(GaldrinRace, TheWinResultNamesTheClipOfItsHorse)
{
    const std::pair<const char*, const char*> cases[] = {
        {R"({"data":[{"drawno":"7","booster":2}]})", "H7"},
        {R"({"data":[{"drawno":"12","booster":1}]})", "H12"},
    };
    for (const auto& [reply, clip] : cases) {
        Fixture f;
        f.Api().FetchWinResult();
        f.Reply("*/api/app/winresult?*", reply);
        EXPECT_EQ(f.Race().targetAnimation, clip);
        EXPECT_TRUE(f.log.Contains(std::string("Winning Animation: ") + clip));
    }
}

TEST(GaldrinRace, TheDrawnHorseWinsTheRaceAndTheSettleFollowsItsEnd)
{
    Fixture f;
    f.Coins(100);
    const std::size_t nextDraws = f.Count("*/api/app/nextdraw?*");
    f.DrawToZero(kWin7, 90);
    f.Reply("*/api/app/tempwinamount?*", R"({"success":true,"winamount":100,"playamount":10})");
    ASSERT_TRUE(f.Active("Canvas/RaceView"));
    EXPECT_EQ(f.Count("*/api/app/nextdraw?*"), nextDraws) << "the zero moment asks for no next draw";
    EXPECT_TRUE(f.log.Contains("❌ AMT."));
    EXPECT_FALSE(f.log.Contains("Fetching temp win amount from")) << "the temporary win's address is not logged";
    EXPECT_FALSE(f.Interactable("Canvas/Board/Horse_1"));
    const std::size_t timers = f.Count("*/api/app/gettimer?*");
    const std::size_t results = f.Count("*/api/app/lastresults?*");

    f.StepSeconds(0.8);
    EXPECT_EQ(Calls(f, "PlayEffect sounds/horse_stand.wav"), 1u);
    f.StepSeconds(5.0);
    // Still in the stalls before the run.
    for (int n = 1; n <= 12; ++n) EXPECT_EQ(HorseX(f, n), HorseX(f, 1)) << n;
    EXPECT_EQ(Calls(f, "PlayEffect sounds/horse_run.wav"), 0u);
    f.StepSeconds(1.5);
    EXPECT_EQ(Calls(f, "PlayEffect sounds/horse_run.wav"), 1u);
    EXPECT_EQ(f.Count("*/api/app/gettimer?*"), timers);  // nothing is asked while the horses run

    f.StepSeconds(6.0);  // 13.3 s: the drawn horse is past the post ahead of every other one
    for (int n = 1; n <= 12; ++n)
        if (n != 7) {
            EXPECT_GT(HorseX(f, 7), HorseX(f, n)) << "horse " << n;
        }
    EXPECT_EQ(f.Text("Canvas/RaceView/Race/Winner/Name"), "Toofan");
    EXPECT_EQ(f.Text("Canvas/RaceView/Race/Winner/Number/Text"), "7");

    f.StepSeconds(2.5);
    EXPECT_FALSE(f.Active("Canvas/RaceView"));
    EXPECT_EQ(f.Count("*/api/app/gettimer?*"), timers + 1);
    EXPECT_EQ(f.Count("*/api/app/lastresults?*"), results + 1);
    EXPECT_EQ(f.Count("*/api/app/nextdraw?*"), nextDraws + 1) << "one next-draw request a draw, after the race";
    EXPECT_EQ(f.Count("*/api/app/getdrawbalance?*"), 1u);
    EXPECT_EQ(Calls(f, "PlayEffect sounds/win.wav"), 1u);
    EXPECT_TRUE(f.log.Contains("Animation finished: H7"));
    // Printer mode: the board is open again and the take popup stays hidden.
    EXPECT_TRUE(f.Interactable("Canvas/Board/Horse_1"));
    EXPECT_FALSE(f.Active("Canvas/TakeWinPopup"));
}

TEST(GaldrinRace, ADrawWithoutItsOwnResultRunsNoRaceButSettles)
{
    const char* cases[] = {"", R"({"data":[]})", R"({"data":[{"drawno":"13"}]})"};
    for (const char* reply : cases) {
        Fixture f;
        f.DrawToZero(reply, 90);
        EXPECT_FALSE(f.Active("Canvas/RaceView")) << reply;
        f.Step(2);
        EXPECT_TRUE(f.Interactable("Canvas/Board/Horse_1")) << reply;
        EXPECT_EQ(Calls(f, "PlayEffect sounds/horse_stand.wav"), 0u);
    }
}

TEST(GaldrinRace, APointsModeWinNotTakenHoldsTheRaceBack)
{
    Fixture f(true);
    f.Reply("*/api/app/tempwinamount?*", R"({"success":true,"winamount":40,"playamount":10})");
    ASSERT_FALSE(f.Ui().isWinValueClaimed);
    f.DrawToZero(kWin7, 90);
    EXPECT_TRUE(f.log.Contains("NO ROTATION FOR THIS TIME!"));
    EXPECT_FALSE(f.Active("Canvas/RaceView"));
}

}  // namespace
}  // namespace galdrin_test
