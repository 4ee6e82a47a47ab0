// The twelve-card wheel on the game's own screen: a letter every 30 degrees on both rings, whole
// draws that rest on the drawn rank and suit with the card and its badge on the hub, an ace that
// leaves the outer ring where the spin left it, a draw without a card that neither turns the rings
// nor asks for the timer, the results or the next draw, and the one pose of the first results.
#include <cmath>

#include <gtest/gtest.h>

#include "games/feyvarn12/Feyvarn12.h"
#include "support/CardWheel.h"
#include "support/GameScreen.h"

namespace {

using games_test::GameScreen;

using namespace games_test::cardwheel;

struct Screen : GameScreen {
    Screen() : GameScreen("Feyvarn12", Feyvarn12::RegisterAll, games_test::Options{}) {}

    /// The rings' angles (anticlockwise, as the stop angles count), in [0, 360).
    float Outer() { return Turn(-At(kOut)->Rect().rotation); }
    float Inner() { return Turn(-At(kIn)->Rect().rotation); }
    std::string Picture(const char* path) { return At<eng::Image>(path)->sprite; }
    /// The settle's three requests so far.
    std::size_t Resyncs() { return Count("*/api/app/gettimer?*") + Count("*/api/app/lastresults?*") + Count("*/api/app/nextdraw?*"); }
};

TEST(Feyvarn12Wheel, EachLetterStandsThirtyDegreesFromTheNextAndTheAceHasNoOuterAngle)
{
    struct Case {
        const char* letter;
        std::optional<float> outer, inner;
    };
    const Case cases[] = {{"Q", 0.0F, {}},  {"J", 30.0F, {}},  {"K", 60.0F, {}},  {"A", {}, {}},
                          {"D", {}, 0.0F}, {"S", {}, -30.0F}, {"H", {}, -60.0F}, {"C", {}, -90.0F}};
    for (const Case& c : cases) {
        EXPECT_EQ(Feyvarn12::OuterStopAngle(c.letter), c.outer) << c.letter;
        EXPECT_EQ(Feyvarn12::InnerStopAngle(c.letter), c.inner) << c.letter;
    }
    // The inner ring eases backwards from its angle read back into a turn: from 350 degrees onto
    // clubs it turns back 440 degrees.
    const eng::SpinPlan plan = Families::CardWheel::RingPlan(350, -600, 0, 1, Feyvarn12::InnerStopAngle("C"));
    EXPECT_NEAR(eng::SpinThenEase(plan).FinalAngle(), -90.0F, 1e-3);
    EXPECT_NEAR(Families::CardWheel::RestAngle(plan), -90.0F, 1e-3);
}

TEST(Feyvarn12Wheel, ADrawRestsOnItsRankAndSuitShowsTheCardAndBadgeAndSettles)
{
    struct Case {
        const char* reply;
        float outer;        ///< negative: where the spin left it
        float inner;
        const char* rank;   ///< the hub's pictures
        const char* suit;
        const char* badge;  ///< empty: none
    };
    const Case cases[] = {
        {R"({"data":[{"drawno":"KH","booster":3}]})", 60, Turn(-60), "rank_K", "suit_H", "badge_3x"},
        {R"({"data":[{"drawno":"QC","booster":"2"}]})", 0, Turn(-90), "rank_Q", "suit_C", "badge_2x"},
        {R"({"data":[{"drawno":"AD","booster":1}]})", -1, 0, "rank_A", "suit_D", ""},
    };
    for (const Case& c : cases) {
        Screen s;
        const std::size_t resyncs = s.Resyncs();
        s.DrawToZero(c.reply, 90);
        s.StepSeconds(2.1);
        const float spunTo = s.Outer();
        s.StepSeconds(1.2);
        if (c.outer >= 0) {
            EXPECT_NEAR(s.Outer(), c.outer, 1e-2) << c.reply;
        } else {
            EXPECT_NEAR(s.Outer(), spunTo, 1e-2) << "an ace leaves the outer ring where the spin left it";
        }
        EXPECT_NEAR(s.Inner(), c.inner, 1e-2) << c.reply;
        ASSERT_TRUE(s.Active(kCardName)) << c.reply;
        EXPECT_EQ(s.Picture(kCardName), std::string("pictures/feyvarn12/") + c.rank + ".svg");
        EXPECT_EQ(s.Picture(kCardType), std::string("pictures/feyvarn12/") + c.suit + ".svg");
        EXPECT_EQ(s.Active(kBadge), *c.badge != '\0') << c.reply;
        if (*c.badge) {
            EXPECT_EQ(s.Picture(kBadge), std::string("pictures/feyvarn12/") + c.badge + ".svg");
        }
        EXPECT_GT(s.Resyncs(), resyncs + 2) << "timer, results and next draw after the reveal: " << c.reply;
        EXPECT_TRUE(s.Interactable("Canvas/Board/Card_KH")) << c.reply;
    }
}

TEST(Feyvarn12Wheel, ADrawWithoutACardNeitherTurnsNorResynchronisesButGivesTheBoardBack)
{
    for (const char* reply : {"", R"({"data":[{"drawno":"K","booster":2}]})", R"({"data":[]})"}) {
        Screen s;
        s.Reply("*/api/app/lastresults?*", R"({"success":true,"data":[{"drawno":"JS","booster":0}]})");
        const float outer = s.Outer();
        const float inner = s.Inner();
        const std::size_t timers = s.Count("*/api/app/gettimer?*");
        const std::size_t results = s.Count("*/api/app/lastresults?*");
        s.DrawToZero(reply, 90);  // asks for the timer once itself
        EXPECT_TRUE(s.log.Contains(Log::Level::Error, "Stopping points not set. Cannot rotate the wheels.")) << reply;
        s.StepSeconds(3.5);
        EXPECT_NEAR(s.Outer(), outer, 1e-2) << reply;
        EXPECT_NEAR(s.Inner(), inner, 1e-2) << reply;
        EXPECT_FALSE(s.Active(kCardName)) << reply;
        EXPECT_EQ(s.Count("*/api/app/gettimer?*"), timers + 1) << "no timer asked after a draw without a card: " << reply;
        EXPECT_EQ(s.Count("*/api/app/lastresults?*"), results) << "nor the results: " << reply;
        EXPECT_TRUE(s.Interactable("Canvas/Board/Card_QD")) << "betting comes back: " << reply;
    }
}

TEST(Feyvarn12Wheel, OnlyTheFirstResultsReplyPosesTheRingsAndSaysSoAtErrorLevel)
{
    Screen s;
    s.Reply("*/api/app/lastresults?*", R"({"success":true,"data":[{"drawno":"QS","booster":0},{"drawno":"KC","booster":0}]})");
    EXPECT_NEAR(s.Outer(), 0.0F, 1e-2);
    EXPECT_NEAR(s.Inner(), Turn(-30.0F), 1e-2);
    EXPECT_TRUE(s.log.Contains(Log::Level::Error, "Wheel angles set - Outer: Q, Inner: S"));
    Feyvarn12::Roulette::Instance()->SetWheelAngle("K", "H");
    EXPECT_NEAR(s.Outer(), 0.0F, 1e-2) << "posed once per screen";
}

}  // namespace
