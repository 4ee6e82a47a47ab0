// The fly-to-centre reveal through whole draws: the drawn figure flies to the stage and grows,
// its animal's clip plays, it waits, flies back, hides, and the draw settles; a number without a
// figure moves nothing and still settles.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "Screen.h"

namespace trevasso1_test {
namespace {

std::string Figure(int n) { return "Canvas/Figures/Figure_" + std::to_string(n); }

bool Played(const Screen& s, const std::string& clip)
{
    // The call list keeps growing, so this finds a clip played at any time since the last
    // ClearCalls().
    const auto& calls = s.audio.Calls();
    return std::any_of(calls.begin(), calls.end(), [&](const std::string& c) { return c == "PlayEffect " + clip; });
}

TEST(Trevasso1Reveal, TheDrawnAnimalFliesToTheStageWaitsAndComesBackThenTheDrawSettles)
{
    Screen s;
    s.Coins(1000);
    eng::SceneObject& figure = *s.At(Figure(12));
    // The position is copied before the draw starts, since the flight moves the figure itself.
    const eng::Vec2 home = figure.Rect().WorldPosition();
    figure.Rect().scale = {0.8F, 0.8F};
    // The way back restores the scale stored here, at index number - 1, so 12 uses slot 11.
    // Changing only the figure's own scale would bring it back at the size it had when the screen
    // opened.
    s.Reveal().originalScales[11] = {0.8F, 0.8F};  // as if the screen had opened with it
    const eng::Vec2 stage = s.At("Canvas/Figures/Stage")->Rect().WorldPosition();

    s.DrawToZero(R"({"data":[{"drawno":"12"}]})", 60);
    EXPECT_TRUE(s.Active(Figure(12)));
    EXPECT_FALSE(s.Active(Figure(11)));
    s.StepSeconds(1.6);
    EXPECT_NEAR(figure.Rect().WorldPosition().x, stage.x, 0.5);
    EXPECT_NEAR(figure.Rect().WorldPosition().y, stage.y, 0.5);
    EXPECT_NEAR(figure.Rect().scale.x, 2.5F, 1e-3);
    EXPECT_TRUE(Played(s, "sounds/animal_elephant.wav"));
    // This baseline is taken after the draw's own timer request, so the one extra request expected
    // at the end belongs to the settle.
    const std::size_t timers = s.Count("*/api/app/gettimer?*");
    // 1.6 + 4.5 = 6.1 s after zero the figure is still waiting. The next 2.2 s, up to 8.3 s, cover
    // the flight back, the hiding and the settle.
    s.StepSeconds(4.5);
    EXPECT_TRUE(s.Active(Figure(12))) << "still at the centre";
    EXPECT_EQ(s.Count("*/api/app/gettimer?*"), timers) << "not settled yet";

    s.StepSeconds(2.2);
    EXPECT_FALSE(s.Active(Figure(12)));
    EXPECT_NEAR(figure.Rect().WorldPosition().x, home.x, 0.5);
    EXPECT_NEAR(figure.Rect().scale.x, 0.8F, 1e-3) << "its own scale again";
    EXPECT_EQ(s.Count("*/api/app/gettimer?*"), timers + 1) << "the settle resynchronises";
    EXPECT_TRUE(s.Interactable(Screen::Animal(1))) << "printer mode reopens betting";
}

TEST(Trevasso1Reveal, ANumberWithoutAFigureOrNoResultMovesNothingAndStillSettles)
{
    for (const std::string& reply : {std::string(R"({"data":[{"drawno":"13"}]})"), std::string(R"({"data":[{"drawno":"0"}]})"), std::string{}}) {
        Screen s;
        const std::size_t timers = s.Count("*/api/app/gettimer?*");
        s.DrawToZero(reply, 60);
        // Nine seconds outlast the 8.3 s that a full flight is given above, so the settle is due
        // even if the wait is the same without a figure.
        s.StepSeconds(9);
        for (int n = 1; n <= 12; ++n) EXPECT_FALSE(s.Active(Figure(n))) << reply << " " << n;
        const auto& calls = s.audio.Calls();
        // Searching for the common "animal_" prefix rules out every animal's clip while leaving
        // other effects free to play.
        EXPECT_FALSE(std::any_of(calls.begin(), calls.end(),
                                 [](const std::string& c) { return c.find("animal_") != std::string::npos; }))
            << reply;
        EXPECT_EQ(s.Count("*/api/app/gettimer?*"), timers + 2) << "the draw's own sync, then the settle's: " << reply;
        EXPECT_TRUE(s.Interactable(Screen::Animal(1))) << reply;
    }
}

TEST(Trevasso1Reveal, AnimalClipsFollowTheDrawNumbers)
{
    Screen s;
    const struct {
        int number;
        const char* clip;
    } cases[] = {{1, "sounds/animal_lion.wav"}, {4, "sounds/animal_sparrow2.wav"}, {12, "sounds/animal_elephant.wav"}};
    for (const auto& c : cases) {
        // Without this, a clip from an earlier row could satisfy the check for a later one.
        s.audio.ClearCalls();
        // The index holds the draw number itself, counted from 1, and not a zero-based slot like
        // originalScales.
        s.Reveal().objectIndex = c.number;
        s.Reveal().PlayAnimalSound();
        EXPECT_TRUE(Played(s, c.clip)) << c.number;
    }
    // 13 can really arrive here, because the win result stores it unrefused. It must end in a log
    // line and not in a lookup past the twelfth animal.
    s.Reveal().objectIndex = 13;
    s.Reveal().PlayAnimalSound();
    EXPECT_TRUE(s.log.Contains("Unhandled target index: 13"));
}

}  // namespace
}  // namespace trevasso1_test
