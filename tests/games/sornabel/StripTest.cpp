// The fruit strip: each card shows the number as sent with its fruit, the times and a booster
// picture only where the strip has one (booster 1 the plain picture on an older card; the newest
// card keeps its template's picture unless the booster has its own).
#include <gtest/gtest.h>

#include "Fixture.h"

namespace sornabel_test {
namespace {

struct Card {
    std::string number, fruit;
    bool fruitShown;
    std::string booster;  ///< the booster picture when shown, else ""
};

Card Read(Common::HistoryBase& card)
{
    auto* icon = card.Object().TryFind<eng::Image>("Icon");
    auto* badge = card.m_BoosterImage.Get();
    return {card.m_Result.Get()->text, icon->sprite, icon->Object().ActiveSelf(),
            badge->Object().ActiveSelf() ? badge->sprite : std::string{}};
}

TEST(SornabelStrip, CardsShowTheNumberItsFruitAndOnlyTheBoosterPicturesTheStripHas)
{
    Fixture f;
    auto* strip = Sornabel::GameHistoryHandler::Instance();
    strip->boosterSprites = {"b2.svg", "b3.svg"};
    strip->normalBoosterSprite = "b1.svg";
    f.Reply("*/api/app/lastresults?*",
            R"({"success":true,"data":[{"drawno":"12","booster":1,"timeopen":"10:00","timeclose":"10:01"},)"
            R"({"drawno":"5","booster":0},{"drawno":"7","booster":3},{"drawno":"8","booster":1},{"drawno":"9","booster":4},)"
            R"({"drawno":"13","booster":2},{"drawno":"x","booster":0}]})");
    const auto cards = strip->Cards();
    ASSERT_EQ(cards.size(), 7u);
    const std::string newestTemplateBadge = "pictures/sornabel/badge_2x.svg";
    const Card expected[] = {
        {"12", "pictures/sornabel/fruit_12.svg", true, ""},  // the template's badge, hidden as the template
        {"5", "pictures/sornabel/fruit_5.svg", true, ""},
        {"7", "pictures/sornabel/fruit_7.svg", true, "b3.svg"},
        {"8", "pictures/sornabel/fruit_8.svg", true, "b1.svg"},
        {"9", "pictures/sornabel/fruit_9.svg", true, ""},
        {"13", "", false, "b2.svg"},  // no default picture on this screen: the fruit is hidden
        {"x", "", false, ""},
    };
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const Card c = Read(*cards[i]);
        EXPECT_EQ(c.number, expected[i].number) << i;
        EXPECT_EQ(c.fruitShown, expected[i].fruitShown) << i;
        if (expected[i].fruitShown) {
            EXPECT_EQ(c.fruit, expected[i].fruit) << i;
        }
        EXPECT_EQ(c.booster, expected[i].booster) << i;
    }
    EXPECT_EQ(cards[0]->m_BoosterImage.Get()->sprite, newestTemplateBadge);
    EXPECT_EQ(cards[0]->m_TimeText.Get()->text, "10:00 10:01");
}

TEST(SornabelStrip, TheNewestCardTakesItsBoostersOwnPictureKeepingItsVisibility)
{
    Fixture f;
    auto* strip = Sornabel::GameHistoryHandler::Instance();
    strip->boosterSprites = {"b2.svg", "b3.svg"};
    strip->defaultSprite = "default.svg";
    f.Reply("*/api/app/lastresults?*", R"({"success":true,"data":[{"drawno":"3","booster":3},{"drawno":"13","booster":0}]})");
    const auto cards = strip->Cards();
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0]->m_BoosterImage.Get()->sprite, "b3.svg");
    EXPECT_FALSE(cards[0]->m_BoosterImage.Get()->Object().ActiveSelf()) << "the template's visibility";
    EXPECT_EQ(Read(*cards[1]).fruit, "default.svg") << "a number off the board shows the default picture";
}

}  // namespace
}  // namespace sornabel_test
