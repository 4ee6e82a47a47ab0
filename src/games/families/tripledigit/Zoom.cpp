/*
 * Turns scene paths into tables, buttons and pictures, then drives their tweens. Read only stores
 * paths and numbers, Awake resolves the paths to handles, and Start records the rest poses and
 * wires the clicks, so the three must run in that order before a zoom or a return. A click passes
 * through the zoom setting to a Scale method, and a backdrop click goes straight to a Reset
 * method; both end in ToggleSideAnimButtons, which switches the controls owned by the screen's
 * UIManager. Left and right share one code path through Side, a bundle of references into the
 * animator, while the middle table has its own.
 */
#include "games/families/tripledigit/Zoom.h"

#include <array>
#include <utility>

#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "games/common/ApiHandler.h"
#include "games/common/Handles.h"
#include "games/families/tripledigit/Screen.h"

namespace Families::TripleDigit {

namespace {

// Title scales are targets in themselves, not factors on the recorded scale; the way back tweens
// to the recorded one.
constexpr eng::Vec2 kSideTitleScale{0.9954165F, 0.818125F};
constexpr eng::Vec2 kMiddleTitleScale{1.5F, 1.5F};
constexpr eng::Vec2 kWheelZoomScale{2.55F, 2.5F};
constexpr float kWheelZoomY = 10;
// Fixed, and so independent of moveDuration: with a moveDuration of 2 a side table could be zoomed
// again halfway through its move.
constexpr double kSideLockSeconds = 1;
constexpr double kWheelScaleDelay = 0.02;

using Common::SetActive;

// Null when there is no UIManager instance or when it is not this family's class. Callers then
// treat the zoom setting as off or leave the controls alone.
UIManager* ScreenUi() { return dynamic_cast<UIManager*>(Common::UIManager::Instance()); }

}  // namespace

// --- TableUIOrderManager -------------------------------------------------------------------------

void TableUIOrderManager::Read(const eng::Props& props)
{
    m_upPath = props.Get<std::string>("upParent", "");
    m_downPath = props.Get<std::string>("downParent", "");
    m_leftPath = props.Get<std::string>("leftTable", "");
}

void TableUIOrderManager::Awake()
{
    // An empty path gives an empty handle without a search, so each of the three objects is
    // optional.
    auto object = [this](const std::string& path) {
        return eng::Handle<eng::SceneObject>(path.empty() ? nullptr : Find<eng::SceneObject>(path));
    };
    upParent = object(m_upPath);
    downParent = object(m_downPath);
    leftTable = object(m_leftPath);
}

void TableUIOrderManager::MoveUnder(const eng::Handle<eng::SceneObject>& parent)
{
    eng::SceneObject* table = leftTable.Get();
    eng::SceneObject* to = parent.Get();
    if (table && to) table->SetParent(to);
}

void TableUIOrderManager::MoveLeftTableToDownParent() { MoveUnder(downParent); }
void TableUIOrderManager::MoveLeftTableToUpParent() { MoveUnder(upParent); }

// --- DolvantiAnim --------------------------------------------------------------------------------

namespace {

/// The object fields of the animator in the order Read stores their paths.
constexpr std::array<const char*, 22> kObjectKeys{
    "LeftBetTable",        "LeftTarget",           "RightBetTable",          "RightTarget",
    "MiddleBetTable",      "TableBackGround_Left", "TableBackGround_Right",  "TableBackGround_Middle",
    "Roulette",            "RouletteRoot",         "rouletteBackImage",      "LeftTableTitle",
    "LeftTitleTarget",     "MiddleTableTitle",     "MiddleTitleTarget",      "RightTableTitle",
    "RightTitleTarget",    "LeftTableButton",      "RightTableButton",       "MiddleTableButton",
    "BackgroundResetButton_Left", "BackgroundResetButton_Right"};
// These follow kObjectKeys in m_paths and take indices 22 to 24. Awake walks the paths by
// position, so a key added or moved here or above needs the same change in Awake.
constexpr std::array<const char*, 3> kLastKeys{"BackgroundResetButton_Middle", "CenterBall", "tableUIOrderManager"};

}  // namespace

void DolvantiAnim::Read(const eng::Props& props)
{
    // Cleared first because Awake compares the number of paths with the number of keys; a second
    // Read that only appended would make Awake give up.
    m_paths.clear();
    for (const char* key : kObjectKeys) m_paths.push_back(props.Get<std::string>(key, ""));
    for (const char* key : kLastKeys) m_paths.push_back(props.Get<std::string>(key, ""));
    // The numbers pass their current value as the fallback, so an absent key keeps the default
    // from the header. The two picture settings below fall back to empty instead.
    moveDuration = props.Get<double>("moveDuration", moveDuration);
    targetScale = props.Get<eng::Vec2>("targetScale", targetScale);
    middleTargetScale = props.Get<eng::Vec2>("middleTargetScale", middleTargetScale);
    middleYOffset = props.Get<float>("middleYOffset", middleYOffset);
    rouletteAnimDuration = props.Get<double>("rouletteAnimDuration", rouletteAnimDuration);
    middleChangeInterval = props.Get<double>("middleChangeInterval", middleChangeInterval);
    CenterBallSprites = props.Get<std::vector<std::string>>("CenterBallSprites", {});
    StopSprite = props.Get<std::string>("StopSprite", "");
}

void DolvantiAnim::Awake()
{
    // Without a preceding Read the list is empty and every handle stays unset; the check also
    // keeps the indexing below within range.
    if (m_paths.size() != kObjectKeys.size() + kLastKeys.size()) return;
    auto path = [this](std::size_t i) -> const std::string& { return m_paths[i]; };
    auto object = [this](const std::string& p) {
        return eng::Handle<eng::SceneObject>(p.empty() ? nullptr : Find<eng::SceneObject>(p));
    };
    auto button = [this](const std::string& p) {
        return eng::Handle<eng::Button>(p.empty() ? nullptr : Find<eng::Button>(p));
    };
    eng::Handle<eng::SceneObject>* objects[] = {
        &LeftBetTable,    &LeftTarget,         &RightBetTable,   &RightTarget,        &MiddleBetTable,
        &TableBackGround_Left, &TableBackGround_Right, &TableBackGround_Middle, &Roulette, &RouletteRoot,
        &rouletteBackImage, &LeftTableTitle,   &LeftTitleTarget, &MiddleTableTitle,   &MiddleTitleTarget,
        &RightTableTitle, &RightTitleTarget};
    // One running index ties fields to paths: 0 to 16 are the objects, 17 to 19 the table buttons,
    // 20 and 21 the side backdrop buttons, 22 the middle backdrop button, 23 the centre ball and
    // 24 the order manager.
    std::size_t i = 0;
    for (auto* o : objects) *o = object(path(i++));
    for (auto* b : {&LeftTableButton, &RightTableButton, &MiddleTableButton, &BackgroundResetButton_Left,
                    &BackgroundResetButton_Right})
        *b = button(path(i++));
    BackgroundResetButton_Middle = button(path(i++));
    if (!path(i).empty()) CenterBall = eng::Handle<eng::Image>(Find<eng::Image>(path(i)));
    ++i;
    if (!path(i).empty()) tableUIOrderManager = eng::Handle<TableUIOrderManager>(Find<TableUIOrderManager>(path(i)));
}

void DolvantiAnim::Start()
{
    // Has to run before the first tween, since these poses are what the Reset methods return to. A
    // missing object leaves the field's default, with scale 1 by 1.
    auto record = [](const eng::Handle<eng::SceneObject>& o, eng::Vec2& position, eng::Vec2& scale) {
        if (const eng::SceneObject* object = o.Get()) {
            position = object->Rect().WorldPosition();
            scale = object->Rect().scale;
        }
    };
    record(LeftBetTable, LeftTableOriginalPosition, LeftTableOriginalScale);
    record(RightBetTable, RightTableOriginalPosition, RightTableOriginalScale);
    record(MiddleBetTable, MiddleTableOriginalPosition, MiddleTableOriginalScale);
    record(LeftTableTitle, LeftTitleOriginalPosition, LeftTitleOriginalScale);
    record(MiddleTableTitle, MiddleTitleOriginalPosition, MiddleTitleOriginalScale);
    record(RightTableTitle, RightTitleOriginalPosition, RightTitleOriginalScale);
    if (const eng::SceneObject* wheel = Roulette.Get()) {
        // The wheel is recorded by anchored position, not world position like the tables and
        // titles, because its tweens use MoveAnchoredTo. Mixing the two would send it to the wrong
        // place.
        originalRoulettePosition = wheel->Rect().anchoredPosition;
        originalRouletteScale = wheel->Rect().scale;
    }

    // The name links this function to Invoke in ResetSide, CancelInvoke in ScaleSide and
    // IsInvoking in WheelBackPending, so the four strings must stay equal.
    RegisterInvokable("ActiveTheWheel", [this] { ActiveTheWheel(); });
    const std::pair<eng::Handle<eng::Button>*, void (DolvantiAnim::*)()> tables[] = {
        {&MiddleTableButton, &DolvantiAnim::ScaleMiddle},
        {&LeftTableButton, &DolvantiAnim::ScaleLeft},
        {&RightTableButton, &DolvantiAnim::ScaleRight}};
    for (const auto& [handle, zoom] : tables)
        if (eng::Button* b = handle->Get()) b->onClick.AddListener(*this, [this, zoom] { OnTableClicked(zoom); });
    for (const auto* backdrop : {&TableBackGround_Left, &TableBackGround_Right, &TableBackGround_Middle})
        SetActive(*backdrop, false);
    // Backdrop clicks skip the zoom setting check, so a table that is already enlarged can still
    // be put back after the setting is turned off.
    const std::pair<eng::Handle<eng::Button>*, void (DolvantiAnim::*)()> resets[] = {
        {&BackgroundResetButton_Left, &DolvantiAnim::ResetLeft},
        {&BackgroundResetButton_Right, &DolvantiAnim::ResetRight},
        {&BackgroundResetButton_Middle, &DolvantiAnim::ResetMiddle}};
    for (const auto& [handle, reset] : resets)
        if (eng::Button* b = handle->Get()) b->onClick.AddListener(*this, [this, reset] { (this->*reset)(); });
    TogglelLeftScaleImage();
    TogglelRightScaleImage();
    ToggleMiddleScaleImage();
}

bool DolvantiAnim::ZoomSettingOn() const
{
    const UIManager* ui = ScreenUi();
    return ui && ui->isZoomedOn;
}

// The setting is tested here and not in the Scale methods, so calling those directly zooms
// regardless of it. The glow and the reveal centre are cleared even when the side's lock then
// makes ScaleSide return without moving anything.
void DolvantiAnim::OnTableClicked(void (DolvantiAnim::*zoom)())
{
    UIManager* ui = ScreenUi();
    if (!ui || !ui->isZoomedOn) return;
    ui->StopBetWinGlow();
    ui->HideRevealCentre();
    (this->*zoom)();
}

// The initialisers must follow the member order of Side. Its references point at the animator's
// own fields, so a write through a const Side, such as side.animated, changes the animator and
// outlasts the temporary.
DolvantiAnim::Side DolvantiAnim::LeftSide()
{
    return {LeftBetTable, LeftTarget, LeftTableButton, TableBackGround_Left, LeftTableOriginalPosition,
            LeftTableOriginalScale, LeftTableTitle, LeftTitleTarget, LeftTitleOriginalPosition, LeftTitleOriginalScale,
            isLeftAnimated, isLeftAtTarget, "LeftShow", "LeftHide"};
}

DolvantiAnim::Side DolvantiAnim::RightSide()
{
    return {RightBetTable, RightTarget, RightTableButton, TableBackGround_Right, RightTableOriginalPosition,
            RightTableOriginalScale, RightTableTitle, RightTitleTarget, RightTitleOriginalPosition,
            RightTitleOriginalScale, isRightAnimated, isRightAtTarget, "RightShow", "RightHide"};
}

// Only the picture on the button's object is switched; whether the button is interactable is left
// to SetAnimButtonInteractable.
void DolvantiAnim::SetButtonImage(const eng::Handle<eng::Button>& button, bool enabled)
{
    if (eng::Button* b = button.Get())
        if (auto* image = b->Object().GetComponent<eng::Image>()) image->enabled = enabled;
}

void DolvantiAnim::ScaleSide(const Side& side, bool left)
{
    eng::SceneObject* table = side.table.Get();
    const eng::SceneObject* target = side.target.Get();
    if (table && target) {
        // A locked side leaves the whole method, so neither the title tween nor a second unlock
        // timer is started.
        if (side.animated) return;
        side.animated = true;
        // With a wheelBackDelay of 0.15, returning one side and zooming the other 0.1 seconds
        // later would otherwise bring the wheel and the middle table back 0.05 seconds into the
        // new zoom.
        if (m_options.zoomCancelsWheelBack) CancelInvoke("ActiveTheWheel");
        SetActive(RouletteRoot, false);
        SetActive(MiddleBetTable, false);
        SetButtonImage(side.button, false);
        SetButtonImage(MiddleTableButton, false);
        // A left zoom puts the left table under downParent, a right zoom under upParent. ResetSide
        // does not undo this, so the table keeps that parent until the next side zoom. The parent
        // changes before the move starts, so the tween sets out from the table's place under its
        // new parent.
        if (TableUIOrderManager* order = tableUIOrderManager.Get()) {
            if (left) order->MoveLeftTableToDownParent();
            else order->MoveLeftTableToUpParent();
        }
        SetActive(side.backdrop, true);
        const eng::TweenDef move{.seconds = moveDuration, .ease = moveEase};
        eng::MoveTo(*table, target->Rect().WorldPosition(), move);
        eng::ScaleTo(*table, targetScale, move);
        side.atTarget = true;
        StartRoutine(ToggleSideAnimButtons(side.show));
    }
    eng::SceneObject* title = side.title.Get();
    if (const eng::SceneObject* titleTarget = side.titleTarget.Get(); title && titleTarget) {
        const eng::TweenDef move{.seconds = moveDuration, .ease = moveEase};
        eng::MoveTo(*title, titleTarget->Rect().WorldPosition(), move);
        eng::ScaleTo(*title, kSideTitleScale, move);
    }
    // The lock is dropped a second after the zoom began, whether or not it ran to the end.
    bool& animated = side.animated;
    // The captured reference is to isLeftAnimated or isRightAnimated, not to the Side, which is
    // gone by then. A zoom at 0, a return at 0.5 and another click at 0.8 seconds leaves the table
    // at rest; a click at 1.1 zooms it again.
    eng::DelayedCall(*this, kSideLockSeconds, [&animated] { animated = false; });
}

void DolvantiAnim::ScaleLeft() { ScaleSide(LeftSide(), true); }
void DolvantiAnim::ScaleRight() { ScaleSide(RightSide(), false); }

// There is no lock here, and the wheel stays visible. The target is computed from the recorded
// rest position, so repeated calls do not add up: a rest y of 300 with an offset of 10 gives 290
// each time.
void DolvantiAnim::ScaleMiddle()
{
    if (eng::SceneObject* table = MiddleBetTable.Get()) {
        SetActive(TableBackGround_Middle, true);
        SetButtonImage(MiddleTableButton, false);
        const eng::TweenDef move{.seconds = moveDuration, .ease = moveEase};
        // World y grows downwards: the zoomed middle table rises by middleYOffset.
        eng::MoveTo(*table, MiddleTableOriginalPosition - eng::Vec2{0, middleYOffset}, move);
        eng::ScaleTo(*table, middleTargetScale, move);
        isMiddleAtTarget = true;
        StartRoutine(ToggleSideAnimButtons("MiddleShow"));
    }
    eng::SceneObject* title = MiddleTableTitle.Get();
    if (const eng::SceneObject* titleTarget = MiddleTitleTarget.Get(); title && titleTarget) {
        const eng::TweenDef move{.seconds = moveDuration, .ease = moveEase};
        eng::MoveTo(*title, titleTarget->Rect().WorldPosition(), move);
        eng::ScaleTo(*title, kMiddleTitleScale, move);
    }
}

void DolvantiAnim::ReturnTable(eng::SceneObject& table, eng::Vec2 position, eng::Vec2 scale)
{
    const eng::TweenDef move{.seconds = moveDuration, .ease = moveEase};
    eng::MoveTo(table, position, move);
    eng::ScaleTo(table, scale, move);
}

void DolvantiAnim::ResetSide(const Side& side)
{
    if (eng::SceneObject* table = side.table.Get()) {
        SetActive(side.backdrop, false);
        // Switched on without asking the setting; ResetLeft and ResetRight correct it right
        // afterwards through their Toggle call, which therefore has to come after ResetSide.
        SetButtonImage(side.button, true);
        SetButtonImage(MiddleTableButton, ZoomSettingOn());
        ReturnTable(*table, side.position, side.scale);
        side.atTarget = false;
        StartRoutine(ToggleSideAnimButtons(side.hide));
        // The wheel and middle table hidden by ScaleSide come back only through this delayed call,
        // which a new side zoom may cancel.
        Invoke("ActiveTheWheel", m_options.wheelBackDelay);
    }
    if (eng::SceneObject* title = side.title.Get()) ReturnTable(*title, side.titlePosition, side.titleScale);
}

void DolvantiAnim::ResetLeft()
{
    ResetSide(LeftSide());
    TogglelLeftScaleImage();
}

void DolvantiAnim::ResetRight()
{
    ResetSide(RightSide());
    TogglelRightScaleImage();
}

void DolvantiAnim::ResetMiddle()
{
    if (eng::SceneObject* table = MiddleBetTable.Get()) {
        SetActive(TableBackGround_Middle, false);
        SetButtonImage(MiddleTableButton, ZoomSettingOn());
        ReturnTable(*table, MiddleTableOriginalPosition, MiddleTableOriginalScale);
        isMiddleAtTarget = false;
        StartRoutine(ToggleSideAnimButtons("MiddleHide"));
    }
    if (eng::SceneObject* title = MiddleTableTitle.Get())
        ReturnTable(*title, MiddleTitleOriginalPosition, MiddleTitleOriginalScale);
}

void DolvantiAnim::SetAnimButtonInteractable(bool value)
{
    for (const auto* handle : {&LeftTableButton, &RightTableButton, &MiddleTableButton})
        if (eng::Button* b = handle->Get()) b->interactable = value;
}

void DolvantiAnim::TogglelLeftScaleImage() { SetButtonImage(LeftTableButton, ZoomSettingOn()); }
void DolvantiAnim::TogglelRightScaleImage() { SetButtonImage(RightTableButton, ZoomSettingOn()); }
void DolvantiAnim::ToggleMiddleScaleImage() { SetButtonImage(MiddleTableButton, ZoomSettingOn()); }

void DolvantiAnim::RouletteScaleAnimation()
{
    const Common::ApiHandler* api = Common::ApiHandler::Instance();
    // Without an ApiHandler the wheel is enlarged, as in points mode.
    if (api && api->isPrinterEnabled && !m_options.wheelZoomsInPrinterMode) return;
    SetActive(rouletteBackImage, true);
    eng::SceneObject* wheel = Roulette.Get();
    if (!wheel) return;
    // Keeps the wheel's current x and changes only y. The scale tween starts 0.02 seconds later,
    // so with a duration of 1 the move ends at 1 and the scaling at 1.02.
    eng::MoveAnchoredTo(*wheel, {wheel->Rect().anchoredPosition.x, kWheelZoomY},
                        {.seconds = rouletteAnimDuration, .ease = eng::Ease::Linear});
    eng::ScaleTo(*wheel, kWheelZoomScale,
                 {.seconds = rouletteAnimDuration, .ease = eng::Ease::Linear, .delay = kWheelScaleDelay});
}

// Printer mode is not consulted: a wheel that was not enlarged simply tweens to the pose it
// already has.
void DolvantiAnim::RestoreRouletteScaleAnimation()
{
    if (eng::SceneObject* wheel = Roulette.Get()) {
        eng::MoveAnchoredTo(*wheel, originalRoulettePosition, {.seconds = rouletteAnimDuration, .ease = eng::Ease::Linear});
        eng::ScaleTo(*wheel, originalRouletteScale,
                     {.seconds = rouletteAnimDuration, .ease = eng::Ease::Linear, .delay = kWheelScaleDelay});
    }
    if (rouletteBackImage.Get()) {
        eng::DelayedCall(*this, rouletteAnimDuration, [back = rouletteBackImage] { SetActive(back, false); }, true);
    }
}

void DolvantiAnim::ActiveTheWheel()
{
    SetActive(RouletteRoot, true);
    SetActive(MiddleBetTable, true);
}

void DolvantiAnim::SetCancelBets(const std::string& name) { StartRoutine(ToggleSideAnimButtons(name)); }

// The name is taken by value because the routine is suspended before reading it; a reference could
// outlive the caller's string.
eng::Routine DolvantiAnim::ToggleSideAnimButtons(std::string name)
{
    co_await eng::WaitSeconds(m_options.controlsDelay);
    UIManager* ui = ScreenUi();
    if (!ui) co_return;
    auto button = [](const std::vector<eng::Handle<eng::Button>>& list, std::size_t i) {
        // A list that is too short or holds an empty handle yields an empty object handle instead
        // of an out-of-range access.
        return eng::Handle<eng::SceneObject>(i < list.size() && list[i].Get() ? &list[i].Get()->Object() : nullptr);
    };
    // Table 0 is the left one, 1 the right one, 2 the middle one; only the sides have a countdown.
    struct Switch {
        const char* name;
        std::size_t table;
        bool show;
    };
    constexpr Switch kSwitches[] = {{"LeftShow", 0, true},  {"RightShow", 1, true},  {"MiddleShow", 2, true},
                                    {"LeftHide", 0, false}, {"RightHide", 1, false}, {"MiddleHide", 2, false}};
    // The name is compared as text, and one that matches no entry changes nothing.
    for (const Switch& s : kSwitches) {
        if (name != s.name) continue;
        SetActive(button(ui->m_ClearButtons, s.table), s.show);
        SetActive(button(ui->m_CancelButtons, s.table), s.show);
        if (s.table == 0) SetActive(ui->m_TimerText_LeftObject, s.show);
        if (s.table == 1) SetActive(ui->m_TimerText_RightObject, s.show);
    }
}

void DolvantiAnim::SetStartSprite()
{
    if (eng::Image* ball = CenterBall.Get(); ball && !CenterBallSprites.empty()) ball->sprite = CenterBallSprites.front();
}

void DolvantiAnim::SetStopSprite()
{
    if (eng::Image* ball = CenterBall.Get(); ball && !StopSprite.empty()) ball->sprite = StopSprite;
}

void DolvantiAnim::StartMiddleAnimation()
{
    // A second start is ignored so that two cycles never run together, and an empty list is
    // refused because CenterCycle takes the index modulo its size.
    if (isMiddleAnimating || CenterBallSprites.empty()) return;
    // Set before the routine starts, since its loop runs only while the flag is true.
    isMiddleAnimating = true;
    m_centreCycle = StartRoutine(CenterCycle());
}

void DolvantiAnim::StopMiddleAnimation()
{
    if (!isMiddleAnimating) return;
    isMiddleAnimating = false;
    // The cycle is stopped before the stop picture is set, so it cannot draw another frame over
    // it.
    StopRoutine(m_centreCycle);
    SetStopSprite();
}

eng::Routine DolvantiAnim::CenterCycle()
{
    // The index wraps: three pictures show as 0, 1, 2, 0 and so on, each for middleChangeInterval
    // seconds.
    for (std::size_t i = 0; isMiddleAnimating; i = (i + 1) % CenterBallSprites.size()) {
        if (eng::Image* ball = CenterBall.Get()) ball->sprite = CenterBallSprites[i];
        co_await eng::WaitSeconds(middleChangeInterval);
    }
}

}  // namespace Families::TripleDigit
