// The chasing light: its path (a lap, then on to the drawn tile), the spacing of its pulses, and
// whole reveals on the screen: the tick of every pulse, the showcase of the drawn animal and its
// own sound, the settle in the frame the showcase starts, and draws with nothing to show.
#include <gtest/gtest.h>

#include "Fixture.h"
#include "games/trevasso2/WinAnimation.h"

namespace trevasso2_test {
namespace {

using Trevasso2::PulsePath;
using Trevasso2::PulseSpacing;

std::string Win(const std::string& drawno) { return R"({"data":[{"drawno":")" + drawno + R"(","booster":1}]})"; }

TEST(Trevasso2Light, APathIsOneLapThenTheTilesUpToTheDrawnOne)
{
    const struct {
        std::size_t tiles;
        std::optional<std::size_t> target;
        std::size_t steps;
        std::size_t last;
    } cases[] = {{12, 0, 13, 0}, {12, 11, 24, 11}, {12, 4, 17, 4}, {12, std::nullopt, 12, 11}, {12, 12, 12, 11}};
    for (const auto& c : cases) {
        const auto path = PulsePath(c.tiles, c.target);
        ASSERT_EQ(path.size(), c.steps);
        EXPECT_EQ(path.back(), c.last);
        for (std::size_t i = 0; i < c.tiles; ++i) EXPECT_EQ(path[i], i);
    }
    EXPECT_TRUE(PulsePath(0, std::nullopt).empty());

    const struct {
        double duration, delay;
        bool early;
        double overlap;
        bool last;
        double spacing;
    } spacings[] = {{0.3, 0, false, 0.1, false, 0.3}, {0.3, 0.2, false, 0.1, false, 0.5}, {0.3, 0, true, 0.1, false, 0.2},
                    {0.3, 0, true, 0.1, true, 0.3},   {0.1, 0, true, 0.1, false, 0.05}};
    for (const auto& s : spacings)
        EXPECT_NEAR(PulseSpacing(s.duration, s.delay, s.early, s.overlap, s.last), s.spacing, 1e-9) << s.duration << s.early;
}

/// Steps from the frame after zero until the showcase starts to grow (or `limit` seconds).
double SecondsToShowcase(Fixture& f, double limit)
{
    const auto* showcase = f.At("Canvas/Board/Showcase");
    double t = 0;
    while (t < limit && showcase->Rect().scale.x <= 0.0F) {
        f.Step();
        t += kFrame;
    }
    return t;
}

TEST(Trevasso2Light, TheLightRunsRoundAndOnToTheDrawnAnimalWhichComesUpInTheShowcase)
{
    const struct {
        const char* drawno;
        double seconds;  // 3.6 s of lap, 0.3 s a tile to the drawn one
        std::size_t ticks;
        const char* picture;
        const char* animal;
    } cases[] = {{"1", 3.9, 13, "animal_lion.svg", "lion"}, {"12", 7.2, 24, "animal_elephant.svg", "elephant"}};
    for (const auto& c : cases) {
        Fixture f;
        f.DrawToZero(Win(c.drawno), 60);
        const std::size_t timers = f.Count("*/api/app/gettimer?*");
        const double t = SecondsToShowcase(f, 10);
        EXPECT_NEAR(t, c.seconds, 0.25) << c.drawno;
        EXPECT_EQ(f.Plays("sounds/tick.wav"), c.ticks) << c.drawno;
        EXPECT_EQ(f.At<eng::Image>("Canvas/Board/Showcase/Animal")->sprite, std::string("pictures/trevasso2/") + c.picture);
        EXPECT_EQ(f.Text("Canvas/Board/Showcase/Number/Text"), c.drawno);
        // The settle ran in that frame: the clock is asked again, the animal calls.
        EXPECT_EQ(f.Count("*/api/app/gettimer?*"), timers + 1) << c.drawno;
        EXPECT_EQ(f.Plays(std::string("sounds/animal_") + c.animal + ".wav"), 1u) << c.drawno;
        EXPECT_TRUE(f.Active(std::string(kBoard) + "Animal_" + c.drawno + "/Light"));
        // The showcase grows for 0.5 s, stands 5 s, shrinks in 0.5 s.
        f.StepSeconds(0.6);
        EXPECT_FLOAT_EQ(f.At("Canvas/Board/Showcase")->Rect().scale.x, 1.0F);
        f.StepSeconds(4.8);
        EXPECT_FLOAT_EQ(f.At("Canvas/Board/Showcase")->Rect().scale.x, 1.0F);
        f.StepSeconds(0.8);
        EXPECT_FLOAT_EQ(f.At("Canvas/Board/Showcase")->Rect().scale.x, 0.0F);
    }
}

TEST(Trevasso2Light, ADrawWithNoAnimalToShowRunsTheLapAndStillSettles)
{
    // No win result (the request failed), or a number outside the board.
    for (const char* result : {"", "13"}) {
        Fixture f;
        f.DrawToZero(result[0] ? Win(result) : std::string(), 60);
        const std::size_t timers = f.Count("*/api/app/gettimer?*");
        f.StepSeconds(4.2);
        EXPECT_EQ(f.Plays("sounds/tick.wav"), 12u) << result;
        EXPECT_FLOAT_EQ(f.At("Canvas/Board/Showcase")->Rect().scale.x, 0.0F) << result;
        EXPECT_EQ(f.Count("*/api/app/gettimer?*"), timers + 1) << result;
        EXPECT_TRUE(f.Interactable("Canvas/Commands/BetButton")) << result;
        if (result[0]) {
            EXPECT_TRUE(f.log.Contains("Unhandled target index: 13"));
        }
    }
}

}  // namespace
}  // namespace trevasso2_test
