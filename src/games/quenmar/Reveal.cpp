/*
 * A draw is shown here by a named clip played on the wheel's parts, with layout tweens around it.
 * Play takes the clip name from the outcome, waits for the clip to end, and leaves a second
 * routine to put things back one second later; with no outcome, player or clip it goes straight to
 * that routine. The two layout classes take paths and numbers in Read, objects in Awake, and
 * measure the resting places in Start, which their return moves depend on. The classes reach each
 * other through Instance() and share the zoom and table flags kept on UIManager.
 */
#include "games/quenmar/Reveal.h"

#include <fstream>
#include <memory>
#include <sstream>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/Tween.h"
#include "games/common/ApiHandler.h"
#include "games/common/BetManager.h"
#include "games/common/ClipData.h"
#include "games/common/Handles.h"
#include "games/common/SoundManager.h"
#include "games/common/Text.h"
#include "games/quenmar/Rules.h"
#include "games/quenmar/UIManager.h"

namespace Quenmar {

namespace {

using Common::SetActive;

// Read gathers the screen paths through this table and Awake fills the handles through the same
// one, so a new handle field has to be listed here or it stays unbound.
const Common::Binding<RouletteAnimations> kAnimationBindings[] = {
    COMMON_BINDING(RouletteAnimations, RoulletetargetObject), COMMON_BINDING(RouletteAnimations, rouletteBackImage),
    COMMON_BINDING(RouletteAnimations, Table),                COMMON_BINDING(RouletteAnimations, TakeButton),
    COMMON_BINDING(RouletteAnimations, ZoomButton),           COMMON_BINDING(RouletteAnimations, ScaleTable),
    COMMON_BINDING(RouletteAnimations, ZoomButtonText),       COMMON_BINDING(RouletteAnimations, CancelBet),
    COMMON_BINDING(RouletteAnimations, Target1),              COMMON_BINDING(RouletteAnimations, CancelSpecificBet),
    COMMON_BINDING(RouletteAnimations, Target2),              COMMON_BINDING(RouletteAnimations, BetOkButton),
    COMMON_BINDING(RouletteAnimations, Target4),              COMMON_BINDING(RouletteAnimations, ZoomButtonObject),
    COMMON_BINDING(RouletteAnimations, Target5),
};

// Fold targets are bound beside the plain ones because the choice between them is made at each
// move, not when the screen loads.
const Common::Binding<BetMoveRoullete> kMoveBindings[] = {
    COMMON_BINDING(BetMoveRoullete, m_BetButtons),    COMMON_BINDING(BetMoveRoullete, m_BetButtonsTarget),
    COMMON_BINDING(BetMoveRoullete, m_Bet50Source),   COMMON_BINDING(BetMoveRoullete, m_Bet50Target),
    COMMON_BINDING(BetMoveRoullete, m_Bet50FoldTarget), COMMON_BINDING(BetMoveRoullete, m_NextSet),
    COMMON_BINDING(BetMoveRoullete, m_NextSetTarget), COMMON_BINDING(BetMoveRoullete, m_NextSetFoldTarget),
    COMMON_BINDING(BetMoveRoullete, startMoveButton),
};

// Gives nothing only when the file cannot be opened; an empty file gives an empty string, which is
// passed on to the clip loader.
std::optional<std::string> ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// World positions let a control be sent to a target under another parent, where anchored positions
// would not be comparable.
eng::Vec2 WorldOf(const eng::SceneObject& object) { return object.Rect().WorldPosition(); }

}  // namespace

// There is no upper limit: 5 gives "D5", 37 gives "D00", and 40 would give "D40", which PoseClip
// reports when the wheel has no such clip.
std::optional<std::string> RestPoseOf(long long number)
{
    if (number < 0) return std::nullopt;
    return number == 37 ? std::string("D00") : "D" + std::to_string(number);
}

// --- the wheel ---------------------------------------------------------------------------------

void TorveskRoulleteController::Read(const eng::Props& props)
{
    m_wheelPath = props.Get<std::string>("torveskAnimation", "");
    m_clipFile = props.Get<std::string>("clips", "");
}

void TorveskRoulleteController::Awake()
{
    // Registered ahead of the early returns below, so the delayed popup and its balance request
    // work even when the screen names no wheel.
    RegisterInvokable("ShowTakeWinPopUp", [this] { ShowTakeWinPopUp(); });
    eng::SceneObject* wheel = m_wheelPath.empty() ? nullptr : Find<eng::SceneObject>(m_wheelPath);
    if (!wheel) return;
    eng::ClipPlayer& player = wheel->AddComponent<eng::ClipPlayer>();
    // The handle is kept before the clip file is read. After a failed read there is still a
    // player, and Play then ends at its failed clip lookup instead of the unassigned branch.
    m_player = eng::Handle<eng::ClipPlayer>(&player);
    if (m_clipFile.empty()) return;
    const auto json = ReadFile(Eng().AssetsDir() / m_clipFile);
    if (!json) {
        Log::Error("Clips of {} refused: the file cannot be read", m_clipFile);
        return;
    }
    Common::LoadClips(player, *json, m_clipFile);
}

void TorveskRoulleteController::Start() { targetAnimation.clear(); }

// Shows the first frame of a rest clip. Whatever is playing is stopped first, so that it does not
// go on moving the parts after the pose is set.
void TorveskRoulleteController::PoseClip(const std::string& clip)
{
    eng::ClipPlayer* player = m_player.Get();
    if (!player) {
        Log::Warning("Torvesk animation not assigned.");
        return;
    }
    Log::Info("Setting initial animation to: {}", clip);
    player->Stop();
    if (!player->Pose(clip, 0)) Log::Error("No clip named '{}' on the wheel", clip);
}

void TorveskRoulleteController::Pose(const Common::DrawOutcome& outcome)
{
    // The path for "00" is RestNumber 37, then RestPoseOf "D00", then PoseClip; for "17" it is 17,
    // then "D17".
    SetInitialAnim(RestNumber(outcome));
}

void TorveskRoulleteController::SetInitialAnim(int rewardNumber)
{
    if (const auto clip = RestPoseOf(rewardNumber)) PoseClip(*clip);
}

void TorveskRoulleteController::SetInitialAnimTake(const std::string& rewardNumber)
{
    // Takes the number as text: "37" and "00" both end at "D00", and "8" gives "D8". Nothing is
    // checked here, so a bad text shows up as PoseClip's error.
    PoseClip(rewardNumber == "37" ? std::string("D00") : "D" + rewardNumber);
}

// Runs one reveal as a routine. Each way out calls restoreLater, because that is what stops the
// diamond and returns the zoomed wheel; a new early exit has to do the same.
eng::Routine TorveskRoulleteController::Play(std::optional<Common::DrawOutcome> outcome)
{
    UIManager* ui = UIManager::Instance();
    const Common::BetManager* bets = Common::BetManager::Instance();
    // The wheel goes back and the diamond stops whatever the reveal shows, or fails to show.
    StopRoutine(m_restore);
    // The restore is a routine of its own, so Play can finish at once while the one-second wait
    // goes on. Its handle is kept so that the next Play can stop a wait still running, which would
    // otherwise halt the new reveal's diamond.
    const auto restoreLater = [this] { m_restore = StartRoutine(RestoreAfterReveal()); };

    // The game's reading of the result names the clip: "0" ... "36", "00".
    targetAnimation = outcome && !outcome->parts.empty() ? outcome->parts.front() : std::string();
    // Both a missing outcome and one without parts arrive here as an empty name.
    if (targetAnimation.empty()) {
        // No usable result for this draw: nothing turns, and the settle gives the controls back.
        Log::Error("Target animation name is empty. Cannot play animation.");
        restoreLater();
        co_return;
    }
    Log::Info("PlayTargetAnimation called with targetAnimation: {}", targetAnimation);
    // The flag is only raised here, never lowered: a reveal with an empty board leaves it as it
    // was. It is read from the stakes now, before the settle can change the board.
    if (bets && bets->GetTotalBetAmount() > 0) showRebet = true;
    if (ui) {
        ui->SetButtonInteractable(false);
        ui->ResetAllWinGlows();
        ui->StartDiamondAnimation();
    }
    if (Common::SoundManager* s = Common::SoundManager::Instance()) s->PlayWheelRotateSound();
    eng::ClipPlayer* player = m_player.Get();
    if (!player) {
        Log::Warning("Torvesk animation not assigned.");
        restoreLater();
        co_return;
    }
    // The flag outlives this routine, should the routine be killed while the clip plays.
    auto done = std::make_shared<bool>(false);
    const std::string clip = targetAnimation;
    // Play returns false when the clip is unknown, and the callback would then never set the flag,
    // so waiting on it would hang the routine.
    if (!player->Play(clip, [done] { *done = true; })) {
        // The wheel's data lacks the clip: the draw is settled without a turn of the wheel.
        Log::Error("The wheel has no clip '{}': the draw settles without its reveal.", clip);
        restoreLater();
        co_return;
    }
    if (ui) ui->BlackMessageBoxCheck();
    const auto finished = [done] { return *done; };  // owns the flag: named (see eng::WaitUntil)
    co_await eng::WaitUntil(finished);
    Log::Info("Animation finished: {}", clip);
    restoreLater();
}

eng::Routine TorveskRoulleteController::RestoreAfterReveal()
{
    // The singletons are looked up after the wait, not before it, since a pointer taken earlier
    // could outlive its screen.
    co_await eng::WaitSeconds(1.0);
    UIManager* ui = UIManager::Instance();
    if (ui) ui->StopDiamondAnimation();
    // The diamond stops in any case, but the wheel is sent back only while the zoom setting is on.
    if (ui && ui->isZoomedOn) {
        if (RouletteAnimations* animations = RouletteAnimations::Instance()) animations->RestoreRouletteScaleAnimation();
    }
}

void TorveskRoulleteController::OfferTakeWinLater()
{
    // Cancelling first makes a second call restart the 1.8 s delay, so two calls within it lead to
    // one popup and one balance request.
    CancelInvoke("ShowTakeWinPopUp");
    Invoke("ShowTakeWinPopUp", 1.8);
}

void TorveskRoulleteController::ShowTakeWinPopUp()
{
    Common::ApiHandler* api = Common::ApiHandler::Instance();
    UIManager* ui = UIManager::Instance();
    if (ui && api && !api->isPrinterEnabled) {
        if (eng::SceneObject* popup = ui->m_TakeWinPopUp.Get()) popup->SetActive(true);
    }
    // The balance is requested in both modes; only the popup depends on printer mode being off.
    if (api) api->FetchDrawBalance();
}

void TorveskRoulleteController::CancelTakeWinPopUp() { CancelInvoke("ShowTakeWinPopUp"); }

// --- zoom and table ----------------------------------------------------------------------------

void RouletteAnimations::Read(const eng::Props& props)
{
    // Each value below passes its own current value as the default, so a property the screen
    // leaves out keeps the number from the header.
    m_paths.Read<RouletteAnimations>(props, kAnimationBindings);
    zoomWheel = props.Get<bool>("zoomWheel", zoomWheel);
    tableScaleValue = props.Get<float>("tableScaleValue", tableScaleValue);
    tablemoveDuration = props.Get<double>("tablemoveDuration", tablemoveDuration);
    zoomScale = props.Get<float>("zoomScale", zoomScale);
    zoomY = props.Get<float>("zoomY", zoomY);
    restScale = props.Get<float>("restScale", restScale);
    restY = props.Get<float>("restY", restY);
    tableY = props.Get<float>("tableY", tableY);
}

void RouletteAnimations::Awake() { m_paths.Bind<RouletteAnimations>(*this, kAnimationBindings); }

void RouletteAnimations::Start()
{
    // This call comes before the table is measured, so any change it makes to the table is part of
    // the remembered original.
    if (UIManager* ui = UIManager::Instance()) ui->SetBackTableScale();
    if (eng::SceneObject* table = Table.Get()) {
        originalTablePosition = table->Rect().anchoredPosition;
        originalTableScale = table->Rect().scale;
    }
    // The places are keyed by object, so the restore can find each control's own spot. They have
    // to be taken before the first TableScaleAnimations, or the enlarged layout would be recorded
    // as the original.
    for (const auto* control : {&CancelBet, &CancelSpecificBet, &BetOkButton, &ZoomButtonObject})
        if (const eng::SceneObject* o = control->Get()) originalPositions[o] = WorldOf(*o);
    SetActive(rouletteBackImage, false);
    if (eng::Button* zoom = ZoomButton.Get()) zoom->onClick.AddListener(*this, [this] { OnZoomButtonClicked(); });
    if (eng::Button* scale = ScaleTable.Get()) scale->onClick.AddListener(*this, [this] { TableScaleAnimations(); });
    ToggleTableScaleImage();
}

// Changes only scale and height, keeping x: with the header's numbers the wheel grows from 0.95 to
// 1.85 and rises from -173.68 to 59.09 in half a second. zoomWheel guards this and the restore
// alike, so they are switched off as a pair.
void RouletteAnimations::ScaleUp()
{
    eng::SceneObject* wheel = RoulletetargetObject.Get();
    if (!wheel || !zoomWheel) return;
    SetActive(rouletteBackImage, true);
    eng::ScaleTo(*wheel, zoomScale, {.seconds = 0.5});
    eng::MoveAnchoredTo(*wheel, {wheel->Rect().anchoredPosition.x, zoomY}, {.seconds = 0.5});
}

void RouletteAnimations::RestoreRouletteScaleAnimation()
{
    eng::SceneObject* wheel = RoulletetargetObject.Get();
    if (!wheel || !zoomWheel) return;
    eng::ScaleTo(*wheel, restScale, {.seconds = 0.5});
    eng::MoveAnchoredTo(*wheel, {wheel->Rect().anchoredPosition.x, restY}, {.seconds = 0.5});
    // The backdrop goes at once, while the wheel still takes half a second to shrink.
    SetActive(rouletteBackImage, false);
}

// Only the picture and caption are switched; the button object stays active with its listener.
// TableScaleAnimations therefore checks the zoom setting and the scaled flag itself.
void RouletteAnimations::ShowScaleTable(bool shown)
{
    if (eng::Button* scale = ScaleTable.Get()) {
        if (auto* image = scale->Object().GetComponent<eng::Image>()) image->enabled = shown;
        if (auto* text = scale->Object().GetComponentInChildren<eng::Label>(true)) text->enabled = shown;
    }
}

void RouletteAnimations::ToggleTableScaleImage()
{
    const UIManager* ui = UIManager::Instance();
    ShowScaleTable(ui && ui->isZoomedOn);
}

void RouletteAnimations::OnZoomButtonClicked()
{
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    const bool wasOn = ui->isZoomedOn;
    ui->isZoomedOn = !wasOn;
    // The caption tells the new state, so it is chosen from the old one the other way round.
    if (eng::Label* text = ZoomButtonText.Get()) text->text = wasOn ? "Wheel Zoom: OFF" : "Wheel Zoom: ON";
    ToggleTableScaleImage();
    // An enlarged table cannot stay once zoom is off, because enlarging is allowed only with zoom
    // on and its button has just been hidden.
    if (!ui->isZoomedOn && ui->isTableScaled) RestoreTableScaleAnimation();
}

void RouletteAnimations::Move(const eng::Handle<eng::SceneObject>& object, eng::Vec2 world)
{
    if (eng::SceneObject* o = object.Get()) eng::MoveTo(*o, world, {.seconds = tablemoveDuration, .ease = eng::Ease::OutQuad});
}

void RouletteAnimations::TableScaleAnimations()
{
    UIManager* ui = UIManager::Instance();
    // hasScaledTable makes repeated clicks harmless: the table stays enlarged until
    // RestoreTableScaleAnimation clears the flag.
    if (!ui || ui->hasScaledTable || !ui->isZoomedOn) return;
    if (eng::Button* rebet = ui->m_RebetButton.Get()) rebet->Object().SetActive(false);
    if (eng::Button* bet = ui->m_BetButton.Get()) bet->Object().SetActive(true);
    ShowScaleTable(false);
    SetActive(RoulletetargetObject, false);
    SetActive(TakeButton, false);
    const auto moveTo = [this](const eng::Handle<eng::SceneObject>& object, const eng::Handle<eng::SceneObject>& target) {
        // A control whose target is not on the screen stays where it is.
        if (const eng::SceneObject* t = target.Get()) Move(object, WorldOf(*t));
    };
    moveTo(CancelBet, Target1);
    moveTo(CancelSpecificBet, Target2);
    if (BetMoveRoullete* move = BetMoveRoullete::Instance()) move->MoveBetObject();
    moveTo(BetOkButton, Target4);
    moveTo(ZoomButtonObject, Target5);
    if (eng::SceneObject* table = Table.Get()) {
        eng::MoveAnchoredTo(*table, {table->Rect().anchoredPosition.x, tableY},
                            {.seconds = tablemoveDuration, .ease = eng::Ease::OutQuad});
        eng::ScaleTo(*table, tableScaleValue, {.seconds = tablemoveDuration, .ease = eng::Ease::Linear, .delay = 0.02});
    }
    ui->isTableScaled = ui->hasScaledTable = true;
}

// Undoes TableScaleAnimations from the places kept by Start, not from the current ones, so it may
// run while the enlarging tweens are under way or when nothing was enlarged.
void RouletteAnimations::RestoreTableScaleAnimation()
{
    UIManager* ui = UIManager::Instance();
    ShowScaleTable(true);
    if (eng::SceneObject* table = Table.Get()) {
        eng::MoveAnchoredTo(*table, originalTablePosition, {.seconds = tablemoveDuration, .ease = eng::Ease::OutQuad});
        eng::ScaleTo(*table, originalTableScale, {.seconds = tablemoveDuration, .ease = eng::Ease::Linear, .delay = 0.02});
    }
    for (const auto* control : {&CancelBet, &CancelSpecificBet, &BetOkButton, &ZoomButtonObject}) {
        // The count test matters: indexing the map with an unmeasured control would insert a zero
        // position and send the control to the origin.
        if (const eng::SceneObject* o = control->Get(); o && originalPositions.count(o)) Move(*control, originalPositions[o]);
    }
    if (BetMoveRoullete* move = BetMoveRoullete::Instance()) move->ReturnBetToOriginal();
    SetActive(RoulletetargetObject, true);
    // Take comes back where the mode has it (printer mode claims by ticket instead).
    SetActive(TakeButton, !ui || ui->Mode().takesWins);
    if (ui) ui->isTableScaled = ui->hasScaledTable = false;
    // Has the last word over the ShowScaleTable(true) above. When the restore came from switching
    // zoom off, the button is hidden again here.
    ToggleTableScaleImage();
}

// --- chip panels -------------------------------------------------------------------------------

void BetMoveRoullete::Read(const eng::Props& props)
{
    m_paths.Read<BetMoveRoullete>(props, kMoveBindings);
    betButtonMoveSpeed = props.Get<double>("betButtonMoveSpeed", betButtonMoveSpeed);
    bet50Speed = props.Get<double>("bet50Speed", bet50Speed);
    nextSetMoveSpeed = props.Get<double>("nextSetMoveSpeed", nextSetMoveSpeed);
}

void BetMoveRoullete::Awake() { m_paths.Bind<BetMoveRoullete>(*this, kMoveBindings); }

void BetMoveRoullete::Start()
{
    // These starts are the only way back for ReturnBetToOriginal, so they are measured before the
    // click listener is attached and a move can begin.
    if (const eng::SceneObject* o = m_Bet50Source.Get()) m_bet50Start = WorldOf(*o);
    if (const eng::SceneObject* o = m_NextSet.Get()) m_nextSetStart = WorldOf(*o);
    if (const eng::SceneObject* o = m_BetButtons.Get()) {
        m_betButtonsStart = WorldOf(*o);
        m_betButtonsScale = o->Rect().scale;
    }
    if (eng::Button* b = startMoveButton.Get()) b->onClick.AddListener(*this, [this] { ToggleMovement(); });
}

void BetMoveRoullete::ToggleMovement()
{
    if (isMoved) ReturnBetToOriginal();
    else MoveBetObject();
    isMoved = !isMoved;
}

void BetMoveRoullete::MoveBetObject()
{
    const UIManager* ui = UIManager::Instance();
    // Read again at each move, so a device folded or unfolded since the last one gets the matching
    // targets.
    isFold = ui && ui->isDeviceFold;
    if (eng::SceneObject* group = m_BetButtons.Get(); group && m_BetButtonsTarget) {
        eng::MoveTo(*group, WorldOf(*m_BetButtonsTarget.Get()), {.seconds = betButtonMoveSpeed, .ease = eng::Ease::OutQuad});
        // The scale is an absolute 1.1, not a factor, so repeated moves do not make the group grow
        // further.
        eng::ScaleTo(*group, 1.1F, {.seconds = betButtonMoveSpeed, .ease = eng::Ease::OutQuad});
    }
    // The two side panels follow the chip group: at the default 0.5 s they start after 0.1 s and
    // arrive at 0.6 s.
    const double later = betButtonMoveSpeed * 0.2;
    const auto slide = [&](const eng::Handle<eng::SceneObject>& object, const eng::Handle<eng::SceneObject>& target,
                           double seconds, eng::Ease ease) {
        eng::SceneObject* o = object.Get();
        const eng::SceneObject* t = target.Get();
        if (o && t) eng::MoveTo(*o, WorldOf(*t), {.seconds = seconds, .ease = ease, .delay = later, .realtime = true});
    };
    slide(m_Bet50Source, isFold ? m_Bet50FoldTarget : m_Bet50Target, bet50Speed, eng::Ease::InOutQuad);
    slide(m_NextSet, isFold ? m_NextSetFoldTarget : m_NextSetTarget, nextSetMoveSpeed, eng::Ease::InOutCubic);
}

void BetMoveRoullete::ReturnBetToOriginal()
{
    if (eng::SceneObject* group = m_BetButtons.Get()) {
        eng::MoveTo(*group, m_betButtonsStart, {.seconds = betButtonMoveSpeed, .ease = eng::Ease::OutQuad});
        eng::ScaleTo(*group, m_betButtonsScale, {.seconds = betButtonMoveSpeed, .ease = eng::Ease::OutQuad});
    }
    // The lag is longer on the way back: 0.5 x 0.7 = 0.35 s, so the chip group has covered most of
    // its path before the side panels leave, and they arrive at 0.85 s.
    const double later = betButtonMoveSpeed * 0.7;
    if (eng::SceneObject* o = m_Bet50Source.Get())
        eng::MoveTo(*o, m_bet50Start, {.seconds = bet50Speed, .ease = eng::Ease::InOutQuad, .delay = later, .realtime = true});
    if (eng::SceneObject* o = m_NextSet.Get())
        eng::MoveTo(*o, m_nextSetStart, {.seconds = nextSetMoveSpeed, .ease = eng::Ease::InOutCubic, .delay = later, .realtime = true});
}

}  // namespace Quenmar
