// The wheel's clip file as the screen ships it: every number has its reveal and its rest pose,
// every reveal starts from one pose and ends on its own rest pose, and that pose brings the
// number's pocket, with the ball in it, under the marker at the top.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "games/common/ClipData.h"

namespace {

// The double-zero wheel clockwise from the rotor's zero angle, as the rotor picture draws it.
const char* const kWheelOrder[] = {"0",  "28", "9",  "26", "30", "11", "7",  "20", "32", "17", "5",  "22", "34",
                                   "15", "3",  "24", "36", "13", "1",  "00", "27", "10", "25", "29", "12", "8",
                                   "19", "31", "18", "6",  "21", "33", "16", "4",  "23", "35", "14", "2"};

std::map<std::string, eng::Clip> WheelClips()
{
    std::ifstream in(std::filesystem::path(TERMINAL_ASSETS_DIR) / "clips" / "quenmar_wheel.json");
    std::ostringstream text;
    text << in.rdbuf();
    auto clips = Common::ReadClips(text.str());
    EXPECT_TRUE(clips) << clips.error();
    return clips ? *clips : std::map<std::string, eng::Clip>{};
}

eng::PartKey PoseAt(const eng::Clip& clip, const std::string& part, double t)
{
    for (const auto& track : clip.tracks)
        if (track.part == part) return eng::SampleTrack(track, t);
    ADD_FAILURE() << "no track for " << part;
    return {};
}

/// The angle in [0, 360).
double Turn(double degrees)
{
    const double a = std::fmod(degrees, 360.0);
    return a < 0 ? a + 360.0 : a;
}

TEST(QuenmarWheelClips, EveryRevealStartsAlikeAndEndsOnItsNumberUnderTheMarker)
{
    const auto clips = WheelClips();
    ASSERT_EQ(clips.size(), 76u);
    const eng::Clip& first = clips.at("0");
    const double pocket = 360.0 / 38;
    for (std::size_t i = 0; i < 38; ++i) {
        const std::string number = kWheelOrder[i];
        SCOPED_TRACE(number);
        ASSERT_TRUE(clips.count(number) && clips.count("D" + number));
        const eng::Clip& reveal = clips.at(number);
        const eng::Clip& rest = clips.at("D" + number);
        EXPECT_FALSE(reveal.loop);
        EXPECT_GT(reveal.Length(), 3.0);
        for (const char* part : {"Rotor", "BallArm", "BallArm/Ball"}) {
            // One start for all: a reveal never depends on which pose the wheel was left in.
            const eng::PartKey a = PoseAt(reveal, part, 0), b = PoseAt(first, part, 0);
            EXPECT_NEAR(Turn(static_cast<double>(a.rotation)), Turn(static_cast<double>(b.rotation)), 0.01) << part;
            EXPECT_EQ(a.position, b.position) << part;
            // The reveal's last frame is the rest pose: reveal and rest pose meet without a jump.
            const eng::PartKey end = PoseAt(reveal, part, reveal.Length()), still = PoseAt(rest, part, 0);
            EXPECT_NEAR(Turn(static_cast<double>(end.rotation)), Turn(static_cast<double>(still.rotation)), 0.01) << part;
            EXPECT_EQ(end.position, still.position) << part;
        }
        // The pocket of the number stands at the top, and so does the ball, sitting in the pocket
        // ring (closer to the centre than where it started on the track).
        const double rotor = static_cast<double>(PoseAt(rest, "Rotor", 0).rotation);
        const double ball = static_cast<double>(PoseAt(rest, "BallArm", 0).rotation);
        EXPECT_NEAR(Turn(rotor + static_cast<double>(i) * pocket + 0.005), 0.005, 0.02);
        EXPECT_NEAR(Turn(ball + 0.005), 0.005, 0.02);
        EXPECT_LT(-PoseAt(rest, "BallArm/Ball", 0).position.y, -PoseAt(reveal, "BallArm/Ball", 0).position.y);
    }
}

}  // namespace
