#pragma once
// A game screen's sale: the create-bet request journalled before it leaves, its answer judged
// (sold, refused, unknown), a lost answer looked up in the ticket history, and the ticket's
// details fetched and handed to the ticket printer (a fresh ticket or a reprint). Owned by the
// screen's ApiHandler; its routines run on that host behaviour, and what a game changes in a sale
// it says through SaleHooks.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Result.h"
#include "engine/Routine.h"
#include "games/common/GameProfile.h"
#include "games/common/Records.h"
#include "games/common/SaleCheck.h"
#include "games/common/UIManager.h"

namespace eng {
class Behaviour;
}
namespace platform {
struct HttpResponse;
}

namespace Common {

class DrawState;
class RequestClient;

/// What the sale asks of its screen, and the steps a game adds to it.
class SaleHooks {
public:
    virtual ~SaleHooks() = default;
    /// The rules of the mode the screen runs in.
    virtual const ModeRules& Mode() const = 0;
    /// True once this draw takes no more bets.
    virtual bool BetsClosed() const = 0;
    /// True when a sale is printed.
    virtual bool PrintsTickets() const = 0;
    /// True when a reprint fetches the ticket even in a mode that prints nothing.
    virtual bool ReprintsWithoutPrinting() const = 0;
    /// The server accepted the sale of `sent`.
    virtual void OnBetAccepted(const CreateBetBody& sent) = 0;
    /// The printer-mode ticket fields of a sent body.
    virtual void OnTicketBody(const CreateBetBody& body) = 0;
    /// One kept line of a reprint's draws.
    virtual void OnReprintItem(const PrintTicketReply::DrawItem& item) = 0;
    /// The server gave a ticket's details (a fresh ticket or a reprint), before any print.
    virtual void OnTicketFetched(const PrintTicketReply& reply) = 0;
};

class SaleFlow {
public:
    /// `draw` learns when the sale leaves and how it ended (the mirror follows it).
    SaleFlow(eng::Behaviour& host, SaleHooks& hooks, RequestClient& requests, DrawState& draw, const GameProfile& profile);
    SaleFlow(const SaleFlow&) = delete;
    SaleFlow& operator=(const SaleFlow&) = delete;

    /// The create-bet request of the book's lines, journalled first; refused at once while another
    /// sale awaits its answer.
    void CreateBet(const std::string& totalBet, const std::vector<SimpleDraw>& draws);
    /// The two-step sale: the open draw's time id from `timeIdUrl` (its reply read by `readTimeId`),
    /// then CreateBet's request carrying it. No id, no sale: the refusal with `notice`.
    void CreateBetAfterTimeId(const std::string& timeIdUrl,
                              std::function<eng::Result<std::string>(std::string_view)> readTimeId,
                              const std::string& totalBet, const std::vector<SimpleDraw>& draws,
                              const std::string& notice);
    /// The refusal: `notice` on screen, the server's balance replaces the mirror.
    void CreateBetNotAccepted(const std::string& notice = {});
    /// What a sale that was not made leaves: unsold stakes off a locked board (reopened while the
    /// draw takes bets) and the server's balance in place of the mirror.
    void ReleaseUnsoldSale();
    /// The ticket's details fetched and printed with the stakes of the last sent body.
    void FetchAndPrintTicketDetails(const std::string& ticketId, const std::string& userId);
    /// A printed ticket settles the sale in flight that named it.
    void OnTicketPrinted(const std::string& ticketId);
    /// The ticket's details fetched again and printed with the server's lines.
    void OnReprintButtonClicked(const std::string& ticketId);
    /// At start: a sale journalled by an earlier visit (or a killed program) is settled now.
    void ResumePendingSale();
    /// The request of a sale (of `stake` points) left: its draw's close is counted from now, and a
    /// slow answer shows the sale as waiting.
    void SaleLeft(double stake);
    /// The sale whose answer is awaited shows as waiting, with its stake (a second Bet pressed meanwhile).
    void ShowWaiting();
    /// An advance sale whose answer was lost: looked up like any sale, by the `stake` of one of its tickets.
    void AdvanceSaleInDoubt(double stake);
    /// The open draw as the next-draw reply names it: the key a sale of this moment is checked by.
    void SetSaleDrawTime(std::string drawTime) { m_saleDrawTime = std::move(drawTime); }

    /// The last ticket handed to the ticket printer.
    struct TicketData {
        std::string barcodeText;
        std::string totalPoint;
        std::string ticketTime;
        std::string drawTime;
        std::vector<SimpleDraw> sentDraws;            ///< the body of the last create-bet
        std::map<std::string, double> stakes;         ///< points per draw number of the ticket, summed
        std::vector<PrintTicketReply::DrawItem> reprintDraws;
        int prints = 0;                               ///< print requests that reached the print step
    } ticket;

private:
    void Run(eng::Routine routine);
    eng::Routine SellRoutine(std::string url, std::string json, CreateBetBody sent, PendingSale sale);
    void OnCreateBetAnswer(const platform::HttpResponse& reply, const CreateBetBody& sent, PendingSale sale);
    /// An unknown outcome: the board stays locked while the ticket history is asked.
    void SaleInDoubt(const PendingSale& sale, bool fromEarlierVisit);
    eng::Routine ResolveSale(PendingSale sale, bool fromEarlierVisit);
    /// The controls again after a sale check, where the draw still takes bets.
    void EndSaleCheck();
    /// The retailer is told how the sale ended: `text` in the notice (for `seconds`, 0: until the
    /// next), and the screen's own line.
    void Tell(SaleEnd end, const std::string& text, double seconds);
    eng::Routine WaitingNotice(std::uint64_t serial);
    eng::Routine PrintTicketRoutine(std::string url, std::string ticketId, bool reprint, std::map<std::string, double> stakes);

    eng::Behaviour* m_host;
    SaleHooks* m_hooks;
    DrawState* m_draw;
    RequestClient* m_requests;
    const GameProfile* m_profile;
    bool m_saleInFlight = false;  // a create-bet is sent and its answer has not come
    std::uint64_t m_saleSerial = 0;    // moves with each sale that leaves
    std::uint64_t m_closesAtSend = 0;  // the draw's DrawsClosed() when the last sale left
    double m_waitingStake = 0;         // the stake of the sale whose answer is awaited
    bool m_waitingShown = false;       // the retailer was told the sale waits: its end is told too
    bool m_inDoubt = false;            // the last sale's answer was lost: it is being looked up
    std::string m_timeId;         // the current draw's id, for a profile whose body carries `timeid`
    std::string m_saleDrawTime;   // the open draw as the next-draw reply names it (the sale check's key)
};

}  // namespace Common
