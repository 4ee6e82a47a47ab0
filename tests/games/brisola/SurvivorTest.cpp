// PlayerData and SoundManager survive screen changes; a reopened screen's duplicate hands its
// balance label and clips to the survivor.
#include <gtest/gtest.h>

#include "ScreenFixture.h"

namespace brisola_test {
namespace {

// Checks what outlives a screen and what is bound anew when it opens again, then the balance
// handling behind the header label. Two tests drive the screen by clicks and replies; the balance
// tests compare the static number sequences directly, then the coin arithmetic through the label.
// Where the label or a bet is tested, a getBalance reply comes first to set the amount.
TEST(BrisolaSurvivors, AReopenedScreenGetsTheBalanceOnItsOwnLabel)
{
    ScreenFixture f;
    f.Reply("*/api/app/getBalance?*", R"({"balance":250})");
    Brisola::PlayerData* first = &f.Player();
    Common::SoundManager* sound = Common::SoundManager::Instance();
    f.Click("Canvas/Header/CloseButton");
    f.Step();
    EXPECT_EQ(f.engine->ActiveScreenName(), "MainMenu");
    EXPECT_EQ(Brisola::PlayerData::Instance(), first);  // survived
    EXPECT_EQ(first->m_Coins.Get(), nullptr);           // its label went with the screen
    f.Open();
    EXPECT_EQ(Brisola::PlayerData::Instance(), first);
    EXPECT_EQ(Common::SoundManager::Instance(), sound);
    ASSERT_NE(first->m_Coins.Get(), nullptr);
    EXPECT_EQ(first->m_Coins.Get(), f.At<eng::Label>("Canvas/Header/Balance"));
    // The test has given no second balance reply yet, so this text comes from the amount the
    // survivor kept.
    EXPECT_EQ(f.Text("Canvas/Header/Balance"), "250.00");
    // Here the balance is a JSON string and must be read like a number.
    f.Reply("*/api/app/getBalance?*", R"({"balance":"75.5"})");
    EXPECT_EQ(f.Text("Canvas/Header/Balance"), "75.50");
    EXPECT_EQ(f.engine->TryFind("PlayerData"), &first->Object());  // the duplicate destroyed its object
}

TEST(BrisolaSurvivors, TheClickSoundPlaysOnChipSelectionAndPlacement)
{
    ScreenFixture f;
    f.Reply("*/api/app/getBalance?*", R"({"balance":250})");
    // The comparison below covers the whole call list, so sounds recorded earlier have to go.
    f.audio.ClearCalls();
    f.Click("Canvas/Chips/Bet5");
    f.Click("Canvas/Board/Bet_2");
    const std::vector<std::string> expected = {"PlayEffect sounds/click.wav", "PlayEffect sounds/click.wav"};
    EXPECT_EQ(f.audio.Calls(), expected);
}

TEST(BrisolaBalanceMirror, CountUpAndDecayFollowTheirSequences)
{
    const std::vector<std::string> up = Common::PlayerData::CountUpTexts(100.50f, 110.25f);
    const std::vector<std::string> expected = {"100.25", "101.25", "102.25", "103.25", "104.25", "107.25", "110.25", "110.25"};
    EXPECT_EQ(up, expected);
    EXPECT_TRUE(Common::PlayerData::CountUpTexts(110.0f, 100.0f).empty());
    // The thirds are taken from the unrounded value: 100, 66.67, 44.44 and 29.63 show as 100, 67,
    // 44 and 30. Rounding first would turn 67 into 45.
    const std::vector<long long> decay100 = {100, 67, 44, 30, 20, 13, 9, 6, 4, 3, 2, 1, 0};
    EXPECT_EQ(Common::PlayerData::DecaySequence(100), decay100);
    const std::vector<long long> decay25 = {25, 17, 11, 7, 5, 3, 2, 1, 0};
    EXPECT_EQ(Common::PlayerData::DecaySequence(25), decay25);
}

TEST(BrisolaBalanceMirror, SubtractAddAndTheLabel)
{
    ScreenFixture f;
    f.Reply("*/api/app/getBalance?*", R"({"balance":12.5})");
    EXPECT_EQ(f.Text("Canvas/Header/Balance"), "12.50");
    // 13 exceeds 12.50, so the balance stays whole and the next call can still take exactly 12.5.
    EXPECT_FALSE(f.Player().SubtractCoins(13));
    EXPECT_TRUE(f.Active("Canvas/NotEnoughCoins"));
    EXPECT_TRUE(f.Player().SubtractCoins(12.5f));
    EXPECT_EQ(f.Text("Canvas/Header/Balance"), "0.00");
    // There is no floor at zero: adding -3 to 0 shows -3.00.
    f.Player().AddCoins(-3);
    EXPECT_EQ(f.Text("Canvas/Header/Balance"), "-3.00");
}

}  // namespace
}  // namespace brisola_test
