// The results strip of the Brisola screen, filled by the last-results reply.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ScreenFixture.h"

namespace brisola_test {
namespace {

// Feeds JSON replies to the strip and compares the cards that come out. Entry and Reply build the
// body, the fixture delivers it, and Strip reads the scene back into plain Card values, so the
// tests compare data and not scene objects. The first reply in a test needs no call before it; a
// later one on the same fixture follows FetchLastDrawResults, and a Step runs before the strip is
// read again.
constexpr const char* kLastResults = "*/api/app/lastresults?*";

// The arguments are pasted in unescaped, so a quote or backslash in one would break the JSON. The
// booster goes in as a bare number, the other three as strings.
std::string Entry(const std::string& drawno, const std::string& timeopen, int booster, const std::string& timeclose = "PM")
{
    return R"({"drawno":")" + drawno + R"(","booster":)" + std::to_string(booster) + R"(,"timeopen":")" + timeopen +
           R"(","timeclose":")" + timeclose + R"("})";
}

std::string Reply(const std::vector<std::string>& entries)
{
    std::string data;
    // The comma is added only once data holds something, so entries a and b give a,b with none at
    // either end, and an empty list gives "data":[].
    for (const std::string& e : entries) data += (data.empty() ? "" : ",") + e;
    return R"({"success":true,"data":[)" + data + "]}";
}

struct Card {
    std::string kind;  // "newest" or "older"
    std::string result;
    std::string time;
    std::string badge;  // the booster picture shown, "" when hidden
    float x = 0;
};

// Cards come back in child order, which the first test ties to the screen by checking that x
// grows. Without a handler the list is empty, and the size checks of the tests then fail.
std::vector<Card> Strip(const ScreenFixture&)
{
    std::vector<Card> cards;
    const auto* strip = Brisola::GameHistoryHandler::Instance();
    if (!strip) return cards;
    const eng::SceneObject* parent = strip->m_HistoryBaseParent.Get();
    for (const eng::SceneObject* object : parent->Children()) {
        // An object marked for destruction can still be among the children; counting it would mix
        // cards of an earlier reply with the new ones.
        if (object->IsDestroying() || !object->ActiveSelf()) continue;
        const auto* base = object->GetComponent<Common::HistoryBase>();
        const eng::Image* badge = base->m_BoosterImage.Get();
        // The component's dynamic type tells the kinds apart. The sprite is reported only while
        // the badge object is active, because a hidden image may still hold one.
        cards.push_back({dynamic_cast<const Common::HistoryBase_Special*>(base) ? "newest" : "older", base->m_Result->text,
                         base->m_TimeText->text, badge->Object().ActiveSelf() ? badge->sprite : "",
                         object->WorldRect().x});
    }
    return cards;
}

TEST(BrisolaStrip, NewestResultOnTheHighlightedCardThenTheOthersInReplyOrder)
{
    ScreenFixture f;
    f.Reply(kLastResults, Reply({Entry("7", "10:05", 0), Entry("3", "10:04", 1), Entry("0", "10:03", 0),
                                 Entry("9", "10:02", 0), Entry("1", "10:01", 0, "AM")}));
    const auto cards = Strip(f);
    ASSERT_EQ(cards.size(), 5u);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"newest", "7"}, {"older", "3"}, {"older", "0"}, {"older", "9"}, {"older", "1"}};
    for (std::size_t i = 0; i < cards.size(); ++i) {
        EXPECT_EQ(cards[i].kind, expected[i].first) << i;
        EXPECT_EQ(cards[i].result, expected[i].second) << i;
        if (i > 0) {
            EXPECT_GT(cards[i].x, cards[i - 1].x) << "cards stand side by side, newest on the left";
        }
    }
    // Open and close time are apart on the card.
    EXPECT_EQ(cards[0].time, "10:05 PM");
    EXPECT_EQ(cards[4].time, "10:01 AM");
}

TEST(BrisolaStrip, BoosterPictureOnlyForBoostersTheListHas)
{
    ScreenFixture f;
    // The screen has pictures for boosters 2 to 5.
    struct Case {
        int booster;
        std::string badge;
    };
    // 2 and 5 are the ends of the range, 1 and 6 lie just outside it, and 0 and -3 cover no
    // booster and a negative one.
    const std::vector<Case> cases = {
        {0, ""}, {1, ""}, {2, "pictures/brisola/booster_2.svg"}, {5, "pictures/brisola/booster_5.svg"}, {6, ""}, {-3, ""}};
    // Booster 3 goes first and takes the highlighted card, so the cases land on ordinary cards and
    // cases[i] is found at cards[i + 1].
    std::vector<std::string> entries = {Entry("4", "09:00", 3)};
    for (const Case& c : cases) entries.push_back(Entry("5", "09:01", c.booster));
    f.Reply(kLastResults, Reply(entries));
    const auto cards = Strip(f);
    ASSERT_EQ(cards.size(), cases.size() + 1);
    EXPECT_EQ(cards[0].badge, "pictures/brisola/booster_3.svg") << "the newest card";
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(cards[i + 1].badge, cases[i].badge) << "booster " << cases[i].booster;

    f.Api().FetchLastDrawResults();
    f.Reply(kLastResults, Reply({Entry("4", "09:02", 1)}));
    f.Step();
    ASSERT_EQ(Strip(f).size(), 1u);
    EXPECT_EQ(Strip(f)[0].badge, "") << "booster 1 is no booster picture on the newest card either";
}

TEST(BrisolaStrip, EntriesWithoutADrawNumberLeaveNoCard)
{
    ScreenFixture f;
    // The first entry is one of those without a number. Its highlighted card is not passed on to
    // the next entry, so result 2 still comes out as "older".
    f.Reply(kLastResults, Reply({Entry("", "10:05", 0), Entry("2", "10:04", 0), Entry("", "10:03", 0), Entry("8", "10:02", 0)}));
    const auto cards = Strip(f);
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0].kind, "older");
    EXPECT_EQ(cards[0].result, "2");
    EXPECT_EQ(cards[1].result, "8");
}

TEST(BrisolaStrip, EachReplyRebuildsTheStripAndAFailedOneKeepsIt)
{
    ScreenFixture f;
    f.Reply(kLastResults, Reply({Entry("6", "10:05", 0), Entry("5", "10:04", 0)}));
    f.Step();
    // A refusal that still carries data, a success without entries, and text that is not JSON:
    // after each, the cards 6 and 5 must still stand.
    for (const std::string bad : {R"({"success":false,"data":[{"drawno":"1"}]})", R"({"success":true,"data":[]})", "not json"}) {
        f.Api().FetchLastDrawResults();
        f.Reply(kLastResults, bad);
        f.Step();
        const auto cards = Strip(f);
        ASSERT_EQ(cards.size(), 2u) << bad;
        EXPECT_EQ(cards[0].result, "6") << bad;
    }
    f.Api().FetchLastDrawResults();
    f.Reply(kLastResults, Reply({Entry("4", "10:06", 2), Entry("6", "10:05", 0), Entry("5", "10:04", 0)}));
    f.Step();
    const auto cards = Strip(f);
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(cards[0].kind, "newest");
    EXPECT_EQ(cards[0].result, "4");
    EXPECT_EQ(cards[1].kind, "older");
    EXPECT_EQ(cards[1].result, "6");
    // ChildCount includes the objects that Strip skips, so this shows that the two earlier cards
    // have left the parent and are not merely hidden.
    EXPECT_EQ(Brisola::GameHistoryHandler::Instance()->m_HistoryBaseParent->ChildCount(), 3u) << "the old cards are gone";
}

}  // namespace
}  // namespace brisola_test
