#include "games/galdrin/Galdrin.h"

#include "engine/Log.h"
#include "engine/Registry.h"
#include "games/common/RegisterGame.h"
#include "games/common/Services.h"

namespace Galdrin {

const Common::GameProfile& Profile()
{
    static const Common::GameProfile profile = [] {
        Common::GameProfile p;
        p.name = "Galdrin";
        p.betsCloseAt = 11;
        p.resultWindow = {3, 4};
        p.rearmAt = 89;
        p.timerLabels = {Common::TimerLabel::Of(Common::TimerFormat::RoundedSeconds)};
        p.timeReading = Common::TimeReading::Seconds;
        // The next draw's time is asked for after the race (a settle step), never at zero too.
        p.zeroFetchesNextDraw = false;
        p.timerRawReplyLogText = "Timer API Raw Response: {0}";
        p.tempWinUrlLogText = "";
        std::vector<std::string> horses;
        for (int n = 1; n <= kHorses; ++n) horses.push_back(std::to_string(n));
        p.outcome = Common::Outcomes::OneOf(std::move(horses));
        p.outcome.failureLine = "❌ No horse numbered {} runs in this race.";
        p.modes.printer = {.clearsOnSend = true, .reopensAtSettle = true, .printsTickets = true, .betLabel = "BET"};
        p.modes.points = {.locksOnBet = true, .takesWins = true, .takePopupOnWin = true, .holdsRevealForUntakenWin = true,
                          .restoresBets = true, .betLabel = "Bet"};
        // The end of a race: its sounds stop, the board by mode, the timer, the strip, the win
        // labels and the next draw asked for, then the win or lose sound.
        p.settle = {Common::SettleStep::StopRevealSound, Common::SettleStep::ModeSettle, Common::SettleStep::Resync,
                    Common::SettleStep::LastResults,     Common::SettleStep::WinLabels,  Common::SettleStep::NextDrawTime,
                    Common::SettleStep::WinOrLose};
        p.perPositionCap = 10000;
        p.defaultChip = 10;
        p.betClicks = true;
        p.commandClicks = true;
        p.claimReplyLogText = "Claim Response JSON: {0}";
        p.holdToBet = false;
        p.lines = {.shape = Common::LineShape::One, .plainAmounts = true};
        p.cancelLast = Common::CancelLast::None;
        return p;
    }();
    return profile;
}

const Common::InfoPanelProfile& InfoProfile()
{
    static const Common::InfoPanelProfile profile{
        .defaultGameId = "galdrin", .rowGameName = {}, .missingPrinterText = "BarcodeGenerator_Galdrin not found!"};
    return profile;
}

// --- ApiHandler -------------------------------------------------------------------------------

namespace {

const Common::Binding<ApiHandler> kHeaderBindings[] = {
    COMMON_BINDING(ApiHandler, m_NextDrawTimeText_Anim), COMMON_BINDING(ApiHandler, m_UserName),
    COMMON_BINDING(ApiHandler, m_HorseNumer),            COMMON_BINDING(ApiHandler, m_HorseImage),
    COMMON_BINDING(ApiHandler, m_HorseName),             COMMON_BINDING(ApiHandler, m_LastTime),
    COMMON_BINDING(ApiHandler, m_BoosterImage),
};

}  // namespace

void ApiHandler::Read(const eng::Props& props)
{
    Common::ApiHandler::Read(props);
    m_headerPaths.Read<ApiHandler>(props, kHeaderBindings);
}

void ApiHandler::Awake()
{
    Typed::Awake();
    m_headerPaths.Bind<ApiHandler>(*this, kHeaderBindings);
}

void ApiHandler::Start()
{
    if (eng::Label* user = m_UserName.Get()) user->text = Common::SignedInUser();
    Typed::Start();
}

void ApiHandler::ProcessNextDrawTime(std::string_view body)
{
    Typed::ProcessNextDrawTime(body);
    const auto reply = Common::ReadNextDraw(body);
    if (!reply || !reply->hasData) return;
    if (eng::Label* anim = m_NextDrawTimeText_Anim.Get()) anim->text = reply->timeopen + " " + reply->timeclose;
}

void ApiHandler::ProcessGameHistory(std::string_view body)
{
    Typed::ProcessGameHistory(body);
    const auto reply = Common::ReadDrawResultResponse(body);
    if (!reply || !reply->success || reply->data.empty()) return;
    const Common::DrawResult& newest = reply->data.front();
    const UIManager* ui = UIManager::Instance();
    if (newest.drawno.empty() || !ui || !ui->m_SpecialHistoryPrefab.Get()) return;
    const GameHistoryHandler* strip = GameHistoryHandler::Instance();
    const auto [name, picture] = strip ? strip->GetHorseDetails(HorseIdOf(newest.drawno))
                                       : std::pair{HorseName(HorseIdOf(newest.drawno)), std::optional<std::string>{}};
    if (eng::Label* number = m_HorseNumer.Get()) number->text = newest.drawno;
    if (eng::Label* label = m_HorseName.Get()) label->text = name;
    if (eng::Image* image = m_HorseImage.Get()) {
        image->sprite = picture.value_or("");
        image->enabled = picture.has_value();
    }
    if (eng::Label* time = m_LastTime.Get()) time->text = Common::GameHistoryHandler::TimeText(newest.timeopen, newest.timeclose);
    if (eng::Image* badge = m_BoosterImage.Get(); badge && strip) badge->sprite = strip->NewestBadge(newest.booster);
    if (UIManager* screen = UIManager::Instance()) screen->ShowBoosterPopUp(newest.booster);
}

void ApiHandler::OnReprintItem(const Common::PrintTicketReply::DrawItem& item)
{
    if (!HorseOf(item.drawno)) Log::Warning("⚠️ Unknown drawno received: {}", item.drawno);
}

void RegisterAll(eng::Registry& registry)
{
    Common::RegisterGameClasses<ApiHandler, UIManager, BetManager, BetAmount, ChipsGrand, ClaimInputManager, PlayerData, SoundManager,
                                 InfoPanel, GameHistoryData, ReportDetailsData, BarcodeGenerator_Galdrin, GaldrinTorveskAnimController,
                                 GameHistoryHandler, HistoryBase, HistoryBase_Special>(registry, Profile().name);
}

}  // namespace Galdrin
