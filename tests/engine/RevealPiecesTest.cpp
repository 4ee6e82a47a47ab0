// The reveal pieces: a spin eased onto its target, and named clips on a picture's parts.
#include <cmath>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/ClipPlayer.h"
#include "engine/Controls.h"
#include "engine/SceneObject.h"
#include "engine/Spin.h"

namespace enginetest {
namespace {

// Brings an angle into [0, 360). fmod keeps the sign of its input, so -1710 gives -270 first and
// then 90.
float Turn(float degrees)
{
    const float r = std::fmod(degrees, 360.0F);
    return r < 0 ? r + 360.0F : r;
}

TEST(SpinThenEase, SpinsFreelyThenRestsOnTheTargetAfterTheExtraTurns)
{
    // Each case spins for 3 seconds and eases for 2. In the first the spin ends at 2160, a whole
    // number of turns; one extra turn and 36 degrees more give 2556. In the third it ends at -1080
    // and goes on backwards by 630 to -1710, which is 90 again.
    const struct { float start, velocity, target; int turns; } cases[] = {
        {0, 720, 36, 1},
        {350, 720, 10, 2},
        {0, -360, 90, 1},  // turning the other way still ends on 90
        {45, 500, 45, 0},
    };
    for (const auto& c : cases) {
        const eng::SpinThenEase spin({.startAngle = c.start, .degreesPerSecond = c.velocity, .spinSeconds = 3,
                                      .easeSeconds = 2, .targetAngle = c.target, .extraTurns = c.turns});
        EXPECT_FLOAT_EQ(spin.AngleAt(1.5), c.start + c.velocity * 1.5F);
        const float easeStart = c.start + c.velocity * 3;
        EXPECT_FLOAT_EQ(spin.AngleAt(3), easeStart);
        EXPECT_NEAR(Turn(spin.FinalAngle()), Turn(c.target), 1e-3);
        // The ease keeps the spin's direction and goes at least the extra turns further.
        const float travelled = (spin.FinalAngle() - easeStart) * (c.velocity < 0 ? -1.0F : 1.0F);
        EXPECT_GE(travelled, 360.0F * static_cast<float>(c.turns) - 1e-3F);
        // With the bound above, this fixes the distance: the extra turns plus less than one more
        // turn to reach the target.
        EXPECT_LT(travelled, 360.0F * static_cast<float>(c.turns + 1));
        EXPECT_FLOAT_EQ(spin.AngleAt(5), spin.FinalAngle());
        EXPECT_FLOAT_EQ(spin.AngleAt(9), spin.FinalAngle());
        EXPECT_TRUE(spin.DoneAt(5));
        EXPECT_FALSE(spin.DoneAt(4.99));
    }
}

TEST(SpinThenEase, FromTheReadBackAngleTheEaseEndsOnTheTargetItself)
{
    // The ease starts where the spin left the body, read back into [0, 360), and ends on the
    // target as given (a turn lower when the target lies above that start).
    const struct { float start, target, easeStart, final; } cases[] = {
        {350, -38, 350, -38},   // 388 degrees clockwise
        {10, -2, 10, -2},       // only 12
        {0, -344, 0, -344},
        {200, -20, 200, -20},
        {100, 200, 100, -160},  // a target above the start comes round once more
    };
    for (const auto& c : cases) {
        // -600 degrees a second for 3 seconds is exactly five turns, so the angle read back equals
        // the start. In the last case the target 200 lies above the start 100, so the ease ends at
        // 200 - 360 = -160.
        const eng::SpinThenEase spin({.startAngle = c.start, .degreesPerSecond = -600, .spinSeconds = 3, .easeSeconds = 2,
                                      .targetAngle = c.target, .stop = eng::SpinStop::FromReadBackAngle});
        EXPECT_FLOAT_EQ(spin.AngleAt(1), c.start - 600);
        EXPECT_NEAR(spin.EaseStart(), c.easeStart, 1e-3) << c.start;
        EXPECT_FLOAT_EQ(spin.FinalAngle(), c.final) << c.start;
        EXPECT_NEAR(spin.AngleAt(4), c.easeStart + (c.final - c.easeStart) * 0.875F, 1e-3) << c.start;  // 1-(1/2)^3
        EXPECT_FLOAT_EQ(spin.AngleAt(5), c.final);
    }
}

class ClipPlayerTest : public EngineTest {
protected:
    ClipPlayerTest()
    {
        eng::SceneObject& root = engine->CreateObject("Figure");
        arm = &root.CreateChild("Arm");
        face = &root.CreateChild("Face");
        face->AddComponent<eng::Image>().sprite = "face0.svg";
        player = &root.AddComponent<eng::ClipPlayer>();
        eng::Clip wave;
        wave.length = 1;
        // Each key holds time, position, rotation and scale. The track finds its part by the name
        // of the child object, so "Arm" must match the child made above.
        wave.tracks = {{"Arm", {{0, {0, 0}, 0, {1, 1}}, {1, {10, 20}, 90, {2, 2}}}}};
        player->AddClip("win_7", wave);
        eng::Clip blink;
        // Three pictures at 6 a second make a clip of half a second.
        blink.frames = {"face0.svg", "face1.svg", "face2.svg"};
        blink.framesPerSecond = 6;
        blink.framePart = "Face";
        player->AddClip("blink", blink);
        // One frame passes here so that the new components have started before a test plays a
        // clip.
        engine->Step(1.0 / 60);
    }
    void Seconds(double s) { engine->StepFor(s, 1.0 / 60); }

    eng::SceneObject* arm = nullptr;
    eng::SceneObject* face = nullptr;
    eng::ClipPlayer* player = nullptr;
};

TEST_F(ClipPlayerTest, AKeyframedClipMovesItsPartAndCallsBackOnceAtItsEnd)
{
    int done = 0;
    ASSERT_TRUE(player->Play("win_7", [&] { ++done; }));
    Seconds(0.5);
    // Halfway between the keys the rotation is 45. One frame moves it by 1.5 degrees, so the
    // tolerance of 2 allows for being a frame off.
    EXPECT_NEAR(arm->Rect().rotation, 45, 2);
    EXPECT_NEAR(arm->Rect().anchoredPosition.x, 5, 0.3);
    EXPECT_EQ(done, 0);
    // This passes the clip's end at 1 second. The values are then exactly those of the last key,
    // not some way past it.
    Seconds(0.6);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(arm->Rect().rotation, 90);
    EXPECT_EQ(arm->Rect().scale, (eng::Vec2{2, 2}));
    EXPECT_FALSE(player->Playing());
    // Another second would show a second callback or a clip that starts over.
    Seconds(1);
    EXPECT_EQ(done, 1);
}

TEST_F(ClipPlayerTest, AFrameSequenceStepsTheSpriteAndHoldsTheLastFrame)
{
    bool done = false;
    ASSERT_TRUE(player->Play("blink", [&] { done = true; }));
    EXPECT_EQ(face->GetComponent<eng::Image>()->sprite, "face0.svg");
    // 0.2 s at 6 pictures a second is 1.2, so the second picture shows. At 0.6 s the clip is over
    // and the last one stays.
    Seconds(0.2);
    EXPECT_EQ(face->GetComponent<eng::Image>()->sprite, "face1.svg");
    Seconds(0.4);
    EXPECT_TRUE(done);
    EXPECT_EQ(face->GetComponent<eng::Image>()->sprite, "face2.svg");
}

TEST_F(ClipPlayerTest, AnUnknownNameIsRefusedAndAStoppedClipNeverCallsBack)
{
    Log::Capture log;
    // Both Play calls share the flag, so it must stay false through the refused clip and through
    // the stopped one.
    bool called = false;
    EXPECT_FALSE(player->Play("win_12", [&] { called = true; }));
    EXPECT_TRUE(log.Contains(Log::Level::Error, "No clip named 'win_12' on Figure"));
    EXPECT_FALSE(player->Pose("win_12", 0));
    ASSERT_TRUE(player->Play("win_7", [&] { called = true; }));
    Seconds(0.2);
    player->Stop();
    // Long enough for the clip to have ended had it kept running, so a callback that outlived Stop
    // would show here.
    Seconds(2);
    EXPECT_FALSE(called);
    EXPECT_FALSE(player->Playing());
}

}  // namespace
}  // namespace enginetest
