// The symbol board on its screen: the running light's path and pace, the winner's pulse and
// blink, highlights taken away by the next stake, the group buttons, the strip's symbol cards and
// the ticket of symbol icons.
#include <gtest/gtest.h>

#include <algorithm>

#include "Fixture.h"
#include "games/hestran/WinAnimation.h"

namespace hestran_test {
namespace {

using Hestran::RunningPath;

std::string Win(const std::string& drawno) { return R"({"data":[{"drawno":")" + drawno + R"(","booster":1}]})"; }

TEST(HestranLight, RunsHalfItsPlannedLapsThenOnToTheStopSymbol)
{
    const struct {
        int loop;
        long long stop;
        std::size_t steps;
        std::size_t last;
    } cases[] = {
        {8, 1, 49, 0},    // four laps and symbol 1 once more
        {8, 12, 60, 11},  // four laps and on to symbol 12
        {8, 5, 53, 4},
        {8, 0, 60, 11},   // no result yet: item (0 - 1) mod 12
        {8, 13, 49, 0},   // off the board: item (13 - 1) mod 12
        {2, 3, 15, 2},    // one lap, then on to 3
    };
    for (const auto& c : cases) {
        const auto path = RunningPath(12, c.loop, c.stop);
        ASSERT_EQ(path.size(), c.steps) << c.stop;
        EXPECT_EQ(path.back(), c.last) << c.stop;
        for (std::size_t i = 0; i < path.size(); ++i) ASSERT_EQ(path[i], i % 12) << c.stop;
    }
    EXPECT_TRUE(RunningPath(12, 0, 3).empty());
    EXPECT_TRUE(RunningPath(0, 8, 3).empty());
}

/// Seconds from the frame after zero until the draw settles (the clock is asked again).
double SecondsToSettle(Fixture& f, double limit)
{
    const std::size_t timers = f.Count("*/api/app/gettimer?*");
    double t = 0;
    while (t < limit && f.Count("*/api/app/gettimer?*") == timers) {
        f.Step();
        t += kFrame;
    }
    return t;
}

TEST(HestranLight, TheLightStopsOnTheDrawnSymbolWhichPulsesAndBlinksUntilTheNextStake)
{
    const struct {
        const char* drawno;
        int symbol;
        double seconds;
    } cases[] = {{"1", 1, 9.8}, {"12", 12, 12.0}};
    for (const auto& c : cases) {
        Fixture f;
        f.DrawToZero(Win(c.drawno), 60);
        // One highlight at a time while the light runs; the board is shut.
        f.StepSeconds(1.0);
        EXPECT_EQ(f.Lit().size(), 1u) << c.drawno;
        EXPECT_FALSE(f.Interactable(kBoard + Fixture::Tile(3))) << c.drawno;
        const double t = SecondsToSettle(f, 14) + 1.0;
        EXPECT_NEAR(t, c.seconds, 0.25) << c.drawno;
        EXPECT_EQ(f.Lit(), std::vector<int>{c.symbol}) << c.drawno;
        EXPECT_EQ(f.Reveal().targetIndex, c.symbol);
        EXPECT_TRUE(f.Interactable(kBoard + Fixture::Tile(3))) << c.drawno;

        // The pulse fades the highlight to 0.3 and back within 1.4 s; the ring blinks 1 / 0.2.
        const auto* glow = f.At<eng::Image>(Fixture::Highlight(c.symbol));
        const auto* ring = f.At<eng::Image>(Fixture::Highlight(c.symbol) + "/Ring");
        float lowest = 1, highest = 0, ringLow = 1, ringHigh = 0;
        for (int i = 0; i < 90; ++i) {
            f.Step();
            lowest = std::min(lowest, glow->color.a);
            highest = std::max(highest, glow->color.a);
            ringLow = std::min(ringLow, ring->color.a);
            ringHigh = std::max(ringHigh, ring->color.a);
        }
        EXPECT_NEAR(lowest, 0.3F, 0.03F) << c.drawno;
        EXPECT_GT(highest, 0.95F) << c.drawno;
        EXPECT_FLOAT_EQ(ringLow, 0.2F) << c.drawno;
        EXPECT_FLOAT_EQ(ringHigh, 1.0F) << c.drawno;

        // The first stake of the next draw takes the highlight away (a group click too).
        if (c.symbol == 1) f.Place(4);
        else f.Group("Odd");
        EXPECT_TRUE(f.Lit().empty()) << c.drawno;
    }
}

TEST(HestranLight, ADrawWithoutItsOwnResultStopsOnNoneAndStillSettles)
{
    Fixture f;
    // The very first draw has no result: the light runs on to item 12, shows nothing, settles.
    f.DrawToZero("", 60);
    EXPECT_NEAR(SecondsToSettle(f, 14), 12.0, 0.25);
    EXPECT_TRUE(f.Lit().empty());
    EXPECT_TRUE(f.Interactable("Canvas/Commands/BetButton"));

    // A draw of 5, then one whose result fails: the light stops on none, never on the last 5.
    f.DrawToZero(Win("5"), 60);
    SecondsToSettle(f, 14);
    EXPECT_EQ(f.Lit(), std::vector<int>{5});
    f.DrawToZero("", 60);
    SecondsToSettle(f, 14);
    EXPECT_TRUE(f.Lit().empty());
}

TEST(HestranBoard, EachGroupButtonClicksItsSymbolsWithEachClicksOwnChecks)
{
    const struct {
        const char* group;
        float coins;
        std::vector<float> stakes;
    } cases[] = {
        {"UpperLine", 30, {10, 10, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"LowerLine", 1000, {0, 0, 0, 0, 0, 0, 10, 10, 10, 10, 10, 10}},
        {"Odd", 1000, {10, 0, 10, 0, 10, 0, 10, 0, 10, 0, 10, 0}},
        {"Even", 1000, {0, 10, 0, 10, 0, 10, 0, 10, 0, 10, 0, 10}},
    };
    for (const auto& c : cases) {
        Fixture f;
        f.Coins(c.coins);
        f.Chip(10);
        f.Group(c.group);
        EXPECT_EQ(f.Stakes(), c.stakes) << c.group;
    }

    // A position at 4995 takes a chip of 5 but not one of 10; cancel takes the newest entry whole.
    Fixture f;
    f.Coins(100000);
    f.Bets().SetCurrentBet(4995);
    f.Place(2);
    f.Chip(10);
    f.Place(2);
    EXPECT_TRUE(f.log.Contains("Bet exceeds 5000 limit!"));
    f.Chip(5);
    f.Place(2);
    f.Place(9);
    f.Place(2);
    EXPECT_FLOAT_EQ(f.Position(2).betAmount, 5000);
    f.Click("Canvas/Commands/CancelLastButton");
    EXPECT_FLOAT_EQ(f.Position(9).betAmount, 0);
    EXPECT_FLOAT_EQ(f.Position(2).betAmount, 5000);
}

TEST(HestranStrip, EachCardShowsItsNumberTheSymbolsPictureAndItsBoosterBadge)
{
    Fixture f;
    f.Reply("*/api/app/lastresults?*",
            R"({"success":true,"data":[{"drawno":"7","booster":1},{"drawno":"12","booster":2},{"drawno":"3","booster":5},)"
            R"({"drawno":"07","booster":3},{"drawno":"0","booster":1}]})");
    f.Step(2);
    const auto cards = Hestran::GameHistoryHandler::Instance()->Cards();
    ASSERT_EQ(cards.size(), 5u);
    const struct {
        const char* text;
        const char* symbol;  // "" when the card shows none
        const char* badge;   // "" when hidden
    } expected[] = {{"7", "symbol_crown", ""}, {"12", "symbol_drop", "booster_x2"}, {"3", "symbol_sun", "booster_x5"},
                    {"07", "symbol_crown", "booster_x3"}, {"0", "", ""}};
    // Cards() lists the newest first; the strip shows them in reply order.
    for (std::size_t i = 0; i < 5; ++i) {
        const auto& e = expected[i];
        // The newest result is on a plain card like every other.
        auto* card = dynamic_cast<Hestran::HistoryBase*>(cards[i]);
        ASSERT_NE(card, nullptr) << e.text;
        eng::Image* icon = card->m_BaseIcon.Get();
        const Common::HistoryBase* base = cards[i];
        EXPECT_EQ(base->m_Result.Get()->text, e.text);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->enabled, e.symbol[0] != 0) << e.text;
        if (e.symbol[0]) {
            EXPECT_EQ(icon->sprite, std::string("pictures/hestran/") + e.symbol + ".svg") << e.text;
        }
        const eng::Image* badge = base->m_BoosterImage.Get();
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->Object().ActiveSelf() && badge->enabled, e.badge[0] != 0) << e.text;
    }
    EXPECT_TRUE(f.log.Contains("⚠️ No sprite found for drawNo 0, index -1"));
}

TEST(HestranPrinter, ATicketShowsEachStakedSymbolsIconAndAmountTwoToARow)
{
    Fixture f;
    // Symbol 5's icon is missing: its number stands in its place.
    std::filesystem::remove(f.assets / "pictures/hestran/ticket/5.svg");
    f.Coins(10000);
    f.Chip(50);
    f.Place(12);
    f.Place(5);
    f.Chip(10);
    f.Place(2);
    f.Sell("T1", "110");
    ASSERT_EQ(f.printer.Pages().size(), 1u);
    const auto& page = f.printer.Pages().back();
    const auto texts = page.Texts();
    for (const char* line : {"Game Name: Hestran", "Terminal: counter1", "Ticket ID: T1", "Total Point: 110",
                             "No  Amount  No  Amount"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), line), texts.end()) << line << page.Dump();

    // Icons at (50, 250) and (130, 250), then (50, 281); each amount 40 right and 8 down.
    std::vector<std::pair<std::string, std::pair<double, double>>> icons, amounts;
    double dashes = 0, barcode = 0;
    for (const auto& op : page.Ops()) {
        if (op.kind == platform::RecordingPage::Op::Kind::Image) {
            if (op.text.find("hestran/ticket") != std::string::npos)
                icons.push_back({std::filesystem::path(op.text).stem().string(), {op.rect.x, op.rect.y}});
            else barcode = op.rect.y;
        } else if (op.kind == platform::RecordingPage::Op::Kind::Text && op.rect.y > 240) {
            if (op.text.starts_with("---")) dashes = op.rect.y;
            else if (op.text != "T1") amounts.push_back({op.text, {op.rect.x, op.rect.y}});
        }
    }
    using Place = std::pair<std::string, std::pair<double, double>>;
    EXPECT_EQ(icons, (std::vector<Place>{{"2", {50, 250}}, {"12", {50, 281}}})) << page.Dump();
    EXPECT_EQ(amounts, (std::vector<Place>{{"10", {90, 258}}, {"5", {160, 250}}, {"50", {200, 258}}, {"50", {90, 289}}}))
        << page.Dump();
    EXPECT_TRUE(f.log.Contains("⚠️ Could not load card image: pictures/hestran/ticket/5"));
    EXPECT_DOUBLE_EQ(dashes, 312);
    EXPECT_DOUBLE_EQ(barcode, 332);
    EXPECT_TRUE(f.log.Contains("Card points reset to zero."));

    // The next ticket shows only its own stakes.
    f.Chip(5);
    f.Place(7);
    f.Sell("T2", "5");
    std::size_t shown = 0;
    for (const auto& op : f.printer.Pages().back().Ops())
        if (op.kind == platform::RecordingPage::Op::Kind::Image && op.text.find("hestran/ticket") != std::string::npos) {
            ++shown;
            EXPECT_EQ(std::filesystem::path(op.text).stem().string(), "7");
        }
    EXPECT_EQ(shown, 1u);
}

}  // namespace
}  // namespace hestran_test

namespace hestran_test {
namespace {

TEST(HestranBalance, TheBalanceIsPlainDecimalText)
{
    Fixture f;
    EXPECT_EQ(f.Text("Canvas/Header/Balance"), "1000");
    for (const auto& [value, shown] : {std::pair{1250.5F, "1250.5"}, {0.0F, "0"}, {12.25F, "12.25"}}) {
        f.Player().OnBalanceReceived(value, false);
        EXPECT_EQ(f.Text("Canvas/Header/Balance"), shown);
    }
}

TEST(HestranRestore, AnEmptyListOfPreviousBetsSaysSoAndOpensTheBoard)
{
    Fixture f(true);
    f.log.Clear();
    f.Reply("*/api/app/previousbets?*", R"({"success":true,"data":[]})");
    EXPECT_TRUE(f.log.Contains(Log::Level::Error, "NO DATA ❕ The data array is empty."));
    EXPECT_TRUE(f.Interactable("Canvas/Commands/BetButton"));
}

TEST(HestranPanel, RowTimesReadClockThenDateFromTheTicketsDate)
{
    const struct {
        const char* tickettime;
        const char* drawtime;
        const char* ticketShown;
        const char* drawShown;
    } cases[] = {
        {"2025-06-25 03:05:10 PM", "03:10 PM", "3:05 PM, 2025-Jun-25", "3:10 PM, 2025-Jun-25"},
        {"2025-01-02 12:15:00 AM", "12:00 PM", "12:15 AM, 2025-Jan-02", "12:00 PM, 2025-Jan-02"},
        {"2025-12-31 11:59:59 PM extra", "23:05", "11:59 PM, 2025-Dec-31", "11:05 PM, 2025-Dec-31"},
        // Fewer than three parts: both as received.
        {"2025-06-25 03:05:10PM", "03:10PM", "2025-06-25 03:05:10PM", "03:10PM"},
        {"20250625", "03:10 PM", "20250625", "03:10 PM"},
        {"", "03:10 PM", "", "03:10 PM"},
        // The ticket's time reads but the draw time does not: the draw time, then the date.
        {"2025-06-25 03:05:10 PM", "soon", "3:05 PM, 2025-Jun-25", "soon, 2025-06-25"},
        {"2025-02-30 03:05:10 PM", "03:10 PM", "03:05:10 PM, 2025-02-30", "03:10 PM, 2025-02-30"},
        {"2025-06-25 03:05:10 PM", "", "3:05 PM, 2025-Jun-25", ""},
    };
    for (const auto& c : cases) {
        Common::GameHistoryItem item;
        item.tickettime = c.tickettime;
        item.drawtime = c.drawtime;
        const auto [ticket, draw] = Common::GameHistoryData::ClockAndDate(item);
        EXPECT_EQ(ticket, c.ticketShown) << c.tickettime;
        EXPECT_EQ(draw, c.drawShown) << c.tickettime << " / " << c.drawtime;
    }
}

TEST(HestranPanel, TabsWearTheirPicturesEveryButtonClicksAndTheMobileBuildHidesTheClaims)
{
    for (const bool mobile : {false, true}) {
        SCOPED_TRACE(mobile ? "mobile" : "desktop");
        Fixture f(mobile);
        const std::string window = "Canvas/InfoPanel/Window/";
        const auto sprite = [&](const std::string& tab) { return f.At<eng::Image>(window + tab)->sprite; };
        f.Click("Canvas/Header/InfoButton");
        f.Step(2);
        EXPECT_EQ(sprite("HistoryTab"), "pictures/button_primary.svg");
        EXPECT_EQ(sprite("ReportTab"), "pictures/hestran/tab_off.svg");
        if (mobile) {
            for (const char* action : {"ClaimButton", "ReprintButton", "AllClaimButton"}) {
                EXPECT_FALSE(f.Active(window + "HistoryPage/" + action)) << action;
            }
            EXPECT_FALSE(f.Active(window + "ReportPage/PrintButton"));
        }
        EXPECT_TRUE(f.Active(window + "HistoryPage/CancelButton"));
        EXPECT_TRUE(f.Active(window + "HistoryPage/DetailsButton"));

        f.audio.ClearCalls();
        const std::size_t reports = f.Count("*/api/app/accounts?*");
        f.Click(window + "ReportTab");
        EXPECT_EQ(sprite("ReportTab"), "pictures/button_primary.svg");
        EXPECT_EQ(sprite("HistoryTab"), "pictures/hestran/tab_off.svg");
        EXPECT_EQ(f.Count("*/api/app/accounts?*"), reports + 1) << "the report of the stored range";
        f.Click(window + "ReportPage/ShowButton");
        f.Click(window + "HistoryTab");
        f.Click(window + "HistoryPage/DetailsButton");
        const auto& calls = f.audio.Calls();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "PlayEffect sounds/click.wav"), 4);
    }
}

}  // namespace
}  // namespace hestran_test
