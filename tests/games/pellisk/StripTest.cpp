// Pellisk's results strip: every card shows a booster picture, the plain one where the draw had
// none or a booster beyond the pictures.
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "games/common/GameHistoryHandler.h"

namespace pellisk_test {
namespace {

constexpr const char* kPlain = "pictures/pellisk/strip_booster_none.svg";

struct Card {
    std::string result;
    std::string booster;
    bool shown;
};

std::vector<Card> Strip()
{
    std::vector<Card> cards;
    for (Common::HistoryBase* card : Common::GameHistoryHandler::Instance()->Cards())
        cards.push_back({card->m_Result->text, card->m_BoosterImage->sprite, card->m_BoosterImage->Object().ActiveSelf()});
    return cards;
}

TEST(PelliskStrip, EveryCardShowsItsBoosterPictureOrThePlainOne)
{
    Opened f;
    f.Reply("*/api/app/lastresults?*", R"({"success":true,"data":[
        {"drawno":"7","booster":2,"timeopen":"10:01","timeclose":"AM"},
        {"drawno":"3","booster":0},{"drawno":"9","booster":4},{"drawno":"4","booster":5},{"drawno":"","booster":2},
        {"drawno":"1","booster":1}]})");
    const auto cards = Strip();
    ASSERT_EQ(cards.size(), 5u);  // no card for the empty draw number
    const struct { const char* result; const char* booster; } expected[] = {
        {"7", "pictures/pellisk/strip_booster_2x.svg"},  // the newest card: entry 0 for booster 2
        {"3", kPlain},                                   // no booster: the card's own plain picture
        {"9", "pictures/pellisk/strip_booster_4x.svg"},  // entry 2 for booster 4
        {"4", kPlain},                                   // beyond the three pictures
        {"1", kPlain},
    };
    for (std::size_t i = 0; i < cards.size(); ++i) {
        EXPECT_EQ(cards[i].result, expected[i].result) << i;
        EXPECT_EQ(cards[i].booster, expected[i].booster) << i;
        EXPECT_TRUE(cards[i].shown) << "the booster picture shows on every card: " << i;
    }

    // The newest card shows the plain picture for a booster it has no picture of.
    f.Api().FetchLastDrawResults();
    f.Reply("*/api/app/lastresults?*", R"({"success":true,"data":[{"drawno":"5","booster":6},{"drawno":"2","booster":3}]})");
    const auto later = Strip();
    ASSERT_EQ(later.size(), 2u);
    EXPECT_EQ(later[0].booster, kPlain);
    EXPECT_EQ(later[1].booster, "pictures/pellisk/strip_booster_3x.svg");
}

}  // namespace
}  // namespace pellisk_test
