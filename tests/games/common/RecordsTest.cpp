// The replies' edge cases: numbers as text, missing keys, the booster rule, mistyped values.
#include <gtest/gtest.h>

#include "games/common/Records.h"

namespace {

// A reader's result has two levels: no value when the body cannot be used at all, and a value with
// defaults when only a member is missing or unreadable. Here an unreadable balance still gives a
// result, holding 0, so a caller cannot tell it from a real balance of zero.
TEST(ReadBalance, TakesTheBalanceAsTextOrNumber)
{
    const struct { const char* body; float value; } cases[] = {
        {R"({"success":true,"balance":"120.50"})", 120.5f},
        {R"({"balance":120.5})", 120.5f},
        {R"({"balance":7})", 7.0f},
        {R"({"success":true})", 0.0f},         // missing counts as "0"
        {R"({"balance":"lots"})", 0.0f},       // not a number
        {R"({"balance":"1,234.50"})", 1234.5f}, // thousands grouped
        {R"({"balance":"12,34"})", 0.0f},      // no grouping in threes: unreadable
        {R"({"balance":null})", 0.0f},
    };
    for (const auto& c : cases) {
        const auto r = Common::ReadBalance(c.body);
        // Stops the test before the next line dereferences a missing result; the streamed body
        // names the failing row.
        ASSERT_TRUE(r) << c.body;
        EXPECT_FLOAT_EQ(*r, c.value) << c.body;
    }
    // An array is valid JSON but not an object, so it gives no value, just as text that does not
    // parse does.
    EXPECT_FALSE(Common::ReadBalance("[1,2]"));
    EXPECT_FALSE(Common::ReadBalance("not json"));
}

TEST(ReadWinResult, BoosterOneIsTheOnlyBoosterDraw)
{
    // The number 1 alone sets the flag: 2 does not, nor does the text "1", although a draw number
    // is taken as either text or number (3 reads as "3"). An empty list and a missing one both
    // read as a result without data, not as a failure.
    const struct { const char* body; bool hasData; const char* drawno; bool boosterOne; } cases[] = {
        {R"({"data":[{"drawno":"7","booster":1}]})", true, "7", true},
        {R"({"data":[{"drawno":"7","booster":0}]})", true, "7", false},
        {R"({"data":[{"drawno":"7","booster":2}]})", true, "7", false},
        {R"({"data":[{"drawno":"7"}]})", true, "7", false},
        {R"({"data":[{"drawno":"7","booster":"1"}]})", true, "7", false},
        {R"({"data":[{"drawno":3}]})", true, "3", false},
        {R"({"data":[]})", false, "", false},
        {R"({"success":true})", false, "", false},
    };
    for (const auto& c : cases) {
        const auto r = Common::ReadWinResult(c.body);
        ASSERT_TRUE(r) << c.body;
        EXPECT_EQ(r->hasData, c.hasData) << c.body;
        EXPECT_EQ(r->drawno, c.drawno) << c.body;
        EXPECT_EQ(r->boosterIsOne, c.boosterOne) << c.body;
    }
}

TEST(ReadTimeApiResponse, ReadsTimeAsTextAndKeepsDefaultsForMissingKeys)
{
    auto r = Common::ReadTimeApiResponse(R"({"time":"45.6","totalTimer":60,"gameId":"g","type":"x"})");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->time, "45.6");
    EXPECT_FLOAT_EQ(r->totalTimer, 60);
    // The types are swapped against the first body: the number 45.6 becomes text and the text "60"
    // becomes a number, with the same outcome.
    r = Common::ReadTimeApiResponse(R"({"time":45.6,"totalTimer":"60"})");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->time, "45.6");
    EXPECT_FLOAT_EQ(r->totalTimer, 60);
    r = Common::ReadTimeApiResponse(R"({"totalTimer":60,"time":null})");
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->time.empty());
    // A value that cannot be converted refuses the whole reply here, where ReadBalance falls back
    // to 0.
    EXPECT_FALSE(Common::ReadTimeApiResponse(R"({"time":{"a":1}})"));
    EXPECT_FALSE(Common::ReadTimeApiResponse(R"({"totalTimer":"soon"})"));
    EXPECT_FALSE(Common::ReadTimeApiResponse("[]"));
}

TEST(CreateBetBody, IsWrittenInDeclarationOrderAndReadsBack)
{
    // The quote in the second id must be escaped and the ampersand left alone. 0.1f is not exact
    // in binary, so widening it to double before writing would show extra digits instead of 0.1.
    // The last member is unset and must leave no key behind.
    Common::CreateBetBody body{"u&1", "a\"2", "g", "12.75", {{"4", 1, 12.75f, "12.75"}, {"0", 1, 0.1f, "0.1"}}, std::nullopt};
    const std::string text = Common::WriteCreateBetBody(body);
    // The whole text is compared, so a change in key order or number format fails here even if the
    // JSON means the same.
    EXPECT_EQ(text,
              R"({"userId":"u&1","adminId":"a\"2","gameId":"g","totalBet":"12.75","draws":[)"
              R"({"drawno":"4","drawqty":1.0,"drawtotal":12.75,"label":"12.75"},)"
              R"({"drawno":"0","drawqty":1.0,"drawtotal":0.1,"label":"0.1"}]})");
    const auto back = Common::ReadCreateBetBody(text);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->draws.size(), 2u);
    EXPECT_FLOAT_EQ(back->draws[0].drawtotal, 12.75f);
    EXPECT_EQ(back->userId, "u&1");
}

TEST(ReadCreateBetReply, ATicketDataArrayIsAParseError)
{
    auto r = Common::ReadCreateBetReply(R"({"success":true,"ticketData":{"ticketid":"123456"}})");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->ticketid, "123456");
    r = Common::ReadCreateBetReply(R"({"ticketData":{"ticketid":98765}})");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->ticketid, "98765");
    // Without ticket data the reply still reads, so a caller must check the id for emptiness as
    // well as the result.
    r = Common::ReadCreateBetReply(R"({"success":true})");
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->ticketid.empty());
    EXPECT_FALSE(Common::ReadCreateBetReply(R"({"ticketData":[{"ticketid":"1"}]})"));
}

TEST(ReadPreviousBets, KeepsPositiveQuantitiesWithADrawNumber)
{
    // Of the four rows only "4" with 20 stays: the second has no draw number, the third a quantity
    // of 0, and the last no quantity at all.
    auto r = Common::ReadPreviousBets(
        R"({"success":true,"data":[{"drawno":"4","sumDrawQty":20},{"drawno":"","sumDrawQty":5},{"drawno":"9","sumDrawQty":0},{"drawno":"2"}]})");
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->accepted);
    EXPECT_FALSE(r->empty);
    ASSERT_EQ(r->kept.size(), 1u);
    EXPECT_EQ(r->kept[0].drawno, "4");
    EXPECT_EQ(r->kept[0].sumDrawQty, 20);
    r = Common::ReadPreviousBets(R"({"success":true,"data":[]})");
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->accepted && r->empty);
    r = Common::ReadPreviousBets(R"({"success":false,"data":[]})");
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->accepted);
    // An object in place of the list still gives a result, but one not accepted;
    // ReadCreateBetReply refuses the mismatched container outright.
    r = Common::ReadPreviousBets(R"({"success":true,"data":{}})");
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->accepted);
}

TEST(ReadReplies, MissingKeysTakeTheirDefaults)
{
    const auto temp = Common::ReadTempWin(R"({"success":true})");
    ASSERT_TRUE(temp);
    EXPECT_TRUE(temp->success);
    EXPECT_FLOAT_EQ(temp->winamount, 0);
    const auto msg = Common::ReadMessageReply(R"({"success":true})");
    ASSERT_TRUE(msg);
    // The message is optional, so an absent one stays distinct from an empty text.
    EXPECT_FALSE(msg->message.has_value());
    const auto device = Common::ReadDeviceCheck(R"({"status":true})");
    ASSERT_TRUE(device);
    EXPECT_TRUE(device->empty());
    const auto next = Common::ReadNextDraw(R"({"data":[{"timeopen":"10:00"}]})");
    ASSERT_TRUE(next);
    EXPECT_TRUE(next->hasData);
    EXPECT_EQ(next->timeopen, "10:00");
    EXPECT_EQ(next->timeclose, "");
    const auto history = Common::ReadDrawResultResponse(R"({"success":true,"data":[{"drawno":"5","booster":3,"timeopen":"a","timeclose":"b"}]})");
    ASSERT_TRUE(history);
    ASSERT_EQ(history->data.size(), 1u);
    // The booster's number is kept as sent, where ReadWinResult reduces it to whether it is one.
    EXPECT_EQ(history->data[0].booster, 3);
}

}  // namespace
