// The clip file format: keys with rest-pose defaults, frame sequences, and the files it refuses.
#include <gtest/gtest.h>

#include "games/common/ClipData.h"

namespace {

// Parses clip files from text and checks the clips that come out, or the error for a file that is
// refused. One clip moves a part through timed keys, the other plays a list of frames; both end up
// in the same map, looked up by name. Length comes from the key clip's 1.5 seconds, or from frames
// over rate, here 2 / 6.
TEST(ReadClips, KeysFramesAndDefaults)
{
    const auto clips = Common::ReadClips(R"({"clips":{
        "win_7":{"length":1.5,"parts":[{"part":"Arm","keys":[{"t":0},{"t":1.5,"pos":[10,-4],"rot":90,"scale":[2,2]}]}]},
        "spin":{"frames":["a.svg","b.svg"],"fps":6,"framePart":"Body","loop":true}}})");
    ASSERT_TRUE(clips) << clips.error();
    ASSERT_EQ(clips->size(), 2u);
    const eng::Clip& win = clips->at("win_7");
    EXPECT_DOUBLE_EQ(win.Length(), 1.5);
    ASSERT_EQ(win.tracks.size(), 1u);
    EXPECT_EQ(win.tracks[0].part, "Arm");
    ASSERT_EQ(win.tracks[0].keys.size(), 2u);
    EXPECT_EQ(win.tracks[0].keys[0].position, (eng::Vec2{0, 0}));  // absent: the rest pose
    EXPECT_EQ(win.tracks[0].keys[0].scale, (eng::Vec2{1, 1}));
    EXPECT_EQ(win.tracks[0].keys[1].position, (eng::Vec2{10, -4}));
    EXPECT_FLOAT_EQ(win.tracks[0].keys[1].rotation, 90);
    const eng::Clip& spin = clips->at("spin");
    EXPECT_TRUE(spin.loop);
    EXPECT_EQ(spin.frames.size(), 2u);
    EXPECT_DOUBLE_EQ(spin.Length(), 2.0 / 6);  // a frame sequence lasts its frames
    EXPECT_EQ(spin.framePart, "Body");
}

// Each file has one fault, from key times running backwards (1, then 0.5) to text that is not JSON
// at all, and the reader must return an error instead of a partial set of clips.
TEST(ReadClips, RefusesWhatItCannotPlay)
{
    const struct { const char* file; const char* message; } cases[] = {
        {R"({"clips":{"a":{"parts":[{"part":"P","keys":[{"t":1},{"t":0.5}]}]}}})", "keys out of time order"},
        {R"({"clips":{"a":{"parts":[{"part":"P","keys":[{"t":0,"pos":[1]}]}]}}})", "a point needs two numbers"},
        {R"({"clips":{"a":{"length":"long"}}})", "length"},
        {R"({"clips":[]})", "clips"},
        {"not json", "parse error"},
    };
    for (const auto& c : cases) {
        const auto clips = Common::ReadClips(c.file);
        ASSERT_FALSE(clips) << c.file;
        // Looks for a fragment only, so the message may carry more detail around it.
        EXPECT_NE(clips.error().find(c.message), std::string::npos) << clips.error();
    }
}

}  // namespace
