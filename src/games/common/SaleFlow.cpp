#include "games/common/SaleFlow.h"

#include <optional>

#include "engine/Behaviour.h"
#include "engine/Controls.h"
#include "engine/Log.h"
#include "games/common/BetLines.h"
#include "games/common/BetManager.h"
#include "games/common/DrawState.h"
#include "games/common/PlayerData.h"
#include "games/common/RequestClient.h"
#include "games/common/Services.h"
#include "games/common/Text.h"
#include "games/common/TicketPrinter.h"
#include "games/common/UIManager.h"
#include "platform/Http.h"
#include "platform/Store.h"
#include "platform/Url.h"

namespace Common {

namespace {
platform::IStore* Store() { return GameStore(); }
}  // namespace

SaleFlow::SaleFlow(eng::Behaviour& host, SaleHooks& hooks, RequestClient& requests, DrawState& draw, const GameProfile& profile)
    : m_host(&host), m_hooks(&hooks), m_draw(&draw), m_requests(&requests), m_profile(&profile)
{
}

void SaleFlow::Run(eng::Routine routine) { m_host->StartRoutine(std::move(routine)); }

void SaleFlow::ResumePendingSale()
{
    platform::IStore* store = Store();
    if (!store) return;
    auto sale = ReadPendingSale(*store, m_requests->GameId());
    if (!sale) return;
    if (sale->userId != RequestClient::UserId()) {
        Log::Warning("⚠️ A sale in flight of another user is left for that user.");
        return;
    }
    if (!sale->ticketId.empty() && sale->printer) {
        // Sold, but the program went before its ticket printed.
        Log::Warning("⚠️ The ticket {} of the last sale was not printed: printing it now.", sale->ticketId);
        if (UIManager* ui = UIManager::Instance())
            ui->ShowSaleNotice(fmt::format("The ticket {} of the last sale had not printed: it is printed now.", sale->ticketId), 6.0);
        ticket.barcodeText = sale->ticketId;
        OnReprintButtonClicked(sale->ticketId);
        return;
    }
    SaleInDoubt(*sale, true);
}

void SaleFlow::CreateBet(const std::string& totalBet, const std::vector<SimpleDraw>& draws)
{
    // The journal keeps one sale in flight per game: a second one sent before the first's answer
    // would take its place there, and a lost answer of either could then never be looked up.
    if (m_saleInFlight) {
        Log::Warning("A sale is still waiting for its answer: this one is not sent.");
        CreateBetNotAccepted("The last sale awaits its answer: this one was not sent.");
        return;
    }
    CreateBetBody body{RequestClient::UserId(), RequestClient::AdminId(), m_requests->GameId(), totalBet, draws, std::nullopt};
    if (m_profile->createBet.withTimeId) body.timeid = m_timeId;
    const std::string json = WriteCreateBetBody(body, m_profile->lines);
    const std::string url = m_requests->Root() + m_requests->m_CreateBet;
    Log::Error("{} POST URL: {} | BODY: {}", m_profile->createBet.logName, url, json);
    // The sale is journalled before it leaves, so a lost answer or a killed program never loses it.
    PendingSale sale{m_requests->GameId(), body.userId, m_saleDrawTime, ParseFloat(totalBet).value_or(0.0),
                     eng::FormatDate(eng::DatePicker::Today()), {}, m_hooks->PrintsTickets()};
    if (platform::IStore* store = Store()) WritePendingSale(*store, sale);
    m_saleInFlight = true;
    m_draw->SaleSent();
    SaleLeft(sale.total);
    Run(SellRoutine(url, json, std::move(body), std::move(sale)));
}

eng::Routine SaleFlow::SellRoutine(std::string url, std::string json, CreateBetBody sent, PendingSale sale)
{
    const platform::HttpResponse reply =
        co_await platform::Fetch(GameHttp(), platform::HttpRequest::PostJson(std::move(url), std::move(json)), platform::Owner(m_host->LifeToken()));
    if (!reply.ok) Log::Error("POST Error: {}", reply.error);
    OnCreateBetAnswer(reply, sent, std::move(sale));
}

void SaleFlow::OnCreateBetAnswer(const platform::HttpResponse& reply, const CreateBetBody& sent, PendingSale sale)
{
    m_saleInFlight = false;
    const CreateBetForm& form = m_profile->createBet;
    if (reply.ok) Log::Info("{} Response: {}", form.logName, reply.body);
    const bool printer = m_hooks->PrintsTickets();
    if (reply.ok && printer) {
        const auto parsed = ReadCreateBetReply(reply.body, form.ticketData);
        if (!parsed) {
            Log::Error(fmt::runtime(form.parseErrorText), parsed.error());
        } else if (!parsed->hasTicketData) {
            Log::Warning("{}", form.noTicketDataText);
        } else if (parsed->ticketid.empty()) {
            Log::Warning("{}", form.noTicketIdText);
        }
    }
    const SaleVerdict verdict = JudgeCreateBet(reply, m_profile->createBet.ticketData, printer);
    platform::IStore* store = Store();
    switch (verdict.answer) {
    case SaleAnswer::Sold:
        m_draw->SaleAnswered(false);
        if (store) RememberSoldTicket(*store, m_requests->GameId(), verdict.ticketId);
        m_hooks->OnBetAccepted(sent);
        Tell(SaleEnd::Sold, m_waitingShown ? fmt::format("The sale of {} points was accepted.", ShownNumber(sale.total)) : std::string(), 3.0);
        if (printer) {
            Log::Info(fmt::runtime(form.ticketIdText), verdict.ticketId);
            ticket.barcodeText = verdict.ticketId;
            sale.ticketId = verdict.ticketId;  // settled once its ticket printed
            if (store) WritePendingSale(*store, sale);
            if (TicketPrinter* tickets = TicketPrinter::Instance()) tickets->barcodeText = verdict.ticketId;
            // The print carries this ticket's own stakes: another sale may answer before its details.
            Run(PrintTicketRoutine(m_requests->PrintTicketUrl(verdict.ticketId, RequestClient::UserId()), verdict.ticketId, false,
                                   StakesPerNumber(sent.draws)));
        } else if (store) {
            ClearPendingSale(*store, m_requests->GameId());
        }
        break;
    case SaleAnswer::Refused:
        m_draw->SaleAnswered(true);
        if (store) ClearPendingSale(*store, m_requests->GameId());
        Log::Warning("Bet not accepted: the balance is fetched again.");
        // The server's reason (bets closed, balance too low) tells the retailer what to do next.
        if (UIManager* ui = UIManager::Instance()) {
            ui->ShowSaleRefused(verdict.message);
            ui->OnSaleEnded(SaleEnd::NotSold);
        }
        ReleaseUnsoldSale();
        break;
    case SaleAnswer::NotSent:
        // Nothing left the terminal: no server can hold this sale, so its stake comes back now.
        m_draw->SaleAnswered(true);
        if (store) ClearPendingSale(*store, m_requests->GameId());
        Log::Warning("The sale did not reach the server: nothing was sold.");
        CreateBetNotAccepted(fmt::format("The sale of {} points did not reach the server: nothing was sold. Check the "
                                         "connection and sell it again.",
                                         ShownNumber(sale.total)));
        break;
    case SaleAnswer::Unknown: SaleInDoubt(sale, false); break;
    }
    if (reply.ok && printer) {
        // The ticket's stakes are this body's alone, summed per number.
        ticket.sentDraws = sent.draws;
        ticket.stakes = StakesPerNumber(sent.draws);
        if (TicketPrinter* tickets = TicketPrinter::Instance()) tickets->SetStakes(ticket.stakes);
        m_hooks->OnTicketBody(sent);
    }
}

void SaleFlow::CreateBetAfterTimeId(const std::string& timeIdUrl,
                                      std::function<eng::Result<std::string>(std::string_view)> readTimeId,
                                      const std::string& totalBet, const std::vector<SimpleDraw>& draws,
                                      const std::string& notice)
{
    Log::Info("Fetching Time Id from: {}", timeIdUrl);
    auto sell = [this, totalBet, draws, notice](const std::string& id) {
        if (id.empty()) {
            Log::Error("Cannot create bet: TimeId missing");
            // Nothing was sold: the server's balance puts back the mirror the chips lowered.
            m_draw->SaleAnswered(true);
            CreateBetNotAccepted(notice);
            return;
        }
        m_timeId = id;
        CreateBet(totalBet, draws);
    };
    auto read = [readTimeId = std::move(readTimeId), profile = m_profile](std::string_view body) -> std::string {
        if (!profile->timeIdReplyLogText.empty()) Log::Info(fmt::runtime(profile->timeIdReplyLogText), body);
        const auto id = readTimeId(body);
        if (!id) {
            Log::Error(" GetTimeId Parse Error: {}", id.error());
            return {};
        }
        if (id->empty()) Log::Warning("TimeId not found");
        else if (!profile->timeIdLogText.empty()) Log::Info(fmt::runtime(profile->timeIdLogText), *id);
        return *id;
    };
    Run(m_requests->GetRequest(
        timeIdUrl, [sell, read](std::string_view body) { sell(read(body)); }, [sell](const std::string&) { sell({}); }));
}

void SaleFlow::CreateBetNotAccepted(const std::string& notice)
{
    // A refused or lost bet must not look like a sale: say so, and let the server's balance
    // replace the mirror that was lowered when the chips were placed.
    Log::Warning("Bet not accepted: the balance is fetched again.");
    if (UIManager* ui = UIManager::Instance()) {
        if (notice.empty()) ui->ShowBetNotAccepted();
        else ui->ShowSaleNotice(notice, 5.0);
        ui->OnSaleEnded(SaleEnd::NotSold);
    }
    ReleaseUnsoldSale();
}

void SaleFlow::ReleaseUnsoldSale()
{
    UIManager* ui = UIManager::Instance();
    // Points mode keeps sent stakes on a locked board: unsold ones must leave it, and the board
    // reopens for a retry while the draw still takes bets.
    if (m_hooks->Mode().locksOnBet) {
        if (BetManager* bets = BetManager::Instance()) bets->ClearPlayerBetsAndNoReturnCoins();
        if (ui && !m_hooks->BetsClosed()) ui->SetButtonInteractable(true);
    }
    // The total must not go on naming stakes the server never took (a board emptied on send too).
    if (ui) ui->SetTotalBetPlacedValue();
    if (PlayerData* player = PlayerData::Instance()) player->SetPlayerBalance(false);
}

// --- the sale whose answer was lost -----------------------------------------------------------

namespace {
// Failed or unreadable ticket-history lookups in a row before the board opens again untold.
constexpr int kSaleCheckAttempts = 10;
// Seconds between two lookups of a sale in doubt.
constexpr double kLookupSpacing = 3.0;
// Seconds after its draw's close before a sale absent from the records is known as not made: the
// server records no bet after the close, but its close may lag ours and a slow request may still
// be on its way.
constexpr double kCloseMargin = 30.0;
// Seconds a sale's answer may take before the sale shows as waiting.
constexpr double kWaitingAfter = 1.0;
}  // namespace

void SaleFlow::SaleLeft(double stake)
{
    m_closesAtSend = m_draw->DrawsClosed();
    m_waitingStake = stake;
    m_waitingShown = false;
    m_inDoubt = false;
    Run(WaitingNotice(++m_saleSerial));
}

eng::Routine SaleFlow::WaitingNotice(std::uint64_t serial)
{
    co_await eng::WaitRealSeconds(kWaitingAfter);
    if (serial == m_saleSerial && !m_inDoubt) ShowWaiting();
}

void SaleFlow::ShowWaiting()
{
    if (!m_draw->SaleOpen()) return;
    m_waitingShown = true;
    if (UIManager* ui = UIManager::Instance())
        ui->ShowSaleNotice(fmt::format("The sale of {} points is waiting for the server's answer. Do not sell it again.",
                                       ShownNumber(m_waitingStake)),
                           0);
}

void SaleFlow::Tell(SaleEnd end, const std::string& text, double seconds)
{
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    if (!text.empty()) ui->ShowSaleNotice(text, seconds);
    ui->OnSaleEnded(end);
}

void SaleFlow::SaleInDoubt(const PendingSale& sale, bool fromEarlierVisit)
{
    Log::Warning("⚠️ The sale got no complete answer: looking for it in the ticket history.");
    m_inDoubt = true;
    if (fromEarlierVisit) {
        // Its draw is this one or an earlier one: it has closed at the latest when this one closes.
        m_closesAtSend = m_draw->DrawsClosed();
        m_waitingStake = sale.total;
    }
    if (UIManager* ui = UIManager::Instance()) ui->HoldForSaleCheck(true);
    Tell(SaleEnd::InDoubt,
         fromEarlierVisit ? fmt::format("A sale of {} points of the last visit got no answer: checking it with the server...",
                                        ShownNumber(sale.total))
                          : fmt::format("No answer from the server: the sale of {} points may have been recorded. Do not "
                                        "sell it again: it is being checked.",
                                        ShownNumber(sale.total)),
         0);
    Run(ResolveSale(sale, fromEarlierVisit));
}

void SaleFlow::AdvanceSaleInDoubt(double stake)
{
    PendingSale sale{m_requests->GameId(), RequestClient::UserId(), {}, stake, eng::FormatDate(eng::DatePicker::Today()), {},
                     m_hooks->PrintsTickets()};
    if (platform::IStore* store = Store()) WritePendingSale(*store, sale);
    SaleInDoubt(sale, false);
}

eng::Routine SaleFlow::ResolveSale(PendingSale sale, bool fromEarlierVisit)
{
    const std::string today = eng::FormatDate(eng::DatePicker::Today());
    const std::string url = platform::Url::Format(m_requests->Root(), m_profile->paths.ticketHistory,
                                                  {sale.userId, sale.sentDate.empty() ? today : sale.sentDate, today, sale.gameId});
    // A sale absent from the records is not made only once its draw has closed: until then the
    // server may still record it (an answer lost after the request arrived).
    const std::uint64_t closesAtSend = m_closesAtSend;
    const bool earlierDay = !sale.sentDate.empty() && sale.sentDate < today;
    std::optional<double> closedFor = earlierDay ? std::optional<double>(kCloseMargin) : std::nullopt;
    const auto observeClose = [&] {
        if (closedFor) return;
        const bool otherDraw = !sale.drawTime.empty() && !m_saleDrawTime.empty() && m_saleDrawTime != sale.drawTime;
        if (m_draw->DrawsClosed() != closesAtSend || otherDraw) closedFor = 0.0;
    };
    int failures = 0;
    for (bool first = true;; first = false) {
        // Until the server can tell, the board stays locked: selling again could sell twice. A
        // server that cannot tell for long must not shut the screen for good: the retailer is
        // told to look, and the sale stays kept for the next visit's check.
        if (failures >= kSaleCheckAttempts) {
            Log::Error("❌ The sale could not be checked with the server: the board opens again.");
            m_draw->SaleAnswered(false);  // the server may hold it: its stake stays taken
            EndSaleCheck();
            Tell(SaleEnd::Unknown,
                 fmt::format("The sale of {} points could not be checked with the server. Look for it in the ticket history "
                             "before selling it again.",
                             ShownNumber(sale.total)),
                 10.0);
            co_return;
        }
        if (!first) {
            co_await eng::WaitRealSeconds(kLookupSpacing);
            if (closedFor) *closedFor += kLookupSpacing;
        }
        observeClose();
        const platform::HttpResponse reply =
            co_await platform::Fetch(GameHttp(), platform::HttpRequest::Get(url), platform::Owner(m_host->LifeToken()));
        if (!reply.ok) {
            Log::Error("GET Error: {}", reply.error);
            ++failures;
            continue;
        }
        platform::IStore* store = Store();
        const SaleLookup lookup = FindSaleInHistory(reply.body, sale, store ? SoldTickets(*store, sale.gameId) : std::vector<std::string>{});
        if (lookup.match == HistoryMatch::Unreadable) {
            Log::Error("❌ The ticket history cannot tell whether the sale was recorded: {}", reply.body);
            ++failures;
            continue;
        }
        failures = 0;
        if (lookup.match == HistoryMatch::NotFound && !(closedFor && *closedFor >= kCloseMargin)) {
            Log::Warning("⚠️ The sale is not in the server's records yet: its draw has not closed, it is looked up again.");
            if (UIManager* ui = UIManager::Instance())
                ui->ShowSaleNotice(fmt::format("The sale of {} points is not in the server's records yet. Do not sell it "
                                               "again: it is checked until its draw has closed.",
                                               ShownNumber(sale.total)),
                                   0);
            continue;
        }
        if (lookup.match == HistoryMatch::NotFound) {
            Log::Warning("⚠️ The server has no record of the sale after its draw closed: nothing was sold.");
            if (store) ClearPendingSale(*store, sale.gameId);
            m_draw->SaleAnswered(true);
            EndSaleCheck();
            CreateBetNotAccepted(fromEarlierVisit
                                     ? fmt::format("The sale of {} points of the last visit was not recorded: nothing was sold.",
                                                   ShownNumber(sale.total))
                                     : fmt::format("The server has no record of the sale of {} points: nothing was sold.",
                                                   ShownNumber(sale.total)));
            co_return;
        }
        Log::Info("✅ The sale was recorded by the server: ticket {}", lookup.ticketId);
        m_draw->SaleAnswered(false);
        if (store) RememberSoldTicket(*store, sale.gameId, lookup.ticketId);
        // The server took the stake: the balance shown follows its figure.
        if (PlayerData* player = PlayerData::Instance()) player->SetPlayerBalance(false);
        if (sale.printer) {
            sale.ticketId = lookup.ticketId;
            if (store) WritePendingSale(*store, sale);
            Tell(SaleEnd::Sold, fmt::format("The server recorded the sale of {} points: ticket {} is printed.", ShownNumber(sale.total), lookup.ticketId), 5.0);
            OnReprintButtonClicked(lookup.ticketId);
        } else {
            if (store) ClearPendingSale(*store, sale.gameId);
            Tell(SaleEnd::Sold, fmt::format("The server recorded the sale of {} points.", ShownNumber(sale.total)), 5.0);
        }
        EndSaleCheck();
        co_return;
    }
}

void SaleFlow::EndSaleCheck()
{
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    ui->HoldForSaleCheck(false);
    // Points mode keeps its board locked after a send until the settle reopens it.
    if (!m_hooks->BetsClosed() && !m_hooks->Mode().locksOnBet) ui->SetButtonInteractable(true);
}

void SaleFlow::OnTicketPrinted(const std::string& ticketId)
{
    platform::IStore* store = Store();
    if (!store || ticketId.empty()) return;
    if (const auto sale = ReadPendingSale(*store, m_requests->GameId()); sale && sale->ticketId == ticketId) ClearPendingSale(*store, m_requests->GameId());
}

void SaleFlow::FetchAndPrintTicketDetails(const std::string& ticketId, const std::string& userId)
{
    Run(PrintTicketRoutine(m_requests->PrintTicketUrl(ticketId, userId), ticketId, false, ticket.stakes));
}

void SaleFlow::OnReprintButtonClicked(const std::string& ticketId)
{
    if (!m_hooks->PrintsTickets() && !m_hooks->ReprintsWithoutPrinting()) return;
    const std::string userId = RequestClient::UserId();
    if (ticketId.empty() || userId.empty()) {
        Log::Error("❌ Missing ticket ID or user ID.");
        return;
    }
    Log::Info("🔄 Reprinting ticket: {} for user: {}", ticketId, userId);
    const std::string url = m_requests->PrintTicketUrl(ticketId, userId);
    Log::Error("{}", url);
    if (const TicketFetchTexts& texts = m_profile->ticketFetch; !texts.reprintUrl.empty()) Log::Info(fmt::runtime(texts.reprintUrl), url);
    ticket.barcodeText = ticketId;
    if (TicketPrinter* tickets = TicketPrinter::Instance()) tickets->barcodeText = ticketId;
    Run(PrintTicketRoutine(url, ticketId, true, {}));
}

eng::Routine SaleFlow::PrintTicketRoutine(std::string url, std::string ticketId, bool reprint,
                                            std::map<std::string, double> stakes)
{
    // A ticket that is not printed is shown as such, whichever step stopped it.
    const auto notPrinted = [this, &ticketId](const char* why) {
        if (!m_hooks->PrintsTickets()) return;
        if (TicketPrinter* tickets = TicketPrinter::Instance()) tickets->ShowNotPrinted(ticketId, why);
    };
    const TicketFetchTexts& texts = m_profile->ticketFetch;
    if (!reprint && !texts.saleUrl.empty()) Log::Info(fmt::runtime(texts.saleUrl), url);
    const platform::HttpResponse response = co_await platform::Fetch(GameHttp(), platform::HttpRequest::Get(url), platform::Owner(m_host->LifeToken()));
    if (!response.ok) {
        Log::Error("❌ Failed to fetch ticket details: {}", response.error);
        notPrinted("the ticket details could not be fetched");
        co_return;
    }
    if (!texts.rawReply.empty() && (!reprint || texts.rawReplyOnReprint)) Log::Error(fmt::runtime(texts.rawReply), response.body);
    const auto reply = ReadPrintTicket(response.body);
    if (ParseFailed(reply, "❌ Error parsing ticket detail response: {}")) {
        notPrinted("the ticket details could not be read");
        co_return;
    }
    if (Refused(reply->success, "⚠️ Ticket detail fetch failed.")) {
        notPrinted("the server did not give the ticket details");
        co_return;
    }
    if (!reprint && !reply->hasTicket) {
        notPrinted("the server did not give the ticket details");
        co_return;
    }
    if (reply->hasTicket) {
        if (!reprint) {
            Log::Info("✅ Ticket Details:\n🎯 Play Points: {}\n🕒 Draw Time: {}\n🕘 Ticket Time: {}", reply->playpoints,
                      reply->drawtime, reply->ticketTime);
        }
        if (m_hooks->PrintsTickets()) {
            ticket.totalPoint = reply->playpoints;
            ticket.ticketTime = reply->ticketTime;
            ticket.drawTime = reply->drawtime;
        }
    }
    if (reprint) {
        ticket.reprintDraws.clear();
        stakes.clear();
        if (!texts.reprintDrawData.empty() && !reply->drawData.empty()) Log::Info("{}", texts.reprintDrawData);
        for (const auto& item : reply->drawData) {
            const bool kept = texts.reprintKeepsZeroTotals ? item.drawtotal >= 0 : item.drawtotal > 0;
            if (!kept || item.drawno.empty()) continue;
            Log::Info(fmt::runtime(texts.reprintItem), item.drawno, PlainNumber(item.drawtotal));
            ticket.reprintDraws.push_back(item);
            stakes[item.drawno] += item.drawtotal;
            m_hooks->OnReprintItem(item);
        }
        ticket.stakes = stakes;
    }
    m_hooks->OnTicketFetched(*reply);
    if (!m_hooks->PrintsTickets()) co_return;
    ++ticket.prints;
    TicketPrinter* tickets = TicketPrinter::Instance();
    if (!tickets) {
        // A screen without a ticket printer has nothing more to wait for.
        Log::Error("Printing failed: the screen has no ticket printer");
        OnTicketPrinted(ticketId);
        co_return;
    }
    // The printer gets this ticket's own values; it reports back once the ticket printed.
    tickets->barcodeText = ticketId;
    tickets->totalPoint = ticket.totalPoint;
    tickets->ticketTime = ticket.ticketTime;
    tickets->drawTime = ticket.drawTime;
    tickets->SetStakes(stakes);
    tickets->PrintTicket();
}

}  // namespace Common
