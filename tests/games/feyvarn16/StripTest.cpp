// The card screen's results strip and ticket rows: each result as its rank and suit pictures, the
// draw's time, a booster badge only for a booster that has one; a result that is no card code
// leaves its picture empty (and, in a ticket row, says why).
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "games/feyvarn16/Feyvarn16.h"
#include "support/GameScreen.h"

namespace {

using games_test::GameScreen;

constexpr const char* kPics = "pictures/feyvarn16/";

std::string Pic(const std::string& name) { return kPics + name + ".svg"; }

/// The picture an image shows, or "" when it is hidden.
std::string Shown(const eng::Handle<eng::Image>& image)
{
    // The sprite alone is not enough, since a hidden image can still hold one. The image must
    // exist, be enabled itself and have no inactive object above it; otherwise the result is
    // empty.
    const eng::Image* i = image.Get();
    return i && i->enabled && i->Object().ActiveInHierarchy() ? i->sprite : std::string{};
}

TEST(Feyvarn16Strip, EachResultShowsItsRankAndSuitPicturesItsTimeAndItsBadge)
{
    GameScreen s("Feyvarn16", Feyvarn16::RegisterAll, games_test::Options{});
    // Six results go in and four cards come out: "A" and the empty one are too short for a card
    // code, which leaves KH, QC, JX and AD in the reply's order.
    s.Reply("*/api/app/lastresults?*", R"({"success":true,"data":[
        {"drawno":"KH","booster":2,"timeopen":"10:01","timeclose":"AM"},
        {"drawno":"A","booster":3},
        {"drawno":"QC","booster":1,"timeopen":"09:59","timeclose":"AM"},
        {"drawno":"JX","booster":5},
        {"drawno":"","booster":2},
        {"drawno":"AD","booster":9}]})");
    const auto cards = Feyvarn16::GameHistoryHandler::Instance()->Cards();
    // The size is asserted because the loop below uses the same index for the cards and the four
    // expected rows.
    ASSERT_EQ(cards.size(), 4u) << "a result shorter than a card code gets no card";
    ASSERT_NE(dynamic_cast<Feyvarn16::HistoryBase_Special*>(cards[0]), nullptr) << "the newest on its own card";
    const struct {
        std::string rank, suit, time, badge;
    } expected[] = {
        {Pic("rank_K"), Pic("suit_H"), "10:01 AM", Pic("badge_2x")},
        {Pic("rank_Q"), Pic("suit_C"), "09:59 AM", ""},       // booster 1: no badge
        {Pic("rank_J"), "", "", Pic("badge_5x")},             // no suit X: no suit picture
        {Pic("rank_A"), Pic("suit_D"), "", ""},               // booster 9: beyond the badges
    };
    // The picture members belong to a template instantiated over two bases, so the newest card and
    // the older ones have different types. Both casts are tried and the one that is not null
    // supplies the pictures, while the time and the badge are read through the common pointer.
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const auto* card = dynamic_cast<Feyvarn16::CardHistory<Common::HistoryBase>*>(cards[i]);
        const auto* newest = dynamic_cast<Feyvarn16::CardHistory<Common::HistoryBase_Special>*>(cards[i]);
        ASSERT_TRUE(card || newest) << i;
        EXPECT_EQ(Shown(card ? card->m_CardName : newest->m_CardName), expected[i].rank) << i;
        EXPECT_EQ(Shown(card ? card->m_CardType : newest->m_CardType), expected[i].suit) << i;
        EXPECT_EQ(cards[i]->m_TimeText->text, expected[i].time) << i;
        EXPECT_EQ(Shown(cards[i]->m_BoosterImage), expected[i].badge) << i;
    }
}

TEST(Feyvarn16Strip, TicketRowsShowTheDrawnCardLetterByLetter)
{
    GameScreen s("Feyvarn16", Feyvarn16::RegisterAll, games_test::Options{});
    s.Reply("*/api/app/getBalance?*", R"({"success":true,"balance":100})");
    s.Click("Canvas/Header/InfoButton");
    // The step after the click lets the opened panel run a frame before its history request is
    // answered below.
    s.Step();
    const char* results[] = {"KH", "K1", "K", "9S", "QDX"};
    // Builds the reply's array with one ticket per result. The comma goes before every item but
    // the first, the doubled braces are literal braces to fmt, and the result also ends the ticket
    // id, so row 0 is T-KH.
    std::string items;
    for (const char* r : results)
        items += fmt::format(R"({}{{"ticketId":"T-{}","gameId":"feyvarn16","played":10,"won":0,"end":10,"status":0,)"
                             R"("statusName":"Pending","result":"{}","drawtime":"10:01AM","tickettime":"2025-06-25 10:00:31AM"}})",
                             items.empty() ? "" : ",", r, r);
    s.Reply("*/api/app/gamehistory?*", R"({"success":true,"message":"","data":[)" + items + "]}");
    // The two letters are looked up separately: K1 keeps its king though 1 is no suit, and 9S
    // keeps its spades though 9 is no rank. A lone K shows nothing at all, because a result
    // shorter than two letters is refused before its rank is used.
    const struct {
        std::string rank, suit;
    } expected[] = {
        {Pic("rank_K"), Pic("suit_H")},
        {Pic("rank_K"), ""},
        {"", ""},
        {"", Pic("suit_S")},
        {Pic("rank_Q"), Pic("suit_D")},  // letters after the second are passed over
    };
    // Rows follow the order of the reply, so one index serves the row's path, the result sent and
    // the expected pictures.
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const std::string row = fmt::format("Canvas/InfoPanel/Window/HistoryPage/Rows/Row{}", i);
        auto* data = s.At<Feyvarn16::GameHistoryData>(row);
        ASSERT_NE(data, nullptr) << row;
        EXPECT_EQ(s.Text(row + "/TicketId"), std::string("T-") + results[i]);
        EXPECT_EQ(s.Text(row + "/GameId"), "feyvarn16") << "the row names its own game";
        EXPECT_EQ(Shown(data->cardNameImage), expected[i].rank) << results[i];
        EXPECT_EQ(Shown(data->cardTypeImage), expected[i].suit) << results[i];
    }
    // The warnings come from K1, K and 9S in turn: a bad letter is named alone, while a result
    // that is too short is quoted whole.
    EXPECT_TRUE(s.log.Contains(Log::Level::Warning, "Unsupported card type: 1"));
    EXPECT_TRUE(s.log.Contains(Log::Level::Warning, "Invalid or null card result: K"));
    EXPECT_TRUE(s.log.Contains(Log::Level::Warning, "Unsupported card name: 9"));
}

}  // namespace
