/*
 * Sets the lottery's rules, ties its request client and screen controller to the board's line
 * totals, and drives the message marquee. The line labels are emptied from here when bets close,
 * after a Bet click and before a clear. For the marquee, Read takes paths and numbers, Awake finds
 * the box and its text, Start puts the track at its beginning, and Update advances it each frame.
 * The profile built here is shared by the classes that take their values from it.
 */
#include "games/tindravel/Tindravel.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "games/common/Handles.h"
#include "games/common/RegisterGame.h"

namespace Tindravel {

const Common::GameProfile& Profile()
{
    // Built once, on the first call; later calls return the same object, so references to it stay
    // valid.
    static const Common::GameProfile profile = [] {
        Common::GameProfile p;
        p.name = "Tindravel";
        // The family's values go in first, so that the game's own assignments below have the last
        // word.
        Families::Lottery::ApplyLotteryValues(p);
        std::vector<std::string> items;
        for (int n = 1; n <= kItems; ++n) items.push_back(std::to_string(n));
        // The accepted results are the strings "1" to "12", the same spellings ItemOf accepts.
        p.outcome = Common::Outcomes::OneOf(std::move(items));
        // Has to follow the assignment above, which replaces the whole `outcome` and would wipe an
        // earlier failure line.
        p.outcome.failureLine = "❌ Error parsing win result JSON: no item numbered {}";
        p.modes.printer.betLabel = "Buy(F6)";
        p.modes.points.betLabel = "Bet";
        // The claim field follows the printer mode of the screen alone.
        p.claimFollowsBuild = false;
        // The end of a reveal: its sound stops, the win or lose sound, the board by mode, the
        // timer and the grid asked again, the win labels.
        p.settle = {Common::SettleStep::StopRevealSound, Common::SettleStep::WinOrLose, Common::SettleStep::ModeSettle,
                    Common::SettleStep::Resync,          Common::SettleStep::LastResults, Common::SettleStep::WinLabels};
        p.perPositionCap = 10000;
        p.defaultChip = 10;
        p.betClicks = true;
        p.commandClicks = true;
        p.holdToBet = false;
        return p;
    }();
    return profile;
}

const Common::InfoPanelProfile& InfoProfile()
{
    static const Common::InfoPanelProfile profile{.defaultGameId = "tindravel", .rowGameName = {}};
    return profile;
}

void ApiHandler::CloseBets()
{
    Typed::CloseBets();
    // Only the labels are emptied. `lineClicked` stays set, so the next chip on a member of a
    // staked line shows that line's total again. Without a board there is nothing to empty.
    if (BetManager* bets = BetManager::Instance()) bets->ClearAllLineTotalText();
}

void UIManager::Read(const eng::Props& props)
{
    Typed::Read(props);
    m_marqueeBoxPath = props.Get<std::string>("marqueeBox", "");
    m_marqueeTextPath = props.Get<std::string>("marqueeText", "");
    // A missing key keeps the track's own default: 100 units a second, from 300 to -300.
    marquee.speed = props.Get<float>("m_ScrollSpeed", marquee.speed);
    marquee.start = props.Get<float>("m_StartOffset", marquee.start);
    marquee.end = props.Get<float>("m_EndOffset", marquee.end);
}

void UIManager::Awake()
{
    Typed::Awake();
    if (!m_marqueeBoxPath.empty()) marqueeBox = eng::Handle<eng::SceneObject>(Find<eng::SceneObject>(m_marqueeBoxPath));
    // The text is searched for from the box, so it can only be found once the box has been.
    if (eng::SceneObject* box = marqueeBox.Get(); box && !m_marqueeTextPath.empty())
        marqueeText = eng::Handle<eng::Label>(box->Find<eng::Label>(m_marqueeTextPath));
}

void UIManager::Start()
{
    // Needed because Read changes `marquee.start` but not `marquee.x`: with a start offset of 500
    // the track would otherwise begin at 300.
    ResetPosition();
    Typed::Start();
}

// F6 goes through the same handler as a click, and only while the Bet button is interactable and
// active in the hierarchy, so the key cannot sell when the button is disabled or hidden.
void UIManager::Update()
{
    // The common Enter-sells key is left out; F6 sells in printer mode, as the Bet button's
    // "Buy(F6)" says.
    if (!Mode().takesWins && eng::Input::Of(Eng()).GetKeyDown(eng::Key::F6))
        if (const eng::Button* bet = m_BetButton.Get(); bet && bet->interactable && bet->Object().ActiveInHierarchy())
            OnBetButtonClicked();
    const eng::SceneObject* box = marqueeBox.Get();
    if (!box) return;
    // Advance only ever lowers `x`, except when it goes back to the start, so a larger value
    // afterwards means the marquee has wrapped.
    const float before = marquee.x;
    marquee.Advance(Eng().Time().GameDelta());
    const float drawn = box->Rect().anchoredPosition.x;
    // The track moves every frame, but the box is redrawn only once it lags by one step, the speed
    // divided by kMarqueeMovesPerSecond. The gap is measured from the drawn position, so small
    // frame steps add up instead of getting lost. A wrap is drawn at once, even on a band shorter
    // than a step.
    if (marquee.x > before || std::abs(drawn - marquee.x) >= marquee.speed / kMarqueeMovesPerSecond) PlaceMarquee();
}

void UIManager::ResetPosition()
{
    marquee.Reset();
    PlaceMarquee();
}

void UIManager::PlaceMarquee()
{
    // Only `x` is written; the box keeps its height on the screen.
    if (eng::SceneObject* box = marqueeBox.Get()) box->Rect().anchoredPosition.x = marquee.x;
}

void UIManager::SetMessage(const std::string& message) { Common::SetText(marqueeText, message); }

void UIManager::MobileBuild() { ShowClaimField(false); }

void UIManager::DesktopBuild() { ShowClaimField(true); }

void UIManager::ShowClaimField(bool shown)
{
    // The home button and the claim field exclude each other: showing the field and its button
    // hides the home button, and the reverse.
    Common::SetActiveOf(m_AllClaimHomeButton, !shown);
    if (eng::InputField* field = claimInputField.Get()) {
        // Input is switched along with visibility, so a hidden field is not left interactable.
        field->interactable = shown;
        field->Object().SetActive(shown);
    }
    Common::SetActiveOf(claimButton, shown);
}

void UIManager::OnBetButtonClicked()
{
    Typed::OnBetButtonClicked();
    if (BetManager* bets = BetManager::Instance()) bets->ClearAllLineTotalText();
}

void UIManager::OnClearButtonClicked()
{
    if (BetManager* bets = BetManager::Instance()) bets->ClearAllLineTotalText();
    Typed::OnClearButtonClicked();
}

void RegisterAll(eng::Registry& registry)
{
    // The name prefix comes from Profile(), so registering builds the profile if nothing has asked
    // for it yet.
    Common::RegisterGameClasses<ApiHandler, UIManager, BetManager, BetAmount, ChipsGrand, ClaimInputManager, PlayerData, SoundManager,
                                 InfoPanel, GameHistoryData, ReportDetailsData, BarcodeGenerator_Sornabel, WinAnimation,
                                 GameHistoryHandler, HistoryBase, Loading, AdvanceDraw, AdvanceDrawItem, CancelTicket, CancelTicketData,
                                 ReprintTicket, ReprintTicketData, ViewBetRow, AccountPanel, AccountData, GameResult, GameResultItem,
                                 TindravelController, MobileUI>(
        registry, Profile().name);
}

}  // namespace Tindravel
