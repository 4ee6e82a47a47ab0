#include "games/families/lottery/LotteryFamily.h"

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "games/common/Reveal.h"
#include "games/common/Services.h"
#include "platform/Json.h"
#include "platform/Store.h"
#include "platform/Url.h"

namespace Families::Lottery {

void ApplyLotteryValues(Common::GameProfile& p)
{
    p.betsCloseAt = 11;
    p.resultWindow = {3, 4};
    p.rearmAt = 89;
    p.zeroAt = 2;
    p.timerLabels = {Common::TimerLabel{[](double t) { return HoursClock(t); }, {}, {}}};
    p.fill = Common::FillDirection::Grows;
    // The overlay shows from 10 s left to above 4 s and goes at 4 s; a late synchronisation below 4
    // only hides it.
    p.moments = {{kDrawClosedShown, {4, 10, false}}, {kDrawClosedHidden, {-1, 4, false}}};
    p.paths.createBet = "/api/app/createbetnew";
    p.paths.lastResultsWithGameId = "/api/app/gridresults?adminId={0}&gameId={1}&limit=50";
    p.createBet.withTimeId = true;
    p.createBet.ticketData = Common::TicketDataShape::Array;
    p.printerMode = Common::PrinterModeSource::ScreenValue;
    p.startup = {Common::StartupStep::Balance, Common::StartupStep::ShowLoader, Common::StartupStep::NextDrawTime,
                 Common::StartupStep::LastResults, Common::StartupStep::Timer, Common::StartupStep::DeviceCheck,
                 Common::StartupStep::TempWin};
    p.modes.printer.clearsOnSend = true;
    p.modes.points.clearsOnSend = true;
    p.modes.points.locksOnBet = false;
    p.modes.points.restoresBets = false;
    p.lines = {Common::LineShape::One};
    p.lines.qtyKey = "qty";
    p.cancelLast = Common::CancelLast::None;
}

// --- ApiHandler -------------------------------------------------------------------------------

void ApiHandler::Read(const eng::Props& props)
{
    Common::ApiHandler::Read(props);
    for (auto [key, path] : {std::pair{"m_CurrentDrawTimeText", &m_currentPath}, {"m_CurrentDate_Top", &m_datePath},
                             {"m_GameIdTextTop", &m_gameIdTopPath}, {"m_UserName", &m_userPath}})
        *path = props.Get<std::string>(key, "");
}

void ApiHandler::Awake()
{
    Common::ApiHandler::Awake();
    for (auto [path, handle] : {std::pair{&m_currentPath, &m_CurrentDrawTimeText}, {&m_datePath, &m_CurrentDate_Top},
                                {&m_gameIdTopPath, &m_GameIdTextTop}, {&m_userPath, &m_UserName}})
        if (!path->empty()) *handle = eng::Handle<eng::Label>(Find<eng::Label>(*path));
}

void ApiHandler::Start()
{
    if (eng::Label* date = m_CurrentDate_Top.Get()) {
        const auto today = eng::DatePicker::Today();
        date->text = fmt::format("{:02}-{:02}-{:04}", static_cast<unsigned>(today.day()), static_cast<unsigned>(today.month()),
                                 static_cast<int>(today.year()));
    }
    if (eng::Label* user = m_UserName.Get()) {
        const platform::IStore* store = Common::GameStore();
        user->text = "Terminal ID - " + (store ? store->GetString("username") : std::string{});
    }
    if (eng::Label* top = m_GameIdTextTop.Get()) top->text = m_gameId;
    Common::ApiHandler::Start();
}

void ApiHandler::ProcessTimeResponse(std::string_view body)
{
    const auto reply = Common::ReadTimeApiResponse(body);
    if (!reply) {
        Log::Error("❌ JSON Parse Error: {}", reply.error());
        return;
    }
    if (reply->time.empty()) return;
    cycle.maxTime = static_cast<double>(reply->totalTimer);
    const auto seconds = ReadMinutesSeconds(reply->time);
    if (!seconds) {
        Log::Error("❌ Invalid time format: {}", reply->time);
        return;
    }
    StartCountdown(*seconds);
}

void ApiHandler::FetchNextDrawTime()
{
    const std::string admin = AdminId();
    Run(GetRequest(platform::Url::Format(m_BaseUrl, kCurrentDrawPath, {m_gameId, admin}),
                   [this](std::string_view body) { ProcessCurrentGameTime(body); }));
    Run(GetRequest(platform::Url::Format(m_BaseUrl, kNextDrawPath, {m_gameId, admin}),
                   [this](std::string_view body) { ProcessNextGameTime(body); }));
}

void ApiHandler::ProcessCurrentGameTime(std::string_view body)
{
    const auto times = ReadDrawTimes(body, "currentdraw");
    if (!times) {
        Log::Error("Current draw time reply refused: {}", times.error());
        return;
    }
    if (!*times) return;
    if (eng::Label* label = m_CurrentDrawTimeText.Get()) label->text = **times;
    // The open draw as the sale check's key: the draw a sale of this moment goes to.
    saleDrawTime = **times;
}

void ApiHandler::ProcessNextGameTime(std::string_view body)
{
    const auto times = ReadDrawTimes(body, "nextdraw");
    if (!times) {
        Log::Error("Next draw time reply refused: {}", times.error());
        return;
    }
    if (!*times) return;
    if (eng::Label* label = m_NextDrawTimeText.Get()) label->text = **times;
}

void ApiHandler::ProcessGameHistory(std::string_view body)
{
    const auto grid = ReadGrid(body);
    if (!grid) {
        Log::Error("❌ Error parsing draw result JSON: {}", grid.error());
        return;
    }
    if (grid->outcome == Grid::Outcome::NoHistory) {
        Log::Warning("⚠ No draw history found.");
        return;
    }
    if (grid->outcome == Grid::Outcome::NoValid) {
        Log::Warning("⚠ No valid draw data after flattening.");
        return;
    }
    const GridCell& newest = grid->cells.back();
    if (!isPrevValuseSet) {
        if (auto outcome = Profile().outcome(newest.drawno)) {
            isPrevValuseSet = true;
            if (!lastUsableOutcome) lastUsableOutcome = outcome;
            if (Common::Reveal* reveal = Common::Reveal::Instance()) reveal->Pose(*outcome);
        }
    }
    if (auto* strip = dynamic_cast<GameHistoryHandler*>(Common::GameHistoryHandler::Instance())) strip->ShowGrid(grid->cells);
}

std::string ApiHandler::ProcessTimeIdResponse(std::string_view body) const
{
    const auto id = ReadTimeId(body);
    if (!id) {
        Log::Error(" GetTimeId Parse Error: {}", id.error());
        return {};
    }
    if (id->empty()) Log::Warning("TimeId not found");
    return *id;
}

void ApiHandler::CreateBet(const std::string& totalBet, const std::vector<Common::SimpleDraw>& draws)
{
    const std::string url = platform::Url::Format(m_BaseUrl, kTimeIdPath, {m_gameId, AdminId()});
    Log::Info("Fetching Time Id from: {}", url);
    auto sell = [this, totalBet, draws](const std::string& id) {
        if (id.empty()) {
            Log::Error("Cannot create bet: TimeId missing");
            // Nothing was sold: the server's balance puts back the mirror the chips lowered.
            CreateBetNotAccepted("Bet not sent: the draw could not be found. Please try again.");
            return;
        }
        timeId = id;
        Common::ApiHandler::CreateBet(totalBet, draws);
    };
    Run(GetRequest(
        url, [this, sell](std::string_view body) { sell(ProcessTimeIdResponse(body)); },
        [sell](const std::string&) { sell({}); }));
}

void ApiHandler::RequestResult()
{
    if (!isPrinterEnabled) {
        Common::ApiHandler::RequestResult();
        return;
    }
    // This draw's values only: a lost reply must not leave the last draw's result or win to be shown.
    drawOutcome.reset();
    m_winAmount = 0;
    m_playAmount = 0;
    FetchWinResult();
}

void ApiHandler::OnMoment(const std::string& name)
{
    auto* ui = dynamic_cast<UIManager*>(Common::UIManager::Instance());
    if (!ui) return;
    if (name == kDrawClosedShown) ui->ShowDrawClosed(true);
    if (name == kDrawClosedHidden) ui->ShowDrawClosed(false);
}

// --- strip ----------------------------------------------------------------------------------------

void HistoryBase::Read(const eng::Props& props)
{
    Common::HistoryBase::Read(props);
    m_winPath = props.Get<std::string>("m_WinNumber", "WinNumber");
    m_boosterPath = props.Get<std::string>("m_Booster", "Booster");
}

void HistoryBase::Awake()
{
    Common::HistoryBase::Awake();
    m_WinNumber = eng::Handle<eng::Image>(Object().TryFind<eng::Image>(m_winPath));
    m_Booster = eng::Handle<eng::Label>(Object().TryFind<eng::Label>(m_boosterPath));
}

void HistoryBase::SetItemCard(const std::optional<std::string>& picture, const std::string& timeText, int booster)
{
    if (eng::Image* image = m_WinNumber.Get()) {
        image->enabled = picture.has_value() && !picture->empty();
        if (image->enabled) image->sprite = *picture;
    }
    if (eng::Label* time = m_TimeText.Get()) time->text = timeText;
    if (eng::Label* label = m_Booster.Get()) {
        label->text = booster > 1 ? std::to_string(booster) + "x" : std::string{};
        label->Object().SetActive(booster > 1);
    }
}

void GameHistoryHandler::Read(const eng::Props& props)
{
    Common::GameHistoryHandler::Read(props);
    defaultSprite = props.Get<std::string>("defaultSprite", "");
    itemSprites = props.Get<std::vector<std::string>>("itemSprites", {});
    visibleCards = props.Get<int>("visibleCards", 0);
}

std::string GameHistoryHandler::GetSpriteByIndex(long long index) const
{
    if (index >= 1 && index <= static_cast<long long>(itemSprites.size())) return itemSprites[static_cast<std::size_t>(index - 1)];
    return defaultSprite;
}

std::string GameHistoryHandler::GetMappedCardSprite(const std::string& drawno) const
{
    const auto n = platform::json::ParseInteger(drawno);
    return n ? GetSpriteByIndex(*n) : defaultSprite;
}

void GameHistoryHandler::ShowGrid(const std::vector<GridCell>& cells)
{
    const Common::UIManager* ui = Common::UIManager::Instance();
    const eng::SceneObject* templ = ui ? ui->historyPrefab.Get() : nullptr;
    ClearAllData();
    std::size_t first = 0;
    if (visibleCards > 0 && cells.size() > static_cast<std::size_t>(visibleCards)) first = cells.size() - static_cast<std::size_t>(visibleCards);
    for (std::size_t i = first; i < cells.size(); ++i) {
        const GridCell& cell = cells[i];
        eng::SceneObject* card = NewCard(templ);
        if (auto* base = card ? card->GetComponent<HistoryBase>() : nullptr) {
            const std::string picture = GetMappedCardSprite(cell.drawno);
            base->SetItemCard(picture.empty() ? std::nullopt : std::optional<std::string>{picture},
                              cell.timeopen + cell.timeclose, cell.booster);
        }
    }
}

// --- UIManager ------------------------------------------------------------------------------------

void UIManager::Read(const eng::Props& props)
{
    Common::UIManager::Read(props);
    m_loadingPath = props.Get<std::string>("LoadingObject", "");
}

void UIManager::Awake()
{
    Common::UIManager::Awake();
    if (!m_loadingPath.empty()) LoadingObject = eng::Handle<eng::SceneObject>(Find<eng::SceneObject>(m_loadingPath));
}

void UIManager::Start()
{
    Common::UIManager::Start();
    ShowDrawClosed(false);
}

void UIManager::ShowDrawClosed(bool shown)
{
    if (eng::SceneObject* overlay = LoadingObject.Get()) overlay->SetActive(shown);
}

}  // namespace Families::Lottery
