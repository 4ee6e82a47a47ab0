/*
 * Connects a roulette table's server replies, countdown and pointer input to its board and screen.
 * Clicks and holds both end in BetManager::PlaceOn, which checks a chip before the shared book
 * takes it, while restored bets go from ProcessPreviousBets through RestoreLabel to the same book.
 * The numbers a position covers are its BetValues, and a position without them takes no part in
 * betting or restoring. The countdown reaches the screen through named moments and per-frame
 * calls, with limits set in the profile. Singletons are looked up at each use and tested for null,
 * because the screen objects may not be there.
 */
#include "games/quenmar/Quenmar.h"

#include "engine/Log.h"
#include "engine/Registry.h"
#include "games/common/Records.h"
#include "games/common/RegisterGame.h"
#include "games/common/Reveal.h"
#include "games/common/Text.h"
#include "games/quenmar/Reveal.h"
#include "games/quenmar/Strip.h"

namespace Quenmar {

namespace {
// These names tie the profile's moments to OnMoment, which compares them as text; a name that
// matches neither has no effect there.
constexpr const char* kBlinkOn = "TimerBlinkOn";
constexpr const char* kBlinkOff = "TimerBlinkOff";
}  // namespace

const Common::GameProfile& Profile()
{
    // Built once, on the first call, and const from then on, so references handed out stay valid
    // and later calls cost nothing.
    static const Common::GameProfile profile = [] {
        Common::GameProfile p;
        p.name = "Quenmar";
        p.previousBetsUrlLogText = "📥 Fetching previous bets from: {0}";
        p.texts.rightClickCleared = "Cleared bet for {0}. Total remaining bets: {1}";
        p.texts.formattedBets = "Formatted Bets: {0}";
        p.timerReplyLogText = "Timer API Response JSON: {0}";
        // The blink-off moment below repeats this 10 as its upper bound; change both together if
        // the blink is to stop as the bets close.
        p.betsCloseAt = 10;
        p.resultWindow = {3, 4};
        // OnTimerFrame reads this value too: a countdown at or above it clears m_paidThisDraw.
        p.rearmAt = 59;
        p.timerLabels = {Common::TimerLabel::Of(Common::TimerFormat::MinutesSecondsCeil)};
        p.timeReading = Common::TimeReading::SecondsOrClock;
        // The blink starts when the countdown crosses 15 s and stops when it crosses 10 s,
        // whatever values the frames happen to land on.
        p.moments = {{kBlinkOn, {10, 15}}, {kBlinkOff, {0, 10, true}}};
        p.paths.lastResultsWithGameId = "/api/app/lastresults?adminId={0}&gameId={1}&limit=5";
        p.paths.previousBets = "/api/app/getBetDataNew?userId={0}&gameId={1}";
        p.printerMode = Common::PrinterModeSource::ScreenValue;
        // Both modes keep the sent stakes on a locked board until the bets close.
        p.modes.printer = {.locksOnBet = true, .printsTickets = true, .betLabel = {}};
        p.modes.points = {.locksOnBet = true, .takesWins = true, .holdsRevealForUntakenWin = true, .restoresBets = true,
                          .betLabel = {}};
        p.outcome = RouletteOutcome();
        // The countdown is taken from the server again at the end of every reveal, so it does
        // not drift over a session.
        p.settle = {Common::SettleStep::StopRevealSound, Common::SettleStep::WinOrLose, Common::SettleStep::WinLabels,
                    Common::SettleStep::LastResults, Common::SettleStep::Resync};
        // PlaceOn allows a stake of exactly this much and refuses more. Its log line spells out
        // 5000 as text, so a new cap needs that line changed as well.
        p.perPositionCap = 5000;
        p.lines = {Common::LineShape::Split};
        p.cancelLast = Common::CancelLast::LastPosition;
        return p;
    }();
    return profile;
}

const Common::InfoPanelProfile& InfoProfile()
{
    static const Common::InfoPanelProfile profile = [] {
        // Starts from the roulette family's values, so a change there also reaches this panel
        // except in the fields set below.
        Common::InfoPanelProfile p = Families::Roulette::InfoProfile();
        p.rowGameName = "Quenmar";
        p.missingPrinterText = "BarcodeGenerator_Quenmar not found!";
        // The panel's claim hands the selected ticket to the claim request; the field stays as typed.
        p.claimField = Common::InfoPanelProfile::ClaimField::Untouched;
        p.runsOnlyWhileShown = true;
        return p;
    }();
    return profile;
}

// --- ApiHandler -------------------------------------------------------------------------------

void ApiHandler::ProcessPreviousBets(std::string_view body)
{
    Log::Info(".......Previous Bet Data: {}", body);
    // A reply that cannot be read or reports no success returns before anything on the board or
    // screen is touched.
    const auto reply = ReadBetDataNew(body);
    if (!reply) {
        Log::Error("❌ Error parsing previous bet data: {}", reply.error());
        return;
    }
    if (!reply->success) {
        Log::Warning("⚠️ No previous bet data found.");
        return;
    }
    // The reply is here: what the server holds replaces the board (a failed restore keeps it).
    auto* bets = BetManager::Instance();
    // Must come before the restore loop, since clearing later would take the restored stakes away
    // again.
    if (bets) bets->ClearPlayerBetsAndNoReturnCoins();
    UIManager* ui = UIManager::Instance();
    // A successful reply without bets still clears the board above, but skips the lock below and
    // goes to the reopening step instead.
    if (!reply->hasMembers) {
        Log::Info("NO DATA ❕ The data is null.");
        ReopenAfterEmptyRestore();
        return;
    }
    // The table stays locked until the end of the next reveal.
    if (ui) ui->SetButtonInteractable(false);
    if (reply->glowNumber) {
        Log::Info("Prev Checkl: {}", *reply->glowNumber);
        if (ui) ui->SetWinGlow(*reply->glowNumber);
    }
    for (const RestoredLabel& entry : reply->labels) {
        if (entry.amount <= 0) continue;
        Log::Info("Label: {} | Qty: {}", entry.label, Common::PlainNumber(entry.amount));
        // The result is not needed: a label that no position covers is logged inside RestoreLabel,
        // and the loop goes on with the next one.
        if (bets) bets->RestoreLabel(entry.label, entry.amount);
    }
    // Refreshed once, after the loop, so the total shown includes every restored stake.
    if (ui) ui->SetTotalBetPlacedValue();
}

void ApiHandler::ProcessGameHistory(std::string_view body)
{
    // Until the wheel has been posed, the body is read here first and then passed to the common
    // handler below; afterwards only the common handler gets it.
    if (!isInitallyPreviewSet) {
        if (const auto reply = Common::ReadDrawResultResponse(body); reply && reply->success) {
            // The first result the wheel can show poses it; later replies only rebuild the strip.
            for (const Common::DrawResult& entry : reply->data) {
                if (entry.drawno.empty()) continue;
                // An empty result means the text names no outcome the wheel can show. If the first
                // entry is empty, the second gives no outcome and the third does, the third poses
                // the wheel.
                const auto outcome = Profile().outcome(entry.drawno);
                if (!outcome) {
                    Log::Warning("⚠️ Could not parse history drawno: {}", entry.drawno);
                    continue;
                }
                isInitallyPreviewSet = true;
                this->draw.KnowEarlier(*outcome, {entry.id, entry.timeopen, entry.timeclose});
                Log::Info("Wheel Set No: {}", RestNumber(*outcome));
                if (Common::Reveal* reveal = Common::Reveal::Instance()) reveal->Pose(*outcome);
                break;
            }
        }
    }
    // The flag is kept across the common handler and put back, so only the loop above decides
    // whether the wheel counts as posed.
    const bool posed = isInitallyPreviewSet;
    Common::ApiHandler::ProcessGameHistory(body);
    // A reply without a result the wheel can show leaves the pose to a later reply.
    isInitallyPreviewSet = posed;
}

// Handles the two moments set in the profile. The blink starts as the countdown passes 15 s and
// stops as it passes 10 s; other names are ignored.
void ApiHandler::OnMoment(const std::string& name)
{
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    if (name == kBlinkOn) ui->StartTimerBlink();
    else if (name == kBlinkOff) ui->StopTimerBlink();
}

// Below the re-arm time the flag is left alone, so a bet accepted at 30 s still counts at zero and
// during the reveal, until a frame reads 59 s or more.
void ApiHandler::OnTimerFrame(double secondsLeft)
{
    // A new draw: the coming reveal's draw has no accepted bet yet.
    if (secondsLeft >= Profile().rearmAt) m_paidThisDraw = false;
}

void ApiHandler::CloseBets()
{
    // The common close goes first, so OnBetsClosed works on the state it leaves.
    Common::ApiHandler::CloseBets();
    if (UIManager* ui = UIManager::Instance()) ui->OnBetsClosed();
}

void ApiHandler::OnBetAccepted(const Common::CreateBetBody&)
{
    // Set before the screen is told, so code reached from OnBetAccepted already sees the draw as
    // paid.
    m_paidThisDraw = true;
    if (UIManager* ui = UIManager::Instance()) ui->OnBetAccepted();
}

// --- BetAmount --------------------------------------------------------------------------------

void BetAmount::Read(const eng::Props& props)
{
    Common::BetAmount::Read(props);
    // An empty list marks a position that covers no numbers: PlaceOn, DrawNumberOf and
    // RestoreLabel each pass over it.
    BetValues = props.Get<std::vector<float>>("BetValues", {});
    m_highlightPaths = props.Get<std::vector<std::string>>("BetHighligts", {});
}

void BetAmount::Awake()
{
    Common::BetAmount::Awake();
    // Read only stores the paths; the images are looked up here, and SetHighlightsAlpha skips a
    // handle that resolves to nothing.
    for (const std::string& path : m_highlightPaths) BetHighligts.emplace_back(Find<eng::Image>(path));
}

void BetAmount::Start()
{
    Common::BetAmount::Start();
    if (eng::Button* button = BetButton.Get()) {
        // With these values a press held for 0.6 s calls OnHold at about 0.25, 0.40 and 0.55 s,
        // asking for three chips.
        button->holdDelay = 0.25;
        button->holdRepeat = 0.15;
        button->onHold.AddListener(*this, [this] { OnHold(); });
    }
}

// Polls the button because a press can end without a click reaching the position. The click that
// ends a hold has to be handled before this sees the button up, since TakeReleaseAfterHold needs
// m_holdPlaced still set.
void BetAmount::Update()
{
    const eng::Button* button = BetButton.Get();
    const bool pressed = button && button->Pressed();
    // A press that ended anywhere (also off the button) leaves no hold behind for the next click.
    if (m_holdPlaced && !pressed) m_holdPlaced = false;
    // Acts only when the pressed state changes; setting the alpha on each frame would wipe out the
    // hover highlight from OnPointerEnter.
    if (pressed != m_wasPressed) SetHighlightsAlpha(pressed ? 1.0f : 0.0f);
    m_wasPressed = pressed;
}

void BetAmount::SetHighlightsAlpha(float alpha)
{
    const auto* bets = BetManager::Instance();
    // With no chip amount selected the highlights are left as they are, for switching on and off
    // alike.
    if (!bets || bets->book.currentBetAmount <= 0) return;
    for (const auto& handle : BetHighligts)
        if (eng::Image* image = handle.Get()) image->SetAlpha(alpha);
}

void BetAmount::OnPointerEnter(const eng::PointerEventData&)
{
    if (!SpotInteractable()) return;
    SetHighlightsAlpha(1.0f);
    const ApiHandler* api = ApiHandler::Instance();
    UIManager* ui = UIManager::Instance();
    if (!api || !api->isPrinterEnabled || !ui) return;
    // A position without a tooltip clears the line, so the text of the position visited before
    // does not stay on show.
    if (const auto tip = TooltipOf(SpotName())) ui->SetBottomMessage(tip->text, eng::Color::FromHex(tip->colour));
    else ui->SetBottomMessage("");
}

void BetAmount::OnPointerExit(const eng::PointerEventData&)
{
    // While the button is still held the highlight stays on after the pointer leaves; Update
    // switches it off when the press ends.
    const eng::Button* button = BetButton.Get();
    if (!(button && button->Pressed())) SetHighlightsAlpha(0.0f);
    const ApiHandler* api = ApiHandler::Instance();
    if (UIManager* ui = UIManager::Instance(); ui && api && api->isPrinterEnabled) ui->SetBottomMessage("");
}

// Sets the flag even if PlaceOn then refuses the chip, so the release adds none either. It calls
// PlaceOn directly because PlaceChip would take the flag for a release and drop the hold's own
// chip.
void BetAmount::OnHold()
{
    m_holdPlaced = true;
    if (auto* bets = BetManager::Instance()) bets->PlaceOn(*this);
}

// Reading the flag also clears it, so one hold swallows one click: the release returns true and
// the next click returns false and places a chip.
bool BetAmount::TakeReleaseAfterHold()
{
    if (!m_holdPlaced) return false;
    m_holdPlaced = false;
    return true;
}

// --- BetManager -------------------------------------------------------------------------------

void BetManager::PlaceChip(Common::BetAmount& position)
{
    // The click that releases a held position: the hold has placed its chips already.
    if (auto* quenmar = dynamic_cast<BetAmount*>(&position); quenmar && quenmar->TakeReleaseAfterHold()) return;
    if (UIManager* ui = UIManager::Instance()) ui->OnPositionClicked();
    PlaceOn(position);
}

// Shared by clicks and holds, so the checks for covered numbers and for the cap apply to both.
void BetManager::PlaceOn(Common::BetAmount& position)
{
    const auto* quenmar = dynamic_cast<const BetAmount*>(&position);
    if (!quenmar || quenmar->BetValues.empty()) {
        // Nothing would be sent for it: its chips would be points lost from the mirror.
        Log::Warning("⚠️ Position {} covers no numbers: no chip placed.", position.SpotName());
        return;
    }
    const float chip = book.currentBetAmount;
    // With 4990 staked, a chip of 10 reaches 5000 and passes, while a chip of 20 would make 5010
    // and is refused. The cap is tested only when the points cover the chip; otherwise the call
    // goes on to the book, without the maximum-bet message.
    if (TotalCoins() >= chip && position.betAmount + chip > Profile().perPositionCap) {
        Log::Info("Bet limit exceeded! Maximum per bet: 5000.");
        if (UIManager* ui = UIManager::Instance()) ui->ShowMaxBetReached();
        return;
    }
    book.OnBetButtonClicked(position);
}

void BetManager::ClearPosition(Common::BetAmount& position)
{
    if (position.betAmount <= 0) return;
    Common::BetManager::ClearPosition(position);
    // The total is read after the common clear. With 10 on each of two positions, clearing one
    // leaves 10 and the glow stays; clearing the other leaves 0 and turns it off.
    if (UIManager* ui = UIManager::Instance(); ui && GetTotalBetAmount() <= 0) ui->GlowBetOk(false);
}

void BetManager::StartBetGlow(double) {}

void BetManager::SetBetGlow(eng::SceneObject& button)
{
    const auto isChipGlow = [](const eng::SceneObject& o) {
        const std::string& name = o.Name();
        // Accepts "Glow_1" to "Glow_8"; "Glow_9" fails on the digit and "Glow_10" on the length.
        // The length test comes first, so name[5] always exists when it is read.
        return name.size() == 6 && name.starts_with("Glow_") && name[5] >= '1' && name[5] <= '8';
    };
    eng::SceneObject* glow = nullptr;
    for (eng::SceneObject* child : button.Children())
        if (isChipGlow(*child)) glow = child;
    eng::SceneObject* previous = lastSelectedButton.Get();
    // lastSelectedButton holds the glow object here, not the button. Its name is tested again so
    // that an object of another kind left in the handle is not hidden.
    if (previous && previous != glow && isChipGlow(*previous)) previous->SetActive(false);
    if (glow) glow->SetActive(true);
    // A button without a chip glow empties the handle, so the next call has nothing to switch off.
    lastSelectedButton = eng::Handle<eng::SceneObject>(glow);
}

std::optional<std::string> BetManager::DrawNumberOf(const Common::BetSpot& spot) const
{
    const auto* position = dynamic_cast<const BetAmount*>(&spot);
    // No value means the position has nothing that could be sent as a bet.
    if (!position || position->BetValues.empty()) return std::nullopt;
    return position->Label();
}

void BetManager::ShowNotEnoughCoins()
{
    Common::BetManager::ShowNotEnoughCoins();
    if (UIManager* ui = UIManager::Instance()) ui->ShowScoreInsufficient();
}

// Puts one restored stake on the first position in the screen's button list that covers the
// label's numbers. Returns false for an empty label, when no position matches, or when there is no
// screen to search.
bool BetManager::RestoreLabel(const std::string& label, float amount)
{
    if (label.empty()) {
        Log::Warning("⚠️ testBetKey is empty or null.");
        return false;
    }
    const UIManager* ui = UIManager::Instance();
    if (ui) {
        for (const auto& handle : ui->m_BetableButtons) {
            const eng::Button* button = handle.Get();
            auto* position = button ? button->Object().GetComponent<BetAmount>() : nullptr;
            if (!position || position->BetValues.empty() || !CoversSameNumbers(label, position->BetValues)) continue;
            book.RestoreStake(*position, amount);
            Log::Info("✅ SetPreviousBetData → {}, Amount: {}", position->SpotName(), Common::PlainNumber(amount));
            // These follow RestoreStake so that the book's previous bet and rebet are taken with
            // this stake already on the board.
            book.AddPlayerPrevBet();
            book.StoreRebet();
            return true;
        }
    }
    std::string wanted;
    // Builds the text for the log only, with "00" written as 37: the numbers 1, 2 and 00 come out
    // as "1-2-37".
    for (std::string& n : Common::LabelNumbers(label)) wanted += (wanted.empty() ? "" : "-") + (n == "00" ? std::string("37") : n);
    Log::Warning("❌ No matching button found for key (including duplicates): {}", wanted);
    return false;
}

void RegisterAll(eng::Registry& registry)
{
    // The profile's name is passed along with the class list, so renaming the game there also
    // changes what its classes are registered under.
    Common::RegisterGameClasses<ApiHandler, UIManager, BetManager, BetAmount, ChipsGrand, ClaimInputManager, PlayerData, SoundManager,
                                 InfoPanel, GameHistoryData, ReportDetailsData, BarcodeGenerator_Quenmar,
                                 TorveskRoulleteController, RouletteAnimations, BetMoveRoullete, GameHistoryHandler,
                                 HistoryBase>(registry, Profile().name);
}

}  // namespace Quenmar
