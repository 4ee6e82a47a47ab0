// The 60-second draw as mm:ss, its close and result moments, the drawn animal taken from the win
// result, and the print toggle.
#include <gtest/gtest.h>

#include "Screen.h"

namespace trevasso1_test {
namespace {

constexpr const char* kClock = "Canvas/Timer/Clock";

// Dropping the fraction means 59.6 shows 00:59 and never rounds up to 01:00. A remainder below one
// second, such as 0.4, already reads 00:00 before the draw reaches zero.
TEST(Trevasso1Cycle, TheCountdownShowsMinutesAndSecondsWithTheFractionDropped)
{
    const struct {
        const char* time;
        const char* shown;
    } cases[] = {{"75.4", "01:15"}, {"9.99", "00:09"}, {"0.4", "00:00"}, {"59.6", "00:59"}};
    for (const auto& c : cases) {
        Screen s;
        s.Timer(c.time, 90);
        EXPECT_EQ(s.Text(kClock), c.shown) << c.time;
    }
}

TEST(Trevasso1Cycle, AtZeroTheClockReadsZeroForAFrameThenRestartsFromTheDrawLength)
{
    Screen s;
    s.Timer("0.05", 60);
    std::string atZero;
    // The bare "0" is a different text from the "00:00" of the last part-second, and it lasts one
    // frame. The loop therefore looks after every step and stops at the first sight of it; a
    // single longer step could miss it.
    for (int i = 0; i < 6 && atZero.empty(); ++i) {
        s.Step();
        if (s.Text(kClock) == "0") atZero = "0";
    }
    EXPECT_EQ(atZero, "0");
    s.Step();
    // The count is already a frame into the new 60 seconds, and dropping the fraction makes that
    // 59.
    EXPECT_EQ(s.Text(kClock), "00:59");
}

TEST(Trevasso1Cycle, BetsCloseAtElevenAndTheResultIsAskedOnceInTheThirdSecond)
{
    Screen s;
    s.Coins(1000);
    // Starting at 11.2 leaves 0.2 s in which a stake is still taken. The 0.3 s step below then
    // crosses the 11 s close.
    s.Timer("11.2", 60);
    s.Place(3);
    ASSERT_EQ(s.Stake(3), 10.0F);
    s.StepSeconds(0.3);
    EXPECT_FALSE(s.Interactable(Screen::Animal(3)));
    EXPECT_EQ(s.Stake(3), 0.0F) << "the stake leaves the board";
    EXPECT_EQ(s.Mirror(), 1000.0F) << "never sent: back to the mirror";
    EXPECT_TRUE(s.Interactable("Canvas/Groups/OddButton")) << "group buttons are not switched";
    EXPECT_TRUE(s.log.Contains("No Autoo Called"));

    // Earlier requests may already have been counted, so the check below compares with this
    // baseline instead of a fixed number.
    const std::size_t tempWins = s.Count("*/api/app/tempwinamount?*");
    s.StepSeconds(7.85);  // 3.05 s left
    EXPECT_EQ(s.Count("*/api/app/winresult?*"), 0u);
    // This goes from 3.05 to 2.95 s left, just under the 3 s mark where the request is due.
    s.StepSeconds(0.1);
    EXPECT_EQ(s.Count("*/api/app/winresult?*"), 1u);
    EXPECT_EQ(s.Count("*/api/app/tempwinamount?*"), tempWins + 1);
    // About 2.05 s are left, still inside the same second, so the frames in between must not have
    // asked again.
    s.StepSeconds(0.9);
    EXPECT_EQ(s.Count("*/api/app/winresult?*"), 1u) << "once a draw";
}

TEST(Trevasso1Cycle, TheWinResultGivesTheRevealItsAnimalAndAnUnusableOneKeepsTheLast)
{
    const struct {
        const char* reply;
        int index;
        const char* refusal;  ///< the error line of a reply that is not used ("" for none)
    } cases[] = {
        {R"({"data":[{"drawno":"07"}]})", 7, ""},
        {R"({"data":[{"drawno":"13"}]})", 13, ""},
        {R"({"data":[{"drawno":"0"}]})", 0, ""},
        {R"({"data":[{"drawno":""}]})", 5, ""},
        {R"({"data":[{}]})", 5, ""},
        {R"({"data":{"drawno":"8"}})", 5, "⚠️ No data array found in JSON."},
        {R"({"data":[]})", 5, "⚠️ No data array found in JSON."},
        {R"({"data":[8]})", 5, "⚠️ Data array entry is not valid."},
    };
    for (const auto& c : cases) {
        Screen s;
        // The index starts at 5 so that a kept value can be told from an applied one; "0" is
        // applied and would look the same as an untouched zero. Neither 0 nor 13 is refused at
        // this point, so the reveal has to cope with numbers that have no figure.
        s.Reveal().objectIndex = 5;
        // At 2.5 s the result moment has already been reached, so the request goes out without
        // stepping the clock down to it.
        s.Timer("2.5", 60);
        EXPECT_TRUE(s.log.Contains(Log::Level::Error, "Fetching win result from: http://server.test/api/app/winresult?gameId="));
        s.Reply("*/api/app/winresult?*", c.reply);
        EXPECT_EQ(s.Reveal().objectIndex, c.index) << c.reply;
        // Both lines are checked for every reply: the row's own refusal must be logged and the
        // other must not. An empty refusal equals neither, so both must be absent.
        for (const char* line : {"⚠️ No data array found in JSON.", "⚠️ Data array entry is not valid."})
            EXPECT_EQ(s.log.Contains(Log::Level::Error, line), std::string(c.refusal) == line) << c.reply << ": " << line;
    }
}

TEST(Trevasso1Cycle, TheRequestsWriteTheGamesOwnLines)
{
    Screen s(true);
    s.Timer("30", 60);
    EXPECT_TRUE(s.log.Contains(Log::Level::Error, R"(Timer API Raw Response: {"time":"30")"));
    s.Reply("*/api/app/previousbets?*", R"({"success":true,"data":[]})");
    EXPECT_TRUE(s.log.Contains(Log::Level::Error, "NO DATA ❕ The data array is empty."));
    EXPECT_TRUE(s.Interactable(Screen::Animal(3))) << "the board opens";

    s.Api().FetchWinResult();
    s.Reply("*/api/app/winresult?*", R"({"data":[{"drawno":"7"}]})");
    EXPECT_TRUE(s.log.Contains("✅ Draw Number (string): 7"));
    EXPECT_FALSE(s.log.Contains("WIN NUMBER: "));

    // The earlier requests in this test have written lines too. Clearing them makes the "Url : "
    // check speak for the failed request alone.
    s.log.Clear();
    s.Api().FetchNextDrawTime();
    s.http.Queue("*/api/app/nextdraw?*", platform::HttpResponse::FromStatus(500, "down"));
    s.Step(2);
    EXPECT_TRUE(s.log.Contains(Log::Level::Error, "GET Error: "));
    EXPECT_FALSE(s.log.Contains("Url : ")) << "a failed GET names no address";
}

TEST(Trevasso1Cycle, ThePrintToggleSaysWhetherASalePrints)
{
    Screen s;
    s.Coins(1000);
    EXPECT_EQ(s.Text("Canvas/Groups/PrintButton/Text"), "Print ON");
    s.Group("PrintButton");
    EXPECT_EQ(s.Text("Canvas/Groups/PrintButton/Text"), "Print OFF");
    s.Place(2);
    s.Click("Canvas/Commands/BetButton");
    // The sale succeeds and names a ticket, so only the toggle can be holding the print back.
    s.Reply("*/api/app/createbet", R"({"success":true,"ticketData":{"ticketid":"T1"}})");
    s.Step(3);
    EXPECT_EQ(s.Count("*/api/app/printticket?*"), 0u) << "no ticket is fetched to print";
    EXPECT_TRUE(s.printer.Pages().empty());

    s.Group("PrintButton");
    EXPECT_EQ(s.Text("Canvas/Groups/PrintButton/Text"), "Print ON");
    s.Place(2);
    s.Sell("T2", "30");
    // One page in total covers both sales: the second printed, and the first did not print late.
    EXPECT_EQ(s.printer.Pages().size(), 1u);
}

}  // namespace
}  // namespace trevasso1_test
