// The Pellisk wheel on its screen: the forty clips of its file, the draw's clip played at zero
// with its sound, the rest pose from the first results, and a draw without a usable result that
// settles at once without replaying the last draw's clip.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "games/common/ClipData.h"

namespace pellisk_test {
namespace {

constexpr const char* kSpin = "PlayEffect sounds/wheel_spin.wav";

/// The rotation of `part` at the end of `clip`, in [0, 360), or its scale's x (`scale`).
float AtEnd(const eng::Clip& clip, const std::string& part, bool scale)
{
    // The first track that names the part decides the answer. A clip without such a track gives
    // -1, which matches neither an expected angle (0 to 324) nor an expected scale (0 or 1), so a
    // missing track fails the checks instead of passing as zero.
    for (const auto& track : clip.tracks)
        if (track.part == part) {
            const eng::PartKey key = eng::SampleTrack(track, clip.Length());
            if (scale) return key.scale.x;
            // fmod keeps the sign of its input, so a disc that turns backwards leaves a negative
            // remainder. Adding a full turn brings it into range: -396 becomes -36, then 324.
            const float r = std::fmod(key.rotation, 360.0F);
            return r < 0 ? r + 360.0F : r;
        }
    return -1;
}

TEST(PelliskWheelClips, EveryDigitHasItsRevealsAndRestPoseEndingUnderThePointer)
{
    std::ifstream in(std::filesystem::path(TERMINAL_ASSETS_DIR) / "clips" / "pellisk_wheel.json");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto clips = Common::ReadClips(text);
    ASSERT_TRUE(clips) << clips.error();
    for (int d = 0; d <= 9; ++d) {
        const std::string digit = std::to_string(d);
        // Digits sit 36 degrees apart, and the disc turns back by the digit's own angle: 5 gives
        // 360 - 180 = 180, and 8 gives 72. The outer remainder matters only for 0, where 360 must
        // become 0 to match the range AtEnd returns.
        const auto under = static_cast<float>((360 - 36 * d) % 360);
        // Four names for each of ten digits make the forty clips: the plain reveal, the two
        // booster reveals and the rest pose. All four must end at the same angle.
        for (const std::string& name : {digit, "A2X_" + digit, "A4X_" + digit, "D" + digit}) {
            ASSERT_TRUE(clips->contains(name)) << name;
            const eng::Clip& clip = clips->at(name);
            EXPECT_FALSE(clip.loop) << name;
            EXPECT_NEAR(AtEnd(clip, "Disc", false), under, 0.01) << name;
            EXPECT_EQ(AtEnd(clip, "Booster2X", true), name.starts_with("A2X_") ? 1.0F : 0.0F) << name;
            EXPECT_EQ(AtEnd(clip, "Booster4X", true), name.starts_with("A4X_") ? 1.0F : 0.0F) << name;
            EXPECT_EQ(AtEnd(clip, "Blur", true), 0.0F) << name << ": the streaks go when the disc stands";
        }
        EXPECT_GT(clips->at(digit).Length(), 3.0) << "a reveal turns for a while";
        EXPECT_EQ(clips->at("D" + digit).Length(), 0.0) << "a pose ends where it starts";
    }
}

// An opened screen with shortcuts for the wheel. Disc returns the raw rotation, whole turns
// included, so callers reduce it with fmod before comparing it with a digit's angle.
struct Drawing : Opened {
    float Disc() { return At("Canvas/Wheel/Disc")->Rect().rotation; }
    float Scale(const char* part) { return At(std::string("Canvas/Wheel/") + part)->Rect().scale.x; }
    // Matches the whole recorded call text, and sees only calls made since the last ClearCalls.
    bool Sounded(const std::string& call) const
    {
        const auto& calls = audio.Calls();
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
    // Runs a 90-second draw down to zero with the given win-result reply, then empties the audio
    // record. What Sounded finds afterwards therefore belongs to this reveal, not to the countdown
    // or an earlier draw.
    void DrawWith(const std::string& winResult)
    {
        DrawToZero(winResult, 90);
        audio.ClearCalls();
    }
};

TEST(PelliskWheel, PlaysTheDrawsClipWithItsSoundAndStandsOnTheDigit)
{
    Drawing f;
    f.Reply("*/api/app/lastresults?*", R"({"success":true,"data":[{"drawno":"8","booster":0}]})");
    EXPECT_FLOAT_EQ(f.Disc(), 72.0F);  // the rest pose "D8"
    EXPECT_TRUE(f.log.Contains("Setting initial animation to: D8"));

    f.DrawWith(R"({"data":[{"drawno":"5","booster":"2"}]})");
    auto* wheel = Pellisk::TorveskWheelController::Instance();
    ASSERT_NE(wheel, nullptr);
    EXPECT_TRUE(wheel->Playing());
    EXPECT_FALSE(f.Interactable("Canvas/Board/Bet_5")) << "no betting while the wheel turns";
    // The two steps bracket the half-second delay: silent at 0.35 s, heard by 0.6 s.
    f.StepSeconds(0.35);
    EXPECT_FALSE(f.Sounded(kSpin)) << "the wheel sound comes half a second in";
    f.StepSeconds(0.25);
    EXPECT_TRUE(f.Sounded(kSpin));
    f.StepSeconds(6.0);
    EXPECT_FALSE(wheel->Playing());
    // Digit 5 rests at 360 - 5 * 36 = 180 degrees.
    EXPECT_NEAR(std::fmod(f.Disc(), 360.0F), 180.0F, 0.01);
    EXPECT_FLOAT_EQ(f.Scale("Booster2X"), 1.0F);
    EXPECT_FLOAT_EQ(f.Scale("Booster4X"), 0.0F);
    EXPECT_TRUE(f.log.Contains("Animation finished: A2X_5"));
    EXPECT_TRUE(f.Sounded("StopEffects")) << "the wheel sound ends with the reveal";
    EXPECT_TRUE(f.Interactable("Canvas/Board/Bet_5")) << "printer mode reopens betting";
}

TEST(PelliskWheel, ADrawWithoutAUsableResultSettlesAtOnceAndNeverReplaysTheLastClip)
{
    const struct { const char* winResult; const char* logged; } cases[] = {
        {"", "No result for this draw"},                                   // the request failed
        {R"({"data":[{"drawno":"10","booster":4}]})", "No result for this draw"},  // not a digit
        {R"({"data":[]})", "No result for this draw"},                     // nothing drawn
    };
    for (const auto& c : cases) {
        Drawing f;
        // A good draw comes first, so there is a finished clip that could wrongly be played again.
        // Its digit 3 rests at 252 degrees.
        f.DrawWith(R"({"data":[{"drawno":"3","booster":4}]})");
        f.StepSeconds(6.5);
        ASSERT_NEAR(std::fmod(f.Disc(), 360.0F), 252.0F, 0.01);
        // Kept without fmod, so even a move by whole turns would show as a difference.
        const float rested = f.Disc();
        const std::size_t timers = f.Count("*/api/app/gettimer?*");

        f.DrawWith(c.winResult);
        f.Step();
        auto* wheel = Pellisk::TorveskWheelController::Instance();
        EXPECT_FALSE(wheel->Playing()) << c.winResult;
        EXPECT_TRUE(f.log.Contains(c.logged)) << c.winResult;
        // One second outlasts the half-second sound delay, so a reveal started by mistake would be
        // heard by now.
        f.StepSeconds(1.0);
        EXPECT_FLOAT_EQ(f.Disc(), rested) << "the wheel stays where it stood: " << c.winResult;
        EXPECT_FALSE(f.Sounded(kSpin)) << "no wheel sound: " << c.winResult;
        // The draw's own synchronisation, then the settle's.
        EXPECT_EQ(f.Count("*/api/app/gettimer?*"), timers + 2) << "the clock is asked for again: " << c.winResult;
        EXPECT_TRUE(f.Interactable("Canvas/Board/Bet_3")) << "betting comes back: " << c.winResult;
    }
}

TEST(PelliskWheel, LeavingTheScreenMidRevealStopsTheWheelSound)
{
    Drawing f;
    f.DrawWith(R"({"data":[{"drawno":"2","booster":0}]})");
    f.StepSeconds(1.0);
    ASSERT_TRUE(f.Sounded(kSpin));
    // Cleared after the spin sound was heard, so the StopEffects found below can only come from
    // leaving the screen.
    f.audio.ClearCalls();
    ASSERT_TRUE(f.engine->LoadScreen("MainMenu"));
    f.Step(2);
    EXPECT_TRUE(f.Sounded("StopEffects"));
}

}  // namespace
}  // namespace pellisk_test
