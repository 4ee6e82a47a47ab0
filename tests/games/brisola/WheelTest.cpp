// The wheel reveal on the screen: the spin and the ease onto the drawn digit's slot, digits that
// read upright at every angle, the centre ball's booster stops, the reveal's end without a usable
// result, the wheel sound when the screen closes mid-spin, and the decorations.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "ScreenFixture.h"

namespace brisola_test {
namespace {

constexpr const char* kDisc = "Canvas/Wheel/Disc";

struct Opened : ScreenFixture {
    explicit Opened(Options o = {}) : ScreenFixture(o) { Reply("*/api/app/getBalance?*", R"({"balance":1000})"); }

    /// Runs a draw from 5 s before zero: the win result (`winResult`, or no answer when empty)
    /// and the temporary win are answered, then frames run until the wheel starts.
    void DrawUntilZero(const std::string& winResult, float win = 0)
    {
        Timer("5");
        StepSeconds(1.5);  // into the result window
        if (!winResult.empty()) Reply("*/winresult?*", winResult);
        Reply("*/tempwinamount?*", R"({"success":true,"winamount":)" + std::to_string(win) + R"(,"playamount":10})");
        for (int i = 0; i < 600 && !Wheel().isSpinning; ++i) Step();
        ASSERT_TRUE(Wheel().isSpinning);
    }
    /// Frames until the reveal is over.
    void UntilRevealEnds()
    {
        for (int i = 0; i < 600 && Wheel().Playing(); ++i) Step();
        ASSERT_FALSE(Wheel().Playing());
    }
    eng::SceneObject& Disc() const { return *At(kDisc); }
    /// The digit whose label stands straight above the wheel's centre, under the pointer.
    std::string DigitUnderPointer() const
    {
        const eng::Vec2 centre = Disc().Rect().WorldPosition();
        std::string best;
        float highest = 0;
        for (std::size_t i = 0; i < Disc().ChildCount(); ++i) {
            const eng::SceneObject& digit = Disc().Child(i);
            const eng::Vec2 p = digit.Rect().WorldPosition();
            if (std::abs(p.x - centre.x) < 1.0F && centre.y - p.y > highest) {
                highest = centre.y - p.y;
                best = digit.GetComponent<eng::Label>()->text;
            }
        }
        return best;
    }
    int SlotUnderPointer() const
    {
        for (int slot = 0; slot < Brisola::kSlots; ++slot) {
            const float d = std::fmod(std::abs(Wheel().WheelAngle() - Brisola::SlotAngle(slot)), 360.0F);
            if (std::min(d, 360.0F - d) < 0.01F) return slot;
        }
        return -1;
    }
    bool Played(const std::string& clip) const
    {
        const auto& calls = audio.Calls();
        return std::find(calls.begin(), calls.end(), "PlayEffect " + clip) != calls.end();
    }
};

TEST(BrisolaWheel, TheRevealEndsOnTheDrawnDigitsSlot)
{
    const struct { const char* digit; float angle; } cases[] = {
        {"0", -38}, {"2", -326}, {"1", -2}, {"9", -74}, {"5", -218},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.digit);
        Opened f;
        f.DrawUntilZero(std::string(R"({"data":[{"drawno":")") + c.digit + R"(","booster":0}]})");
        EXPECT_FALSE(f.Interactable("Canvas/Board/Bet_1"));
        f.UntilRevealEnds();
        EXPECT_FLOAT_EQ(f.Wheel().WheelAngle(), c.angle);
        EXPECT_FLOAT_EQ(f.Disc().Rect().rotation, -c.angle);  // clockwise on screen
        EXPECT_EQ(f.DigitUnderPointer(), c.digit);
        EXPECT_TRUE(f.log.Contains(std::string("Target Reward After Spin: ") + c.digit));
        EXPECT_TRUE(f.Interactable("Canvas/Board/Bet_1"));
        EXPECT_FALSE(f.Wheel().isSpinning);
    }
}

TEST(BrisolaWheel, SpinsClockwiseThenEasesFromWhereItIsOntoTheTarget)
{
    // Resting at 350 degrees, target 0: the 3 s at -600 degrees/s are five whole turns, so the
    // ease starts at 350 and turns 388 degrees clockwise, slowing all the way, onto -38.
    Opened f;
    f.Disc().Rect().rotation = -350;
    f.DrawUntilZero(R"({"data":[{"drawno":"0","booster":0}]})");
    const double zero = f.engine->Time().GameTime();
    float last = f.Wheel().WheelAngle();
    float lastStep = 0;
    bool easing = false;
    while (f.Wheel().Playing()) {
        f.Step();
        const double t = f.engine->Time().GameTime() - zero;
        const float angle = f.Wheel().WheelAngle();
        if (t < 2.99) {
            EXPECT_NEAR(std::fmod(angle - (350.0F - 600.0F * static_cast<float>(t)), 360.0F), 0.0F, 0.05F) << t;
        } else if (t > 3.02 && f.Wheel().isSpinning) {
            // The ease: from 350 down to -38, each frame a smaller clockwise step than the last.
            const float step = last - angle;
            EXPECT_GT(step, 0.0F) << t;
            if (easing) {
                EXPECT_LE(step, lastStep + 1e-3F) << t;
            }
            EXPECT_LE(angle, 350.0F);
            EXPECT_GE(angle, -38.0F);
            easing = true;
            lastStep = step;
        }
        last = angle;
    }
    EXPECT_TRUE(easing);
    EXPECT_FLOAT_EQ(f.Wheel().WheelAngle(), -38);
}

TEST(BrisolaWheel, DigitsReadUprightAtEveryAngle)
{
    Opened f;
    ASSERT_EQ(f.Disc().ChildCount(), 10u);
    f.DrawUntilZero(R"({"data":[{"drawno":"6","booster":0}]})");
    float minTurn = 360;
    float maxTurn = -360;
    while (f.Wheel().Playing()) {
        f.Step();
        const float turn = std::fmod(f.Disc().Rect().rotation, 360.0F);
        minTurn = std::min(minTurn, turn);
        maxTurn = std::max(maxTurn, turn);
        for (std::size_t i = 0; i < f.Disc().ChildCount(); ++i)
            ASSERT_NEAR(f.Disc().Child(i).Rect().WorldRotation(), 0.0F, 1e-3F) << f.Disc().Child(i).Name() << " at " << turn;
    }
    EXPECT_GT(maxTurn - minTurn, 300.0F);  // the wheel went all the way round
    EXPECT_EQ(f.DigitUnderPointer(), "6");
}

TEST(BrisolaWheel, TheRestPoseIsTheNewestResult)
{
    Opened f;
    f.Api().ProcessGameHistory(R"({"success":true,"data":[{"drawno":"8"},{"drawno":"3"}]})");
    EXPECT_FLOAT_EQ(f.Wheel().WheelAngle(), -110);
    EXPECT_EQ(f.DigitUnderPointer(), "8");
    f.Api().ProcessGameHistory(R"({"success":true,"data":[{"drawno":"4"}]})");
    EXPECT_EQ(f.DigitUnderPointer(), "8");  // once per screen
}

TEST(BrisolaWheel, TheBallStopsOnTheBoostersPictureAndNextOnThePlainOne)
{
    Opened f;
    f.DrawUntilZero(R"({"data":[{"drawno":"3","booster":1}]})");
    const double zero = f.engine->Time().GameTime();
    EXPECT_TRUE(f.Ball().isMiddleAnimating);
    std::vector<int> shown;
    while (f.engine->Time().GameTime() - zero < 3.45) {
        f.Step();
        if (shown.empty() || shown.back() != f.Ball().ShownIndex()) shown.push_back(f.Ball().ShownIndex());
    }
    EXPECT_TRUE(f.Ball().isMiddleAnimating);  // no stop before half a second of the ease
    EXPECT_GE(shown.size(), 16u);             // it went through its pictures
    f.UntilRevealEnds();
    EXPECT_FALSE(f.Ball().isMiddleAnimating);
    const int stop = f.Ball().ShownIndex();
    EXPECT_TRUE(stop == 5 || stop == 10 || stop == 15) << stop;
    EXPECT_EQ(f.At<eng::Image>("Canvas/Wheel/CenterBall")->sprite, f.Ball().CenterBallSprites[static_cast<std::size_t>(stop)]);
    EXPECT_TRUE(f.Ball().validStopIndices.empty());

    f.DrawUntilZero(R"({"data":[{"drawno":"3","booster":0}]})");
    f.UntilRevealEnds();
    EXPECT_FALSE(f.Ball().isMiddleAnimating);
    EXPECT_EQ(f.Ball().ShownIndex(), 0);
}

TEST(BrisolaWheel, ADrawWithoutAUsableResultEndsOnABlankSlotAndNeverReplaysTheLastDraw)
{
    const struct { const char* name; std::string reply; const char* line; } cases[] = {
        {"no answer", "", "No result for this draw yet: the wheel stops on a blank slot."},
        {"no data", R"({"data":[]})", "No result for this draw yet: the wheel stops on a blank slot."},
        {"not a digit", R"({"data":[{"drawno":"x"}]})", "No result for this draw yet: the wheel stops on a blank slot."},
        {"no slot", R"({"data":[{"drawno":"12","booster":0}]})", "Invalid Reward Value: 12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Opened f;
        // The last draw: 7 with a win of 50.
        f.DrawUntilZero(R"({"data":[{"drawno":"7","booster":0}]})", 50);
        f.UntilRevealEnds();
        ASSERT_EQ(f.DigitUnderPointer(), "7");
        ASSERT_EQ(f.Text("Canvas/Totals/WinValue"), "50");
        ASSERT_TRUE(f.Played("sounds/win.wav"));

        f.audio.ClearCalls();
        const auto timers = f.Count("*/gettimer?*");
        f.Timer("5");
        f.StepSeconds(1.5);
        if (!c.reply.empty()) f.Reply("*/winresult?*", c.reply);
        // The temporary win is not answered either: the last draw's 50 must not come back.
        for (int i = 0; i < 600 && !f.Wheel().isSpinning; ++i) f.Step();
        f.UntilRevealEnds();
        EXPECT_EQ(Brisola::kRewards[static_cast<std::size_t>(std::max(0, f.SlotUnderPointer()))], -1) << f.Wheel().WheelAngle();
        EXPECT_EQ(f.DigitUnderPointer(), "");
        EXPECT_TRUE(f.log.Contains(c.line));
        EXPECT_EQ(f.Text("Canvas/Totals/WinValue"), "0");
        EXPECT_FALSE(f.Played("sounds/win.wav"));
        EXPECT_TRUE(f.Active("Canvas/BetNotAccepted"));
        EXPECT_EQ(f.Text("Canvas/BetNotAccepted/Text"), "The result of this draw is not available yet.");
        // It ends as any reveal does: controls back, ball stopped, sound stopped, synchronised.
        EXPECT_TRUE(f.Interactable("Canvas/Board/Bet_1"));
        EXPECT_FALSE(f.Ball().isMiddleAnimating);
        EXPECT_FALSE(f.Wheel().isSpinning);
        EXPECT_TRUE(f.Played("sounds/wheel_spin.wav"));
        EXPECT_FALSE(f.audio.IsEffectPlaying());
        EXPECT_EQ(f.Count("*/gettimer?*"), timers + 1);
        EXPECT_FALSE(f.Ui().isWinSpriteChanged);  // no position blinks
    }
}

TEST(BrisolaWheel, AResultThatArrivesDuringTheSpinIsStillThisDraws)
{
    Opened f;
    f.DrawUntilZero("");
    f.StepSeconds(1);
    f.Reply("*/winresult?*", R"({"data":[{"drawno":"4","booster":0}]})");
    f.UntilRevealEnds();
    EXPECT_EQ(f.DigitUnderPointer(), "4");
}

TEST(BrisolaWheel, ClosingTheScreenMidSpinStopsTheWheelSound)
{
    Opened f;
    f.DrawUntilZero(R"({"data":[{"drawno":"2","booster":0}]})");
    EXPECT_TRUE(f.Played("sounds/wheel_spin.wav"));
    EXPECT_TRUE(f.audio.IsEffectPlaying());
    f.StepSeconds(1);
    f.Ui().OnCloseButtonClicked();
    f.Step(2);
    EXPECT_EQ(f.engine->ActiveScreenName(), "MainMenu");
    EXPECT_FALSE(f.audio.IsEffectPlaying());
}

TEST(BrisolaDecorations, TheTitleGlowPulsesAndTheStarsBreathe)
{
    Opened f;
    const auto* glow = f.At<eng::Image>("Canvas/Header/TitleGlow");
    const auto* star = f.At("Canvas/Stars/Star1");
    ASSERT_NE(glow, nullptr);
    std::vector<float> alphas;
    std::vector<float> scales;
    int changes = 0;
    for (int i = 0; i < 150; ++i) {
        const float before = glow->color.a;
        const float beforeScale = star->Rect().scale.x;
        f.Step();
        alphas.push_back(glow->color.a);
        scales.push_back(star->Rect().scale.x);
        if (glow->color.a != before || star->Rect().scale.x != beforeScale) ++changes;
    }
    EXPECT_NEAR(*std::min_element(alphas.begin(), alphas.end()), 0.0F, 0.07F);
    EXPECT_NEAR(*std::max_element(alphas.begin(), alphas.end()), 1.0F, 0.07F);
    EXPECT_LT(alphas[90], alphas[70]);  // fading out in the second second
    EXPECT_NEAR(*std::min_element(scales.begin(), scales.end()), 0.9F, 0.01F);
    EXPECT_NEAR(*std::max_element(scales.begin(), scales.end()), 1.1F, 0.01F);
    // They change together, 15 times a second, not in every one of the 60 frames.
    EXPECT_GE(changes, 30);
    EXPECT_LE(changes, 40);
}

}  // namespace
}  // namespace brisola_test
