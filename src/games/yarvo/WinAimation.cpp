/*
 * Runs the reveal of a draw and keeps the card row in step with the server's result count. Play
 * turns the next card, shows the large picture, plays the sound and then starts CountdownPopup as
 * a routine of its own, which closes the overlay. Win frees the board and schedules a later
 * redraw, which goes out through ApiHandler and is drawn by ApplyCrossedTicketsHistory. The two
 * paths share `totalTodayResults`, which picks the card to turn, and
 * `skipLatestCrossedTicketSync`, which protects the newest card for one redraw. Awake must have
 * filled the card list and Start registered the delayed call before either path is used.
 */
#include "games/yarvo/WinAimation.h"
#include <fmt/format.h>

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "games/common/Bindings.h"
#include "games/common/Handles.h"
#include "games/common/PlayerData.h"
#include "games/common/SoundManager.h"
#include "games/common/Text.h"
#include "games/families/roulette/Labels.h"
#include "games/yarvo/Board.h"
#include "games/yarvo/Rules.h"
#include "games/yarvo/Yarvo.h"

namespace Yarvo {

namespace {

constexpr const char* kIcon = "Icon";
constexpr const char* kGlow = "Glow";
// The one child that a face-down card shows. Reset and reveal both tell it from the face by this
// name, so the scene object must carry it.
constexpr const char* kClosed = "TicketAnim";

using Common::SetActive;

void SetChildActive(eng::SceneObject& card, const char* name, bool active)
{
    if (eng::SceneObject* child = card.FindChild(name)) child->SetActive(active);
}

// One table serves both Read, which takes the paths from the properties, and Awake, which turns
// them into handles. The card and bet text lists are not in it and are resolved separately.
const Common::Binding<WinAimation> kBindings[] = {
    COMMON_BINDING(WinAimation, WinAnimation),    COMMON_BINDING(WinAimation, winTarget),
    COMMON_BINDING(WinAimation, winTargetParent), COMMON_BINDING(WinAimation, glow),
    COMMON_BINDING(WinAimation, waitPopupParent), COMMON_BINDING(WinAimation, waitPopup),
    COMMON_BINDING(WinAimation, WinAnimCenterIcon), COMMON_BINDING(WinAimation, waitPopupText),
};

}  // namespace

void WinAimation::Read(const eng::Props& props)
{
    m_paths.Read<WinAimation>(props, kBindings);
    m_cardPaths = props.Get<std::vector<std::string>>("playingPictures", {});
    m_betTextPaths = props.Get<std::vector<std::string>>("WinAnimBetTexts", {});
    pinkSprite = props.Get<std::string>("pinkSprite", "");
    purpleSprite = props.Get<std::string>("purpleSprite", "");
    // Each fallback is the field's present value, so a property left out keeps the default from
    // the class.
    scaleDuration = props.Get<double>("scaleDuration", scaleDuration);
    rotationDuration = props.Get<double>("rotationDuration", rotationDuration);
    imageFadeDuration = props.Get<double>("imageFadeDuration", imageFadeDuration);
    childScaleUpDuration = props.Get<double>("childScaleUpDuration", childScaleUpDuration);
    afterChildScaleDelay = props.Get<double>("afterChildScaleDelay", afterChildScaleDelay);
    waitPopupScaleDuration = props.Get<double>("waitPopupScaleDuration", waitPopupScaleDuration);
    waitCountdownSeconds = props.Get<int>("waitCountdownSeconds", waitCountdownSeconds);
}

void WinAimation::Awake()
{
    m_paths.Bind<WinAimation>(*this, kBindings);
    // Each path adds one entry in order, so a card's index matches its place in the property list.
    for (const std::string& path : m_cardPaths) playingPictures.emplace_back(Find<eng::Image>(path));
    // Stops at the shorter of the two lists; labels without a path stay unset and are passed over
    // when texts are written.
    for (std::size_t i = 0; i < WinAnimBetTexts.size() && i < m_betTextPaths.size(); ++i)
        WinAnimBetTexts[i] = eng::Handle<eng::Label>(Find<eng::Label>(m_betTextPaths[i]));
}

void WinAimation::Start()
{
    SetActive(WinAnimation, false);
    SetActive(waitPopup, false);
    SetActive(waitPopupParent, false);
    for (std::size_t i = 0; i < playingPictures.size(); ++i) ResetTicketToClosed(i);
    SetActive(winTarget, false);
    SetActive(winTargetParent, false);
    // Both start at zero size because they are shown by growing to full scale.
    if (eng::SceneObject* target = winTarget.Get()) target->Rect().scale = {0.0F, 0.0F};
    if (eng::SceneObject* popup = waitPopup.Get()) popup->Rect().scale = {0.0F, 0.0F};
    ClearWinAnimBetValues();
    // Win schedules this call by name, so the name here and the one there must stay the same.
    RegisterInvokable("SetCrossedTicketsHistory", [this] { CrossedTicketsHistory(true); });
}

// The glow spins in an endless loop and would not end by itself.
void WinAimation::OnDestroy() { m_glowTween.Kill(); }

const std::string& WinAimation::BackOf(std::size_t index) const
{
    // The backs alternate in pairs: cards 1, 2 pink, 3, 4 purple, and so on.
    return (index / 2) % 2 == 0 ? pinkSprite : purpleSprite;
}

// Undoes everything a reveal or redraw leaves on a card: the disabled back image, its faded alpha
// and the visible face children. An index past the row or a card that is gone is ignored.
void WinAimation::ResetTicketToClosed(std::size_t index)
{
    if (index >= playingPictures.size()) return;
    eng::Image* card = playingPictures[index].Get();
    if (!card) return;
    card->sprite = BackOf(index);
    card->enabled = true;
    card->SetAlpha(1.0F);
    for (eng::SceneObject* child : card->Object().Children()) child->SetActive(child->Name() == kClosed);
}

void WinAimation::ResetCrossProgress()
{
    for (std::size_t i = 0; i < playingPictures.size(); ++i) ResetTicketToClosed(i);
}

void WinAimation::CrossedTicketsHistory(bool isCross)
{
    if (ApiHandler* api = ApiHandler::Instance()) api->GetResultCount(isCross);
}

void WinAimation::ApplyCrossedTicketsHistory(const std::vector<std::string>& drawnos, int count)
{
    // After a reveal the newest card is left as it stands. With count 5 and the flag set, cards 0
    // to 3 are redrawn, card 4 is untouched and cards from 5 on are closed. The flag is used up
    // here, so the next redraw covers all five.
    const int skip = skipLatestCrossedTicketSync ? 1 : 0;
    skipLatestCrossedTicketSync = false;
    const UIManager* ui = UIManager::Instance();
    // The subtraction is done in long long so that it cannot overflow, and the upper limit keeps
    // the loop inside both the reply's list and the row.
    const auto n = static_cast<std::size_t>(std::clamp<long long>(static_cast<long long>(count) - skip, 0,
                                                                  static_cast<long long>(std::min(drawnos.size(), playingPictures.size()))));
    for (std::size_t i = 0; i < n; ++i) {
        eng::Image* card = playingPictures[i].Get();
        const auto number = PictureNumber(drawnos[i]);
        // A result without a picture leaves its card showing what it showed before.
        if (!card || !number || !ui || ui->PictureOf(*number).empty()) continue;
        eng::SceneObject& object = card->Object();
        if (eng::SceneObject* icon = object.FindChild(kIcon)) {
            if (auto* image = icon->GetComponent<eng::Image>()) image->sprite = ui->PictureOf(*number);
            // A reveal sets its face children to zero scale before popping them, so full size is
            // restored here.
            icon->Rect().scale = {1.0F, 1.0F};
            icon->SetActive(true);
        }
        SetChildActive(object, kGlow, true);
        SetChildActive(object, kClosed, false);
        // Only the back image is switched off; the face consists of child objects, which were
        // activated above.
        card->enabled = false;
    }
    // Starts at `count` and not at `n`, otherwise the newest card that was just skipped would be
    // turned face down again.
    for (std::size_t i = static_cast<std::size_t>(std::max(0, count)); i < playingPictures.size(); ++i) ResetTicketToClosed(i);
}

void WinAimation::ApplyTargetIcon(eng::Image& card, int number)
{
    const UIManager* ui = UIManager::Instance();
    const std::string picture = ui ? ui->PictureOf(number) : std::string{};
    if (picture.empty()) return;  // a number without a picture keeps the card's and the centre's
    eng::SceneObject& object = card.Object();
    // The test for more than one child makes the fallback to Child(1) valid when no child is named
    // "Icon".
    if (object.ChildCount() > 1) {
        eng::SceneObject* icon = object.FindChild(kIcon);
        if (!icon) icon = &object.Child(1);
        if (auto* image = icon->GetComponent<eng::Image>()) image->sprite = picture;
    }
    if (eng::Image* centre = WinAnimCenterIcon.Get()) centre->sprite = picture;
}

// The count of results so far is also the index of the next card: after 5 results it is index 5,
// the sixth card. With 12 cards, 12 results wrap to 0. An empty row gives 0 as well, so callers
// still have to check the index.
std::size_t WinAimation::NextCardIndex() const
{
    const auto index = static_cast<std::size_t>(std::max(0, totalTodayResults));
    return index >= playingPictures.size() ? 0 : index;
}

// Without an outcome number or a card, the card turn and the centre picture are left out, but the
// sound, the countdown and the closing of the overlay still follow.
eng::Routine WinAimation::Play(std::optional<Common::DrawOutcome> outcome)
{
    SetActive(WinAnimation, true);
    if (ApiHandler* api = ApiHandler::Instance()) api->RefreshWinAnimBetInfo();
    if (UIManager* ui = UIManager::Instance()) ui->ShowDrawWin();
    if (eng::SceneObject* g = glow.Get()) {
        // An earlier spin is ended first, so that two endless tweens never turn the same object.
        m_glowTween.Kill();
        g->Rect().rotation = 0;
        m_glowTween = eng::RotateTo(*g, -360.0F, {.seconds = rotationDuration, .ease = eng::Ease::Linear, .loops = eng::Loops::Endless});
    }
    co_await eng::WaitSeconds(1.0);

    const auto number = outcome && outcome->number ? std::optional<int>(static_cast<int>(*outcome->number)) : std::nullopt;
    // A full row is closed as a whole before its first card is turned, so old results do not stand
    // beside the new run.
    if (!playingPictures.empty() && static_cast<std::size_t>(std::max(0, totalTodayResults)) >= playingPictures.size())
        ResetCrossProgress();
    const std::size_t index = NextCardIndex();
    eng::Image* card = number && index < playingPictures.size() ? playingPictures[index].Get() : nullptr;
    if (card) {
        // The card may still show an older face, so it is closed first and the fade starts from an
        // opaque back.
        ResetTicketToClosed(index);
        ApplyTargetIcon(*card, *number);
        eng::TweenHandle fade = eng::FadeTo(*card, 0.0F, {.seconds = imageFadeDuration, .ease = eng::Ease::InOutSine});
        co_await fade;
        std::vector<eng::TweenHandle> pops;
        // All pops are started before any is awaited, so the face children grow together and the
        // wait lasts about one pop, not their sum.
        for (eng::SceneObject* child : card->Object().Children()) {
            if (child->Name() == kClosed) continue;
            child->Rect().scale = {0.0F, 0.0F};
            child->SetActive(true);
            pops.push_back(eng::ScaleTo(*child, 1.0F, {.seconds = childScaleUpDuration, .ease = eng::Ease::OutBack}));
        }
        SetChildActive(card->Object(), kClosed, false);
        for (const eng::TweenHandle& pop : pops) co_await pop;
        card->enabled = false;
        co_await eng::WaitSeconds(afterChildScaleDelay);
    } else {
        co_await eng::WaitSeconds(1.0);
    }

    eng::SceneObject* target = winTarget.Get();
    if (target && card) {
        target->Rect().scale = {0.0F, 0.0F};
        target->SetActive(true);
        SetActive(winTargetParent, true);
        eng::TweenHandle pop = eng::ScaleTo(*target, 1.0F, {.seconds = scaleDuration, .ease = eng::Ease::OutBack});
        co_await pop;
    }
    ApiHandler* api = ApiHandler::Instance();
    SoundManager* sound = SoundManager::Instance();
    // The balance is fetched only for a win; a zero amount gets the losing sound.
    if (api && api->GetWinAmountValue() > 0) {
        if (sound) sound->PlayWinSound();
        api->FetchDrawBalance();
    } else if (sound) {
        sound->PlayLooseSound();
    }
    if (target && card) {
        co_await eng::WaitRealSeconds(2.0);
        eng::TweenHandle shrink = eng::ScaleTo(*target, 0.0F, {.seconds = scaleDuration, .ease = eng::Ease::InBack});
        co_await shrink;
        target->SetActive(false);
        SetActive(winTargetParent, false);
    }
    // The popup counts the player into the next draw while the settle runs.
    StopRoutine(m_popup);
    // Started as a separate routine, so Play ends without waiting for the countdown. The previous
    // one is stopped first, since two would write to the same label.
    m_popup = StartRoutine(CountdownPopup());
    m_glowTween.Kill();
}

// Reopens the board while the overlay may still be running. The buttons follow
// `isWinValueClaimed`, so an unclaimed win keeps them disabled.
void WinAimation::Win()
{
    UIManager* ui = UIManager::Instance();
    if (Common::DrawState* draw = ApiHandler::Draw()) draw->ReleaseBoard();
    if (auto* bets = BetManager::Instance()) bets->ClearAllBetsAnimComplete();
    if (ui) ui->SetButtonInteractable(ui->isWinValueClaimed);
    // Set before the redraw is scheduled, because that redraw is the one meant to spare the newest
    // card.
    skipLatestCrossedTicketSync = true;
    // Dropping a pending call restarts the 8 seconds and leaves one request instead of two.
    CancelInvoke("SetCrossedTicketsHistory");
    Invoke("SetCrossedTicketsHistory", 8.0);
}

eng::Routine WinAimation::CountdownPopup()
{
    eng::SceneObject* popup = waitPopup.Get();
    eng::Label* text = waitPopupText.Get();
    if (popup && text) {
        text->text = "Please wait, next round will start in 5 seconds";
        SetActive(waitPopupParent, true);
        popup->Rect().scale = {0.0F, 0.0F};
        popup->SetActive(true);
        eng::TweenHandle pop = eng::ScaleTo(*popup, 1.0F, {.seconds = waitPopupScaleDuration, .ease = eng::Ease::OutBack});
        co_await pop;
        // The popup grows with the text at 5; with the default of 4 the loop then shows 4, 3, 2
        // and 1 for a second each.
        for (int c = waitCountdownSeconds; c >= 1; --c) {
            text->text = fmt::format("Please wait, next round will start in {} seconds", c);
            co_await eng::WaitRealSeconds(1.0);
        }
        eng::TweenHandle shrink = eng::ScaleTo(*popup, 0.0F, {.seconds = waitPopupScaleDuration, .ease = eng::Ease::InBack});
        co_await shrink;
        if (auto* player = Common::PlayerData::Instance()) player->SetPlayerBalance(true);
        // Passes false, so this asks for the count without redrawing the row; the redraw belongs
        // to the call scheduled in Win.
        CrossedTicketsHistory(false);
        SetActive(waitPopupParent, false);
        popup->SetActive(false);
    }
    // Stands outside the block above, so the overlay closes even when the scene has no popup or
    // label.
    SetActive(WinAnimation, false);
    ShowTakeWinPopUpDelayed();
}

void WinAimation::ShowTakeWinPopUpDelayed()
{
    const ApiHandler* api = ApiHandler::Instance();
    const UIManager* ui = UIManager::Instance();
    // These conditions are tested now, not when the delay ends: no printer, an amount above 0 and
    // a popup to show.
    if (!api || !ui || api->isPrinterEnabled || api->GetWinAmountValue() <= 0 || !ui->m_TakeWinPopUp) return;
    eng::DelayedCall(*this, 0.3, [] {
        // The manager and the popup are looked up again when the delay ends, since either may be
        // gone by then.
        if (const UIManager* u = UIManager::Instance())
            if (eng::SceneObject* take = u->m_TakeWinPopUp.Get()) take->SetActive(true);
    }, true);
}

void WinAimation::SetWinAnimBetValue(const std::string& number, float amount)
{
    const auto n = PictureNumber(number);
    if (!n) return;
    const auto i = static_cast<std::size_t>(*n - 1);
    // Amounts add up: 50 and then 20 on "3" leave 70 at index 2. The total is kept even when the
    // picture has no label.
    WinAnimBetValues[i] += amount;
    if (eng::Label* label = WinAnimBetTexts[i].Get()) label->text = Families::Roulette::PointsText(WinAnimBetValues[i]);
}

float WinAimation::GetWinAnimBetValue(const std::string& number) const
{
    const auto n = PictureNumber(number);
    return n ? WinAnimBetValues[static_cast<std::size_t>(*n - 1)] : 0.0f;
}

// Must run before the stakes are filled in afresh, because SetWinAnimBetValue adds to what is
// already there.
void WinAimation::ClearWinAnimBetValues()
{
    WinAnimBetValues.fill(0);
    for (const auto& handle : WinAnimBetTexts)
        if (eng::Label* label = handle.Get()) label->text = "0";
}

}  // namespace Yarvo
