/*
 * Runs the controls, labels and timed effects common to the games' screens, turning button presses
 * into calls on the bet manager, the request client and the info panel. Read stores paths and
 * settings, Awake resolves them to scene objects, and Start wires the buttons and subscribes to
 * the draw state, so the three must run in that order. When a reveal ends, the subscription leads
 * to OnRevealEnd, which runs the profile's settle steps and then reports the draw settled. Mode
 * rules decide between claiming by ticket and taking wins with a button. Blinks, counts and
 * delayed hides are routines whose handles are kept so that a newer one can replace them.
 */
#include "games/common/UIManager.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "games/common/AllClaim.h"
#include "games/common/ApiHandler.h"
#include "games/common/BetAmount.h"
#include "games/common/BetManager.h"
#include "games/common/Handles.h"
#include "games/common/InfoPanel.h"
#include "games/common/PlayerData.h"
#include "games/common/Reveal.h"
#include "games/common/Services.h"
#include "games/common/SoundManager.h"
#include "games/common/Text.h"
#include "platform/Json.h"
#include "platform/Numbers.h"

namespace Common {

namespace {

// Read and Awake share this table, so a control listed here has its path both read and resolved.
// The bet buttons and extra timer labels are lists of varying length and are handled separately.
const Binding<UIManager> kBindings[] = {
    COMMON_BINDING(UIManager, m_TimerText), COMMON_BINDING(UIManager, m_TotalBetPlaced),
    COMMON_BINDING(UIManager, m_TotalWinAmount), COMMON_BINDING(UIManager, m_TotalWinAmount_Popup),
    COMMON_BINDING(UIManager, m_WinNumber), COMMON_BINDING(UIManager, m_WinDrawTime),
    COMMON_BINDING(UIManager, dateInputField), COMMON_BINDING(UIManager, m_BetNotAcceptedText),
    COMMON_BINDING(UIManager, m_BetButton), COMMON_BINDING(UIManager, m_DoubleButton),
    COMMON_BINDING(UIManager, m_RebetButton), COMMON_BINDING(UIManager, m_ClearButton),
    COMMON_BINDING(UIManager, m_CloseButton), COMMON_BINDING(UIManager, m_CloseButton2),
    COMMON_BINDING(UIManager, m_InfoButton),
    COMMON_BINDING(UIManager, m_InfoButtonClose), COMMON_BINDING(UIManager, cancelLastBetButton),
    COMMON_BINDING(UIManager, m_TakeButton), COMMON_BINDING(UIManager, claimButton),
    COMMON_BINDING(UIManager, m_AllClaimButton), COMMON_BINDING(UIManager, m_AllClaimHomeButton),
    COMMON_BINDING(UIManager, claimInputField), COMMON_BINDING(UIManager, m_NotEnoughCoins),
    COMMON_BINDING(UIManager, m_InfoPanel), COMMON_BINDING(UIManager, m_BetOkGlow),
    COMMON_BINDING(UIManager, m_TakeWinPopUp), COMMON_BINDING(UIManager, m_BetNotAccepted),
    COMMON_BINDING(UIManager, DefaultPin), COMMON_BINDING(UIManager, RedPin),
    COMMON_BINDING(UIManager, chipsTemplate), COMMON_BINDING(UIManager, historyPrefab),
    COMMON_BINDING(UIManager, m_SpecialHistoryPrefab), COMMON_BINDING(UIManager, homeClaimGlow),
};

// May be null, so callers test the result before playing a sound.
SoundManager* Sound() { return SoundManager::Instance(); }

}  // namespace

void UIManager::Read(const eng::Props& props)
{
    m_paths.Read<UIManager>(props, kBindings);
    m_betablePaths = props.Get<std::vector<std::string>>("m_BetableButtons", {});
    m_timerLabelPaths = props.Get<std::vector<std::string>>("timerLabels", {});
    // The current member value is passed as the default, so a screen without this property keeps
    // what the class or its subclass set.
    mainMenuScence = props.Get<std::string>("mainMenuScence", mainMenuScence);
    blinkInterval = props.Get<double>("blinkInterval", blinkInterval);
}

void UIManager::Awake()
{
    m_paths.Bind<UIManager>(*this, kBindings);
    // One entry is added per configured path, in order, so an index into m_BetableButtons is the
    // same as the index in the configured list. StartSpriteChange and SpriteChange rely on that
    // index.
    for (const std::string& p : m_betablePaths) m_BetableButtons.emplace_back(Find<eng::Button>(p));
    for (const std::string& p : m_timerLabelPaths) timerLabels.emplace_back(Find<eng::Label>(p));
    SetActive(homeClaimGlow, false);
}

const ModeRules& UIManager::Mode() const
{
    // Looked up at each call rather than cached, so the answer follows isPrinterEnabled as it
    // stands now. Without a request client, printer mode is assumed.
    const ApiHandler* api = ApiHandler::Instance();
    return m_profile->modes.Of(api ? api->isPrinterEnabled : true);
}

std::string UIManager::TimerText(std::size_t index) const
{
    // Index 0 is the main timer label and 1 to n are the extra ones shifted by one: with two extra
    // labels, index 2 reads timerLabels[1] and index 3 gives an empty string.
    const eng::Label* label = index == 0 ? m_TimerText.Get() : index <= timerLabels.size() ? timerLabels[index - 1].Get() : nullptr;
    return label ? label->text : std::string{};
}

void UIManager::SetTimerText(std::size_t index, const std::string& text)
{
    // Same numbering as TimerText; an index past the last label, or a label that is not there, is
    // ignored.
    eng::Label* label = index == 0 ? m_TimerText.Get() : index <= timerLabels.size() ? timerLabels[index - 1].Get() : nullptr;
    if (label) label->text = text;
}

void UIManager::ClearTotals()
{
    SetText(m_TotalBetPlaced, "0");
    SetText(m_TotalWinAmount, "0");
}

void UIManager::ShowDrawBalance(const std::string& drawno, const std::string& drawTime)
{
    SetText(m_WinNumber, drawno);
    SetText(m_WinDrawTime, drawTime);
}

void UIManager::SetRebetInteractable(bool value) { SetInteractable(m_RebetButton, value); }

void UIManager::Start()
{
    SetActive(m_TakeWinPopUp, false);
    Eng().Time().SetTargetFrameRate(60);
    SetText(dateInputField, eng::FormatDate(eng::DatePicker::Today()));
    SetActive(m_NotEnoughCoins, false);
    SetActive(m_InfoPanel, false);
    SetActive(m_BetNotAccepted, false);

    // Wires one button to one member function. A button the screen does not have is skipped, so
    // games can leave controls out.
    auto bind = [this](const eng::Handle<eng::Button>& b, void (UIManager::*fn)()) {
        if (eng::Button* button = b.Get()) button->onClick.AddListener(*this, [this, fn] { (this->*fn)(); });
    };
    bind(m_BetButton, &UIManager::OnBetButtonClicked);
    bind(m_DoubleButton, &UIManager::OnDoubleButtonClicked);
    bind(m_RebetButton, &UIManager::OnRebetButtonClicked);
    bind(m_ClearButton, &UIManager::OnClearButtonClicked);
    bind(m_CloseButton, &UIManager::OnCloseButtonClicked);
    bind(m_CloseButton2, &UIManager::OnCloseButtonClicked);
    bind(m_InfoButton, &UIManager::InfoButton);
    bind(m_InfoButtonClose, &UIManager::OnInfoCloseButtonClicked);
    bind(m_TakeButton, &UIManager::OnTakeButtonClicked);
    bind(m_AllClaimButton, &UIManager::OnAllClaimButtonClicked);
    bind(m_AllClaimHomeButton, &UIManager::OnAllClaimHomeButtonClciked);

    // The two ways to collect a win exclude each other: either the claim button and its field are
    // shown, or the Take button is.
    if (!Mode().takesWins) {
        SetActiveOf(claimButton, true);
        SetActiveOf(claimInputField, true);
        SetActiveOf(m_TakeButton, false);
    } else {
        SetActiveOf(m_TakeButton, true);
        SetActiveOf(claimButton, false);
        SetActiveOf(claimInputField, false);
    }
    // The info panel's ticket claim and reprint belong to printer mode, as the claim field does.
    if (InfoPanel* panel = InfoPanel::Instance()) {
        SetActiveOf(panel->CalimTicketButton, !Mode().takesWins);
        SetActiveOf(panel->ReprintButton, Mode().printsTickets);
    }
    if (eng::Button* bet = m_BetButton.Get(); bet && !Mode().betLabel.empty()) {
        if (auto* text = bet->Object().GetComponentInChildren<eng::Label>(true)) text->text = Mode().betLabel;
    }
    bind(cancelLastBetButton, &UIManager::OnCancelLastBetClicked);

    // Runs after the mode's choice above and overrides it: on a mobile build the claim controls
    // are hidden even in printer mode, and on other builds they are shown even where wins are
    // taken. Moving it earlier would let the mode undo it.
    if (m_profile->claimFollowsBuild) {
        const bool mobile = IsMobile();
        if (eng::InputField* field = claimInputField.Get()) {
            field->interactable = !mobile;
            field->Object().SetActive(!mobile);
        }
        SetActiveOf(claimButton, !mobile);
    }
    // The claim field never takes the focus by itself: digits typed at a person's pace bet and
    // Enter sells; a scanner's burst reaches it all the same (the input's scan field).
    if (eng::InputField* field = claimInputField.Get()) field->DeactivateInputField();
    // The settle follows the owner's word that the reveal came to rest.
    if (DrawState* draw = ApiHandler::Draw())
        draw->Subscribe(LifeToken(), [this](DrawEvent event) {
            if (event == DrawEvent::RevealEnded) OnRevealEnd();
        });
}

void UIManager::Update()
{
    auto& input = eng::Input::Of(Eng());
    if (!(input.GetKeyDown(eng::Key::Enter) || input.GetKeyDown(eng::Key::KeypadEnter))) return;
    // Enter that closes a typed or scanned ticket id belongs to its field, never to Bet.
    if (input.FocusedField() != nullptr) return;
    // The key obeys the same lock as the mouse: while SetButtonInteractable(false) holds the Bet
    // button, Enter does nothing.
    if (eng::Button* bet = m_BetButton.Get(); bet && bet->interactable) OnBetButtonClicked();
}

void UIManager::OnBetButtonClicked()
{
    // A win still on display belongs to an earlier draw, so both labels go back to 0 before the
    // new bet is handled.
    if (const eng::Label* win = m_TotalWinAmount.Get(); win && win->text != "0") {
        SetText(m_TotalWinAmount, "0");
        SetText(m_TotalWinAmount_Popup, "0");
    }
    BetManager* bets = BetManager::Instance();
    if (!bets) return;
    // An empty board normally ends the press here. With emptyBetArmsRebet the press goes on far
    // enough to enable Rebet, click and log, then stops at the second test of empty, so no empty
    // bet is sent.
    const bool empty = bets->GetTotalBetAmount() <= 0;
    if (empty && !m_profile->emptyBetArmsRebet) return;
    SetInteractable(m_RebetButton, true);
    if (m_profile->betClicks) {
        if (SoundManager* s = Sound()) s->PlayButtonClickSound();
    }
    if (!m_profile->betClickLogText.empty()) Log::Info("{}", m_profile->betClickLogText);
    if (empty) return;
    // When the bet manager refuses, the glow and the buttons stay as they are, so the player can
    // change the bet and press again.
    if (!bets->CheckPlayerPlacedBets()) return;
    StopBetGlow();
    if (Mode().locksOnBet) {
        SetButtonInteractable(false);
        // The board keeps the sent stakes, which the server now holds: cancelling one would
        // refund it here while the server keeps it.
        SetInteractable(cancelLastBetButton, false);
    }
}

// Undoes the lock that OnBetButtonClicked puts on cancelling; SetButtonInteractable does not touch
// that button, so reopening the board alone would leave it locked.
void UIManager::OnDrawOpened() { SetInteractable(cancelLastBetButton, true); }

void UIManager::OnAllClaimButtonClicked()
{
    const ApiHandler* api = ApiHandler::Instance();
    if (!api) return;
    // The game id comes from the info panel when there is one, otherwise from the request client.
    const InfoPanel* panel = InfoPanel::Instance();
    StartRoutine(ClaimAllWins(api->Requests().Root(), panel ? panel->GameId() : api->m_gameId, platform::Owner(LifeToken()),
                              [this](const AllClaimOutcome& outcome) {
                                  ShowAllClaimOutcome(outcome);
                                  // An unreadable reply does not tell whether anything was
                                  // claimed, so the labels and the balance are left alone. Other
                                  // outcomes refresh the balance, and only Claimed zeroes the win
                                  // labels.
                                  if (outcome.kind == AllClaimOutcome::Kind::Unreadable) return;
                                  if (outcome.kind == AllClaimOutcome::Kind::Claimed) {
                                      SetText(m_TotalWinAmount, "0");
                                      SetText(m_TotalWinAmount_Popup, "0");
                                  }
                                  if (PlayerData* player = PlayerData::Instance()) player->SetPlayerBalance(false);
                              }));
}

void UIManager::OnAllClaimHomeButtonClciked()
{
    StopGlowHomeClaim();
    OnAllClaimButtonClicked();
}

void UIManager::GlowHomeClaim()
{
    // A second call while the blink runs is ignored; two routines toggling the same object would
    // work against each other.
    if (homeClaimGlowBlink) return;
    // Set before the routine starts, because its loop tests this flag first and would otherwise
    // end without blinking.
    homeClaimGlowBlink = true;
    m_homeClaimBlink = StartRoutine(HomeClaimBlink());
}

void UIManager::StopGlowHomeClaim()
{
    homeClaimGlowBlink = false;
    StopRoutine(m_homeClaimBlink);
    // The routine may be stopped in its lit half, and its own closing line is then not reached, so
    // the glow is hidden here.
    SetActive(homeClaimGlow, false);
}

eng::Routine UIManager::HomeClaimBlink()
{
    while (homeClaimGlowBlink) {
        if (eng::SceneObject* glow = homeClaimGlow.Get()) glow->SetActive(!glow->ActiveSelf());
        co_await eng::WaitSeconds(blinkInterval);
    }
    SetActive(homeClaimGlow, false);
}

void UIManager::OnDoubleButtonClicked()
{
    BetManager* bets = BetManager::Instance();
    PlayerData* player = PlayerData::Instance();
    if (!bets) return;
    // Doubling needs coins for the present total once more: with 60 staked, 59 coins are refused
    // and 60 pass. A missing player record counts as 0 coins, so any stake above 0 is refused.
    if ((player ? player->GetTotalCoins() : 0.0f) < bets->GetTotalBetAmount()) {
        Log::Info("Not enough coins Double Wala!");
        ShowNotEnoughCoins();
        return;
    }
    if (SoundManager* s = Sound()) s->PlayButtonClickSound();
    bets->DoubleBet();
}

void UIManager::OnRebetButtonClicked()
{
    // The click sound depends on the profile for Rebet, Clear and Take, whereas Double and Close
    // play it whenever a sound manager exists.
    if (m_profile->commandClicks) {
        if (SoundManager* s = Sound()) s->PlayButtonClickSound();
    }
    if (BetManager* bets = BetManager::Instance()) bets->Rebet();
}

void UIManager::OnClearButtonClicked()
{
    if (m_profile->commandClicks) {
        if (SoundManager* s = Sound()) s->PlayButtonClickSound();
    }
    StopBetGlow();
    if (BetManager* bets = BetManager::Instance()) bets->ClearAllBetAndReturnCoins();
}

void UIManager::OnCancelLastBetClicked()
{
    if (BetManager* bets = BetManager::Instance()) bets->CancelLastBet();
}

void UIManager::OnCloseButtonClicked()
{
    if (SoundManager* s = Sound()) s->PlayButtonClickSound();
    Eng().LoadScreen(mainMenuScence);
}

void UIManager::OnTakeButtonClicked()
{
    if (m_profile->commandClicks) {
        if (SoundManager* s = Sound()) s->PlayButtonClickSound();
    }
    ApiHandler* api = ApiHandler::Instance();
    if (!api) return;
    // The finished draw's stakes leave the board without a refund, and this happens before the
    // claim is sent, so they are gone even if the claim fails.
    if (BetManager* bets = BetManager::Instance()) bets->ClearPlayerBetsAndNoReturnCoins();
    // One claim at a time: a second press while the first is on its way would claim twice.
    SetInteractable(m_TakeButton, false);
    // The reply finds the screen through Instance() instead of a captured pointer, so one that
    // arrives after the screen has gone is dropped.
    api->ClaimTempWinAmount([](bool taken) {
        if (UIManager* ui = UIManager::Instance()) ui->OnTempWinClaimed(taken);
    });
}

void UIManager::OnTempWinClaimed(bool taken)
{
    if (!taken) {
        // The server still holds the win: it stays shown, and betting stays shut until it is taken.
        SetInteractable(m_TakeButton, true);
        ShowSaleNotice("The win was not taken. Please press Take again.", 3.0);
        return;
    }
    // The taken win counts down to 0 on the screen; the popup's label just shows 0.
    const eng::Label* win = m_TotalWinAmount.Get();
    const auto shown = win ? ParseFloat(win->text) : std::nullopt;
    // The count starts from the number on the label, not from winAmount. A label that is missing
    // or cannot be read as a number skips the count and is set straight to 0.
    if (shown) AnimateWinAmount(static_cast<float>(*shown), true);
    else SetText(m_TotalWinAmount, "0");
    SetText(m_TotalWinAmount_Popup, "0");
    // Once this draw's bets are closed the board stays shut until the next reveal reopens it.
    const ApiHandler* api = ApiHandler::Instance();
    if (!api || !api->cycle.noMoreBetsCalled) SetButtonInteractable(true);
    SetActive(m_TakeWinPopUp, false);
    // Lifts the hold in RotateWheel, which refuses a reveal while a win is untaken in modes that
    // ask for it.
    isWinValueClaimed = true;
}

std::vector<long long> UIManager::WinCountValues(float targetAmount, bool countDown)
{
    // The amount is rounded half to even first, so 2.5 counts from 2 and 3.5 from 4. The sequence
    // is built for counting down and reversed for counting up.
    auto values = PlayerData::DecaySequence(static_cast<double>(platform::RoundHalfEven(static_cast<double>(targetAmount))));
    if (!countDown) std::reverse(values.begin(), values.end());
    return values;
}

void UIManager::AnimateWinAmount(float targetAmount, bool countDown)
{
    // A count still running is dropped first, or both would write to the same label in turn.
    StopRoutine(m_winCount);
    const long long rounded = platform::RoundHalfEven(static_cast<double>(targetAmount));
    m_winCount = StartRoutine(WinCount(WinCountValues(targetAmount, countDown), countDown ? "0" : std::to_string(rounded)));
}

eng::Routine UIManager::WinCount(std::vector<long long> values, std::string last)
{
    // -1 tells OnWinCountValue that there was no value before the first one.
    long long previous = -1;
    for (const long long value : values) {
        SetText(m_TotalWinAmount, std::to_string(value));
        OnWinCountValue(value, previous);
        previous = value;
        co_await eng::WaitSeconds(0.08);
    }
    // Written after the steps, so the label ends on the exact final text even when the sequence is
    // empty or stops short of it. At 0.08 s a step, 25 values take 2 s.
    SetText(m_TotalWinAmount, last);
}

void UIManager::InfoButton() { SetActive(m_InfoPanel, true); }

void UIManager::OnInfoCloseButtonClicked()
{
    SetActive(m_InfoPanel, false);
    // The date pickers are closed along with the panel, so one left open does not outlast it.
    if (InfoPanel* panel = InfoPanel::Instance()) panel->HideDatePickers();
}

void UIManager::SetButtonInteractable(bool value)
{
    if (!m_profile->interactableLogText.empty()) Log::Info(fmt::runtime(m_profile->interactableLogText), value ? "True" : "False");
    // While a sale check is held, a request to enable is turned into a disable, so other paths
    // such as a settle step cannot reopen betting. The log line above still shows the value that
    // was asked for.
    if (m_saleCheckHeld) value = false;
    SetInteractable(m_BetButton, value);
    SetInteractable(m_DoubleButton, value);
    SetInteractable(m_RebetButton, value);
    SetInteractable(m_ClearButton, value);
    for (const auto& b : m_BetableButtons) SetInteractable(b, value);
}

void UIManager::SetTotalBetPlacedValue()
{
    if (const BetManager* bets = BetManager::Instance()) SetText(m_TotalBetPlaced, bets->TotalBetToString());
}

eng::Routine UIManager::HideAfter(eng::Handle<eng::SceneObject> object, double seconds)
{
    co_await eng::WaitSeconds(seconds);
    SetActive(object, false);
}

void UIManager::ShowNotEnoughCoins()
{
    SetActive(m_NotEnoughCoins, true);
    // Each showing keeps the banner for its own 2 s: the earlier hide is dropped.
    StopRoutine(m_notEnoughHide);
    m_notEnoughHide = StartRoutine(HideAfter(m_NotEnoughCoins, 2.0));
}

void UIManager::ShowBetNotAccepted() { ShowSaleNotice("Bet not accepted. Please try again.", 3.0); }

void UIManager::ShowSaleRefused(const std::string& serverMessage)
{
    // A refusal without a reason falls back to the general text for 3 s; one with the server's
    // words stays for 5 s to leave time to read it.
    if (serverMessage.empty()) ShowBetNotAccepted();
    else ShowSaleNotice("Bet not accepted: " + serverMessage, 5.0);
}

void UIManager::ShowSaleNotice(const std::string& text, double seconds)
{
    SetText(m_BetNotAcceptedText, text);
    SetActive(m_BetNotAccepted, true);
    // An earlier notice's hide must not take this one down early.
    StopRoutine(m_noticeHide);
    // With 0 or fewer seconds no hide is scheduled, and the notice stays until something else
    // hides or replaces it.
    if (seconds > 0) m_noticeHide = StartRoutine(HideAfter(m_BetNotAccepted, seconds));
}

bool UIManager::SaleNoticeShown() const
{
    const eng::SceneObject* notice = m_BetNotAccepted.Get();
    return notice && notice->ActiveInHierarchy();
}

void UIManager::HoldForSaleCheck(bool hold)
{
    m_saleCheckHeld = hold;
    // Releasing the hold does not enable anything by itself; the buttons stay off until a later
    // SetButtonInteractable(true).
    if (hold) SetButtonInteractable(false);
}

eng::Routine UIManager::BetGlow(double interval)
{
    // Has no end of its own: it runs until StopBetGlow or a new StartBetGlow stops it through
    // betGlowRoutine.
    for (;;) {
        if (eng::SceneObject* glow = m_BetOkGlow.Get()) glow->SetActive(!glow->ActiveSelf());
        co_await eng::WaitSeconds(interval);
    }
}

void UIManager::StartBetGlow(double interval)
{
    // Restarting replaces the old blink, so a new interval takes effect and two toggles do not
    // cancel each other out.
    StopRoutine(betGlowRoutine);
    betGlowRoutine = StartRoutine(BetGlow(interval));
}

void UIManager::StopBetGlow()
{
    StopRoutine(betGlowRoutine);
    SetActive(m_BetOkGlow, false);
}

void UIManager::StopBetWinGlow()
{
    // The flag makes this cheap and harmless to call when no win blink is running.
    if (isWinSpriteChanged) StopSpriteChange();
}

void UIManager::EndWinBlinks() { StopBetWinGlow(); }

void UIManager::StopSpriteChange()
{
    // The pins are put back by hand because a blink can be stopped in either half of its cycle.
    SetActive(DefaultPin, true);
    SetActive(RedPin, false);
    for (auto& blink : m_winBlinks) StopRoutine(blink);
    m_winBlinks.clear();
    // Every position shows its own stake again, also one staked while the blink ran.
    if (const BetManager* bets = BetManager::Instance()) {
        for (const auto& position : bets->Positions())
            if (BetAmount* p = position.Get()) p->EndWinBlink();
    }
    isWinSpriteChanged = false;
}

void UIManager::SetWinValueGlow()
{
    // Ends the previous draw's blink first, so that two winning positions do not blink together.
    // Without a landed result there is nothing to mark.
    StopBetWinGlow();
    const Reveal* reveal = Reveal::Instance();
    const BetManager* bets = BetManager::Instance();
    if (!reveal || !reveal->Landed() || !bets) return;
    const DrawOutcome& won = *reveal->Landed();
    Log::Info("Winning Number For Glowww: {}", won.drawno);
    for (std::size_t i = 0; i < m_BetableButtons.size(); ++i) {
        const eng::Button* button = m_BetableButtons[i].Get();
        const BetAmount* position = button ? button->Object().GetComponent<BetAmount>() : nullptr;
        if (!position) continue;
        const auto drawno = bets->DrawNumberOf(*position);
        if (!drawno) continue;
        const auto number = platform::json::ParseInteger(*drawno);
        // Matches on the text or on the number, so a position with draw number "7" is found for a
        // drawn "07" whose number is 7. The search ends at the first match, so one position
        // blinks.
        if (*drawno == won.drawno || (number && won.number && *number == *won.number)) {
            StartSpriteChange(i);
            return;
        }
    }
}

void UIManager::StartSpriteChange(std::size_t index)
{
    // An index outside the list is ignored, which lets SpriteChange use it unchecked.
    if (index >= m_BetableButtons.size()) return;
    m_winBlinks.push_back(StartRoutine(SpriteChange(index)));
    isWinSpriteChanged = true;
}

eng::Routine UIManager::SpriteChange(std::size_t index)
{
    const eng::Handle<eng::Button> button = m_BetableButtons[index];
    // Starts highlighted, so the win shows at once; each state lasts 0.2 s, a full cycle 0.4 s.
    // The button is looked up again on each pass because it may go away while the routine waits.
    for (bool highlighted = true;; highlighted = !highlighted) {
        SetActive(DefaultPin, !highlighted);
        SetActive(RedPin, highlighted);
        if (const eng::Button* b = button.Get()) {
            if (BetAmount* position = b->Object().GetComponent<BetAmount>()) position->ShowWinBlink(highlighted);
        }
        co_await eng::WaitSeconds(0.2);
    }
}

void UIManager::SetTotalWinAmountValue()
{
    const ApiHandler* api = ApiHandler::Instance();
    if (!api) return;
    winAmount = api->GetWinAmountValue();
    // Where wins are claimed by ticket, the labels just mirror the server's win and play amounts;
    // no button changes and the stakes stay.
    if (!Mode().takesWins) {
        SetText(m_TotalWinAmount, ShownNumber(winAmount));
        SetText(m_TotalWinAmount_Popup, ShownNumber(winAmount));
        SetText(m_TotalBetPlaced, ShownNumber(api->GetPlayAmountValue()));
        return;
    }
    // Where wins are taken, the amount decides the board's state: 0 clears the stakes and reopens
    // betting, while 120 starts the home glow, enables Take and marks the win unclaimed, which can
    // hold the next reveal. The stakes then stay until Take is pressed.
    if (winAmount == 0) {
        if (BetManager* bets = BetManager::Instance()) bets->ClearPlayerBetsAndNoReturnCoins();
    }
    if (winAmount > 0) {
        GlowHomeClaim();
        SetInteractable(m_TakeButton, true);
        isWinValueClaimed = false;
    } else {
        SetButtonInteractable(true);
        isWinValueClaimed = true;
        SetInteractable(m_TakeButton, false);
    }
    SetText(m_TotalWinAmount, ShownNumber(winAmount));
    SetText(m_TotalWinAmount_Popup, ShownNumber(winAmount));
}

void UIManager::CheckPreviousWinnValue()
{
    ApiHandler* api = ApiHandler::Instance();
    if (!api) return;
    if (!Mode().takesWins) {
        SetTotalWinAmountValue();
        return;
    }
    const float win = api->GetWinAmountValue();
    // Nothing is waiting: Take and its popup are shut, but the bet buttons are left as they were.
    if (win <= 0) {
        Log::Error("No Previous Win Value Claimed");
        SetInteractable(m_TakeButton, false);
        isWinValueClaimed = true;
        SetActive(m_TakeWinPopUp, false);
        return;
    }
    Log::Info("Previous Win Value");
    SetText(m_TotalWinAmount, ShownNumber(win));
    SetText(m_TotalWinAmount_Popup, ShownNumber(win));
    SetInteractable(m_TakeButton, true);
    // Betting is shut while an earlier win waits; OnTempWinClaimed reopens it once the win has
    // been taken and bets are not closed for the draw.
    SetButtonInteractable(false);
    isWinValueClaimed = false;
    api->FetchDrawBalance();
    SetActive(m_TakeWinPopUp, true);
}

void UIManager::RotateWheel()
{
    // A held reveal is not started later from here: the call returns, and no settle steps follow
    // from it.
    if (Mode().holdsRevealForUntakenWin && !isWinValueClaimed) {
        Log::Error("NO ROTATION FOR THIS TIME!");
        return;
    }
    Log::Error("ROTATION FOR THIS TIME!");
    if (Reveal* reveal = Reveal::Instance()) {
        const ApiHandler* api = ApiHandler::Instance();
        // A screen without a reveal ends it on the spot, so the settle steps still run and the
        // draw does not stay open.
        reveal->Begin(api ? api->draw.Outcome() : std::nullopt);
    } else {
        EndRevealNow();
    }
}

void UIManager::EndRevealNow()
{
    // With a draw state, the settle comes back through the subscription made in Start; calling
    // OnRevealEnd here as well would settle the draw twice. The direct call serves a screen that
    // has no draw state.
    if (DrawState* draw = ApiHandler::Draw()) draw->EndReveal();
    else OnRevealEnd();
}

void UIManager::OnRevealEnd()
{
    // Steps run in the order the profile lists them, and some depend on earlier ones. The draw is
    // told it is settled only after the last.
    for (const SettleStep step : m_profile->settle) Settle(step);
    if (DrawState* draw = ApiHandler::Draw()) draw->Settled();
}

void UIManager::Settle(SettleStep step)
{
    ApiHandler* api = ApiHandler::Instance();
    BetManager* bets = BetManager::Instance();
    switch (step) {
    case SettleStep::StopRevealSound:
        if (SoundManager* s = Sound()) s->StopWheelRotateSound();
        break;
    case SettleStep::WinOrLose:
        // A win keeps the stakes on the board and fetches the draw balance; a loss drops them
        // without a refund. With no win and nothing staked, neither sound plays.
        if (api && api->GetWinAmountValue() > 0) {
            if (SoundManager* s = Sound()) s->PlayWinSound();
            if (Mode().takePopupOnWin) SetActive(m_TakeWinPopUp, true);
            api->FetchDrawBalance();
        } else if (bets && bets->GetTotalBetAmount() > 0) {
            if (SoundManager* s = Sound()) s->PlayLooseSound();
            bets->ClearPlayerBetsAndNoReturnCoins();
        }
        break;
    case SettleStep::ModeSettle:
        if (Mode().reopensAtSettle) {
            // This returns the coins of whatever is still staked, so a profile that ran it before
            // WinOrLose would hand back lost stakes.
            if (bets) bets->ClearAllBetAndReturnCoins();
            SetButtonInteractable(true);
        }
        if (InfoPanel* panel = InfoPanel::Instance()) panel->SetCancelInteractable(true);
        break;
    case SettleStep::Resync:
        if (api) api->GetTimer();
        break;
    case SettleStep::NextDrawTime:
        if (api) api->FetchNextDrawTime();
        break;
    case SettleStep::LastResults:
        if (api) api->FetchLastDrawResults();
        break;
    case SettleStep::WinLabels:
        // More than labels: in modes that take wins this also sets the Take button, the betting
        // lock and the claimed flag.
        SetTotalWinAmountValue();
        break;
    case SettleStep::WinGlow:
        SetWinValueGlow();
        break;
    }
}

}  // namespace Common
