// The wire form of stakes: lines per position shape, the per-ticket sum, the body's key spelling.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/common/BetLines.h"
#include "games/common/Outcome.h"

namespace {

// Checks stakes on their way to the server and the replies on their way back. EncodeLines turns a
// position's key and stake into draw lines, StakesPerNumber sums such lines by number, and the
// body writer spells them as JSON that ReadCreateBetBody must read back unchanged. The last tests
// cover the ticket reply and the codecs that split a drawn result into parts. Expected lines use
// this plain struct, compared field by field with what the encoder returns.
struct Line {
    std::string drawno;
    float qty;
    float total;
    std::string label;
};

TEST(EncodeLines, EachShapeWritesItsLines)
{
    // Split divides the stake by the numbers found: 3 on " 0 - 00 -" gives two lines of 1.5, since
    // blanks are trimmed and the empty piece after the last dash is not counted. Each line keeps
    // the whole key, spaces included, as its label. Integer rounds 12.6 to 13 and leaves the label
    // empty.
    const struct {
        Common::LineShape shape;
        const char* key;
        float stake;
        std::vector<Line> lines;
    } cases[] = {
        {Common::LineShape::One, "7", 12.5f, {{"7", 1, 12.5f, "12.5"}}},
        {Common::LineShape::Split, "1-2", 10, {{"1", 5, 5, "1-2"}, {"2", 5, 5, "1-2"}}},
        {Common::LineShape::Split, " 0 - 00 -", 3, {{"0", 1.5f, 1.5f, " 0 - 00 -"}, {"00", 1.5f, 1.5f, " 0 - 00 -"}}},
        {Common::LineShape::Split, "17", 4, {{"17", 4, 4, "17"}}},
        {Common::LineShape::Split, " - ", 4, {}},  // no numbers: nothing is sent
        {Common::LineShape::Integer, "123", 12.6f, {{"123", 13, 13, ""}}},
    };
    for (const auto& c : cases) {
        const auto lines = Common::EncodeLines({c.shape}, c.key, c.stake);
        // Must stop the test on a mismatch, because the loop below indexes the expected lines by
        // the actual count.
        ASSERT_EQ(lines.size(), c.lines.size()) << c.key;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].drawno, c.lines[i].drawno) << c.key;
            EXPECT_FLOAT_EQ(lines[i].drawqty, c.lines[i].qty) << c.key;
            EXPECT_FLOAT_EQ(lines[i].drawtotal, c.lines[i].total) << c.key;
            EXPECT_EQ(lines[i].label, c.lines[i].label) << c.key;
        }
    }
}

TEST(StakesPerNumber, LinesOfOneNumberAddUp)
{
    // A split of 10 on 1 and 2 plus a straight 5 on 1; a Rebet line of 3 on 4 after a line of 2.
    std::vector<Common::SimpleDraw> lines = Common::EncodeLines({Common::LineShape::Split}, "1-2", 10);
    lines.push_back({"1", 5, 5, "1"});
    // Both lines have quantity 1, so the expected 5 can only come from adding the totals 2 and 3;
    // adding quantities would give 2.
    lines.push_back({"4", 1, 2, "2"});
    lines.push_back({"4", 1, 3, "3"});
    const auto stakes = Common::StakesPerNumber(lines);
    EXPECT_DOUBLE_EQ(stakes.at("1"), 10);
    EXPECT_DOUBLE_EQ(stakes.at("2"), 5);
    EXPECT_DOUBLE_EQ(stakes.at("4"), 5);
    EXPECT_EQ(stakes.size(), 3u);
}

TEST(CreateBetBody, TheCodecSpellsTheQuantityKeyWholeAmountsAndTheTimeId)
{
    // With the Integer shape the amount is written as 13 without a decimal point, and the draw
    // carries no label key.
    Common::CreateBetBody body{"u", "a", "g", "13", {{"123", 13, 13, ""}}, std::string("T-9")};
    EXPECT_EQ(Common::WriteCreateBetBody(body, {Common::LineShape::Integer}),
              R"({"userId":"u","adminId":"a","gameId":"g","timeid":"T-9","totalBet":"13","draws":[{"drawno":"123","drawqty":13,"drawtotal":13}]})");
    // An unset time id drops its key altogether rather than writing an empty or null value.
    body.timeid.reset();
    // The total stays "13" although the only draw is now 2.5: the writer copies the body's total
    // and does not add up the draws.
    body.draws = {{"5", 2.5f, 2.5f, "5-6"}};
    EXPECT_EQ(Common::WriteCreateBetBody(body, {Common::LineShape::Split, "qty"}),
              R"({"userId":"u","adminId":"a","gameId":"g","totalBet":"13","draws":[{"drawno":"5","qty":2.5,"drawtotal":2.5,"label":"5-6"}]})");
}

TEST(CreateBetBody, AShareGoesOutAsThePlainDecimalOfEveryDigitItsFloatHolds)
{
    const struct {
        float share;
        const char* text;  // nullptr: only read back
    } cases[] = {
        {10.0f / 3.0f, "3.3333333"}, {10.0f / 18.0f, "0.5555556"}, {1.0f / 18.0f, "0.055555556"},
        {5000.0f / 18.0f, "277.77777"}, {0.1f, "0.1"}, {12.5f, "12.5"}, {1.0f / 18000.0f, nullptr},
    };
    for (const auto& c : cases) {
        const Common::CreateBetBody body{"u", "a", "g", "1", {{"7", c.share, c.share, "7-8"}}, std::nullopt};
        const std::string text = Common::WriteCreateBetBody(body, {Common::LineShape::Split});
        if (c.text) {
            // The comma after the number makes the match exact: 0.1 written with further digits
            // would fail. It relies on the label following the total, as it does for Split.
            EXPECT_NE(text.find(std::string(R"("drawtotal":)") + c.text + ","), std::string::npos) << text;
        }
        const auto read = Common::ReadCreateBetBody(text);
        ASSERT_TRUE(read) << text;
        // Compared with exact equality on purpose, since a share that lost its last digit in the
        // text would still pass a tolerant float comparison.
        EXPECT_EQ(read->draws.at(0).drawtotal, c.share) << text;
        EXPECT_EQ(read->draws.at(0).drawqty, c.share) << text;
    }
}

TEST(ReadCreateBetReply, AnArrayShapeTakesTheFirstTicket)
{
    const auto shape = Common::TicketDataShape::Array;
    auto r = Common::ReadCreateBetReply(R"({"ticketData":[{"ticketid":"77"},{"ticketid":"78"}]})", shape);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->ticketid, "77");
    // An empty array is still a valid reply, only with an empty ticket id, so callers must check
    // the id as well as the result.
    r = Common::ReadCreateBetReply(R"({"ticketData":[]})", shape);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->ticketid.empty());
    EXPECT_FALSE(Common::ReadCreateBetReply(R"({"ticketData":{"ticketid":"1"}})", shape));
}

TEST(Outcomes, EachCodecReadsItsTextsAndRefusesTheRest)
{
    const struct {
        Common::OutcomeCodec codec;
        const char* drawno;
        std::vector<std::string> parts;  // empty: refused
    } cases[] = {
        {Common::Outcomes::Integer(), "7", {"7"}},
        {Common::Outcomes::Integer(), "-2", {"-2"}},
        {Common::Outcomes::Integer(), "x", {}},
        {Common::Outcomes::Integer(), "", {}},
        {Common::Outcomes::RankSuit(), "KH", {"K", "H"}},
        {Common::Outcomes::RankSuit(), "10S", {"10", "S"}},
        {Common::Outcomes::RankSuit(), "K", {}},
        {Common::Outcomes::Dashed(3), "3-1-4", {"3", "1", "4"}},
        {Common::Outcomes::Dashed(3), "3-1", {}},
        {Common::Outcomes::Dashed(3), "3-x-4", {}},
        {Common::Outcomes::OneOf({"00", "0", "12"}), "00", {"00"}},
        {Common::Outcomes::OneOf({"00", "0", "12"}), "13", {}},
    };
    // RankSuit takes the suit from the end, so "10S" keeps both digits in its rank, while a lone
    // "K" has nothing left for one of the two parts.
    for (const auto& c : cases) {
        const auto outcome = c.codec(c.drawno);
        if (c.parts.empty()) {
            EXPECT_FALSE(outcome) << c.drawno;
            // A refused text has no outcome, so the checks below, which dereference it, must be
            // skipped.
            continue;
        }
        ASSERT_TRUE(outcome) << c.drawno;
        EXPECT_EQ(outcome->parts, c.parts) << c.drawno;
        EXPECT_EQ(outcome->drawno, c.drawno);
    }
    EXPECT_EQ(Common::Outcomes::OneOf({"00"})("00")->number, 0);  // "00" keeps its text; the number is separate
    EXPECT_FALSE(Common::OutcomeCodec{}("7"));                  // a game without a codec reads nothing
}

}  // namespace
