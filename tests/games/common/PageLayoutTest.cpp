// What every game prints is clean: its ticket with a stake of ten thousand on every number the
// ticket can carry and a long ticket id, the same ticket reprinted from the server's record, its
// account report and, where the game has them, its statement pages. No two boxes of text or
// pictures on a page meet, and nothing reaches past the roll's printable width.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "games/common/ApiHandler.h"
#include "games/common/BetAmount.h"
#include "games/common/TicketPrinter.h"
#include "games/families/lottery/Statement.h"
#include "platform/print/Page.h"
#include "support/EveryGame.h"
#include "support/GameScreen.h"

namespace {

using games_test::Game;
using Op = platform::RecordingPage::Op;

/// The width the ticket roll prints on, in hundredths of an inch from the printable area's left:
/// the widest rule a page draws across it (thirty dashes at the left offset of 50) just fits.
constexpr double kPrintableWidth = 405;
/// A ticket id half as long again as the server's ten digits.
constexpr const char* kLongId = "202612282359012";

/// The box an operation covers on the page. A text's is its glyphs': from the capitals' top to a
/// little below the baseline, a line whose top-left is the given point.
platform::PageRect BoxOf(const Op& op)
{
    if (op.kind != Op::Kind::Text) return op.rect;
    const double em = op.font.points * 100.0 / 72.0;
    const std::string_view text(op.text);
    const std::string_view ink = text.substr(0, text.find_last_not_of(' ') + 1);  // the padding prints nothing
    return {op.rect.x, op.rect.y + 0.2 * em, platform::MeasureText(ink, op.font), 0.8 * em};
}

std::string Describe(const Op& op)
{
    const platform::PageRect r = BoxOf(op);
    const char* kind = op.kind == Op::Kind::Text ? "text" : op.kind == Op::Kind::Image ? "picture" : "rule";
    return fmt::format("{} \"{}\" ({:.0f},{:.0f} {:.0f}x{:.0f})", kind, op.text.substr(0, 40), r.x, r.y, r.width, r.height);
}

bool Meet(const platform::PageRect& a, const platform::PageRect& b)
{
    const double w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const double h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > 0.5 && h > 0.5;
}

/// Every fault of one page: boxes that meet, and boxes past the printable width.
std::vector<std::string> PageFaults(const platform::RecordingPage& page)
{
    std::vector<std::string> faults;
    const auto& ops = page.Ops();
    for (std::size_t i = 0; i < ops.size(); ++i) {
        const platform::PageRect a = BoxOf(ops[i]);
        if (a.x < 0 || a.x + a.width > kPrintableWidth) faults.push_back(Describe(ops[i]) + " reaches past the printable width");
        for (std::size_t j = i + 1; j < ops.size(); ++j) {
            const Op& o = ops[j];
            // White text is set on the filled strip under it.
            const bool onStrip = (ops[i].kind == Op::Kind::Rect && o.kind == Op::Kind::Text && o.font.white) ||
                                 (o.kind == Op::Kind::Rect && ops[i].kind == Op::Kind::Text && ops[i].font.white);
            if (!onStrip && Meet(a, BoxOf(o))) faults.push_back(Describe(ops[i]) + " and " + Describe(o) + " meet");
        }
    }
    return faults;
}

/// The draw number of every position a ticket prints a line for.
std::vector<std::string> DrawNumbers(eng::Engine& engine)
{
    std::vector<std::string> numbers;
    engine.ForEachObject([&numbers](eng::SceneObject& o) {
        const auto* position = o.GetComponent<Common::BetAmount>();
        if (position && position->Rules().sent && position->Kind() == Common::PositionKind::Ordinary) {
            // "Bet_7" sends "7"; a name without "_" ("Bet7") ends in its number.
            const std::string name = position->SpotName();
            const auto cut = name.find('_');
            const std::string number =
                cut != std::string::npos ? name.substr(cut + 1) : name.substr(name.find_last_not_of("0123456789") + 1);
            if (!number.empty() && std::find(numbers.begin(), numbers.end(), number) == numbers.end()) numbers.push_back(number);
        }
        return true;
    });
    return numbers;
}

class PageLayout : public testing::TestWithParam<Game> {};

TEST_P(PageLayout, NoTwoBoxesMeetAndNothingPassesThePrintableWidth)
{
    const Game& game = GetParam();
    games_test::GameScreen s(game.screen, game.registerAll, {.screenText = games_test::ScreenInMode(game.screen, false), .quietLog = true});
    Common::TicketPrinter* tickets = Common::TicketPrinter::Instance();
    ASSERT_NE(tickets, nullptr);
    const std::vector<std::string> numbers = DrawNumbers(*s.engine);
    ASSERT_FALSE(numbers.empty());
    std::map<std::string, double> stakes;
    std::string drawData;
    for (const std::string& n : numbers) {
        stakes[n] = 10000;
        drawData += fmt::format(R"({}{{"drawno":"{}","drawqty":10000,"drawtotal":10000}})", drawData.empty() ? "" : ",", n);
    }
    const std::string total = std::to_string(10000 * numbers.size());

    std::vector<std::string> pages;
    // The ticket of a sale.
    tickets->barcodeText = kLongId;
    tickets->totalPoint = total;
    tickets->SetStakes(stakes);
    tickets->PrintTicket();
    s.Step(2);
    pages.push_back("ticket");
    // The same ticket reprinted from the server's record.
    Common::ApiHandler::Instance()->Sale().OnReprintButtonClicked(kLongId);
    s.Step();
    s.Reply("*/api/app/printticket?*", games_test::GameScreen::PrintTicketReply(kLongId, total, "[" + drawData + "]"));
    s.Step(2);
    pages.push_back("reprint");
    // The account report, every figure at its longest.
    tickets->PrintReportSummary({"Retailer-0123", "2026-12-01", "2026-12-31", "9999999.99", "9999999.99", "9999999.99",
                                 "9999999.99", "-9999999.99"});
    s.Step(2);
    pages.push_back("report");
    if (auto* statements = dynamic_cast<Families::Lottery::StatementTicketPrinter*>(tickets)) {
        for (const bool netToPay : {true, false}) {
            statements->PrintStatement({netToPay, "2026-12-01", "2026-12-31", "9999999.99", "9999999.99", "9999999.99", "9999999.99",
                                        "-9999999.99"});
            s.Step(2);
            pages.push_back(netToPay ? "net-to-pay statement" : "counter-sale statement");
        }
    }
    ASSERT_EQ(s.printer.Pages().size(), pages.size());
    std::string list;
    for (std::size_t i = 0; i < pages.size(); ++i)
        for (const std::string& fault : PageFaults(s.printer.Pages()[i])) list += fmt::format("\n  {} {}: {}", game.screen, pages[i], fault);
    EXPECT_TRUE(list.empty()) << "page layout faults:" << list;
}

INSTANTIATE_TEST_SUITE_P(EveryGame, PageLayout, testing::ValuesIn(games_test::kGames),
                         [](const testing::TestParamInfo<Game>& p) { return std::string(p.param.screen); });

}  // namespace
