// Digit keys place chips; a held key repeats after the hold delay at the repeat rate.
#include <gtest/gtest.h>

#include <vector>

#include "games/common/KeyBetting.h"

namespace {

// Feeds key frames to a KeyBetting and notes when each chip was placed. The callback holds this
// object's address, so a Keyboard must not be copied or moved; the members it uses are declared
// before keys.
struct Keyboard {
    Common::GameProfile profile{};
    std::vector<std::pair<double, int>> placed;  // (time, index)
    double now = 0;
    Common::KeyBetting keys{profile, [this](int index) { placed.emplace_back(now, index); }};

    // The clock moves on after the keys are handled, so a placement is stamped with the start of
    // its frame and a press in the first frame reads 0.
    void Frame(const Common::DigitKeys& k, double dt)
    {
        keys.Frame(k, dt);
        now += dt;
    }
};

// The frame in which a key goes down reports it as both pressed and held; the frames after it use
// Held.
Common::DigitKeys Down(int d)
{
    Common::DigitKeys k;
    k.down[static_cast<std::size_t>(d)] = true;
    k.held[static_cast<std::size_t>(d)] = true;
    return k;
}
Common::DigitKeys Held(int d)
{
    Common::DigitKeys k;
    k.held[static_cast<std::size_t>(d)] = true;
    return k;
}

TEST(KeyBetting, EachDigitPlacesOnItsPositionAndOnlyTheFirstPressedCounts)
{
    // Digits 1 to 9 give the index one below them, and 0 comes last with index 9.
    const struct { int digit; int index; } cases[] = {{1, 0}, {3, 2}, {9, 8}, {0, 9}};
    for (const auto& c : cases) {
        Keyboard kb;
        kb.Frame(Down(c.digit), 1.0 / 60);
        ASSERT_EQ(kb.placed.size(), 1u);
        EXPECT_EQ(kb.placed[0].second, c.index);
    }
    Keyboard kb;
    Common::DigitKeys two = Down(5);
    two.down[2] = true;
    kb.Frame(two, 1.0 / 60);
    ASSERT_EQ(kb.placed.size(), 1u);
    EXPECT_EQ(kb.placed[0].second, 1);  // digit 2 is scanned before digit 5
}

TEST(KeyBetting, HoldingRepeatsAfterHalfASecondEveryTenthOfASecondUntilRelease)
{
    Keyboard kb;
    const double dt = 0.01;
    kb.Frame(Down(3), dt);
    while (kb.now < 1.0) kb.Frame(Held(3), dt);
    Common::DigitKeys up;
    up.up[3] = true;
    kb.Frame(up, dt);
    const auto count = kb.placed.size();
    for (int i = 0; i < 50; ++i) kb.Frame({}, dt);
    EXPECT_EQ(kb.placed.size(), count);  // nothing after the release
    ASSERT_GE(kb.placed.size(), 5u);
    EXPECT_NEAR(kb.placed[0].first, 0.0, 1e-9);
    // The half-second delay plus one repeat step of 0.1 gives 0.6; the tolerance allows about two
    // frames of 0.01.
    EXPECT_NEAR(kb.placed[1].first, 0.6, 0.021);
    for (std::size_t i = 2; i < kb.placed.size(); ++i) EXPECT_NEAR(kb.placed[i].first - kb.placed[i - 1].first, 0.1, 0.011);
    // The most there can be is the press at 0 and repeats at 0.6, 0.7, 0.8, 0.9 and 1.0, which
    // makes six.
    EXPECT_LE(kb.placed.size(), 6u);  // one at once, then about every 0.1 s from 0.6 s to 1.0 s
    EXPECT_EQ(kb.keys.currentHoldKey, -1);
}

TEST(KeyBetting, AKeyNoLongerHeldEndsTheHoldWithoutAReleaseEvent)
{
    Keyboard kb;
    kb.Frame(Down(7), 0.01);
    // An empty frame has neither held nor up set for digit 7, as when the release was missed.
    kb.Frame({}, 0.01);
    EXPECT_EQ(kb.keys.currentHoldKey, -1);
    for (int i = 0; i < 100; ++i) kb.Frame({}, 0.01);
    EXPECT_EQ(kb.placed.size(), 1u);
}

TEST(KeyBetting, WithoutHoldToBetAHeldKeyPlacesOnce)
{
    Keyboard kb;
    kb.keys.enableHoldToBet = false;
    kb.Frame(Down(4), 0.01);
    for (int i = 0; i < 100; ++i) kb.Frame(Held(4), 0.01);
    EXPECT_EQ(kb.placed.size(), 1u);
}

TEST(KeyBetting, ARefusedPlacementEndsTheHold)
{
    Keyboard kb;
    bool refuse = false;
    // The callback refers to keys inside its own initialiser, which works because it is first
    // called from Frame, after construction. It resets the hold while that Frame is still running.
    Common::KeyBetting keys{kb.profile, [&](int) {
                                 kb.placed.emplace_back(kb.now, 0);
                                 if (refuse) keys.ResetHoldState();
                             }};
    keys.Frame(Down(2), 0.01);
    refuse = true;
    // One second of holding would leave room for several repeats. After the reset the key is still
    // held but not pressed anew, so no new hold starts.
    for (int i = 0; i < 100; ++i) keys.Frame(Held(2), 0.01);
    EXPECT_EQ(kb.placed.size(), 2u);  // the press, then the first repeat that was refused
    EXPECT_EQ(keys.currentHoldKey, -1);
}

}  // namespace
