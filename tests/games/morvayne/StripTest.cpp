// Morvayne's results strip: each card on its digit's background with the draw's time, and a
// booster picture only for a booster that has one.
#include <gtest/gtest.h>

#include "games/common/GameHistoryHandler.h"
#include "games/morvayne/Morvayne.h"
#include "support/GameScreen.h"

namespace {

TEST(MorvayneStrip, DigitBackgroundsTimesAndBoosterPictures)
{
    games_test::GameScreen s("Morvayne", Morvayne::RegisterAll, games_test::Options{});
    s.Reply("*/api/app/lastresults?*", R"({"success":true,"data":[
        {"drawno":"7","booster":2,"timeopen":"10:01","timeclose":"AM"},
        {"drawno":"3","booster":0,"timeopen":"09:59","timeclose":"AM"},
        {"drawno":"9","booster":4},{"drawno":"4","booster":5},{"drawno":"07","booster":2}]})");
    const auto cards = Common::GameHistoryHandler::Instance()->Cards();
    ASSERT_EQ(cards.size(), 5u);
    const struct { const char* result; const char* base; const char* time; const char* booster; } expected[] = {
        {"7", "pictures/morvayne/card_7.svg", "10:01 AM", "pictures/morvayne/badge_2x.svg"},
        {"3", "pictures/morvayne/card_3.svg", "09:59 AM", nullptr},  // no booster: no picture
        {"9", "pictures/morvayne/card_9.svg", "", "pictures/morvayne/badge_4x.svg"},
        {"4", "pictures/morvayne/card_4.svg", "", nullptr},          // beyond the three pictures
        {"07", "pictures/morvayne/card_base.svg", "", "pictures/morvayne/badge_2x.svg"},  // not a digit: the template's background
    };
    for (std::size_t i = 0; i < cards.size(); ++i) {
        EXPECT_EQ(cards[i]->m_Result->text, expected[i].result) << i;
        EXPECT_EQ(cards[i]->m_BaseImage->sprite, expected[i].base) << i;
        EXPECT_EQ(cards[i]->m_TimeText->text, expected[i].time) << i;
        const bool shown = cards[i]->m_BoosterImage->Object().ActiveSelf();
        EXPECT_EQ(shown, expected[i].booster != nullptr) << i;
        if (expected[i].booster) {
            EXPECT_EQ(cards[i]->m_BoosterImage->sprite, expected[i].booster) << i;
        }
    }
}

}  // namespace
