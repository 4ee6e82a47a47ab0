// The results strip and the last-race header: each card's horse number, name, picture, time and
// badge; the header of the newest draw with the default badge for an unboosted one; the booster
// popup for a boosted draw the player won, for three seconds, restarted by a newer one.
#include <gtest/gtest.h>

#include "Fixture.h"

namespace galdrin_test {
namespace {

const char* kResults = "*/api/app/lastresults?*";

// The number goes in as quoted text and the booster as a bare number, so a test can pass an empty
// or off-board drawno. The default times are the ones the header test expects back as "10:00
// 10:01".
std::string Result(const std::string& drawno, int booster, const std::string& open = "10:00", const std::string& close = "10:01")
{
    return R"({"drawno":")" + drawno + R"(","booster":)" + std::to_string(booster) + R"(,"timeopen":")" + open +
           R"(","timeclose":")" + close + R"("})";
}

// Joins the entries with commas in the order given. The first entry counts as the newest draw, so
// the order of the list decides which result reaches the header.
std::string Reply(const std::vector<std::string>& results)
{
    std::string data;
    for (const auto& r : results) data += (data.empty() ? "" : ",") + r;
    return R"({"success":true,"data":[)" + data + "]}";
}

TEST(GaldrinStrip, CardsShowEachHorseAndTheHeaderTheNewest)
{
    Fixture f;
    // Four results give three cards. The entry with the empty number gets no card, while 13, which
    // has no horse, still gets one with the name "Unknown".
    f.Reply(kResults, Reply({Result("12", 3), Result("5", 4, "09:58", "09:59"), Result("", 2), Result("13", 2)}));
    const auto cards = Galdrin::GameHistoryHandler::Instance()->Cards();
    ASSERT_EQ(cards.size(), 3u);
    // The newest result sits on its own card type and the older ones on HistoryBase. The casts
    // check the type as well as giving access to the fields, and a null stops the test before it
    // is used.
    auto* newest = dynamic_cast<Galdrin::HistoryBase_Special*>(cards[0]);
    ASSERT_NE(newest, nullptr);
    EXPECT_EQ(newest->m_Result->text, "12");
    EXPECT_EQ(newest->m_HorseName->text, "Star");
    EXPECT_EQ(newest->m_HorseImage->sprite, "pictures/galdrin/horse_12.svg");
    EXPECT_EQ(newest->m_BoosterImage->sprite, "pictures/galdrin/badge_3x.svg");
    EXPECT_TRUE(newest->m_BoosterImage->Object().ActiveSelf());

    auto* older = dynamic_cast<Galdrin::HistoryBase*>(cards[1]);
    ASSERT_NE(older, nullptr);
    EXPECT_EQ(older->m_TimeText->text, "09:58 09:59");
    EXPECT_EQ(older->m_HorseName->text, "Tiger");
    EXPECT_EQ(older->m_BoosterImage->sprite, "pictures/galdrin/badge_4x.svg");
    auto* unknown = dynamic_cast<Galdrin::HistoryBase*>(cards[2]);
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->m_HorseName->text, "Unknown");

    // The header must repeat the first entry of the reply: number, name, times, portrait and badge
    // all come from draw 12, not from the later entries.
    EXPECT_EQ(f.Text("Canvas/LastRace/NumberPlate/Number"), "12");
    EXPECT_EQ(f.Text("Canvas/LastRace/Name"), "Star");
    EXPECT_EQ(f.Text("Canvas/LastRace/Time"), "10:00 10:01");
    EXPECT_EQ(f.GameScreen::At<eng::Image>("Canvas/LastRace/Portrait")->sprite, "pictures/galdrin/horse_12.svg");
    EXPECT_EQ(f.GameScreen::At<eng::Image>("Canvas/LastRace/Booster")->sprite, "pictures/galdrin/badge_3x.svg");
}

// Checks three badge rules against each other. The newest card hides its badge for boosters 0 and
// 1, the header shows a badge for every booster tried, and a booster without a picture is treated
// differently on the newest card and on an older one.
TEST(GaldrinStrip, BadgesByBooster)
{
    struct Case {
        int booster;
        bool cardBadge;
        const char* header;
    } cases[] = {
        {1, false, "pictures/galdrin/badge_1x.svg"},
        {0, false, "pictures/galdrin/badge_1x.svg"},
        {2, true, "pictures/galdrin/badge_2x.svg"},
        {9, true, "pictures/galdrin/badge_1x.svg"},  // no picture of its own: the default one
    };
    for (const Case& c : cases) {
        Fixture f;
        // The second entry has booster 9 in every case, so the same unknown booster is seen on an
        // older card. With 9 in both places, the newest card shows a badge and the older one hides
        // it.
        f.Reply(kResults, Reply({Result("3", c.booster), Result("4", 9)}));
        const auto cards = Galdrin::GameHistoryHandler::Instance()->Cards();
        ASSERT_EQ(cards.size(), 2u);
        EXPECT_EQ(cards[0]->m_BoosterImage->Object().ActiveSelf(), c.cardBadge) << c.booster;
        EXPECT_FALSE(cards[1]->m_BoosterImage->Object().ActiveSelf()) << "an older card has no default badge";
        EXPECT_EQ(f.GameScreen::At<eng::Image>("Canvas/LastRace/Booster")->sprite, c.header) << c.booster;
    }
}

TEST(GaldrinStrip, ARefusedOrEmptyReplyLeavesStripAndHeader)
{
    Fixture f;
    // Sets a known state of two cards with horse 8, Meadow, in the header, so that a reply that
    // wrongly cleared or replaced either would show.
    f.Reply(kResults, Reply({Result("8", 1), Result("2", 1)}));
    for (const char* reply : {R"({"success":false,"data":[]})", R"({"success":true,"data":[]})"}) {
        // Each further reply needs a new request first. The first reply of a fixture needs no such
        // call.
        f.Api().FetchLastDrawResults();
        f.Reply(kResults, reply);
        EXPECT_EQ(Galdrin::GameHistoryHandler::Instance()->Cards().size(), 2u) << reply;
        EXPECT_EQ(f.Text("Canvas/LastRace/Name"), "Meadow");
    }
    // A newest entry without a number: no newest card, the header stays, older cards still come.
    f.Api().FetchLastDrawResults();
    f.Reply(kResults, Reply({Result("", 2), Result("6", 1)}));
    // One card, not three: the cards of 8 and 2 are gone, so a reply with data replaces the strip
    // even when its newest entry is unusable.
    EXPECT_EQ(Galdrin::GameHistoryHandler::Instance()->Cards().size(), 1u);
    EXPECT_EQ(f.Text("Canvas/LastRace/Name"), "Meadow");
}

TEST(GaldrinStrip, TheBoosterPopupShowsAWonBoostedDrawForThreeSeconds)
{
    Fixture f;
    // The win comes before the results because the popup needs both: the amount 150.5 from this
    // reply and the 3X from the results.
    f.Reply("*/api/app/tempwinamount?*", R"({"success":true,"winamount":150.5,"playamount":10})");
    f.Reply(kResults, Reply({Result("9", 3)}));
    ASSERT_TRUE(f.Active("Canvas/BoosterPopUp"));
    EXPECT_EQ(f.Text("Canvas/BoosterPopUp/Text"), "BONUS\n3X\nAmount - 150.5");
    f.StepSeconds(2.0);
    // A newer one restarts the three seconds.
    f.Api().FetchLastDrawResults();
    f.Reply(kResults, Reply({Result("9", 2)}));
    EXPECT_EQ(f.Text("Canvas/BoosterPopUp/Text"), "BONUS\n2X\nAmount - 150.5");
    // Four seconds have now passed since the first popup but only two since the second. Without
    // the restart it would already be hidden; the next 1.2 s bring the second to 3.2 s.
    f.StepSeconds(2.0);
    EXPECT_TRUE(f.Active("Canvas/BoosterPopUp"));
    f.StepSeconds(1.2);
    EXPECT_FALSE(f.Active("Canvas/BoosterPopUp"));
}

TEST(GaldrinStrip, NoPopupWithoutABoosterOrAWin)
{
    // Each case lacks just one condition: booster 3 with no win, then a win of 150 with booster 1.
    // Either one alone must not open the popup.
    const std::pair<const char*, int> cases[] = {{"0", 3}, {"150", 1}};
    for (const auto& [win, booster] : cases) {
        Fixture f;
        f.Reply("*/api/app/tempwinamount?*", std::string(R"({"success":true,"winamount":)") + win + R"(,"playamount":10})");
        f.Reply(kResults, Reply({Result("9", booster)}));
        EXPECT_FALSE(f.Active("Canvas/BoosterPopUp")) << win << " " << booster;
    }
}

}  // namespace
}  // namespace galdrin_test
