/*
 * Runs a betting board from click to picture. A position's click or hold, or an arrow's click on a
 * whole range, goes through the bet book, which finds positions by name and picks the sound;
 * hovering only draws a preview and leaves the stake alone. Tabs switch the visible block and pass
 * its index to their arrows, which recompute their ranges and lights. Arrows also share a static
 * list, joined on waking and left on destruction, so that all shown lights can be refreshed
 * together. The star animation is independent of the betting.
 */
#include "games/families/tripledigit/Board.h"

#include <algorithm>
#include <cctype>

#include "engine/Ease.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "games/common/PlayerData.h"
#include "games/common/SoundManager.h"
#include "games/common/Text.h"
#include "games/families/tripledigit/Screen.h"

namespace Families::TripleDigit {

namespace {

// The cast gives null both when there is no instance and when the screen uses another manager
// type, so callers check the result.
UIManager* ScreenUi() { return dynamic_cast<UIManager*>(Common::UIManager::Instance()); }
BetManager* Book() { return dynamic_cast<BetManager*>(Common::BetManager::Instance()); }

float Coins()
{
    const Common::PlayerData* player = Common::PlayerData::Instance();
    return player ? player->GetTotalCoins() : 0.0F;
}

/// Whether a hover over `button` may preview a chip: bets are open, the mirror holds the chip
/// (else `shortLine` is logged) and the button takes clicks.
bool MayPreview(const eng::Button* button, const char* shortLine)
{
    // The order decides what is logged: closed bets end silently, while a chip above the balance
    // logs its line even if the button takes no clicks.
    const BetManager* book = Book();
    if (!book || book->BetsClosed()) return false;
    if (Coins() < book->currentBetAmount) {
        Log::Info("{}", shortLine);
        return false;
    }
    return button && button->interactable;
}

// Holds plain pointers, so an arrow has to leave the list in `OnDestroy` before it goes away.
std::vector<ArrowBets*>& Arrows()
{
    static std::vector<ArrowBets*> arrows;
    return arrows;
}

}  // namespace

// --- BetAmount ---------------------------------------------------------------------------------

void BetAmount::Read(const eng::Props& props)
{
    Common::BetAmount::Read(props);
    m_stakedSprite = props.Get<std::string>("stakedSprite", "");
    m_numberPath = props.Get<std::string>("BetNumber", "Number");
    m_stakePath = props.Get<std::string>("totalBetPlaced", "Stake");
    moveDistance = props.Get<float>("moveDistance", moveDistance);
    moveDuration = props.Get<float>("moveDuration", moveDuration);
}

void BetAmount::Awake()
{
    Common::BetAmount::Awake();
    BetNumber = eng::Handle<eng::Label>(Object().TryFind<eng::Label>(m_numberPath));
    totalBetPlaced = eng::Handle<eng::Label>(Object().TryFind<eng::Label>(m_stakePath));
    // The rest position and the normal picture are taken here, before `Show` can raise the number
    // or swap the sprite. Later moves start from this saved position, so repeated raises do not
    // add up.
    if (const eng::Label* number = BetNumber.Get()) m_numberRest = number->Object().Rect().anchoredPosition;
    if (const eng::Image* image = buttonImage.Get()) m_normalSprite = image->sprite;
    m_digits = DigitsOf(Object().Name()).value_or(Object().Name());
}

void BetAmount::Start()
{
    Common::BetAmount::Start();
    // The screen may have renamed the position since it woke.
    m_digits = DigitsOf(Object().Name()).value_or(Object().Name());
    // Draws a stake the position may already hold by now, instead of assuming an empty one.
    Show(betAmount, betAmount != 0);
    if (eng::Button* button = BetButton.Get()) {
        button->holdDelay = 0.15;
        button->holdRepeat = 0.2;
        // Checked again on each repeat, so a position disabled in the middle of a hold stops
        // taking chips. Holding for 0.4 s fires at 0.15 s and 0.35 s, and the release then adds
        // its own click.
        button->onHold.AddListener(*this, [this] {
            const eng::Button* b = BetButton.Get();
            if (b && b->interactable) OnBetButtonClicked();
        });
    }
}

void BetAmount::ShowChips(float stake) { RefreshVisualState(stake); }

void BetAmount::RemoveChips() { RefreshVisualState(0); }

void BetAmount::RefreshVisualState(float stake) { Show(stake, stake != 0); }

void BetAmount::ShowPreview()
{
    const BetManager* book = Book();
    // With 10 staked and a chip of 5 the label reads 15, while `betAmount` stays 10, which is what
    // `OnPointerExit` draws again.
    Show(betAmount + std::max(book ? book->currentBetAmount : 0.0F, 0.0F), true);
}

void BetAmount::OnPointerEnter(const eng::PointerEventData&)
{
    if (MayPreview(BetButton.Get(), "Not enough coins22")) ShowPreview();
}

void BetAmount::OnPointerExit(const eng::PointerEventData&) { RefreshVisualState(betAmount); }

void BetAmount::MoveBetNumber()
{
    // A second chip on a raised number must not restart the movement, so only a change of state
    // starts a tween.
    if (m_numberRaised) return;
    m_numberRaised = true;
    MoveNumberTo(moveDistance, eng::Ease::OutQuad);
}

void BetAmount::ResetBetNumberPosition()
{
    if (!m_numberRaised) return;
    m_numberRaised = false;
    MoveNumberTo(0, eng::Ease::InOutQuad);
}

void BetAmount::MoveNumberTo(float rise, eng::Ease ease)
{
    // Stopping the running tween first keeps a rise and a return from both driving the label when
    // the pointer enters and leaves quickly.
    m_numberTween.Kill();
    eng::Label* number = BetNumber.Get();
    if (!number) return;
    // y grows down the screen: a rise is a smaller y.
    const eng::Vec2 target{m_numberRest.x, m_numberRest.y - rise};
    m_numberTween = eng::MoveAnchoredTo(number->Object(), target, {.seconds = moveDuration, .ease = ease});
}

// The single place where a position's look changes. `highlighted` is separate from `stake` because
// a preview is highlighted even when its sum is 0, in which case the stake label stays blank.
void BetAmount::Show(float stake, bool highlighted)
{
    if (eng::Label* label = BetNumber.Get()) label->text = m_digits;
    if (eng::Label* label = totalBetPlaced.Get()) label->text = stake != 0 ? Common::ShownNumber(stake) : "";
    if (highlighted) MoveBetNumber();
    else ResetBetNumberPosition();
    eng::Image* image = buttonImage.Get();
    // Without a staked sprite the normal one is used even when highlighted, and if that is empty
    // too the picture is left alone.
    const std::string& sprite = highlighted && !m_stakedSprite.empty() ? m_stakedSprite : m_normalSprite;
    if (image && !sprite.empty()) image->sprite = sprite;
}

// --- BetManager --------------------------------------------------------------------------------

void BetManager::Start()
{
    Common::BetManager::Start();
    // Names are read once, at this point, so a position renamed later is still found only under
    // its old name. If two positions share a name, `emplace` keeps the first.
    for (const auto& handle : Positions())
        if (auto* p = dynamic_cast<BetAmount*>(handle.Get())) m_byName.emplace(p->Object().Name(), eng::Handle<BetAmount>(p));
}

void BetManager::PlaceChip(Common::BetAmount& position)
{
    if (UIManager* ui = ScreenUi()) ui->OnPositionClicked();
    // Marks the span in which a request for the click sound means a placed chip;
    // `PlayButtonClickSound` reads it together with `m_silent`.
    m_placing = true;
    Common::BetManager::PlaceChip(position);
    m_placing = false;
}

void BetManager::PlaceFromArrow(Common::BetAmount& position, bool silent)
{
    m_silent = silent;
    PlaceChip(position);
    m_silent = false;
}

BetAmount* BetManager::FindPosition(const std::string& name) const
{
    // The result can be null for a known name as well, since the stored handle may no longer give
    // an object.
    const auto it = m_byName.find(name);
    return it == m_byName.end() ? nullptr : it->second.Get();
}

std::vector<BetAmount*> BetManager::AllPositions() const
{
    std::vector<BetAmount*> all;
    for (const auto& handle : Positions())
        if (auto* p = dynamic_cast<BetAmount*>(handle.Get())) all.push_back(p);
    return all;
}

void BetManager::PlayButtonClickSound()
{
    Common::SoundManager* sound = Common::SoundManager::Instance();
    if (!sound) return;
    // Outside a placement the ordinary click sounds; during one it is "Bet", or nothing at all for
    // a silent arrow chip.
    if (!m_placing) sound->PlayButtonClickSound();
    else if (!m_silent) sound->Play("Bet");
}

void BetManager::ShowCapReached()
{
    if (UIManager* ui = ScreenUi()) ui->ShowMaxBetReached();
}

bool BetManager::RestoresOnto(const Common::BetSpot& spot, const std::string& drawno) const
{
    return RestoreIdMatches(spot.SpotName(), drawno);
}

// --- ArrowBets ---------------------------------------------------------------------------------

void ArrowBets::Read(const eng::Props& props)
{
    range.from = props.Get<std::string>("from", range.from);
    range.to = props.Get<std::string>("to", range.to);
    range.isAllBet = props.Get<bool>("IsAllBet", false);
    range.isRangeDynamic = props.Get<bool>("IsRangeDynamic", false);
    range.rangeDynamicIndex = props.Get<int>("rangeDynamicIndex", 0);
    range.isBottomDynamic = props.Get<bool>("IsBottomDynamic", false);
    range.bottomDynamicIndex = props.Get<int>("bottomDynamicIndex", 0);
    range.skipByUnitDigit = props.Get<bool>("skipByUnitDigit", false);
    isRightTable = props.Get<bool>("isRightTable", false);
    isAllSound = props.Get<bool>("isAllSound", true);
    m_highlightPath = props.Get<std::string>("highlightArrow", "");
    m_targetPaths = props.Get<std::vector<std::string>>("betAmountTargets", {});
}

void ArrowBets::Awake()
{
    updateButton = eng::Handle<eng::Button>(GetComponent<eng::Button>());
    if (!m_highlightPath.empty()) highlightArrow = eng::Handle<eng::SceneObject>(Object().Find<eng::SceneObject>(m_highlightPath));
    Arrows().push_back(this);
}

void ArrowBets::OnDestroy() { std::erase(Arrows(), this); }

void ArrowBets::Start()
{
    // Looked up here, once every position has its final name.
    for (const auto& path : m_targetPaths) betAmountTargets.emplace_back(Find<BetAmount>(path));
    // Right-table arrows start on block 0 by themselves, matching the tab controller, whose
    // `EnableDefault(0)` does not notify them. The range call refreshes the light too, so the
    // other branch only has to do that.
    if (isRightTable) SetRangeFromTriplesIndex(0);
    else RefreshHighlight();
    if (eng::Button* b = updateButton.Get()) b->onClick.AddListener(*this, [this] { UpdateBetButtons(); });
}

void ArrowBets::SetRangeFromTriplesIndex(int index)
{
    bool invalid = false;
    // An invalid index is only logged; whatever `RangeForBlock` returned still becomes the range.
    const ArrowRange next = RangeForBlock(range, index, &invalid);
    if (invalid) Log::Warning("ArrowBets: Invalid index passed to AllTableBet.");
    range = next;
    RefreshHighlight();
}

// Shared by the light and the hover. Explicit targets win over the range, so a block change does
// not alter what such an arrow covers. Names without a position are skipped, and a missing book or
// an unreadable range gives an empty list.
std::vector<BetAmount*> ArrowBets::RangePositions() const
{
    std::vector<BetAmount*> found;
    if (!betAmountTargets.empty()) {
        for (const auto& target : betAmountTargets)
            if (BetAmount* p = target.Get()) found.push_back(p);
        return found;
    }
    const BetManager* book = Book();
    const auto names = RangeNames(range);
    if (!book || !names) return found;
    for (const std::string& name : *names)
        if (BetAmount* p = book->FindPosition(name)) found.push_back(p);
    return found;
}

void ArrowBets::UpdateBetButtons()
{
    const auto info = [](const std::string& line, const auto&... values) {
        // The texts are chosen per game at run time, so they need `fmt::runtime` in place of a
        // compile-time format; an empty one logs nothing.
        if (!line.empty()) Log::Info(fmt::runtime(line), values...);
    };
    info(m_texts.called);
    BetManager* book = Book();
    // Compares the balance with one chip, not with the whole range: 25 coins and a chip of 10 pass
    // even for ten positions, and each chip then goes through `PlaceChip` separately. A refusal
    // here returns before `betButtons` is cleared, so the previous click's list remains.
    if (book && Coins() < book->currentBetAmount) {
        info(m_texts.notEnoughCoins);
        return;
    }
    betButtons.clear();
    const auto place = [this, book](BetAmount& position) {
        betButtons.push_back(position.Object().Name());
        // `isAllSound` is handed over as `silent`, so true mutes the bet sound of every chip this
        // arrow places.
        if (book) book->PlaceFromArrow(position, isAllSound);
    };
    if (!betAmountTargets.empty()) {
        info(m_texts.usingTargets, betAmountTargets.size());
        std::size_t placed = 0;
        for (const auto& target : betAmountTargets) {
            if (BetAmount* position = target.Get()) {
                place(*position);
                // Counts positions reached, not stakes that grew, because `PlaceFromArrow` reports
                // nothing back.
                ++placed;
            } else {
                info(m_texts.nullTarget);
            }
        }
        info(m_texts.targetsPlaced, placed);
        RefreshHighlight();
        return;
    }
    const auto names = RangeNames(range);
    if (!ScreenUi() || !book) {
        Log::Error("{}", m_texts.noButtons);
        return;
    }
    if (!names) {
        Log::Error("{}", m_texts.badRange);
        return;
    }
    // Used for the log line only: the ends lose any fraction, and text that does not parse shows
    // as 0.
    const auto whole = [](const std::string& text) { return static_cast<long long>(Common::ParseFloat(text).value_or(0)); };
    info(m_texts.rangeFound, whole(range.from), whole(range.to));
    std::size_t placed = 0;
    for (const std::string& name : *names) {
        if (BetAmount* position = book->FindPosition(name)) {
            info(m_texts.matched, name);
            place(*position);
            ++placed;
        }
    }
    info(m_texts.rangePlaced, placed);
    RefreshHighlight();
}

void ArrowBets::RefreshHighlight()
{
    eng::SceneObject* light = highlightArrow.Get();
    if (!light) return;
    const auto positions = RangePositions();
    // `all_of` is true for an empty list, so the emptiness test is what keeps an arrow without
    // positions dark.
    const bool all = !positions.empty() && std::all_of(positions.begin(), positions.end(), [](const BetAmount* p) { return p->betAmount > 0; });
    light->SetActive(all);
}

void ArrowBets::RefreshAllHighlights()
{
    // Iterates over a copy, so a change to the shared list during the loop cannot invalidate the
    // iteration.
    const std::vector<ArrowBets*> arrows = Arrows();
    for (ArrowBets* arrow : arrows)
        if (arrow->Object().ActiveInHierarchy()) arrow->RefreshHighlight();
}

void ArrowBets::OnPointerEnter(const eng::PointerEventData&)
{
    if (!MayPreview(updateButton.Get(), "Not enough coins11")) return;
    // Every position previews one more chip on top of its own stake, although only a single chip
    // was checked against the balance.
    for (BetAmount* p : RangePositions()) p->ShowPreview();
    if (eng::SceneObject* light = highlightArrow.Get()) light->SetActive(true);
}

void ArrowBets::OnPointerExit(const eng::PointerEventData&)
{
    // Runs even if no preview was shown, in which case it redraws the same stakes. The light then
    // goes back to what the real stakes say.
    for (BetAmount* p : RangePositions()) p->RefreshVisualState(p->betAmount);
    RefreshHighlight();
}

// --- TriplesTableController --------------------------------------------------------------------

void TriplesTableController::Read(const eng::Props& props)
{
    m_buttonPaths = props.Get<std::vector<std::string>>("betButton", {});
    m_tablePaths = props.Get<std::vector<std::string>>("betTable", {});
    m_highlightPaths = props.Get<std::vector<std::string>>("betHighLights", {});
    m_arrowPaths = props.Get<std::vector<std::string>>("arrowBetsArray", {});
}

void TriplesTableController::Awake()
{
    // Each path adds one entry, so index k means the same block in the buttons, tables and
    // highlights.
    for (const auto& p : m_buttonPaths) betButton.emplace_back(Find<eng::Button>(p));
    for (const auto& p : m_tablePaths) betTable.emplace_back(Find<eng::SceneObject>(p));
    for (const auto& p : m_highlightPaths) betHighLights.emplace_back(Find<eng::SceneObject>(p));
    for (const auto& p : m_arrowPaths) arrowBetsArray.emplace_back(Find<ArrowBets>(p));
}

void TriplesTableController::Start()
{
    // The loops below index all three lists with one counter, so unequal lengths would read past
    // an end. On a mismatch no click is wired, and `m_disabled` also stops direct calls to
    // `OpenBetTable`.
    if (betButton.size() != betTable.size() || betButton.size() != betHighLights.size()) {
        Log::Error("TriplesTableController: The number of buttons, gameObjects, and highlights must be the same.");
        m_disabled = true;
        return;
    }
    for (std::size_t k = 0; k < betButton.size(); ++k) {
        if (eng::Button* b = betButton[k].Get()) {
            // Each listener needs its own copy of the index, because `k` moves on and is gone when
            // the click comes.
            const int index = static_cast<int>(k);
            b->onClick.AddListener(*this, [this, index] { OpenBetTable(index); });
        }
    }
    EnableDefault(0);
}

eng::Color TriplesTableController::TabColour(int index)
{
    return eng::Color::FromHex(index % 2 == 0 ? "#F601A7" : "#0009D4").value_or(eng::Color::White());
}

void TriplesTableController::SetTabAlpha(int index, float alpha)
{
    if (index < 0 || static_cast<std::size_t>(index) >= betButton.size()) return;
    eng::Button* b = betButton[static_cast<std::size_t>(index)].Get();
    eng::Image* image = b ? b->Object().GetComponent<eng::Image>() : nullptr;
    if (!image) return;
    // The colour is rebuilt from the block's parity each time and only the alpha varies, so a tab
    // faded to 0 returns in its full colour.
    eng::Color c = TabColour(index);
    c.a = alpha;
    image->color = c;
}

void TriplesTableController::EnableDefault(int index)
{
    for (std::size_t k = 0; k < betTable.size(); ++k) {
        const bool on = static_cast<int>(k) == index;
        if (eng::SceneObject* t = betTable[k].Get()) t->SetActive(on);
        if (eng::SceneObject* h = betHighLights[k].Get()) h->SetActive(on);
        // Clears every other tab, which lets `Select` fade just the previous one later.
        if (!on) SetTabAlpha(static_cast<int>(k), 0);
    }
    SetTabAlpha(index, 1);
    previousIndex = index;
}

void TriplesTableController::OpenBetTable(int index)
{
    // The bounds come before the disabled check, so a bad index is logged even on a disabled
    // controller.
    if (index < 0 || static_cast<std::size_t>(index) >= betButton.size()) {
        Log::Warning("TriplesTableController: Invalid index passed to OpenBetTable.");
        return;
    }
    if (m_disabled) return;
    Select(index);
}

void TriplesTableController::Select(int index)
{
    for (std::size_t k = 0; k < betTable.size(); ++k) {
        const bool on = static_cast<int>(k) == index;
        if (eng::SceneObject* t = betTable[k].Get()) t->SetActive(on);
        if (eng::SceneObject* h = betHighLights[k].Get()) h->SetActive(on);
    }
    // Going from block 0 to 3 sets tab 0 to alpha 0 and tab 3 to 1. Choosing the same block again
    // skips the fade but still updates the arrows.
    if (previousIndex != -1 && previousIndex != index) SetTabAlpha(previousIndex, 0);
    SetTabAlpha(index, 1);
    previousIndex = index;
    for (const auto& arrow : arrowBetsArray)
        if (ArrowBets* a = arrow.Get()) a->SetRangeFromTriplesIndex(index);
}

// --- ShineStar ---------------------------------------------------------------------------------

void ShineStar::Read(const eng::Props& props)
{
    m_starPaths = props.Get<std::vector<std::string>>("stars", {});
    minAlpha = props.Get<float>("minAlpha", minAlpha);
    maxAlpha = props.Get<float>("maxAlpha", maxAlpha);
    duration = props.Get<float>("duration", duration);
}

void ShineStar::Start()
{
    for (std::size_t i = 0; i < m_starPaths.size(); ++i) {
        auto* image = Find<eng::Image>(m_starPaths[i]);
        // Parity comes from the place in the path list, so a star that is not found does not shift
        // the phase of those after it.
        if (image) StartRoutine(Twinkle(eng::Handle<eng::Image>(image), i % 2 == 0));
    }
}

float GlowAlpha(double seconds, double period, float from)
{
    // The lower bound avoids dividing by zero. With a period of 2 and `from` 0.4, 0.5 s gives 0.4
    // + 0.6 x 0.5 = 0.7, 1.25 s gives 0.75 on the way down and 2.25 s gives 0.25 on the way up.
    const double half = std::max(period / 2, 1e-6);
    const double halves = std::max(seconds, 0.0) / half;
    const auto done = static_cast<long long>(halves);
    const auto u = static_cast<float>(halves - static_cast<double>(done));
    if (done == 0) return from + (1.0F - from) * u;
    // After the first rise the loop falls on odd halves and rises on even ones.
    return done % 2 == 1 ? 1.0F - u : u;
}

float TwinkleAlpha(double seconds, double duration, float low, float high, bool startHigh)
{
    const double fades = std::max(seconds, 0.0) / std::max(duration, 1e-6);
    const auto done = static_cast<long long>(fades);
    const float u = eng::Evaluate(eng::Ease::InOutSine, static_cast<float>(fades - static_cast<double>(done)));
    // Even fades fall for a star that starts high and rise for one that starts low; odd fades do
    // the reverse. From 1.0 to 0.2 with a duration of 0.8, such a high star is at 0.6 after 0.4 s,
    // near 0.2 after 0.8 s and rising from there.
    const bool falling = (done % 2 == 0) == startHigh;
    return falling ? high + (low - high) * u : low + (high - low) * u;
}

eng::Routine ShineStar::Twinkle(eng::Handle<eng::Image> star, bool startHigh)
{
    // Time is added on every frame but the alpha is written only on decoration frames, so skipped
    // frames do not slow the fade. The image is fetched again after each wait, and the routine
    // ends once it is gone.
    for (double t = 0;; t += Time().GameDelta()) {
        eng::Image* image = star.Get();
        if (!image) co_return;
        if (DecorationFrame(Time().FrameCount())) image->color.a = TwinkleAlpha(t, duration, minAlpha, maxAlpha, startHigh);
        co_await eng::NextFrame();
    }
}

}  // namespace Families::TripleDigit
