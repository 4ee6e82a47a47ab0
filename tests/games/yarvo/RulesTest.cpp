/*
 * Feeds literal JSON, numbers and strings to the game's free functions and compares what comes
 * back, with no engine, screen or server involved. The reply readers give an empty result for text
 * they cannot read, and leave out or blank the odd rows of text they can. Totals turns a stake
 * reply into plain pairs, so one comparison covers labels, amounts and order.
 */
#include <gtest/gtest.h>

#include "games/common/Text.h"
#include "games/yarvo/Rules.h"

namespace {

using Yarvo::LabelTotal;

// An unreadable body fails the calling test with that body in the message and yields an empty
// list, so an empty reply is not dereferenced.
std::vector<std::pair<std::string, float>> Totals(const std::string& body)
{
    const auto reply = Yarvo::ReadBetDataLabels(body);
    EXPECT_TRUE(reply) << body;
    std::vector<std::pair<std::string, float>> out;
    if (reply)
        for (const LabelTotal& t : reply->labels) out.emplace_back(t.label, t.amount);
    return out;
}

TEST(YarvoRules, BothShapesOfTheRestoreReplyGiveTheSameStakes)
{
    const std::string array = R"({"success":true,"data":[{"label":"3","sumDrawQty":10,"resultDrawno":null},
        {"label":"1-2-3","sumDrawQty":"15","resultDrawno":"4"},{"label":"3","sumDrawQty":2.5}]})";
    const std::string object = R"({"success":true,"data":{"3":[{"sumDrawQty":10},{"sumDrawQty":2.5}],
        "1-2-3":[{"sumDrawQty":15,"resultDrawno":"4"}]}})";
    // Label 3 comes twice, 10 + 2.5 = 12.5, and stays ahead of 1-2-3 because it came first; sorted
    // labels would swap them.
    const std::vector<std::pair<std::string, float>> expected{{"3", 12.5f}, {"1-2-3", 15.0f}};
    EXPECT_EQ(Totals(array), expected);
    EXPECT_EQ(Totals(object), expected);
}

TEST(YarvoRules, RestoredTotalsAreHundredthsHalvesToEvenAndOnlyAboveZero)
{
    // 0.125 and 0.375 are exact in binary and so true ties: 12.5 hundredths goes to 12, 37.5 to
    // 38. 0.004 rounds to 0 and is dropped like the negative stake.
    struct Case {
        const char* body;
        std::vector<std::pair<std::string, float>> labels;
    } cases[] = {
        {R"({"success":true,"data":[{"label":"1","sumDrawQty":0.125}]})", {{"1", 0.12f}}},
        {R"({"success":true,"data":[{"label":"1","sumDrawQty":0.375}]})", {{"1", 0.38f}}},
        {R"({"success":true,"data":[{"label":"1","sumDrawQty":0.004},{"label":"2","sumDrawQty":-5}]})", {}},
        {R"({"success":true,"data":[{"label":"","sumDrawQty":5},{"sumDrawQty":5},{"label":"4"}]})", {}},
        {R"({"success":true,"data":{"5":"not rows","6":[{"sumDrawQty":"x"},7,{"sumDrawQty":3}]}})", {{"6", 3.0f}}},
        {R"({"success":true,"data":"nothing"})", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Totals(c.body), c.labels) << c.body;
}

TEST(YarvoRules, RestoreReplySuccessAndUnreadableText)
{
    // A missing success reads as false in an accepted reply; an array at the top or cut-off text
    // gives no reply.
    const auto missing = Yarvo::ReadBetDataLabels(R"({"data":[{"label":"1","sumDrawQty":5}]})");
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing->success);
    EXPECT_FALSE(Yarvo::ReadBetDataLabels("[1,2]"));
    EXPECT_FALSE(Yarvo::ReadBetDataLabels("{\"success\":"));
}

TEST(YarvoRules, ResultCountAndDayResults)
{
    const auto count = Yarvo::ReadResultCount(
        R"({"success":true,"currentCount":3,"totalTodayResults":27,"data":[{"drawno":"4"},{"drawno":7},{"x":1},"y"]})");
    ASSERT_TRUE(count);
    EXPECT_TRUE(count->success);
    EXPECT_EQ(count->currentCount, 3);
    EXPECT_EQ(count->totalTodayResults, 27);
    // Rows without a drawno keep their place as empty strings, so positions still match the reply.
    EXPECT_EQ(count->drawnos, (std::vector<std::string>{"4", "7", "", ""}));

    const auto day = Yarvo::ReadDayResults(
        R"({"success":true,"date":"2026-03-05","count":3,"data":[{"drawno":"13","time":"10:01AM"},{},{"drawno":"x","time":"t"},5]})");
    ASSERT_TRUE(day);
    EXPECT_EQ(day->date, "2026-03-05");
    // entries counts the four items as sent, not the count field's 3; data drops the empty object
    // and the bare 5.
    EXPECT_EQ(day->entries, 4u);
    ASSERT_EQ(day->data.size(), 2u);
    EXPECT_EQ(day->data[0].drawno, "13");
    EXPECT_EQ(day->data[0].time, "10:01AM");
}

TEST(YarvoRules, ChipTextsPicturesAndPictureNumbers)
{
    const std::pair<float, const char*> texts[] = {{5, "5"},           {999, "999"},    {1000, "1K"},     {1500, "1.5K"},
                                                   {100000, "1L"},     {250000, "2.5L"}, {12000000, "1.2Cr"}};
    for (const auto& [amount, text] : texts) EXPECT_EQ(Yarvo::FormatAmount(amount), text) << amount;
    // The index rises at each power of ten from 10 to 1000000, so 99.5 is still 1.
    const std::pair<float, int> pictures[] = {{9, 0},      {10, 1},     {99.5f, 1},    {100, 2},        {999, 2},
                                              {1000, 3},   {10000, 4},  {100000, 5},   {1000000, 6}};
    for (const auto& [stake, index] : pictures) EXPECT_EQ(Yarvo::ChipPictureIndex(stake), index) << stake;
    EXPECT_EQ(Yarvo::PictureNumber("7"), 7);
    EXPECT_EQ(Yarvo::PictureNumber("12"), 12);
    for (const char* none : {"0", "13", "x", "", "7.5"}) EXPECT_FALSE(Yarvo::PictureNumber(none)) << none;
}

TEST(YarvoRules, TimerTextIsSecondsOrMinutesAndSeconds)
{
    using Common::ReadTimerSeconds;
    using Common::TimeReading;
    // 1 * 60 + 30 = 90; plain seconds may carry a fraction.
    EXPECT_EQ(ReadTimerSeconds(TimeReading::SecondsOrMinutes, "01:30"), 90.0);
    EXPECT_EQ(ReadTimerSeconds(TimeReading::SecondsOrMinutes, "45.5"), 45.5);
    for (const char* refused : {"1:02:03", "ab", "1:x", ""}) EXPECT_FALSE(ReadTimerSeconds(TimeReading::SecondsOrMinutes, refused)) << refused;
}

}  // namespace
