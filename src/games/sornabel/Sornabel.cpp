/*
 * Sets up the game's profile and turns server replies into reel positions and settle sounds.
 * ProcessGameHistory poses the reels once from the newest past draw, while ProcessWinResult parses
 * a new result and hands it on through TakeResult, which can refuse an earlier draw's record. Both
 * paths treat the number and the booster as separate values. hasProcessedFirstDraw keeps later
 * history replies from moving the reels again.
 */
#include "games/sornabel/Sornabel.h"

#include <algorithm>
#include <limits>

#include "engine/Log.h"
#include "engine/Registry.h"
#include "games/common/RegisterGame.h"
#include "games/common/Services.h"
#include "games/common/Text.h"
#include "platform/Json.h"

namespace Sornabel {

const Common::GameProfile& Profile()
{
    // Starts from the family's wheel profile and overrides what differs here. It is built once on
    // first use, and all callers share that one object.
    static const Common::GameProfile profile = [] {
        Common::GameProfile p = Families::Pellisk::WheelProfile("Sornabel");
        p.outcome = Common::Outcomes::Integer();
        p.outcome.failureLine = "❌ Failed to parse drawno: {}";
        // The reveal's end asks for the timer and the last results only.
        p.settle = {Common::SettleStep::StopRevealSound, Common::SettleStep::WinOrLose, Common::SettleStep::ModeSettle,
                    Common::SettleStep::Resync, Common::SettleStep::LastResults, Common::SettleStep::WinLabels};
        p.defaultChip = 10;
        p.texts = Common::BetBookTexts{};
        p.modes.points.takePopupOnWin = false;
        p.modes.points.reopensAtSettle = true;
        return p;
    }();
    return profile;
}

// Converts a server value to a reel index without overflow: 7 with offset 1 gives 6, and 0 gives
// -1, which no reel accepts as a stop. The first clamp keeps the subtraction in range for the
// small offsets used here, the second keeps the result an int, so 10^12 with offset 1 becomes
// 2147483646.
int StopIndex(long long value, long long offset)
{
    constexpr long long low = std::numeric_limits<int>::min();
    constexpr long long high = std::numeric_limits<int>::max();
    const long long clamped = std::clamp(value, low + 1, high);
    return static_cast<int>(std::clamp(clamped - offset, low, high));
}

namespace {

// Read and Awake must both use this table, since the paths read through it are the ones bound
// later.
const Common::Binding<ApiHandler> kTopBindings[] = {
    COMMON_BINDING(ApiHandler, m_NextDrawTimeText_Top), COMMON_BINDING(ApiHandler, m_CurrentDate_Top),
    COMMON_BINDING(ApiHandler, m_GameIdTextTop), COMMON_BINDING(ApiHandler, m_UserName)};

void Write(const eng::Handle<eng::Label>& label, const std::string& text)
{
    if (eng::Label* l = label.Get()) l->text = text;
}

// Accepts only the plain spelling of 1 to 12. Writing the parsed number back and comparing it
// rejects forms such as "07", which would not match a position name.
bool IsNumberPosition(const std::string& drawno)
{
    const auto n = platform::json::ParseInteger(drawno);
    return n && *n >= 1 && *n <= 12 && std::to_string(*n) == drawno;
}

}  // namespace

// --- request client ---------------------------------------------------------------------------------

void ApiHandler::Read(const eng::Props& props)
{
    Families::Pellisk::ApiHandler::Read(props);
    m_topPaths.Read<ApiHandler>(props, kTopBindings);
}

void ApiHandler::Awake()
{
    Families::Pellisk::ApiHandler::Awake();
    m_topPaths.Bind<ApiHandler>(*this, kTopBindings);
    // The reels are posed here (ProcessGameHistory), with the booster, never by the common step.
    isInitallyPreviewSet = true;
}

void ApiHandler::Start()
{
    Write(m_CurrentDate_Top, Common::DashedDate(eng::DatePicker::Today()));
    Write(m_UserName, Common::SignedInUser());
    // Shows the id as it stands at this moment; a later change to m_gameId does not reach this
    // label by itself.
    Write(m_GameIdTextTop, m_gameId);
    Families::Pellisk::ApiHandler::Start();
}

void ApiHandler::ProcessTimeResponse(std::string_view body)
{
    // The parse here only decides whether the body is logged. The base receives the raw body
    // either way and does its own handling.
    if (Common::ReadTimeApiResponse(body)) Log::Error("Timer API Raw Response: {}", body);
    Families::Pellisk::ApiHandler::ProcessTimeResponse(body);
}

void ApiHandler::ProcessNextDrawTime(std::string_view body)
{
    // The base has to run first, because the top label copies the text that the main label holds
    // afterwards.
    Families::Pellisk::ApiHandler::ProcessNextDrawTime(body);
    if (const eng::Label* next = m_NextDrawTimeText.Get()) Write(m_NextDrawTimeText_Top, next->text);
}

void ApiHandler::ProcessGameHistory(std::string_view body)
{
    Families::Pellisk::ApiHandler::ProcessGameHistory(body);
    // The base has already handled the reply, so only the posing of the reels is limited to one
    // time.
    if (hasProcessedFirstDraw) return;
    const auto reply = Common::ReadDrawResultResponse(body);
    // A failed or empty reply leaves the flag unset, so the next history reply gets another chance
    // to pose the reels.
    if (!reply || !reply->success || reply->data.empty()) return;
    SornabelAnim* reels = SornabelAnim::Instance();
    if (!reels || !UIManager::Instance()) {
        // Tried again with the next reply.
        Log::Error("❌ Error parsing draw result JSON: {}", "the screen has no reels to pose");
        return;
    }
    const Common::DrawResult& newest = reply->data.front();
    if (const auto n = platform::json::ParseInteger(newest.drawno)) {
        // Draw number 7 becomes index 6, while the booster is passed on unchanged because its reel
        // counts from 0.
        const int drawIndex = StopIndex(*n, 1);
        reels->m_NumberSpriteValue = reels->m_NumberValue = drawIndex;
        Log::Error("🎯 First draw processed - DrawNo: {}, DrawIndex: {}", newest.drawno, drawIndex);
        reels->m_BoosterStopValue = newest.booster;
        Log::Error("🎯 First booster processed - Booster: {}, BoosterIndex: {}", newest.booster, newest.booster);
        reels->InitializeWithDrawResults(drawIndex, newest.booster);
    }
    // Set even when the draw number did not parse; the reels then keep their present pose and
    // later history replies do not retry.
    hasProcessedFirstDraw = true;
}

void ApiHandler::ProcessWinResult(std::string_view body)
{
    Log::Error("Win Result JSON: {}", body);
    const auto reply = Common::ReadWinResult(body);
    if (!reply) {
        Log::Error("❌ Error parsing win result JSON: {}", reply.error());
        return;
    }
    if (!reply->hasData) {
        Log::Warning("⚠️ No data found in win result.");
        return;
    }
    const std::string booster = reply->boosterText.value_or("");
    Log::Error("Resultt : {}", reply->drawno);
    Log::Error("Bosster : {}", booster);
    const auto n = platform::json::ParseInteger(reply->drawno);
    const auto b = platform::json::ParseInteger(booster);
    auto outcome = n ? Profile().outcome(reply->drawno) : std::nullopt;
    // The booster is an addition to a valid number. If it cannot be parsed, the outcome still goes
    // to TakeResult and only the log line at the end reports it.
    if (outcome && b) outcome->booster = *b;
    if (!n) {
        Log::Error("❌ Failed to parse drawno: {}", reply->drawno);
        TakeResult(std::nullopt, *reply);  // the reels still take the booster's stop
    } else if (!TakeResult(outcome, *reply)) {
        return;  // an earlier draw's record: none of its stops is this draw's
    }
    if (!b) Log::Error("❌ Failed to parse booster: {}", booster);
}

void ApiHandler::OnReprintItem(const Common::PrintTicketReply::DrawItem& item)
{
    // An unknown position is only reported; the item is not rejected here.
    if (!IsNumberPosition(item.drawno)) Log::Warning("⚠️ Unknown drawno received: {}", item.drawno);
}

// --- screen controller --------------------------------------------------------------------------------

void UIManager::Settle(Common::SettleStep step)
{
    // Only the win-or-lose step is replaced; the family's controller still carries out all the
    // others.
    if (step != Common::SettleStep::WinOrLose) {
        Families::Pellisk::UIManager::Settle(step);
        return;
    }
    const ApiHandler* api = ApiHandler::Instance();
    const Common::BetManager* bets = Common::BetManager::Instance();
    Common::SoundManager* sound = Common::SoundManager::Instance();
    if (!sound) return;
    // A win takes precedence over the stake: winnings of 0 with 50 staked play the losing sound,
    // and with neither winnings nor stake there is no sound.
    if (api && api->GetWinAmountValue() > 0)
        sound->PlayWinSound();
    else if (bets && bets->GetTotalBetAmount() > 0)
        sound->PlayLooseSound();
}

// A new component class of this game has to join this list to be registered along with the others.
void RegisterAll(eng::Registry& registry)
{
    Common::RegisterGameClasses<ApiHandler, UIManager, BetManager, BetAmount, ChipsGrand, ClaimInputManager, PlayerData, SoundManager,
                                 SornabelAnim, ReelLayout, InfoPanel, GameHistoryData, ReportDetailsData, BarcodeGenerator_Sornabel,
                                 GameHistoryHandler, HistoryBase, HistoryBase_Special>(
        registry, Profile().name);
}

}  // namespace Sornabel
