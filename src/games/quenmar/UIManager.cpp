/*
 * Runs the roulette screen: clicks, keys and the stages of a round become calls on the bet
 * manager, the API handler and the wheel, and their results become button states, glows, sounds
 * and messages. Read takes paths and timings from the props, Awake resolves the paths to objects,
 * and Start sets the opening state. A bet that goes out leaves the board locked; RotateWheel then
 * starts the reveal or passes over it, and Settle unlocks the board and shows the result. Glows,
 * blinks and picture loops are endless routines, so their handles are kept to stop them.
 */
#include "games/quenmar/UIManager.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/Time.h"
#include "games/common/ApiHandler.h"
#include "games/common/BetAmount.h"
#include "games/common/BetManager.h"
#include "games/common/Handles.h"
#include "games/common/PlayerData.h"
#include "games/common/Services.h"
#include "games/common/SoundManager.h"
#include "games/common/Text.h"
#include "games/quenmar/Quenmar.h"
#include "games/quenmar/Reveal.h"
#include "platform/Store.h"
#include "shell/NetworkConnectivity.h"

namespace Quenmar {

namespace {

using Common::SetActive;
using Common::SetInteractable;

// Members listed here are read as paths in Read and bound in Awake, both from this one table. The
// button lists are not in it and take the same two steps by hand.
const Common::Binding<UIManager> kOwnBindings[] = {
    COMMON_BINDING(UIManager, m_BottomMessageBox), COMMON_BINDING(UIManager, m_DemoGameMessage),
    COMMON_BINDING(UIManager, TimerGlow),          COMMON_BINDING(UIManager, PrevGlow),
    COMMON_BINDING(UIManager, Table),              COMMON_BINDING(UIManager, Diamond),
    COMMON_BINDING(UIManager, Title),
};

constexpr const char* kGreeting = "Please Bet to Start Game . Minimum Bet=1";
constexpr const char* kGreetingAfterCancel = "Please Bet to Start Game . Minimum Bet -1";

/// The first image on an object, or nothing.
eng::Handle<eng::Image> ImageOf(const eng::Handle<eng::SceneObject>& object)
{
    eng::SceneObject* o = object.Get();
    return eng::Handle<eng::Image>(o ? o->GetComponent<eng::Image>() : nullptr);
}

void SetAlpha(const eng::Handle<eng::Image>& image, float alpha)
{
    if (eng::Image* i = image.Get()) i->SetAlpha(alpha);
}

// Being active in the hierarchy counts as well as being interactable: a Bet button swapped out for
// Rebet fails here, which lets Enter fall through to Rebet.
bool Usable(const eng::Handle<eng::Button>& button)
{
    const eng::Button* b = button.Get();
    return b && b->interactable && b->Object().ActiveInHierarchy();
}

Common::SoundManager* Sound() { return Common::SoundManager::Instance(); }

}  // namespace

void UIManager::Read(const eng::Props& props)
{
    Common::UIManager::Read(props);
    m_ownPaths.Read<UIManager>(props, kOwnBindings);
    m_glowButtonPaths = props.Get<std::vector<std::string>>("m_TableGlowButtons", {});
    m_coinPaths = props.Get<std::vector<std::string>>("m_CoinsButtons", {});
    DiamondSprites = props.Get<std::vector<std::string>>("DiamondSprites", {});
    TitleSprites = props.Get<std::vector<std::string>>("TitleSprites", {});
    DefaultDiamond = props.Get<std::string>("DefaultDiamond", "");
    // The member's current value serves as the fallback, so a missing property keeps the default
    // from the class.
    blinkInterval = props.Get<double>("blinkInterval", blinkInterval);
    animationSpeed = props.Get<double>("animationSpeed", animationSpeed);
    m_TitleChangeInterval = props.Get<double>("m_TitleChangeInterval", m_TitleChangeInterval);
}

void UIManager::Awake()
{
    Common::UIManager::Awake();
    m_ownPaths.Bind<UIManager>(*this, kOwnBindings);
    for (const std::string& p : m_glowButtonPaths) m_TableGlowButtons.emplace_back(Find<eng::Button>(p));
    for (const std::string& p : m_coinPaths) m_CoinsButtons.emplace_back(Find<eng::Button>(p));
}

void UIManager::Start()
{
    Common::UIManager::Start();
    CheckForInternet();
    SetDemoGameMessage("");
    // An unknown height becomes 0, which lies outside the fold range. The flag has to be set
    // before SetBackTableScale, which reads nothing else.
    const int height = screenHeight.value_or(0);
    isDeviceFold = height >= 900 && height <= 950;
    SetBackTableScale();
    // TitleLoop indexes the list and takes a remainder by its size, so it must not start on an
    // empty one.
    if (!TitleSprites.empty()) m_title = StartRoutine(TitleLoop());
    SetBottomMessage(kGreeting);
    HandleGlow(m_BetOkGlow, false);
    HandleGlow(PrevGlow, false);
    DeActiveReBet();
    SetInteractable(m_TakeButton, false);
    if (Common::SoundManager* s = Sound()) s->Play("Welcome");
}

void UIManager::SetBackTableScale()
{
    if (!isDeviceFold) return;
    // Stretches the table to 1.2 times its width and leaves the height alone.
    if (eng::SceneObject* table = Table.Get()) table->Rect().scale = {1.2F, 1.0F};
}

// When offline, this goes through the same path as the close button and leaves a "NoInternet" mark
// of 1 in the store. The result of the save is ignored, so closing does not depend on it.
void UIManager::CheckForInternet()
{
    if (shell::InternetAvailable()) return;
    OnCloseButtonClicked();
    if (platform::IStore* store = Common::GameStore()) {
        store->SetInt("NoInternet", 1);
        (void)store->Save();
    }
}

void UIManager::Update()
{
    auto& input = eng::Input::Of(Eng());
    // While a text field has the focus, Enter, Space and Escape belong to the typing and must not
    // place a bet or close the game.
    if (input.FocusedField() != nullptr) return;
    if (input.GetKeyDown(eng::Key::Enter) || input.GetKeyDown(eng::Key::KeypadEnter)) {
        if (Usable(m_BetButton)) OnBetButtonClicked();
        else if (Usable(m_RebetButton)) OnRebetButtonClicked();
    }
    if (input.GetKeyDown(eng::Key::Space) && Usable(m_TakeButton)) OnTakeButtonClicked();
    if (input.GetKeyDown(eng::Key::Escape)) {
        if (const eng::Button* close = m_CloseButton.Get(); close && close->interactable) OnCloseButtonClicked();
        else Log::Info("Close button is not interactable.");
    }
}

bool UIManager::TakeUsable() const { return Usable(m_TakeButton); }

// --- controls ---------------------------------------------------------------------------------

void UIManager::OnBetButtonClicked()
{
    // The old win is wiped before the checks below, so it disappears even when the click ends up
    // sending no bet.
    if (eng::Label* win = m_TotalWinAmount.Get(); win && win->text != "0") {
        win->text = "0";
        if (eng::Label* popup = m_TotalWinAmount_Popup.Get()) popup->text = "0";
    }
    Common::BetManager* bets = Common::BetManager::Instance();
    if (!bets || bets->GetTotalBetAmount() <= 0) return;
    if (!shell::InternetAvailable()) {
        CheckForInternet();
        return;
    }
    // "Your Bet Has Been Accepted." waits for the server's yes (OnBetAccepted).
    if (isZoomedOn) {
        if (RouletteAnimations* animations = RouletteAnimations::Instance()) animations->RestoreTableScaleAnimation();
    }
    // The lock comes before the bets are handed over, because a refusal unlocks the board again
    // just below. Locking afterwards would undo that. When the bets do go out, the board stays
    // locked until the WinOrLose step of Settle.
    SetButtonInteractable(false);
    GlowBetOk(false);
    ResetAllWinGlows();
    if (!bets->CheckPlayerPlacedBets()) {
        // Not sent: the board stays the retailer's while the draw takes bets.
        if (const Common::ApiHandler* api = Common::ApiHandler::Instance(); api && !api->draw.BetsClosed()) SetButtonInteractable(true);
    }
}

void UIManager::OnBetAccepted() { SetBottomMessage("Your Bet Has Been Accepted."); }

void UIManager::OnRebetButtonClicked()
{
    DeActiveReBet();
    Common::BetManager* bets = Common::BetManager::Instance();
    if (!bets) return;
    bets->Rebet();
    ResetAllWinGlows();
    // The total is read after Rebet has run, so it includes the restored stakes. A total of 5
    // lights the Bet glow, a total of 4 does not.
    if (bets->GetTotalBetAmount() >= 5) GlowBetOk(true);
}

void UIManager::OnClearButtonClicked()
{
    GlowBetOk(false);
    if (Common::BetManager* bets = Common::BetManager::Instance()) bets->ClearAllBetAndReturnCoins();
}

void UIManager::OnCancelLastBetClicked()
{
    Common::BetManager* bets = Common::BetManager::Instance();
    if (!bets) return;
    bets->CancelLastBet();
    // The message and the glow change only when the last bet is gone; with stakes left on the
    // board both stay as they are.
    if (bets->GetTotalBetAmount() <= 0) {
        SetBottomMessage(kGreetingAfterCancel);
        GlowBetOk(false);
    }
}

void UIManager::OnTakeButtonClicked()
{
    // Cancels the delayed offer of the take popup before hiding it; otherwise the popup could
    // still open after the win was taken.
    if (TorveskRoulleteController* wheel = TorveskRoulleteController::Instance()) wheel->CancelTakeWinPopUp();
    SetActive(m_TakeWinPopUp, false);
    SetBottomMessage("You can either make a Bet or Press BETOK Button.");
    ResetAllWinGlows();
    Common::UIManager::OnTakeButtonClicked();
}

void UIManager::SetButtonInteractable(bool value)
{
    Common::UIManager::SetButtonInteractable(value);
    // A held sale check overrides a request to unlock, so passing true can still leave these
    // controls locked. The base gets the unmasked value.
    value = value && !SaleCheckHeld();
    SetInteractable(cancelLastBetButton, value);
    if (RouletteAnimations* animations = RouletteAnimations::Instance()) SetInteractable(animations->ScaleTable, value);
    for (const auto& chip : m_CoinsButtons) SetInteractable(chip, value);
}

void UIManager::RotateWheel()
{
    const Common::ApiHandler* api = Common::ApiHandler::Instance();
    // Applies only in a mode that holds the reveal for an untaken win. The draw is then skipped as
    // a whole: no zoom, no reveal, and isNoRotation tells the rest of the game so.
    if (Mode().holdsRevealForUntakenWin && !isWinValueClaimed) {
        Log::Error("NO ROTATION FOR THIS TIME!");
        DeActiveReBet();
        isNoRotation = true;
        // The draw passes unrevealed, but the clock still meets the server's once in it.
        if (Common::ApiHandler* handler = Common::ApiHandler::Instance()) handler->GetTimer();
        return;
    }
    if (isZoomedOn) {
        if (RouletteAnimations* animations = RouletteAnimations::Instance()) {
            // An enlarged table goes back to its normal scale before the zoom on the wheel starts.
            if (isTableScaled) animations->RestoreTableScaleAnimation();
            animations->ScaleUp();
        }
    }
    isNoRotation = false;
    // Without an API handler the reveal begins with no outcome. Without a reveal object the stage
    // is ended at once, so that the round does not wait for an animation that cannot play.
    if (Common::Reveal* reveal = Common::Reveal::Instance())
        reveal->Begin(api ? api->draw.Outcome() : std::nullopt);
    else
        EndRevealNow();
}

void UIManager::OnBetsClosed()
{
    const Common::ApiHandler* api = Common::ApiHandler::Instance();
    if (api && api->isPrinterEnabled) SetDemoGameMessage("");
    if (isZoomedOn) {
        if (RouletteAnimations* animations = RouletteAnimations::Instance()) animations->RestoreTableScaleAnimation();
    }
    const Common::BetManager* bets = Common::BetManager::Instance();
    // Shown only when the board holds less than 1; a player with a bet down keeps the message
    // already there.
    if (!bets || bets->GetTotalBetAmount() < 1) SetBottomMessage("Bet Time Over.");
    const eng::Button* rebet = m_RebetButton.Get();
    const eng::SceneObject* glow = PrevGlow.Get();
    // Rebet gives way to Bet only when both the button and its glow are switched on.
    if (rebet && rebet->Object().ActiveSelf() && glow && glow->ActiveSelf()) {
        Log::Info("Rebet Button is UNSABLE manking it UNActive");
        rebet->Object().SetActive(false);
        if (eng::Button* bet = m_BetButton.Get()) bet->Object().SetActive(true);
    }
}

// --- message line ------------------------------------------------------------------------------

void UIManager::SetBottomMessage(const std::string& text, std::optional<eng::Color> colour)
{
    // Each new message cancels a pending reset, so the timer of an older message cannot overwrite
    // this one.
    StopRoutine(m_messageReset);
    if (eng::Label* l = m_BottomMessageBox.Get()) {
        l->text = text;
        if (colour) l->color = *colour;
    }
}

std::string UIManager::BottomMessage() const
{
    const eng::Label* l = m_BottomMessageBox.Get();
    return l ? l->text : std::string{};
}

void UIManager::SetDemoGameMessage(const std::string& text)
{
    if (eng::Label* l = m_DemoGameMessage.Get()) l->text = text;
}

void UIManager::ShowScoreInsufficient() { SetBottomMessage("Score Insufficient."); }

void UIManager::ShowMaxBetReached()
{
    SetBottomMessage("Maximum Bet Limit is 5000.");
    // Must start after SetBottomMessage, which stops the reset routine and would cancel this one
    // if the order were reversed.
    m_messageReset = StartRoutine(ResetMessageAfter(2.0));
}

eng::Routine UIManager::ResetMessageAfter(double seconds)
{
    co_await eng::WaitSeconds(seconds);
    // Writes the label directly, because SetBottomMessage would stop the very routine that is
    // running here.
    if (eng::Label* l = m_BottomMessageBox.Get()) l->text = kGreetingAfterCancel;
}

void UIManager::BlackMessageBoxCheck()
{
    const ApiHandler* api = ApiHandler::Instance();
    const Common::BetManager* bets = Common::BetManager::Instance();
    // With no API handler this assumes printer mode, whereas HandleWinSounds assumes the opposite.
    const bool printer = api ? api->isPrinterEnabled : true;
    // The board is emptied when bets close, so a paid draw is known by its accepted bet.
    const bool paid = (api && api->PaidThisDraw()) || (bets && bets->GetTotalBetAmount() > 0);
    const RevealMessages m = RevealMessagesFor(printer, paid);
    if (printer) SetDemoGameMessage(m.demoGame);
    SetBottomMessage(m.bottom);
}

void UIManager::OnPositionClicked()
{
    const ApiHandler* api = ApiHandler::Instance();
    if (api && api->isPrinterEnabled) SetDemoGameMessage("");
    ResetAllWinGlows();
    // Lit without asking for the total, since the chip of this click is not on the board yet.
    GlowBetOk(true);
    DeActiveReBet();
}

// --- glows ---------------------------------------------------------------------------------------

void UIManager::HandleGlow(const eng::Handle<eng::SceneObject>& object, bool on)
{
    const eng::Handle<eng::Image> image = ImageOf(object);
    if (on) {
        SetActive(object, true);
        // The map holds one running loop per image. Switching on a glow that is already lit
        // therefore does not start a second loop, which would fight the first over the alpha.
        if (image && m_activeGlows.find(image.Get()) == m_activeGlows.end())
            m_activeGlows[image.Get()] = StartRoutine(LoopGlow(image));
        return;
    }
    SetActive(object, false);
    if (image) {
        // The loop is stopped before the alpha goes to 0, or its next frame would bring the glow
        // back.
        if (auto it = m_activeGlows.find(image.Get()); it != m_activeGlows.end()) {
            StopRoutine(it->second);
            m_activeGlows.erase(it);
        }
        SetAlpha(image, 0.0F);
    }
}

// Fades the alpha from 0 to 1 and back, 0.25 s each way. After 0.05 s of a half t is 0.2, giving
// an alpha of 0.2 on the way up and 0.8 on the way down. The handle is passed by value so that it
// lives as long as the routine.
eng::Routine UIManager::LoopGlow(eng::Handle<eng::Image> image)
{
    for (;;) {
        for (int half = 0; half < 2; ++half) {
            const float from = half == 0 ? 0.0F : 1.0F;
            const float to = 1.0F - from;
            double elapsed = 0;
            for (;;) {
                elapsed += Time().GameDelta();
                const float t = static_cast<float>(std::min(1.0, elapsed / 0.25));
                SetAlpha(image, from + (to - from) * t);
                if (t >= 1.0F) break;
                co_await eng::NextFrame();
            }
            // Holds the end value for a frame and also guarantees a pause: if a single frame lasts
            // 0.25 s or more, the inner loop breaks without waiting, and without this line the
            // routine would spin forever.
            co_await eng::NextFrame();
        }
    }
}

void UIManager::GlowBetOk(bool on) { HandleGlow(m_BetOkGlow, on); }

void UIManager::GlowPrev(bool on) { HandleGlow(PrevGlow, on); }

void UIManager::ActiveReBet()
{
    GlowPrev(true);
    if (eng::Button* bet = m_BetButton.Get()) bet->Object().SetActive(false);
    if (eng::Button* rebet = m_RebetButton.Get()) rebet->Object().SetActive(true);
}

void UIManager::DeActiveReBet()
{
    GlowPrev(false);
    if (eng::Button* bet = m_BetButton.Get()) bet->Object().SetActive(true);
    if (eng::Button* rebet = m_RebetButton.Get()) rebet->Object().SetActive(false);
}

// Gives the highlight images of a position whose bet component is this game's own type. Any other
// button gives an empty list, so a pulse on it changes nothing.
std::vector<eng::Handle<eng::Image>> UIManager::HighlightsOf(const eng::Button& position) const
{
    if (const auto* own = dynamic_cast<const Quenmar::BetAmount*>(position.Object().GetComponent<Common::BetAmount>()))
        return own->BetHighligts;
    return {};
}

void UIManager::SetWinGlow(const std::string& number)
{
    Log::Info("SetWinGlow called with number: {}", number);
    // Prefixes are tried in order and the first button found ends the search: "17" looks for
    // "MBet_17" and goes on to "LBet_17" only if that is absent. Empty entries in the button list
    // are skipped.
    for (const std::string& prefix : buttonPrefixes) {
        const std::string name = prefix + number;
        const auto it = std::find_if(m_TableGlowButtons.begin(), m_TableGlowButtons.end(), [&](const auto& b) {
            return b && b->Object().Name() == name;
        });
        if (it == m_TableGlowButtons.end()) continue;
        if (!(*it)->Object().GetComponent<Common::BetAmount>()) {
            Log::Warning("Button '{}' does not have a BetAmount component.", name);
            return;
        }
        // A pulse already running on this box is stopped first, since overwriting its entry would
        // lose the handle needed to stop it.
        if (auto running = m_winGlows.find(name); running != m_winGlows.end()) StopRoutine(running->second.first);
        std::vector<eng::Handle<eng::Image>> images = HighlightsOf(**it);
        // Stored under the full object name, such as "MBet_17", which is what WinGlowing looks up
        // and ResetAllWinGlows takes apart.
        m_winGlows[name] = {StartRoutine(PulseGlow(images)), images};
        return;
    }
    Log::Warning("No button found for number {} in available prefixes.", number);
}

// Moves all images of a box together, 0.2 s in each direction. After 0.05 s t is 0.25, so the
// alpha is 0.25 while rising and 0.75 while falling. Time beyond the end of a half is dropped, and
// the wait on each pass keeps the loop from blocking.
eng::Routine UIManager::PulseGlow(std::vector<eng::Handle<eng::Image>> images)
{
    double t = 0;
    bool up = true;
    for (;;) {
        t += Time().GameDelta() / 0.2;
        const float a = static_cast<float>(std::clamp(t, 0.0, 1.0));
        for (const auto& image : images) SetAlpha(image, up ? a : 1.0F - a);
        if (t >= 1.0) {
            t = 0;
            up = !up;
        }
        co_await eng::NextFrame();
    }
}

// Finds the box by the same search as SetWinGlow, so both settle on the same button for a number.
// The highlights are cleared even if no pulse was running.
void UIManager::ResetGlow(const std::string& number)
{
    for (const std::string& prefix : buttonPrefixes) {
        const std::string name = prefix + number;
        const auto it = std::find_if(m_TableGlowButtons.begin(), m_TableGlowButtons.end(), [&](const auto& b) {
            return b && b->Object().Name() == name;
        });
        if (it == m_TableGlowButtons.end()) continue;
        if (!(*it)->Object().GetComponent<Common::BetAmount>()) return;
        if (auto running = m_winGlows.find(name); running != m_winGlows.end()) {
            StopRoutine(running->second.first);
            m_winGlows.erase(running);
        }
        for (const auto& image : HighlightsOf(**it)) SetAlpha(image, 0.0F);
        return;
    }
}

void UIManager::ResetAllWinGlows()
{
    DeActiveReBet();
    // The names are copied first because ResetGlow erases entries from the map, which would
    // invalidate a loop running over it.
    std::vector<std::string> names;
    for (const auto& [name, glow] : m_winGlows) names.push_back(name);
    for (const std::string& name : names) {
        const auto underscore = name.find('_');
        // ResetGlow expects the bare number and adds the prefixes itself, so "MBet_17" is cut to
        // "17" after the underscore.
        ResetGlow(underscore == std::string::npos ? name : name.substr(underscore + 1));
    }
    // A name whose button left the screen still stops its pulse.
    for (auto& [name, glow] : m_winGlows) StopRoutine(glow.first);
    m_winGlows.clear();
}

// --- blink, diamond, title -------------------------------------------------------------------

void UIManager::StartTimerBlink()
{
    // A second call while blinking is ignored, so repeated calls do not disturb the rhythm or
    // leave a routine without a handle.
    if (m_blink.Running()) return;
    m_blink = StartRoutine(TimerBlink());
}

void UIManager::StopTimerBlink()
{
    if (!m_blink.Running()) return;
    StopRoutine(m_blink);
    // The blink may stop in its visible half, so the glow is hidden explicitly.
    SetActive(TimerGlow, false);
}

eng::Routine UIManager::TimerBlink()
{
    for (;;) {
        // Flips the glow first and waits afterwards, so a hidden glow appears as soon as the blink
        // starts. With the default of 0.3 s a full on and off cycle takes 0.6 s.
        if (eng::SceneObject* glow = TimerGlow.Get()) glow->SetActive(!glow->ActiveSelf());
        co_await eng::WaitSeconds(blinkInterval);
    }
}

void UIManager::StartDiamondAnimation()
{
    // The check for an empty list protects DiamondLoop, which indexes the sprites and takes a
    // remainder by their number. Each new start begins at the first sprite.
    if (m_diamond.Running() || DiamondSprites.empty()) return;
    m_diamondIndex = 0;
    m_diamond = StartRoutine(DiamondLoop());
}

void UIManager::StopDiamondAnimation()
{
    StopRoutine(m_diamond);
    // Without a default sprite the diamond stays on the frame where it stopped.
    if (eng::Image* d = Diamond.Get(); d && !DefaultDiamond.empty()) d->sprite = DefaultDiamond;
}

eng::Routine UIManager::DiamondLoop()
{
    for (;;) {
        if (eng::Image* d = Diamond.Get()) d->sprite = DiamondSprites[m_diamondIndex];
        m_diamondIndex = (m_diamondIndex + 1) % DiamondSprites.size();
        co_await eng::WaitSeconds(animationSpeed);
    }
}

eng::Routine UIManager::TitleLoop()
{
    for (;;) {
        // Waits before the first change, so the picture set in the scene stays for one interval.
        // With three sprites the index then runs 0, 1, 2, 0.
        co_await eng::WaitSeconds(m_TitleChangeInterval);
        if (eng::Image* t = Title.Get()) t->sprite = TitleSprites[m_titleIndex];
        m_titleIndex = (m_titleIndex + 1) % TitleSprites.size();
    }
}

// --- the settle after the wheel ------------------------------------------------------------------

void UIManager::HandleWinSounds()
{
    const Common::ApiHandler* api = Common::ApiHandler::Instance();
    const Common::BetManager* bets = Common::BetManager::Instance();
    const bool printer = api && api->isPrinterEnabled;
    const float total = bets ? bets->GetTotalBetAmount() : 0.0F;
    Common::SoundManager* sound = Sound();
    // A win is handled first and returns, so the losing branches below are reached only with no
    // win amount.
    if (api && api->GetWinAmountValue() > 0) {
        if (sound) sound->PlayWinSound();
        SetBottomMessage("Congratulations!!! You Win.");
        if (TorveskRoulleteController* wheel = TorveskRoulleteController::Instance()) wheel->OfferTakeWinLater();
        return;
    }
    // Outside printer mode the greeting returns and a lost bet gets the lose sound, while a round
    // without a bet is silent. Printer mode keeps its message and plays "WheelEnd" for a round
    // without a bet.
    if (!printer) SetBottomMessage(kGreeting);
    if (!printer && total > 0) {
        Log::Info("Apk Playing lose sound");
        if (sound) sound->PlayLooseSound();
    } else if (printer && total == 0) {
        Log::Info("Exe Playing wheel end sound");
        if (sound) sound->Play("WheelEnd");
    } else if (printer && total > 0) {
        Log::Info("Exe Playing wheel llose sound");
        if (sound) sound->PlayLooseSound();
    }
}

// The first three cases replace the base's handling of their steps; LastResults adds to it, and
// the remaining steps go straight to the base.
void UIManager::Settle(Common::SettleStep step)
{
    TorveskRoulleteController* wheel = TorveskRoulleteController::Instance();
    switch (step) {
    case Common::SettleStep::StopRevealSound:
        if (Common::SoundManager* s = Sound()) {
            s->StopWheelRotateSound();
            s->Play("WheelStop");
        }
        break;
    case Common::SettleStep::WinOrLose:
        // The flag is cleared once used, so Rebet is offered one time per request. The swap comes
        // before the unlock and the win handling.
        if (wheel && wheel->showRebet) {
            ActiveReBet();
            wheel->showRebet = false;
        }
        SetButtonInteractable(true);
        HandleWinSounds();
        break;
    case Common::SettleStep::WinLabels:
        // Needs the drawn number still in targetAnimation, so this step has to run before
        // LastResults, which empties it. An empty text means there is no box to light.
        if (wheel && !wheel->targetAnimation.empty()) SetWinGlow(wheel->targetAnimation);
        SetTotalWinAmountValue();
        break;
    case Common::SettleStep::LastResults:
        Common::UIManager::Settle(step);
        if (wheel) wheel->targetAnimation.clear();
        break;
    default: Common::UIManager::Settle(step); break;
    }
}

}  // namespace Quenmar
