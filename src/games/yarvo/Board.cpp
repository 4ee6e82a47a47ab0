/*
 * Keeps the stakes on the board and what each position shows in step, and lets a chip label be
 * dragged away to take a stake back. A position's betAmount is the source: Refresh works out
 * badge, glow and label from it and from the shares of special siblings, so a change of betAmount
 * has to be followed by ShowChips, RemoveChips or Refresh. BetManager checks placements and
 * restores before passing them to the shared book, and fills the overlay's copies directly. A drop
 * runs from DraggableChip to DropZone, which calls TakeBack and destroys the label; wasDropped
 * tells the drag's end which of the two outcomes it was.
 */
#include "games/yarvo/Board.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "games/common/ChipsGrand.h"
#include "games/common/Handles.h"
#include "games/common/SoundManager.h"
#include "games/common/Text.h"
#include "games/families/roulette/Labels.h"
#include "games/yarvo/Rules.h"
#include "games/yarvo/WinAimation.h"
#include "games/yarvo/Yarvo.h"

namespace Yarvo {

using Common::SetActive;

// --- BetAmount --------------------------------------------------------------------------------

void BetAmount::Read(const eng::Props& props)
{
    Common::BetAmount::Read(props);
    BetValues = props.Get<std::vector<float>>("BetValues", {});
    isSpecialBet = props.Get<bool>("isSpecialBet", false);
    m_targetPaths = props.Get<std::vector<std::string>>("specialBetTargets", {});
    m_betInfoPath = props.Get<std::string>("m_BetInfo", "");
    m_betInfoValuePath = props.Get<std::string>("m_BetInfoValue", "");
    m_tickPath = props.Get<std::string>("m_Tick", "");
    m_glowPath = props.Get<std::string>("m_GreenGlow", "");
    m_markerPath = props.Get<std::string>("specialBetHighlightObjects", "");
    isOverlayCopy = props.Get<bool>("isOverlayCopy", false);
}

void BetAmount::Awake()
{
    Common::BetAmount::Awake();
    const auto below = [this](const std::string& path) -> eng::SceneObject* {
        return path.empty() ? nullptr : Object().Find<eng::SceneObject>(path);
    };
    m_BetInfo = eng::Handle<eng::SceneObject>(below(m_betInfoPath));
    m_Tick = eng::Handle<eng::SceneObject>(below(m_tickPath));
    m_GreenGlow = eng::Handle<eng::SceneObject>(below(m_glowPath));
    specialBetHighlightObjects = eng::Handle<eng::SceneObject>(below(m_markerPath));
    if (!m_betInfoValuePath.empty()) m_BetInfoValue = eng::Handle<eng::Label>(Object().Find<eng::Label>(m_betInfoValuePath));
}

const std::vector<eng::Handle<BetAmount>>& BetAmount::Targets() const
{
    // The search runs once, even if it finds nothing. A path that leads to no position is left out
    // for good and does not count in the division in SpecialBetShare: with three paths of which
    // two are found, a stake of 10 gives each target 5.
    if (!m_targetsFound) {
        m_targetsFound = true;
        for (const std::string& path : m_targetPaths)
            if (auto* target = Find<BetAmount>(path)) specialBetTargets.emplace_back(target);
    }
    return specialBetTargets;
}

void BetAmount::Start()
{
    Common::BetAmount::Start();
    // A target that started first could not know this position's spread yet.
    for (const auto& t : Targets())
        if (BetAmount* target = t.Get()) target->Refresh();
    if (eng::Button* button = BetButton.Get()) {
        button->onRightClick.AddListener(*this, [this] {
            if (auto* bets = BetManager::Instance(); bets && betAmount > 0) bets->TakeBack(*this);
        });
    }
    // Runs after the base Start and the target search, so the first picture already includes any
    // share a special sibling holds.
    Refresh();
}

std::vector<BetAmount*> BetAmount::Siblings() const
{
    // The result includes this position itself, which SpecialBetShare has to skip. Only direct
    // children of the same parent count, which keeps the board and the overlay's copies from
    // adding to each other's shares.
    std::vector<BetAmount*> siblings;
    if (const eng::SceneObject* parent = Object().Parent())
        for (eng::SceneObject* child : parent->Children())
            if (auto* position = child->GetComponent<BetAmount>()) siblings.push_back(position);
    return siblings;
}

float BetAmount::SpecialBetShare() const
{
    float share = 0;
    for (const BetAmount* special : Siblings()) {
        // IsSpecial is true only with at least one target, so the division by n below never meets
        // zero.
        if (!special || special == this || !special->IsSpecial() || special->betAmount <= 0) continue;
        const auto& targets = special->Targets();
        const auto n = static_cast<float>(targets.size());
        // Shares add up: a special stake of 30 over three targets and another of 10 over two give
        // a common target 10 + 5 = 15. There is no early exit, so a target listed twice receives
        // two parts.
        for (const auto& t : targets)
            if (t.Get() == this) share += special->betAmount / n;
    }
    return share;
}

void BetAmount::Refresh()
{
    // Nothing is cached: both amounts are worked out anew on each call. A position with no stake
    // of its own but a share of 5 therefore counts as staked and shows badge, tick and glow.
    const float shown = ShownStake();
    const float share = SpecialBetShare();
    const bool staked = shown > 0;
    SetActive(m_BetInfo, staked);
    SetActive(m_Tick, staked);
    // A special position shows its chip on itself; the glow marks the pictures a chip lies on.
    SetActive(m_GreenGlow, staked && !IsSpecial());
    SetActive(specialBetHighlightObjects, share > 0);
    // The overlay's copies show hundredths ("0.##"), the board the stake in full.
    if (eng::Label* badge = m_BetInfoValue.Get())
        badge->text = !staked ? "00" : isOverlayCopy ? Families::Roulette::PointsText(shown) : Common::ShownNumber(shown);
    // A position that carries only a share may have no label of its own; the badge then shows the
    // amount alone.
    if (auto* chips = dynamic_cast<ChipsGrand*>(currentChips.Get())) {
        // The chip is small: its label rounds to hundredths, the badge shows the stake in full.
        chips->SetValue(Families::Roulette::PointsText(shown));
        const UIManager* ui = UIManager::Instance();
        if (eng::Image* picture = chips->chipBackground.Get(); picture && ui) picture->sprite = ui->ChipPictureFor(shown);
        else if (!picture) Log::Warning("⚠️ Chip label of {} has no chip picture.", SpotName());
    }
}

void BetAmount::ShowChips(float stake)
{
    // The stake argument is not used on this path, since Refresh reads betAmount. Callers must set
    // betAmount first, as ClearWinAnimButtons and ShowOnOverlay do.
    if (isOverlayCopy) {
        // The overlay shows the stake on its badge only: a chip label there could be dragged off.
        Refresh();
        for (const auto& t : Targets())
            if (BetAmount* target = t.Get()) target->Refresh();
        return;
    }
    // Has to be read before the base call, after which currentChips may be set. Only a new label
    // needs its link back to this position, which DropZone later follows to find the stake.
    const bool created = !currentChips;
    Common::BetAmount::ShowChips(stake);
    if (created) {
        if (ChipsGrand* chips = dynamic_cast<ChipsGrand*>(currentChips.Get())) {
            if (auto* drag = chips->Object().GetComponent<DraggableChip>()) drag->SourceBet = eng::Handle<BetAmount>(this);
        }
    }
    Refresh();
    // The targets work out their shares from this position's betAmount, so they would go on
    // showing the old amount without this pass.
    for (const auto& t : Targets())
        if (BetAmount* target = t.Get()) target->Refresh();
}

void BetAmount::RemoveChips()
{
    Common::BetAmount::RemoveChips();
    // Redrawn from betAmount, not forced to empty: the badge goes out only when both the own stake
    // and the share are zero.
    Refresh();
    for (const auto& t : Targets())
        if (BetAmount* target = t.Get()) target->Refresh();
}

// --- BetManager -------------------------------------------------------------------------------

BetManager::BetManager() : Typed(Yarvo::Profile()) {}

void BetManager::Start()
{
    Common::BetManager::Start();
    if (auto* ui = UIManager::Instance()) ui->SetCurrentBetAmountUI();
    if (eng::SceneObject* glow = lastSelectedButton.Get()) glow->Rect().scale = {1.2F, 1.2F};
}

std::vector<BetAmount*> BetManager::Board() const
{
    std::vector<BetAmount*> board;
    // The cast of an empty handle gives null too, so positions that are gone drop out along with
    // those of another type.
    for (const auto& handle : Positions())
        if (auto* position = dynamic_cast<BetAmount*>(handle.Get())) board.push_back(position);
    return board;
}

void BetManager::PlaceChip(Common::BetAmount& position)
{
    auto* yarvo = dynamic_cast<BetAmount*>(&position);
    if (!yarvo || yarvo->BetValues.empty()) {
        // Nothing would be sent for it: its chips would be points lost from the mirror.
        Log::Warning("⚠️ Position {} covers no pictures: no chip placed.", position.SpotName());
        return;
    }
    // Without a chosen chip the click is ignored silently; the warning above is kept for positions
    // that cover nothing.
    if (book.currentBetAmount <= 0) return;
    book.OnBetButtonClicked(position);
}

std::optional<std::string> BetManager::DrawNumberOf(const Common::BetSpot& spot) const
{
    const auto* position = dynamic_cast<const BetAmount*>(&spot);
    if (!position || position->BetValues.empty()) return std::nullopt;
    // Built from the position's own BetValues alone, so a special position goes out under its own
    // numbers and the spread over its targets is not added to theirs.
    return Families::Roulette::LabelOf(position->BetValues);
}

void BetManager::PlayButtonClickSound()
{
    if (SoundManager* sound = SoundManager::Instance()) sound->Play("BetPlace");
}

void BetManager::ShowNotEnoughCoins()
{
    Log::Info("Not enough coins!");
    Common::BetManager::ShowNotEnoughCoins();
}

void BetManager::OnPlusCurrentBetButtonClicked()
{
    book.currentBetAmount += 1;
    Log::Info("Current Bet Value : {}", Common::PlainNumber(book.currentBetAmount));
    if (auto* ui = UIManager::Instance()) ui->SetCurrentBetAmountUI();
}

void BetManager::OnMinusCurrentBetButtonClicked()
{
    // From 2 the chip goes to 1, and the next click changes nothing. This keeps a whole chip from
    // reaching 0, which PlaceChip would refuse.
    if (book.currentBetAmount <= 1) return;
    book.currentBetAmount -= 1;
    Log::Info("Current Bet Value : {}", Common::PlainNumber(book.currentBetAmount));
    if (auto* ui = UIManager::Instance()) ui->SetCurrentBetAmountUI();
}

void BetManager::TakeBack(BetAmount& position)
{
    // Only the own stake counts. A target that merely shows a share has nothing to give back; that
    // stake has to be taken from the special position.
    if (position.betAmount <= 0) return;
    book.OnRightClickClearBet(position);
}

bool BetManager::RestoreLabel(const std::string& label, float amount)
{
    for (BetAmount* position : Board()) {
        // A position without numbers is never compared with the label. The return after the first
        // match keeps the amount from being booked again on a second position with the same
        // numbers.
        if (position->BetValues.empty() || !Families::Roulette::CoversSameNumbers(label, position->BetValues)) continue;
        book.RestoreStake(*position, amount);
        book.UpdateButtonSprite(*position);
        book.AddPlayerPrevBet();
        book.StoreRebet();
        return true;
    }
    std::string wanted;
    for (const std::string& n : Common::LabelNumbers(label)) wanted += (wanted.empty() ? "" : "-") + n;
    Log::Warning("❌ No matching button found for key (including duplicates): {}", wanted);
    return false;
}

void BetManager::ClearAllBetsAnimComplete()
{
    ClearPlayerBetsAndNoReturnCoins();
    ClearWinAnimButtons();
    if (auto* ui = UIManager::Instance()) {
        ui->SetTotalBetPlacedValue();
        if (auto* row = WinAimation::Instance()) row->ClearWinAnimBetValues();
    }
}

void BetManager::ClearWinAnimButtons()
{
    const UIManager* ui = UIManager::Instance();
    if (!ui) return;
    // betAmount goes to 0 before ShowChips, which redraws the copy from it. The order of the
    // copies does not matter: a target cleared before its special position is redrawn when that
    // one is cleared.
    for (const auto& handle : ui->m_BetDataWinAnimButton) {
        if (BetAmount* copy = handle.Get()) {
            copy->betAmount = 0;
            copy->ShowChips(0);
        }
    }
}

bool BetManager::ShowOnOverlay(const std::string& label, float amount)
{
    if (const UIManager* ui = UIManager::Instance()) {
        for (const auto& handle : ui->m_BetDataWinAnimButton) {
            BetAmount* copy = handle.Get();
            if (!copy || copy->BetValues.empty() || !Families::Roulette::CoversSameNumbers(label, copy->BetValues)) continue;
            // Adds instead of replacing, so 5 and then 3 for the same numbers show 8. The amounts
            // pile up until ClearWinAnimButtons sets them back to zero.
            copy->betAmount += amount;
            copy->ShowChips(copy->betAmount);
            return true;
        }
    }
    std::string wanted;
    for (const std::string& n : Common::LabelNumbers(label)) wanted += (wanted.empty() ? "" : "-") + n;
    Log::Warning("❌ No matching button found for key (including duplicates): {}", wanted);
    return false;
}

// --- drag and drop ----------------------------------------------------------------------------

void DraggableChip::Awake()
{
    // Added here so that Start finds one to listen to even when the label was made without it.
    if (GetComponent<eng::Draggable>() == nullptr) Object().AddComponent<eng::Draggable>();
}

void DraggableChip::Start()
{
    if (auto* drag = GetComponent<eng::Draggable>()) {
        drag->followPointer = true;
        drag->onBeginDrag.AddListener(*this, [this](const eng::PointerEventData&) { OnBeginDrag(); });
        drag->onEndDrag.AddListener(*this, [this](const eng::PointerEventData&) { OnEndDrag(); });
    }
}

void DraggableChip::Update()
{
    // While the draw's stakes are with the server no chip leaves its position.
    const Common::DrawState* draw = ApiHandler::Draw();
    // A drag already under way is left alone when the board becomes held. Its drop is then refused
    // in DropZone::OnDrop, and the label goes back to its position.
    if (auto* drag = GetComponent<eng::Draggable>(); drag && !drag->Dragging()) drag->interactable = !(draw && draw->BoardHeld());
}

void DraggableChip::OnBeginDrag()
{
    wasDropped = false;
    // Parent and position are stored before SetParent below changes them; OnEndDrag needs both to
    // put the label back.
    m_parent = eng::Handle<eng::SceneObject>(Object().Parent());
    m_position = Object().Rect().anchoredPosition;
    // The label rides above everything and lets the pointer through to the tray under it.
    if (eng::SceneObject* top = Eng().Find<eng::SceneObject>("Canvas")) Object().SetParent(top, true);
    if (auto* image = GetComponent<eng::Image>()) image->raycastTarget = false;
}

void DraggableChip::OnEndDrag()
{
    // Comes before the early return, so a label that goes back to its position can be picked up
    // again.
    if (auto* image = GetComponent<eng::Image>()) image->raycastTarget = true;
    if (wasDropped) return;
    if (eng::SceneObject* parent = m_parent.Get()) {
        Object().SetParent(parent, false);
        Object().Rect().anchoredPosition = m_position;
    }
}

void DropZone::Read(const eng::Props& props)
{
    m_inPath = props.Get<std::string>("objectInZone", "");
    m_outPath = props.Get<std::string>("objectNotInZone", "");
}

void DropZone::Awake()
{
    if (!m_inPath.empty()) objectInZone = eng::Handle<eng::SceneObject>(Find<eng::SceneObject>(m_inPath));
    if (!m_outPath.empty()) objectNotInZone = eng::Handle<eng::SceneObject>(Find<eng::SceneObject>(m_outPath));
    if (GetComponent<eng::DropTarget>() == nullptr) Object().AddComponent<eng::DropTarget>();
}

void DropZone::Start()
{
    if (auto* target = GetComponent<eng::DropTarget>()) target->onDrop.AddListener(*this, [this](eng::SceneObject& o) { OnDrop(o); });
    // Matches m_dragSeen, which starts false; Update changes the tray only when that value
    // changes.
    ShowNotInZone();
}

void DropZone::Update()
{
    // The tray lights up while any chip label is being dragged.
    bool dragging = false;
    if (const BetManager* bets = BetManager::Instance()) {
        for (const BetAmount* position : bets->Board()) {
            const auto* chips = position->currentChips.Get();
            const auto* drag = chips ? chips->Object().GetComponent<eng::Draggable>() : nullptr;
            if (drag && drag->Dragging()) dragging = true;
        }
    }
    // The tray's objects are switched only when a drag begins or ends, not on each frame.
    if (dragging == m_dragSeen) return;
    m_dragSeen = dragging;
    if (dragging) ShowInZone();
    else ShowNotInZone();
}

void DropZone::OnDrop(eng::SceneObject& dropped)
{
    // Returns before wasDropped is set, so the end of the drag treats the chip as not dropped and
    // puts it back.
    if (const Common::DrawState* draw = ApiHandler::Draw(); draw && draw->BoardHeld()) return;
    auto* chip = dropped.GetComponent<DraggableChip>();
    if (!chip) return;
    chip->wasDropped = true;
    BetAmount* source = chip->SourceBet.Get();
    if (auto* bets = BetManager::Instance(); bets && source) bets->TakeBack(*source);
    // TakeBack may have changed the position's label already. Only when the position still holds
    // this very object is it removed there, so another label is left alone.
    if (source && source->currentChips.Get() && &source->currentChips.Get()->Object() == &dropped) source->RemoveChips();
    Eng().Destroy(dropped);
    ShowNotInZone();
    Log::Info("Chip Dropped Successfully");
}

void DropZone::ShowInZone()
{
    SetActive(objectInZone, true);
    SetActive(objectNotInZone, false);
}

void DropZone::ShowNotInZone()
{
    SetActive(objectInZone, false);
    SetActive(objectNotInZone, true);
}

}  // namespace Yarvo
