#pragma once
// The game screen's controller: binds the command buttons and the Enter key, lays the screen out
// for printer or points mode, keeps the total and win labels, blinks the bet-OK highlight, shows
// the not-enough-points banner and the bet-not-accepted notice, and decides at zero whether the
// reveal runs. One per game screen; each game's class derives from it.

#include <string>
#include <vector>

#include "engine/Controls.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/Singleton.h"
#include "games/common/Bindings.h"
#include "games/common/GameProfile.h"

namespace eng {
class Props;
}

namespace Common {

/// How a sale ended, as the retailer is told it.
enum class SaleEnd {
    Sold,     ///< the server took it (answered yes, or found in its records)
    NotSold,  ///< refused, never sent, or certainly not recorded: nothing was sold
    InDoubt,  ///< no answer yet: the server may hold it, it is looked up
    Unknown,  ///< the lookup could not tell: the retailer checks the ticket history
};

class UIManager : public eng::ScreenSingleton<UIManager> {
public:
    static constexpr const char* kTypeName = "UIManager";
    explicit UIManager(const GameProfile& profile) : m_profile(&profile) {}

    void Read(const eng::Props& props);
    void Awake() override;
    void Start() override;
    /// Return or keypad Enter runs Bet while the Bet button is enabled and no text field has the focus.
    void Update() override;

    // Buttons.
    virtual void OnBetButtonClicked();
    void OnDoubleButtonClicked();
    virtual void OnRebetButtonClicked();
    virtual void OnClearButtonClicked();
    virtual void OnCancelLastBetClicked();
    void OnCloseButtonClicked();
    void InfoButton();
    void OnInfoCloseButtonClicked();
    /// Take: the book is cleared without refund and the temporary win claimed; only the server's
    /// yes resets the win labels and reopens betting.
    virtual void OnTakeButtonClicked();
    /// Claim all from the screen: the outcome in the claim popups; only a paid claim resets the
    /// win labels; the balance again unless the reply was unreadable.
    void OnAllClaimButtonClicked();
    /// The same request, from the screen's second all-claim button; the home-claim glow ends first.
    void OnAllClaimHomeButtonClciked();
    /// A new draw opened: cancel-last, shut by a points-mode Bet, works again.
    void OnDrawOpened();

    /// While a win waits to be taken the glow behind the screen's Claim All (`homeClaimGlow`,
    /// optional) blinks every `blinkInterval`; a second call while it blinks changes nothing.
    void GlowHomeClaim();
    /// Bets closed or all was claimed: the glow stops and hides.
    void StopGlowHomeClaim();
    bool HomeClaimGlowing() const { return homeClaimGlowBlink; }

    /// Bet, Double, Rebet, Clear and every position on or off (cancel-last, Take, Info, Close untouched).
    virtual void SetButtonInteractable(bool value);
    /// The total label shows the book's total.
    void SetTotalBetPlacedValue();
    /// The banner for 2 s after the latest call.
    virtual void ShowNotEnoughCoins();
    /// A plain notice that the last bet was not accepted, for a few seconds.
    void ShowBetNotAccepted();
    /// The server refused a sale, with its reason ("" when it gave none): by default the notice
    /// "Bet not accepted: " and the reason, or ShowBetNotAccepted's. Runs before the unsold
    /// stakes leave the board and the balance is asked again.
    virtual void ShowSaleRefused(const std::string& serverMessage);
    /// A sale ended (or went into doubt) as `end`, after its notice was shown; a screen with a
    /// line of its own about the bet says it there.
    virtual void OnSaleEnded(SaleEnd end) { static_cast<void>(end); }
    /// `text` in the notice banner; it hides after `seconds` (0: it stays until the next notice).
    void ShowSaleNotice(const std::string& text, double seconds);
    /// True while the notice banner shows.
    bool SaleNoticeShown() const;
    /// While a sale's outcome is being checked the board stays locked, whoever asks to reopen it.
    void HoldForSaleCheck(bool hold);
    bool SaleCheckHeld() const { return m_saleCheckHeld; }
    void StartBetGlow(double interval);
    void StopBetGlow();
    void StopBetWinGlow();
    /// Ends the winning-position blink: pointer back, every position shows the picture of its own stake.
    virtual void StopSpriteChange();
    /// A reveal starts: every blink of the draw before ends (by default StopBetWinGlow).
    virtual void EndWinBlinks();
    /// At the settle: the position of the result the reveal landed on blinks (a running blink stops first).
    void SetWinValueGlow();
    /// Starts the blink of position `index` of m_BetableButtons: pointer and picture alternate every 0.2 s.
    void StartSpriteChange(std::size_t index);
    /// The win label counts from `targetAmount` (rounded) down to 0, or up to it, a value every
    /// 0.08 s; a running count stops first. The popup's win label is not counted.
    void AnimateWinAmount(float targetAmount, bool countDown);
    /// The values a count shows, in order (the decay sequence of the target, reversed to count up).
    static std::vector<long long> WinCountValues(float targetAmount, bool countDown);
    /// The win labels (and in printer mode the play amount) after a reveal or at start-up.
    void SetTotalWinAmountValue();
    /// Once per screen, on the first accepted temporary-win reply.
    virtual void CheckPreviousWinnValue();
    /// At zero: no reveal while a win waits for Take (where the mode says so); else the screen's
    /// Reveal plays, or the settle runs at once when the screen has none.
    virtual void RotateWheel();
    /// A screen without a reveal (or one that skips it) ends the draw's reveal at once.
    void EndRevealNow();
    /// The settle when the owner says the reveal ended: the profile's settle steps in their order.
    void OnRevealEnd();

    // What the other classes ask of the screen.
    /// The text of countdown label `index` (0: m_TimerText, then `timerLabels`); "" when absent.
    std::string TimerText(std::size_t index) const;
    void SetTimerText(std::size_t index, const std::string& text);
    /// The total and win labels show 0 (after a claim).
    void ClearTotals();
    /// The last draw's number and time labels.
    void ShowDrawBalance(const std::string& drawno, const std::string& drawTime);
    void SetRebetInteractable(bool value);
    /// The chip-label template positions copy, or nullptr.
    const eng::SceneObject* ChipsTemplate() const { return chipsTemplate.Get(); }
    /// The rules of the mode the screen runs in.
    const ModeRules& Mode() const;

    eng::Handle<eng::Label> m_TimerText, m_TotalBetPlaced, m_TotalWinAmount, m_TotalWinAmount_Popup, m_WinNumber,
        m_WinDrawTime, dateInputField, m_BetNotAcceptedText;
    /// `m_CloseButton2`: a second close button, where a screen has one.
    eng::Handle<eng::Button> m_BetButton, m_DoubleButton, m_RebetButton, m_ClearButton, m_CloseButton, m_CloseButton2,
        m_InfoButton, m_InfoButtonClose, cancelLastBetButton, m_TakeButton, claimButton, m_AllClaimButton,
        m_AllClaimHomeButton;
    eng::Handle<eng::InputField> claimInputField;
    eng::Handle<eng::SceneObject> m_NotEnoughCoins, m_InfoPanel, m_BetOkGlow, m_TakeWinPopUp, m_BetNotAccepted,
        DefaultPin, RedPin, chipsTemplate, homeClaimGlow;
    /// The results strip's card templates: an ordinary card and the highlighted newest card.
    eng::Handle<eng::SceneObject> historyPrefab, m_SpecialHistoryPrefab;
    std::vector<eng::Handle<eng::Button>> m_BetableButtons;
    std::vector<eng::Handle<eng::Label>> timerLabels;  ///< the countdown labels after m_TimerText
    float winAmount = 0;
    bool isWinValueClaimed = true;
    bool isWinSpriteChanged = false;
    std::string mainMenuScence = "MainMenu";
    double blinkInterval = 0.3;
    bool homeClaimGlowBlink = false;

protected:
    const GameProfile& Profile() const { return *m_profile; }
    /// One settle step (a game may add to a step by overriding and calling this).
    virtual void Settle(SettleStep step);
    /// The end of Take: the win taken, or kept on screen with Take enabled and a notice.
    virtual void OnTempWinClaimed(bool taken);
    /// The win count shows `value` (after `previous`; -1 before the first value).
    virtual void OnWinCountValue(long long value, long long previous) { static_cast<void>(value), static_cast<void>(previous); }

private:
    eng::Routine BetGlow(double interval);
    eng::Routine SpriteChange(std::size_t index);
    eng::Routine WinCount(std::vector<long long> values, std::string last);
    eng::Routine HideAfter(eng::Handle<eng::SceneObject> object, double seconds);
    eng::Routine HomeClaimBlink();

    const GameProfile* m_profile;
    BoundPaths m_paths;
    std::vector<std::string> m_betablePaths;
    std::vector<std::string> m_timerLabelPaths;
    eng::RoutineHandle betGlowRoutine;
    eng::RoutineHandle m_noticeHide;
    std::vector<eng::RoutineHandle> m_winBlinks;
    eng::RoutineHandle m_winCount;
    eng::RoutineHandle m_notEnoughHide;
    eng::RoutineHandle m_homeClaimBlink;
    bool m_saleCheckHeld = false;
};

}  // namespace Common
