/*
 * Turns clicks and key presses on one bet position into calls on the screen's BetManager, and
 * draws what the book reports back: the chip label and the staked or unstaked picture. Read stores
 * the screen's values, Awake resolves the button, image and chip parent from them, and Start binds
 * the clicks, so they must run in that order. Stakes are decided in the manager, not here.
 */
#include "games/common/BetAmount.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "games/common/BetManager.h"
#include "games/common/ChipsGrand.h"
#include "games/common/Text.h"
#include "games/common/UIManager.h"

namespace Common {

void BetAmount::Read(const eng::Props& props)
{
    m_chipsParentPath = props.Get<std::string>("chipsParrent", "");
    m_rightClickClears = props.Get<bool>("rightClickClears", false);
    const std::string kind = props.Get<std::string>("kind", "ordinary");
    // An unknown kind is logged and the position keeps its default, Ordinary.
    if (kind == "group") m_kind = PositionKind::Group;
    else if (kind == "special") m_kind = PositionKind::Special;
    else if (kind != "ordinary") Log::Warning("BetAmount: unknown kind '{}' ({})", kind, props.Context());
}

void BetAmount::Awake()
{
    BetButton = eng::Handle<eng::Button>(GetComponent<eng::Button>());
    buttonImage = eng::Handle<eng::Image>(GetComponent<eng::Image>());
    // With no path given, the chip label hangs under the position's own object.
    chipsParrent = eng::Handle<eng::SceneObject>(m_chipsParentPath.empty() ? &Object()
                                                                           : Object().Find<eng::SceneObject>(m_chipsParentPath));
}

void BetAmount::Start()
{
    if (eng::Button* button = BetButton.Get()) {
        button->onClick.AddListener(*this, [this] { OnBetButtonClicked(); });
        if (m_rightClickClears) button->onRightClick.AddListener(*this, [this] { OnRightClickClearBet(); });
    }
    ShowPicture(false);
}

void BetAmount::OnBetButtonClicked()
{
    if (BetManager* bets = BetManager::Instance()) bets->PlaceChip(*this);
}

void BetAmount::OnRightClickClearBet()
{
    if (BetManager* bets = BetManager::Instance()) bets->ClearPosition(*this);
}

// A key press does not go through the button, so its interactable and active states are checked
// here before the click is repeated.
void BetAmount::PlaceBetProgrammatically()
{
    const eng::Button* button = BetButton.Get();
    if (!button || !button->interactable) {
        Log::Info("🚫 Button {} is not interactable!", Object().Name());
        return;
    }
    if (!Object().ActiveInHierarchy()) {
        Log::Info("🚫 Button {} is not active!", Object().Name());
        return;
    }
    OnBetButtonClicked();
}

std::string BetAmount::SpotName() const { return Object().Name(); }

bool BetAmount::SpotInteractable() const
{
    const eng::Button* button = BetButton.Get();
    return button && button->interactable;
}

bool BetAmount::SpotActive() const { return Object().ActiveInHierarchy(); }

// The label is copied from the UIManager's template at the first stake and reused afterwards.
// Without a template or parent nothing is shown, but the stake stands.
void BetAmount::ShowChips(float stake)
{
    if (!currentChips) {
        const UIManager* ui = UIManager::Instance();
        const eng::SceneObject* templ = ui ? ui->ChipsTemplate() : nullptr;
        eng::SceneObject* parent = chipsParrent.Get();
        if (!templ || !parent) return;
        eng::SceneObject& copy = Eng().Instantiate(*templ, parent);
        copy.SetActive(true);
        currentChips = eng::Handle<ChipsGrand>(copy.GetComponent<ChipsGrand>());
    }
    if (ChipsGrand* chips = currentChips.Get()) chips->SetValue(ShownNumber(stake));
}

void BetAmount::RemoveChips()
{
    if (ChipsGrand* chips = currentChips.Get()) Eng().Destroy(chips->Object());
    // The emptied handle makes the next ShowChips create a new label.
    currentChips.Reset();
}

void BetAmount::ShowPicture(bool staked)
{
    const BetManager* bets = BetManager::Instance();
    eng::Image* image = buttonImage.Get();
    if (!bets || !image) return;
    const std::string& sprite = staked ? bets->m_GreenSprite : bets->m_RedSprite;
    // An empty sprite name leaves the current picture in place.
    if (!sprite.empty()) image->sprite = sprite;
}

}  // namespace Common
