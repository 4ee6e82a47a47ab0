#include "games/feyvarn16/Feyvarn16.h"

#include "engine/Log.h"
#include "engine/Registry.h"
#include "games/common/RegisterGame.h"

namespace Feyvarn16 {

const Common::GameProfile& Profile()
{
    static const Common::GameProfile profile = [] {
        Common::GameProfile p;
        p.name = "Feyvarn16";
        p.betsCloseAt = 11;
        p.resultWindow = {3, 4};
        p.rearmAt = 89;
        p.timerLabels = {Common::TimerLabel::Of(Common::TimerFormat::RoundedSeconds),
                         Common::TimerLabel::Of(Common::TimerFormat::MinutesSecondsCeil)};
        p.timeReading = Common::TimeReading::Seconds;
        p.outcome = Common::Outcomes::RankSuit();
        p.outcome.failureLine = "⚠️ Invalid drawno format: {}";
        p.modes.printer = {.clearsOnSend = true, .reopensAtSettle = true, .printsTickets = true, .betLabel = "Print"};
        p.modes.points = {.locksOnBet = true, .takesWins = true, .takePopupOnWin = true, .holdsRevealForUntakenWin = true,
                          .restoresBets = true, .betLabel = "Bet"};
        // The end of a reveal: sounds, the board by mode, then the timer, the strip, the win labels, the next draw.
        p.settle = {Common::SettleStep::StopRevealSound, Common::SettleStep::WinOrLose, Common::SettleStep::ModeSettle,
                    Common::SettleStep::Resync, Common::SettleStep::LastResults, Common::SettleStep::WinLabels,
                    Common::SettleStep::NextDrawTime};
        p.perPositionCap = 10000;
        p.defaultChip = 5;
        p.betClicks = true;
        p.holdToBet = false;
        p.lines = {Common::LineShape::One};
        p.cancelLast = Common::CancelLast::None;
        return p;
    }();
    return profile;
}

const Common::InfoPanelProfile& InfoProfile()
{
    static const Common::InfoPanelProfile profile = Families::Roulette::InfoProfile();
    return profile;
}

// --- ApiHandler -------------------------------------------------------------------------------

void ApiHandler::Read(const eng::Props& props)
{
    Common::ApiHandler::Read(props);
    m_cardNamePath = props.Get<std::string>("cardNameImage", "");
    m_cardTypePath = props.Get<std::string>("cardTypeImage", "");
}

void ApiHandler::Awake()
{
    Common::ApiHandler::Awake();
    if (!m_cardNamePath.empty()) cardNameImage = eng::Handle<eng::Image>(Find<eng::Image>(m_cardNamePath));
    if (!m_cardTypePath.empty()) cardTypeImage = eng::Handle<eng::Image>(Find<eng::Image>(m_cardTypePath));
}

void ApiHandler::OnApplicationPause(bool paused)
{
    if (!paused) {
        if (Roulette* wheel = Roulette::Instance()) {
            if (eng::Image* name = wheel->m_CardName.Get()) name->Object().SetActive(false);
            if (eng::Image* type = wheel->m_CardType.Get()) type->Object().SetActive(false);
        }
    }
    Typed::OnApplicationPause(paused);
}

void ApiHandler::CloseBets()
{
    Typed::CloseBets();
    if (UIManager* ui = UIManager::Instance()) ui->StopGlowHomeClaim();
}

void ApiHandler::OnWinResult(const Common::WinResultReply& reply)
{
    // The common step has read the code; a text too short for a rank and a suit leaves the stops
    // as they are (empty after a reveal), so the wheel does not turn at zero.
    if (!drawOutcome || drawOutcome->drawno != reply.drawno || drawOutcome->parts.size() != 2) return;
    const std::string& rank = drawOutcome->parts[0];
    const std::string& suit = drawOutcome->parts[1];
    if (Roulette* wheel = Roulette::Instance()) {
        wheel->OutterStop = rank;
        wheel->InnerStop = suit;
        wheel->m_BoosterValue = reply.boosterText.value_or("");
    }
    Log::Info("Win Result - Card Name: {}, Card Type: {}", rank, suit);
}

void ApiHandler::OnReprintItem(const Common::PrintTicketReply::DrawItem& item)
{
    if (!IsCardCode(item.drawno)) Log::Warning("⚠️ Unknown drawno received: {}", item.drawno);
}

void ApiHandler::OnTicketDetails(const Common::TicketDetailsReply& reply) { SetCardSprites(reply.drawno); }

void ApiHandler::SetCardSprites(const std::string& drawno)
{
    if (drawno.size() < 2) {
        Log::Warning("Invalid card result: {}", drawno);
        return;
    }
    const UIManager* ui = UIManager::Instance();
    const std::string rank(1, drawno[0]);
    const std::string suit(1, drawno[1]);
    const std::string rankPicture = ui ? ui->GetCardNameSprite(rank) : std::string{};
    const std::string suitPicture = ui ? ui->GetCardTypeSprite(suit) : std::string{};
    if (rank != "A" && rank != "J" && rank != "Q" && rank != "K") Log::Warning("Unsupported card name: {}", rank);
    else if (eng::Image* image = cardNameImage.Get(); image && !rankPicture.empty()) image->sprite = rankPicture;
    if (suit != "C" && suit != "D" && suit != "H" && suit != "S") Log::Warning("Unsupported card type: {}", suit);
    else if (eng::Image* image = cardTypeImage.Get(); image && !suitPicture.empty()) image->sprite = suitPicture;
}

void RegisterAll(eng::Registry& registry)
{
    Common::RegisterGameClasses<ApiHandler, UIManager, BetManager, BetAmount, ChipsGrand, ClaimInputManager, PlayerData, SoundManager,
                                 InfoPanel, GameHistoryData, ReportDetailsData, CardTicketPrinter, Roulette, GameHistoryHandler,
                                 HistoryBase, HistoryBase_Special>(registry, Profile().name);
}

}  // namespace Feyvarn16
