// Every reply parser of the game screens (and the clip file reader) on the same input: none may crash, hang or leak, and a
// create-bet body that reads back must write the same way again.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "games/common/ClipData.h"
#include "games/common/InfoRecords.h"
#include "games/common/Outcome.h"
#include "games/common/Records.h"
#include "games/common/SaleCheck.h"
#include "games/families/lottery/Rules.h"
#include "games/yarvo/Rules.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    (void)Common::ReadTimeApiResponse(body);
    (void)Common::ReadDrawResultResponse(body);
    (void)Common::ReadBalance(body);
    (void)Common::ReadDeviceCheck(body);
    (void)Common::ReadNextDraw(body);
    (void)Common::ReadWinResult(body);
    (void)Common::ReadCreateBetReply(body);
    (void)Common::ReadPrintTicket(body);
    (void)Common::ReadMessageReply(body);
    (void)Common::ReadTempWin(body);
    (void)Common::ReadDrawBalance(body);
    (void)Common::ReadPreviousBets(body);
    (void)Common::ReadTicketDetails(body);
    (void)Common::ReadCreateBetReply(body, Common::TicketDataShape::Array);
    (void)Common::ReadClips(body);
    (void)Common::JudgeCreateBet(true, 200, body, Common::TicketDataShape::Object, true);
    (void)Common::JudgeCreateBet(true, 200, body, Common::TicketDataShape::Array, false);
    (void)Common::FindSaleInHistory(body, Common::PendingSale{.drawTime = "09:45 PM", .total = 10}, {"1"});
    (void)Common::ReadGameHistory(body);
    (void)Common::ReadReportDetails(body);
    (void)Common::ReadCancelTicket(body);
    (void)Common::ReadAllClaim(body);
    // A card game's drawn card: a code it reads splits into a rank and a suit that make it up again.
    if (const auto win = Common::ReadWinResult(body)) {
        if (const auto card = Common::Outcomes::RankSuit()(win->drawno);
            card && (card->parts.size() != 2 || card->parts[0] + card->parts[1] != win->drawno || card->parts[1].size() != 1))
            __builtin_trap();
    }
    // The horse race's drawn horse: only "1" … "12" read as a horse, and as its own text.
    if (const auto win = Common::ReadWinResult(body)) {
        static const auto horses = Common::Outcomes::OneOf({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"});
        if (const auto horse = horses(win->drawno);
            horse && (horse->parts != std::vector<std::string>{win->drawno} || !horse->number || *horse->number < 1 || *horse->number > 12))
            __builtin_trap();
    }
    // The restored stakes are the entries with a card and points above 0 only.
    if (const auto restore = Common::ReadPreviousBets(body)) {
        for (const Common::PreviousBetData& entry : restore->kept)
            if (entry.drawno.empty() || entry.sumDrawQty <= 0) __builtin_trap();
    }
    // The picture game's own replies: a restore in either shape keeps only labelled totals above 0.
    if (const auto restore = Yarvo::ReadBetDataLabels(body)) {
        for (const Yarvo::LabelTotal& entry : restore->labels)
            if (entry.label.empty() || !(entry.amount > 0)) __builtin_trap();
    }
    (void)Yarvo::ReadResultCount(body);
    if (const auto day = Yarvo::ReadDayResults(body); day && day->data.size() > day->entries) __builtin_trap();
    // The lottery's replies: the grid keeps only dated cells with a draw number, oldest first.
    if (const auto grid = Families::Lottery::ReadGrid(body)) {
        std::optional<long long> last;
        for (const Families::Lottery::GridCell& cell : grid->cells) {
            const auto when = Families::Lottery::ReadDateTime(cell.date);
            if (cell.drawno.empty() || !when || (last && *when < *last)) __builtin_trap();
            last = when;
        }
        if ((grid->outcome == Families::Lottery::Grid::Outcome::Cells) == grid->cells.empty()) __builtin_trap();
    }
    (void)Families::Lottery::ReadTimeId(body);
    (void)Families::Lottery::ReadDrawTimes(body, "currentdraw");
    if (const auto clock = Families::Lottery::ReadMinutesSeconds(body); clock && (*clock < 0 || *clock > 3599)) __builtin_trap();
    if (const auto bet = Common::ReadCreateBetBody(body)) {
        const std::string once = Common::WriteCreateBetBody(*bet);
        const auto again = Common::ReadCreateBetBody(once);
        if (!again || Common::WriteCreateBetBody(*again) != once) __builtin_trap();
    }
    return 0;
}
