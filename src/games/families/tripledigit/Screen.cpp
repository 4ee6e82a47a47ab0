/*
 * Runs the screen of a triple-digit game: its rule values, its buttons, messages and glows, and
 * the server replies for results, history and earlier stakes. ApplyTripleDigitValues fills the
 * profile that the classes later read through Profile(). ApiHandler parses replies and drives the
 * draw state, the result strip, the reveal and UIManager, while UIManager turns clicks, keys and
 * settle steps into bets and visible changes. They share the draw's hold on the board: a staked
 * bet or restored stakes take it, and a refused sale, a rebet, a taken win or the LastResults
 * settle step gives it back.
 */
#include "games/families/tripledigit/Screen.h"

#include <algorithm>
#include <cctype>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/Tween.h"
#include "games/common/BetManager.h"
#include "games/common/Handles.h"
#include "games/common/PlayerData.h"
#include "games/common/Reveal.h"
#include "games/common/Services.h"
#include "games/common/SoundManager.h"
#include "games/common/Text.h"
#include "games/families/tripledigit/Board.h"
#include "games/families/tripledigit/Reveal.h"
#include "games/families/tripledigit/Strip.h"
#include "games/families/tripledigit/Zoom.h"
#include "platform/Store.h"

namespace Families::TripleDigit {

namespace {

// Both casts give nullptr when there is no instance or it belongs to another kind of screen, so
// callers test the result before use.
UIManager* ScreenUi() { return dynamic_cast<UIManager*>(Common::UIManager::Instance()); }
BetManager* Book() { return dynamic_cast<BetManager*>(Common::BetManager::Instance()); }

// A key press must obey the same limits as a click, so a missing, disabled or hidden button counts
// as not pressable.
bool Pressable(const eng::Handle<eng::Button>& handle)
{
    const eng::Button* b = handle.Get();
    return b && b->interactable && b->Object().ActiveInHierarchy();
}

using Common::SetActive;
using Common::SetActiveOf;

std::string Lower(std::string s)
{
    // The unsigned char parameter matters: tolower is undefined for negative values, which a plain
    // char can hold for non-ASCII bytes.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

void ApplyTripleDigitValues(Common::GameProfile& p)
{
    using Common::StartupStep;
    using Common::SettleStep;
    // These times are seconds left on the countdown, so a larger number comes earlier: the blink
    // range above 12 precedes the close at 12, and the result window from 3 down to 2 follows it.
    p.betsCloseAt = 12;
    p.resultWindow = {.low = 2, .high = 3, .lowInclusive = true};
    p.rearmAt = 5;
    p.rearmBelowDrawLength = true;
    const auto clock = Common::TimerLabel::Of(Common::TimerFormat::MinutesSecondsFloor, "0:00");
    p.timerLabels = {clock, clock, clock};
    // The timer blinks over the last seconds before the close.
    p.moments = {{"TimerBlink", {.low = 12, .high = 15, .lowInclusive = false}}};
    p.timeReading = Common::TimeReading::MinutesSeconds;
    p.zeroLogText = "";
    p.zeroFetchesNextDraw = false;
    p.paths.lastResultsWithGameId = "/api/app/lastresults?adminId={0}&gameId={1}&limit=5";
    p.paths.previousBets = "/api/app/getBetData?userId={0}&gameId={1}";
    p.printerMode = Common::PrinterModeSource::ScreenValue;
    // LastResults stands ahead of PreviousBets because ProcessGameHistory saves the newest result
    // under kLatestResultKey, and ProcessPreviousBets falls back on that key when no restored bet
    // carries a result.
    p.startup = {StartupStep::Balance, StartupStep::LastResults, StartupStep::Timer, StartupStep::PreviousBets,
                 StartupStep::TempWin};
    p.createBet.withTimeId = true;
    p.historyReplyLogText = "Game history response: {0}";
    p.createBet.noTicketDataText = "⚠️ ticketData missing in response";
    p.createBet.noTicketIdText = "⚠️ Ticket ID not found in ticketData";
    p.modes.printer = {.clearsOnSend = true, .reopensAtSettle = true, .printsTickets = true, .betLabel = "Print"};
    // RotateWheel reads holdsRevealForUntakenWin: in this mode an unclaimed win keeps the message,
    // the rebet offer and the wheel zoom from being prepared for a new spin.
    p.modes.points = {.locksOnBet = true, .takesWins = true, .takePopupOnWin = true, .holdsRevealForUntakenWin = true,
                      .restoresBets = true, .takeCountdownSeconds = 0, .betLabel = "Bet"};
    // The steps run on shared state, so their order counts. LastResults stays at the end because
    // Settle gives the board back there, after the glow, the win message and the other steps are
    // done.
    p.settle = {SettleStep::StopRevealSound, SettleStep::WinGlow, SettleStep::WinOrLose, SettleStep::ModeSettle,
                SettleStep::Resync, SettleStep::WinLabels, SettleStep::LastResults};
    // The same 5000 is written out in capExceeded below and in the log line and message of
    // ShowMaxBetReached; change them together or the player is told a wrong limit.
    p.perPositionCap = 5000;
    p.defaultChip = 1;
    p.holdToBet = false;
    p.lines = {Common::LineShape::Integer};
    p.cancelLast = Common::CancelLast::LastPosition;
    p.cancelOncePerStake = true;  // a second cancel waits for the next chip
    p.texts.notEnoughCoins = "Not enough coins!";
    p.texts.capExceeded = "Bet limit exceeded! Maximum per bet: 5000.";
    p.texts.rightClickCleared = "Cleared bet for {0}. Total remaining bets: {1}";
    p.texts.restoreNoPosition = "⚠️ SetPreviousBetData: chip is null.";
}

Common::InfoPanelProfile InfoProfile(std::string defaultGameId, std::string rowGameName)
{
    Common::InfoPanelProfile p;
    p.defaultGameId = std::move(defaultGameId);
    // Built before the move on the next line, which leaves rowGameName without a dependable value.
    p.missingPrinterText = "BarcodeGenerator_" + rowGameName + " not found!";
    p.rowGameName = std::move(rowGameName);
    return p;
}

// --- UIManager ---------------------------------------------------------------------------------

void UIManager::Read(const eng::Props& props)
{
    // Only text is stored here; Awake looks the objects up. Every key has an empty default, so a
    // game can leave out a part that its screen lacks.
    Common::UIManager::Read(props);
    m_messagePath = props.Get<std::string>("m_MessageText", "");
    m_prevGlowPath = props.Get<std::string>("PrevGlow", "");
    m_takeGlowPath = props.Get<std::string>("TakeGlow", "");
    m_titlePath = props.Get<std::string>("TitleStart", "");
    m_centrePath = props.Get<std::string>("CenterRedStar", "");
    m_timerPath = props.Get<std::string>("Timer", "");
    m_tablesPath = props.Get<std::string>("triplesTableController", "");
    TimerDefault = props.Get<std::string>("TimerDefault", "");
    TimerPink = props.Get<std::string>("TimerPink", "");
    centerBallTitle = props.Get<std::string>("centerBallTitle", "");
    m_clearPaths = props.Get<std::vector<std::string>>("m_ClearButtons", {});
    m_cancelPaths = props.Get<std::vector<std::string>>("m_CancelButtons", {});
    m_animPath = props.Get<std::string>("dolvantiAnim", "");
    m_zoomOnPath = props.Get<std::string>("ZoomOn", "");
    m_zoomOffPath = props.Get<std::string>("ZoomOff", "");
    m_leftTimerPath = props.Get<std::string>("m_TimerText_LeftObject", "");
    m_rightTimerPath = props.Get<std::string>("m_TimerText_RightObject", "");
}

void UIManager::Awake()
{
    Common::UIManager::Awake();
    // Gives a null handle for an empty path, so an optional object needs no test here; later uses
    // go through helpers that check the handle.
    auto object = [this](const std::string& path) {
        return eng::Handle<eng::SceneObject>(path.empty() ? nullptr : Find<eng::SceneObject>(path));
    };
    if (!m_messagePath.empty()) m_MessageText = eng::Handle<eng::Label>(Find<eng::Label>(m_messagePath));
    PrevGlow = object(m_prevGlowPath);
    TakeGlow = object(m_takeGlowPath);
    TitleStart = object(m_titlePath);
    CenterRedStar = object(m_centrePath);
    if (!m_timerPath.empty()) Timer = eng::Handle<eng::Image>(Find<eng::Image>(m_timerPath));
    for (const auto& p : m_clearPaths) m_ClearButtons.emplace_back(Find<eng::Button>(p));
    for (const auto& p : m_cancelPaths) m_CancelButtons.emplace_back(Find<eng::Button>(p));
    m_TimerText_LeftObject = object(m_leftTimerPath);
    m_TimerText_RightObject = object(m_rightTimerPath);
    if (!m_zoomOnPath.empty()) ZoomOn = eng::Handle<eng::Button>(Find<eng::Button>(m_zoomOnPath));
    if (!m_zoomOffPath.empty()) ZoomOff = eng::Handle<eng::Button>(Find<eng::Button>(m_zoomOffPath));
}

DolvantiAnim* UIManager::Anim() const
{
    // Looked up on every call instead of being kept in a handle, and null when the screen names no
    // wheel animation, so each caller tests the pointer.
    return m_animPath.empty() ? nullptr : TryFind<DolvantiAnim>(m_animPath);
}

void UIManager::SetZoom(bool on)
{
    // The flag is set before the wheels are told. Exactly one of the two zoom buttons stays
    // enabled, so clicks alternate between on and off and the three toggle calls are not repeated
    // for the same state.
    isZoomedOn = on;
    if (eng::Button* b = ZoomOn.Get()) b->interactable = !on;
    if (eng::Button* b = ZoomOff.Get()) b->interactable = on;
    if (DolvantiAnim* anim = Anim()) {
        anim->TogglelLeftScaleImage();
        anim->TogglelRightScaleImage();
        anim->ToggleMiddleScaleImage();
    }
}

void UIManager::ZoomOnClicked() { SetZoom(true); }
void UIManager::ZoomOffClicked() { SetZoom(false); }

void UIManager::StopBetWinGlow()
{
    // The test matters because StopSpriteChange also swaps Rebet for Bet; without a running win
    // glow that swap must not happen.
    if (isWinSpriteChanged) StopSpriteChange();
}

void UIManager::RestoreWheelZoom()
{
    // The setting is read when the wheel is due back, so turning the zoom off during the
    // one-second delay of RestoreWheelZoomLater also cancels the return.
    if (!isZoomedOn) return;
    if (DolvantiAnim* anim = Anim()) anim->RestoreRouletteScaleAnimation();
}

void UIManager::RestoreWheelZoomLater(const eng::Component& owner)
{
    eng::DelayedCall(owner, 1.0, [] {
        // The screen is looked up again when the second is over instead of being captured, because
        // it may have been replaced or removed by then.
        if (auto* ui = dynamic_cast<UIManager*>(Common::UIManager::Instance())) ui->RestoreWheelZoom();
    });
}

TriplesTableController* UIManager::Tables() const
{
    return m_tablesPath.empty() ? nullptr : TryFind<TriplesTableController>(m_tablesPath);
}

void UIManager::Start()
{
    // The base start runs first, so the button, message and glow states set below are the ones
    // that remain.
    Common::UIManager::Start();
    for (const auto& b : m_ClearButtons)
        if (eng::Button* button = b.Get()) button->onClick.AddListener(*this, [this] { OnClearButtonClicked(); });
    for (const auto& b : m_CancelButtons)
        if (eng::Button* button = b.Get()) button->onClick.AddListener(*this, [this] { OnCancelLastBetClicked(); });
    // A table's own Clear/Cancel pair and countdown show only while that table is zoomed.
    for (const auto* list : {&m_ClearButtons, &m_CancelButtons})
        for (const auto& b : *list)
            if (eng::Button* button = b.Get()) button->Object().SetActive(false);
    SetActive(m_TimerText_LeftObject, false);
    SetActive(m_TimerText_RightObject, false);
    if (eng::Button* b = ZoomOn.Get()) b->onClick.AddListener(*this, [this] { ZoomOnClicked(); });
    if (eng::Button* b = ZoomOff.Get()) b->onClick.AddListener(*this, [this] { ZoomOffClicked(); });
    // Brings the button pair in line with the initial isZoomedOn without calling SetZoom, which
    // would also toggle the wheel's pictures.
    if (eng::Button* b = ZoomOn.Get()) b->interactable = !isZoomedOn;
    if (eng::Button* b = ZoomOff.Get()) b->interactable = isZoomedOn;
    // Alpha goes to 0 as well as the object being hidden, because GlowLoop takes its starting
    // alpha from the image when a glow begins.
    for (const auto* glow : {&m_BetOkGlow, &PrevGlow, &TakeGlow}) {
        SetActive(*glow, false);
        if (eng::SceneObject* o = glow->Get())
            if (auto* image = o->GetComponent<eng::Image>()) image->color.a = 0;
    }
    SetMessage(kStartMessage);
    if (eng::Button* take = m_TakeButton.Get()) take->interactable = false;
    DeActiveReBet();
    HandleGlow(TitleStart, true);
    HandleGlow(CenterRedStar, true);
}

void UIManager::Update()
{
    auto& input = eng::Input::Of(Eng());
    // Keys typed into a text field (a scanned ticket id) are the field's, never a bet or a take.
    const bool typing = input.FocusedField() != nullptr;
    const Common::KeyTexts& texts = Profile().keys;
    const auto log = [](const std::string& line, bool error) {
        if (line.empty()) return;
        if (error) Log::Error("{}", line);
        else Log::Info("{}", line);
    };
    if (!typing && (input.GetKeyDown(eng::Key::Enter) || input.GetKeyDown(eng::Key::KeypadEnter))) {
        log(texts.enter, false);
        // Enter serves whichever of Bet and Rebet is showing, since ActiveReBet and DeActiveReBet
        // show one and hide the other. Bet is tested first, and the else keeps one key press from
        // doing both.
        if (Pressable(m_BetButton)) {
            log(texts.betByKey, true);
            OnBetButtonClicked();
        } else if (Pressable(m_RebetButton)) {
            log(texts.rebetByKey, true);
            OnRebetButtonClicked();
        }
    }
    if (spaceTakesWin && !typing && input.GetKeyDown(eng::Key::Space) && Pressable(m_TakeButton)) OnTakeButtonClicked();
    // Escape works even while a text field has the focus, unlike Enter and Space. It follows the
    // close button's own state, which OnTimerFrame turns off in the last five seconds, and a
    // missing button counts as a refusal.
    if (input.GetKeyDown(eng::Key::Escape)) {
        if (const eng::Button* close = m_CloseButton.Get(); close && close->interactable) {
            log(texts.escape, false);
            OnCloseButtonClicked();
        } else {
            log(texts.escapeRefused, true);
        }
    }
}

void UIManager::SetMessage(const std::string& text)
{
    if (eng::Label* l = m_MessageText.Get()) l->text = text;
}

std::string UIManager::Message() const
{
    const eng::Label* l = m_MessageText.Get();
    return l ? l->text : std::string{};
}

void UIManager::OnBetButtonClicked()
{
    const Common::BetManager* bets = Common::BetManager::Instance();
    // Read before the base call, because sending can empty the board (the printer mode has
    // clearsOnSend) and a later total would no longer tell whether there was a stake.
    const bool staked = bets && bets->GetTotalBetAmount() > 0;
    if (staked) {
        // The hold is taken before the sale starts, so CloseBets finds the board held and does not
        // send the same stakes again. A bet without stakes takes no hold and leaves the message
        // alone.
        if (Common::DrawState* draw = Common::ApiHandler::Draw()) draw->HoldBoard();
        SetMessage("Sending Your Bet...");
        GlowBetOk(false);
    }
    Common::UIManager::OnBetButtonClicked();
    if (staked && isWinSpriteChanged) StopSpriteChange();
}

void UIManager::OnSaleEnded(Common::SaleEnd end)
{
    // Only a definite refusal gives the board back. After Sold, InDoubt or Unknown the hold stays,
    // as the stakes are or may be with the server and a second sale could charge them twice.
    switch (end) {
    case Common::SaleEnd::Sold: SetMessage("Your Bet Has Been Accepted."); break;
    case Common::SaleEnd::NotSold:
        if (Common::DrawState* draw = Common::ApiHandler::Draw()) draw->ReleaseBoard();
        SetMessage("Your Bet Was Not Accepted.");
        break;
    case Common::SaleEnd::InDoubt: SetMessage("Your Bet Awaits The Server's Answer."); break;
    case Common::SaleEnd::Unknown: SetMessage("Check The Ticket History For Your Bet."); break;
    }
}

void UIManager::OnRebetButtonClicked()
{
    // The board is given back and the win glow ended before the shared rebet runs, and table 0 is
    // opened for it. The highlights are refreshed afterwards so that they follow the stakes now on
    // the board.
    if (Common::DrawState* draw = Common::ApiHandler::Draw()) draw->ReleaseBoard();
    DeActiveReBet();
    if (isWinSpriteChanged) StopSpriteChange();
    if (TriplesTableController* tables = Tables()) tables->OpenBetTable(0);
    Common::UIManager::OnRebetButtonClicked();
    ArrowBets::RefreshAllHighlights();
    GlowBetOk(true);
    DeActiveReBet();
    StopBetWinGlow();
    HideRevealCentre();
}

void UIManager::OnCancelLastBetClicked()
{
    Common::UIManager::OnCancelLastBetClicked();
    ArrowBets::RefreshAllHighlights();
    const Common::BetManager* bets = Common::BetManager::Instance();
    // Cancelling removes only the last position, so the message and the Bet glow are reset only
    // once nothing is left. With stakes of 10 and 20, cancelling the 20 leaves 10 and changes
    // neither.
    if (!bets || bets->GetTotalBetAmount() <= 0) {
        SetMessage(kResetMessage);
        GlowBetOk(false);
    }
}

void UIManager::OnClearButtonClicked()
{
    GlowBetOk(false);
    Common::UIManager::OnClearButtonClicked();
    // The total and the highlights are brought up to date after the base has cleared the stakes;
    // done earlier, they would still show the old ones.
    SetTotalBetPlacedValue();
    ArrowBets::RefreshAllHighlights();
}

void UIManager::SetButtonInteractable(bool value)
{
    Common::UIManager::SetButtonInteractable(value);
    // While SaleCheckHeld is true, every button here is disabled whatever value asks for, so a
    // caller that passes true cannot reopen betting during that time. The same rule covers the
    // table tabs and the chips.
    for (const auto* list : {&m_ClearButtons, &m_CancelButtons})
        for (const auto& b : *list)
            if (eng::Button* button = b.Get()) button->interactable = SaleCheckHeld() ? false : value;
    if (eng::Button* cancel = cancelLastBetButton.Get()) cancel->interactable = SaleCheckHeld() ? false : value;
    if (const TriplesTableController* tables = Tables())
        for (const auto& tab : tables->betButton)
            if (eng::Button* b = tab.Get()) b->interactable = SaleCheckHeld() ? false : value;
    if (const Common::BetManager* bets = Common::BetManager::Instance())
        for (const auto& chip : bets->ChipButtons())
            if (eng::Button* b = chip.Get()) b->interactable = SaleCheckHeld() ? false : value;
}

void UIManager::ShowNotEnoughCoins() { SetMessage("Score Insufficient."); }

void UIManager::ShowMaxBetReached()
{
    Log::Info("Bet limit exceeded! Maximum per bet: 5000.");
    SetMessage("Maximum Bet Limit is 5000.");
    // A repeated refusal stops the earlier wait, so the message stays for two seconds from the
    // latest click instead of being wiped by the first timer.
    StopRoutine(m_messageReset);
    m_messageReset = StartRoutine(ResetMessageLater());
}

eng::Routine UIManager::ResetMessageLater()
{
    co_await eng::WaitSeconds(2.0);
    SetMessage(kResetMessage);
}

void UIManager::OnPositionClicked()
{
    // A new stake ends what the last draw left behind: the Rebet offer, the win glow, the centre
    // result and the ball's picture. The Bet glow then shows that there is something to send.
    DeActiveReBet();
    StopBetWinGlow();
    HideRevealCentre();
    ClearRoulleteValue();
    GlowBetOk(true);
}

void UIManager::HideRevealCentre()
{
    if (TripleWheelReveal* reveal = TripleWheelReveal::Current()) reveal->DisableCenterAnim();
}

void UIManager::ClearRoulleteValue()
{
    const DolvantiAnim* anim = Anim();
    // The ball keeps its picture when the screen has no wheel animation or names no title picture.
    if (eng::Image* ball = anim ? anim->CenterBall.Get() : nullptr; ball && !centerBallTitle.empty()) ball->sprite = centerBallTitle;
}

void UIManager::ActiveReBet()
{
    // PrevGlow and the two buttons change together, so Rebet never shows beside Bet; DeActiveReBet
    // is the exact reverse.
    HandleGlow(PrevGlow, true);
    SetActiveOf(m_BetButton, false);
    SetActiveOf(m_RebetButton, true);
}

void UIManager::DeActiveReBet()
{
    HandleGlow(PrevGlow, false);
    SetActiveOf(m_BetButton, true);
    SetActiveOf(m_RebetButton, false);
}

void UIManager::HandleGlow(const eng::Handle<eng::SceneObject>& object, bool value)
{
    eng::SceneObject* o = object.Get();
    if (!o) return;
    auto* image = o->GetComponent<eng::Image>();
    if (value) {
        o->SetActive(true);
        if (!image) return;
        // The map keeps one loop per object. Switching on a glow that already runs finds its
        // routine and starts no second one, which would write the same alpha in competition.
        auto& loop = m_activeGlows[o];
        if (!loop) loop = StartRoutine(GlowLoop(eng::Handle<eng::Image>(image), o->Name() == "Strar2" ? 1.0 : 0.5));
        return;
    }
    o->SetActive(false);
    if (auto it = m_activeGlows.find(o); it != m_activeGlows.end()) {
        // The routine is stopped before the alpha is cleared, and its entry is erased so that the
        // next switch-on starts a fresh loop.
        StopRoutine(it->second);
        m_activeGlows.erase(it);
    }
    if (image) image->color.a = 0;
}

eng::Routine UIManager::GlowLoop(eng::Handle<eng::Image> image, double period)
{
    const eng::Image* start = image.Get();
    if (!start) co_return;
    const float from = start->color.a;
    // Time advances on every frame, although the alpha is written only on frames DecorationFrame
    // lets through, so skipping writes does not slow the glow. The handle is read anew each frame
    // because the image can disappear while the loop waits, which ends it.
    for (double t = 0;; t += Time().GameDelta()) {
        eng::Image* live = image.Get();
        if (!live) co_return;
        if (DecorationFrame(Time().FrameCount())) live->color.a = GlowAlpha(t, period, from);
        co_await eng::NextFrame();
    }
}

void UIManager::StartTimerEffect()
{
    // A second loop would flip the picture twice per step and spoil the blink, so a repeated call
    // does nothing while one is kept.
    if (m_timerBlink) return;
    m_timerBlink = StartRoutine(TimerBlink());
}

void UIManager::StopTimerEffect()
{
    StopRoutine(m_timerBlink);
    // The blink may be stopped on the pink picture, so the default one is put back here.
    if (eng::Image* t = Timer.Get(); t && !TimerDefault.empty()) t->sprite = TimerDefault;
}

eng::Routine UIManager::TimerBlink()
{
    for (;;) {
        co_await eng::WaitSeconds(0.2);
        // Anything other than TimerDefault turns into TimerDefault, so the blink falls into step
        // whatever picture it starts on.
        if (eng::Image* t = Timer.Get()) t->sprite = t->sprite == TimerDefault ? TimerPink : TimerDefault;
    }
}

void UIManager::SetWinValueGlow(int x, int y, int z)
{
    // The first digit picks the table, which is opened before the cells are looked up by name. For
    // 4, 0, 7 table 4 opens and the cells Bet_407, Bet_07 and Bet_7 glow: the triple, its last two
    // digits and its last digit.
    if (TriplesTableController* tables = Tables()) tables->OpenBetTable(x);
    const std::string xs = std::to_string(x), ys = std::to_string(y), zs = std::to_string(z);
    StartSpriteChangeByName("Bet_" + xs + ys + zs);
    StartSpriteChangeByName("Bet_" + ys + zs);
    StartSpriteChangeByName("Bet_" + zs);
}

void UIManager::GlowResult(const std::string& drawno, bool)
{
    // A draw number that ParseTriple cannot read lights nothing. The unnamed flag has no effect in
    // this family.
    if (const auto digits = ParseTriple(drawno)) SetWinValueGlow((*digits)[0], (*digits)[1], (*digits)[2]);
}

void UIManager::StartSpriteChangeByName(const std::string& name)
{
    const std::string wanted = Lower(name);
    for (const auto& handle : m_BetableButtons) {
        const eng::Button* b = handle.Get();
        // Names are compared without regard to case, and the first match ends the search. A match
        // without an image starts no pulse and gives no warning.
        if (!b || Lower(b->Object().Name()) != wanted) continue;
        auto* glow = b->Object().GetComponent<eng::Image>();
        if (!glow) return;
        // The image is remembered beside its routine because stopping a pulse halfway leaves the
        // cell tinted; EndWinBlinks needs the list to turn the cells white again.
        m_pulsed.emplace_back(glow);
        m_pulses.push_back(StartRoutine(Pulse(eng::Handle<eng::Image>(glow))));
        isWinSpriteChanged = true;
        return;
    }
    Log::Warning("Button with name {} not found in m_AllGlowBetableButtons.", name);
}

eng::Routine UIManager::Pulse(eng::Handle<eng::Image> image)
{
    // The position's own picture is its cell: the pulse tints it green (0.196, 1, 0) and back
    // instead of fading a separate glow in and out.
    constexpr eng::Color green{0.196F, 1.0F, 0.0F, 1.0F};
    // The loop has no end of its own and runs until EndWinBlinks stops it. Each way takes 0.25
    // seconds: at t = 0.1 the tint is 0.4 on the way in and 0.6 on the way back.
    for (;;) {
        for (const bool in : {true, false}) {
            for (double t = 0; t < 0.25; t += Time().GameDelta()) {
                const auto s = static_cast<float>(in ? t / 0.25 : 1 - t / 0.25);
                if (eng::Image* i = image.Get()) i->color = eng::Lerp(eng::Color::White(), green, s);
                co_await eng::NextFrame();
            }
        }
    }
}

void UIManager::StopSpriteChange()
{
    // Ending the win display also withdraws the Rebet offer; EndWinBlinks alone stops the pulses
    // and leaves the buttons as they are.
    DeActiveReBet();
    EndWinBlinks();
}

void UIManager::EndWinBlinks()
{
    isWinSpriteChanged = false;
    // All routines stop before the colours are reset, so none can tint a cell again after it has
    // turned white.
    for (auto& pulse : m_pulses) StopRoutine(pulse);
    m_pulses.clear();
    for (const auto& handle : m_pulsed) {
        if (eng::Image* i = handle.Get()) i->color = eng::Color::White();
    }
    m_pulsed.clear();
}

void UIManager::SetCloseInteractable(bool value)
{
    if (eng::Button* close = m_CloseButton.Get()) close->interactable = value;
}

void UIManager::RotateWheel()
{
    const Common::BetManager* bets = Common::BetManager::Instance();
    // The spin is prepared unless the mode holds the reveal and the win is still unclaimed. The
    // base RotateWheel is called in both cases.
    if (!(Mode().holdsRevealForUntakenWin && !isWinValueClaimed)) {
        // Whether there were stakes is noted at the spin, because the WinOrLose step needs it
        // later, when the board may have been emptied.
        showRebet = bets && bets->GetTotalBetAmount() > 0;
        SetMessage("FOR AMUSEMENT ONLY NO CASH VALUE.");
        if (DolvantiAnim* anim = Anim(); anim && isZoomedOn) {
            anim->SetAnimButtonInteractable(true);
            anim->RouletteScaleAnimation();
        }
    }
    Common::UIManager::RotateWheel();
}

void UIManager::Settle(Common::SettleStep step)
{
    using Common::SettleStep;
    const Common::ApiHandler* api = Common::ApiHandler::Instance();
    // WinGlow is handled here alone, WinOrLose adds to the base step, and LastResults must run the
    // base step before it releases the board. Other steps go straight to the base.
    switch (step) {
    case SettleStep::WinGlow: {
        const Common::Reveal* reveal = Common::Reveal::Instance();
        // The glow uses the result the reveal has landed on; with no landed result nothing glows.
        if (reveal && reveal->Landed()) GlowResult(reveal->Landed()->drawno, false);
        return;
    }
    case SettleStep::WinOrLose:
        // The flag is used up here, so one staked spin offers Rebet once.
        if (showRebet) {
            ActiveReBet();
            showRebet = false;
        }
        if (api && api->GetWinAmountValue() > 0) SetMessage("Congratulations!!! You Win.");
        else SetMessage(kStartMessage);
        break;
    case SettleStep::LastResults:
        Common::UIManager::Settle(step);
        if (Common::DrawState* draw = Common::ApiHandler::Draw()) draw->ReleaseBoard();
        return;
    default: break;
    }
    Common::UIManager::Settle(step);
}

void UIManager::OnTempWinClaimed(bool taken)
{
    Common::UIManager::OnTempWinClaimed(taken);
    // Only a win really taken offers Rebet and gives the board back; otherwise the base handling
    // is all that happens.
    if (!taken) return;
    ActiveReBet();
    if (Common::DrawState* draw = Common::ApiHandler::Draw()) draw->ReleaseBoard();
}

void UIManager::OnWinCountValue(long long value, long long previous)
{
    // Ticks sound only while the count falls. A negative previous value or an equal or rising one
    // stays silent.
    if (previous < 0 || value >= previous) return;
    const double now = Time().RealTime();
    // Ticks lie at least 0.07 seconds apart, about 14 a second at most, however fast the count
    // runs. A negative lastTickSoundTime means none has sounded yet, so the first is let through.
    if (lastTickSoundTime >= 0 && now - lastTickSoundTime < 0.07) return;
    lastTickSoundTime = now;
    if (Common::SoundManager* sound = Common::SoundManager::Instance()) sound->Play("Bet");
}

// --- ApiHandler --------------------------------------------------------------------------------

void ApiHandler::OnApplicationPause(bool paused)
{
    if (paused) {
        Log::Info("App paused: the stakes stay on the board.");
        return;
    }
    const double t = cycle.currentTime;
    // Coming back with more than 0 and less than 6 seconds left stops the cycle and closes the
    // screen instead of resuming: 5.9 closes it, while exactly 6 goes to the base resume.
    if (t > 0 && t < 6) {
        cycle.Stop();
        Log::Error(fmt::runtime(Profile().lateResumeLogText), Common::PlainNumber(t));
        if (Common::UIManager* ui = Common::UIManager::Instance()) ui->OnCloseButtonClicked();
        return;
    }
    Common::ApiHandler::OnApplicationPause(false);
}

void ApiHandler::CloseBets()
{
    UIManager* ui = ScreenUi();
    if (ui) {
        // The glows go out before the base closes the bets, so nothing invites a click while
        // closing is under way.
        ui->GlowBetOk(false);
        ui->HandleGlow(ui->PrevGlow, false);
        ui->HandleGlow(ui->TakeGlow, false);
    }
    Common::ApiHandler::CloseBets();
    ArrowBets::RefreshAllHighlights();
    if (!ui) return;
    // A board not held means that its stakes were not sent, or were refused and released by
    // OnSaleEnded, so they are sent now. A player who already pressed Bet holds the board and is
    // not charged again.
    if (!draw.BoardHeld()) {
        if (const std::string& line = Profile().autoBetLogText; !line.empty())
            Log::Info(fmt::runtime(line), Common::PlainNumber(cycle.currentTime));
        ui->OnBetButtonClicked();
    }
    ui->SetButtonInteractable(false);
    ui->StopTimerEffect();
    if (DolvantiAnim* anim = ui->Anim()) {
        anim->SetAnimButtonInteractable(false);
        if (ui->isZoomedOn) {
            anim->ResetLeft();
            anim->ResetRight();
            anim->ResetMiddle();
        }
    }
    ui->SetButtonInteractable(false);
    const Common::BetManager* bets = Common::BetManager::Instance();
    // The closing message appears only without stakes; otherwise it would cover the message about
    // the sale.
    if (!bets || bets->GetTotalBetAmount() < 1) ui->SetMessage("Bet Time Over.");
}

void ApiHandler::OnTimerFrame(double secondsLeft)
{
    // The close button is off strictly between 0 and 5 seconds: 4.9 disables it, while 5 and 0
    // leave it on. Escape follows the same state.
    if (UIManager* ui = ScreenUi()) ui->SetCloseInteractable(!(secondsLeft > 0 && secondsLeft < 5));
}

void ApiHandler::OnMoment(const std::string& name)
{
    if (name != "TimerBlink") return;
    if (UIManager* ui = ScreenUi()) ui->StartTimerEffect();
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
        Log::Warning("data array empty or null");
        return;
    }
    if (reply->drawno.empty()) {
        Log::Warning("drawno not found in JSON");
        return;
    }
    auto outcome = ReadResult(reply->drawno);
    if (!outcome) return;
    // OnWinResult runs only for a result that TakeResult accepts; the earlier returns leave the
    // draw unchanged on a broken, empty or unreadable reply.
    if (!TakeResult(outcome, *reply)) return;
    OnWinResult(*reply);
}

std::optional<Common::DrawOutcome> ApiHandler::ReadResult(const std::string& drawno)
{
    const auto code = TripleCode(drawno);
    // Both steps must succeed: TripleCode has to give a code and ParseTriple has to read three
    // digits from it. The dashes are dropped only for the log line.
    if (!code || !ParseTriple(*code)) {
        std::string rest;
        for (const char c : drawno)
            if (c != '-') rest.push_back(c);
        Log::Error("Unexpected triple format: {}", rest);
        return std::nullopt;
    }
    return Profile().outcome(*code);
}

void ApiHandler::AddToStrip(GameHistoryHandler& strip, const std::string& drawno)
{
    const StripEntry e = StripEntryOf(drawno);
    strip.AddTripleDigitHistory(e.triple);
    strip.AddDoubleDigitHistory(e.twoDigits);
    strip.AddSingleDigitHistory(e.oneDigit);
}

std::optional<std::array<int, 3>> ApiHandler::ResultDigits(std::string_view drawno) const { return ParseTriple(drawno); }

void ApiHandler::ProcessGameHistory(std::string_view body)
{
    if (const std::string& line = Profile().historyReplyLogText; !line.empty()) Log::Info(fmt::runtime(line), body);
    const auto reply = Common::ReadDrawResultResponse(body);
    if (!reply || !reply->success || reply->data.empty()) {
        Log::Warning("Game history response is null or empty.");
        return;
    }
    lastResults = *reply;
    if (GameHistoryHandler* strip = GameHistoryHandler::Instance()) {
        // The strip is emptied first because each reply brings the whole list; adding to the old
        // entries would show draws twice.
        strip->ClearAllData();
        for (const Common::DrawResult& item : reply->data) AddToStrip(*strip, item.drawno);
    }
    const std::string& newest = reply->data.front().drawno;
    // The wheels are posed from history once, and not when restored stakes have already posed
    // them. The flag is set before parsing, so an unreadable number is not tried again on a later
    // reply.
    if (!hasSetLatestHistoryReward && !isPrevBetDataValue) {
        hasSetLatestHistoryReward = true;
        const auto digits = ResultDigits(newest);
        if (digits) PoseFromResult(*digits);
        else Log::Warning("Unexpected triple format: {}", newest);
    }
    // The newest past outcome is also handed to the draw state as an earlier one, so it is known
    // apart from the result now awaited.
    if (const auto code = TripleCode(newest)) {
        if (const auto outcome = Profile().outcome(*code)) draw.KnowEarlier(*outcome, {});
    }
    if (platform::IStore* store = Common::GameStore()) {
        store->SetString(kLatestResultKey, newest);
        if (auto saved = store->Save(); !saved) Log::Error("{} not saved: {}", kLatestResultKey, saved.error());
    }
}

void ApiHandler::PoseFromResult(const std::array<int, 3>& digits)
{
    // Joining the digits as text keeps leading zeros: 0, 4, 7 becomes "047", where a number would
    // become 47.
    const std::string code = std::to_string(digits[0]) + std::to_string(digits[1]) + std::to_string(digits[2]);
    if (Common::Reveal* reveal = Common::Reveal::Instance())
        if (const auto outcome = Profile().outcome(code)) reveal->Pose(*outcome);
}

void ApiHandler::ProcessPreviousBets(std::string_view body)
{
    const auto reply = ReadPreviousBetData(body);
    if (!reply) {
        Log::Error("❌ Error parsing previous bet data: {}", reply.error());
        return;
    }
    if (!reply->success) {
        Log::Warning("⚠️ No valid data found in previous bet response.");
        return;
    }
    UIManager* ui = ScreenUi();
    // An empty list is a valid answer meaning no earlier stakes: betting is reopened and the flag
    // cleared, so history may still pose the wheels.
    if (!reply->hasData) {
        Log::Info("NO DATA ❕ The data array is empty.");
        ReopenAfterEmptyRestore();
        isPrevBetDataValue = false;
        return;
    }
    isPrevBetDataValue = true;
    BetManager* bets = Book();
    // The board is emptied before the restore, so that restored stakes are not added to ones
    // already lying there.
    if (bets) bets->ClearPlayerBetsAndNoReturnCoins();

    // The first bet that carries a result speaks for all of them; its number glows and poses the
    // wheels.
    const auto withResult = std::find_if(reply->data.begin(), reply->data.end(), [](const BetInfo& b) { return !b.resultDrawno.empty(); });
    std::optional<std::array<int, 3>> digits;
    if (withResult != reply->data.end()) {
        digits = ResultDigits(withResult->resultDrawno);
        if (!digits) Log::Error("❌ Failed to parse resultDrawno: '{}'", withResult->resultDrawno);
        else if (ui) {
            ui->GlowResult(withResult->resultDrawno, true);
            // The wheel centre shows that the draw of these stakes has already stopped.
            if (DolvantiAnim* anim = ui->Anim()) anim->SetStopSprite();
        }
    }
    // Without a readable result, the pose falls back on the stored newest result, then on the
    // default when nothing is stored, and on 0, 0, 0 when that text cannot be read either.
    if (!digits) {
        const platform::IStore* store = Common::GameStore();
        std::string stored = store ? store->GetString(kLatestResultKey) : std::string{};
        if (stored.empty()) stored = kLatestResultDefault;
        digits = ResultDigits(stored).value_or(std::array<int, 3>{0, 0, 0});
    }
    PoseFromResult(*digits);
    // The restored stakes are already with the server, so the board is held and the buttons
    // disabled; otherwise CloseBets would send them as a new bet.
    draw.HoldBoard();
    if (ui) ui->SetButtonInteractable(false);
    std::vector<Common::PreviousBetData> restored;
    for (const BetInfo& item : reply->data) {
        if (item.id.empty()) {
            Log::Warning("⚠️ Skipping bet with null/empty _id.");
            continue;
        }
        const BetAmount* found = nullptr;
        if (bets)
            for (const BetAmount* p : bets->AllPositions())
                if (RestoreIdMatches(p->Object().Name(), item.id)) {
                    found = p;
                    break;
                }
        // An id without a matching position is logged and skipped, so one unknown bet does not
        // stop the others from being restored.
        if (!found) {
            Log::Warning("⚠️ No Button found for ID: {} in m_AllGlowBetableButtons.", item.id);
            continue;
        }
        // Quantities of zero or less are left out. The cap of 1000000000 is applied before the
        // cast because the sum is wider than int: 3000000000 becomes 1000000000 instead of
        // overflowing.
        if (item.sumDrawQty > 0) restored.push_back({item.id, static_cast<int>(std::min<long long>(item.sumDrawQty, 1000000000))});
    }
    if (bets) {
        // The list is rebuilt first, then laid on the board, and only then kept for Rebet, so what
        // is stored matches the restored stakes.
        bets->RebuildPreviousBets(restored);
        bets->AddPlayerPrevBet();
        bets->StoreRebet();
    }
    ArrowBets::RefreshAllHighlights();
}

}  // namespace Families::TripleDigit
