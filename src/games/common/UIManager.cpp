#include "games/common/UIManager.h"

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "games/common/ApiHandler.h"
#include "games/common/BetAmount.h"
#include "games/common/BetManager.h"
#include "games/common/PlayerData.h"
#include "games/common/Services.h"
#include "games/common/SoundManager.h"
#include "games/common/Text.h"

namespace Common {

namespace {

constexpr const char* kObjectKeys[] = {
    "m_TimerText", "m_TotalBetPlaced", "m_TotalWinAmount", "m_TotalWinAmount_Popup", "m_WinNumber", "m_WinDrawTime",
    "dateInputField", "m_BetNotAcceptedText", "m_BetButton", "m_DoubleButton", "m_RebetButton", "m_ClearButton",
    "m_CloseButton", "m_InfoButton", "m_InfoButtonClose", "cancelLastBetButton", "m_TakeButton", "claimButton",
    "claimInputField", "m_NotEnoughCoins", "m_InfoPanel", "m_BetOkGlow", "m_TakeWinPopUp", "m_BetNotAccepted",
    "DefaultPin", "RedPin", "chipsTemplate",
};

void SetActive(const eng::Handle<eng::SceneObject>& object, bool active)
{
    if (eng::SceneObject* o = object.Get()) o->SetActive(active);
}

template <class T>
void SetActiveOf(const eng::Handle<T>& component, bool active)
{
    if (T* c = component.Get()) c->Object().SetActive(active);
}

void SetText(const eng::Handle<eng::Label>& label, const std::string& text)
{
    if (eng::Label* l = label.Get()) l->text = text;
}

void SetInteractable(const eng::Handle<eng::Button>& button, bool value)
{
    if (eng::Button* b = button.Get()) b->interactable = value;
}

SoundManager* Sound() { return SoundManager::Instance(); }

}  // namespace

void UIManager::Read(const eng::Props& props)
{
    for (const char* key : kObjectKeys) {
        std::string path = props.Get<std::string>(key, "");
        if (!path.empty()) m_paths.emplace_back(key, std::move(path));
    }
    m_betablePaths = props.Get<std::vector<std::string>>("m_BetableButtons", {});
    mainMenuScence = props.Get<std::string>("mainMenuScence", mainMenuScence);
}

void UIManager::Awake()
{
    auto path = [this](const char* key) -> const std::string* {
        for (const auto& [k, p] : m_paths)
            if (k == key) return &p;
        return nullptr;
    };
    auto object = [&](const char* key) {
        const std::string* p = path(key);
        return eng::Handle<eng::SceneObject>(p ? Find<eng::SceneObject>(*p) : nullptr);
    };
    auto label = [&](const char* key) {
        const std::string* p = path(key);
        return eng::Handle<eng::Label>(p ? Find<eng::Label>(*p) : nullptr);
    };
    auto button = [&](const char* key) {
        const std::string* p = path(key);
        return eng::Handle<eng::Button>(p ? Find<eng::Button>(*p) : nullptr);
    };
    m_TimerText = label("m_TimerText");
    m_TotalBetPlaced = label("m_TotalBetPlaced");
    m_TotalWinAmount = label("m_TotalWinAmount");
    m_TotalWinAmount_Popup = label("m_TotalWinAmount_Popup");
    m_WinNumber = label("m_WinNumber");
    m_WinDrawTime = label("m_WinDrawTime");
    dateInputField = label("dateInputField");
    m_BetNotAcceptedText = label("m_BetNotAcceptedText");
    m_BetButton = button("m_BetButton");
    m_DoubleButton = button("m_DoubleButton");
    m_RebetButton = button("m_RebetButton");
    m_ClearButton = button("m_ClearButton");
    m_CloseButton = button("m_CloseButton");
    m_InfoButton = button("m_InfoButton");
    m_InfoButtonClose = button("m_InfoButtonClose");
    cancelLastBetButton = button("cancelLastBetButton");
    m_TakeButton = button("m_TakeButton");
    claimButton = button("claimButton");
    if (const std::string* p = path("claimInputField")) claimInputField = eng::Handle<eng::InputField>(Find<eng::InputField>(*p));
    m_NotEnoughCoins = object("m_NotEnoughCoins");
    m_InfoPanel = object("m_InfoPanel");
    m_BetOkGlow = object("m_BetOkGlow");
    m_TakeWinPopUp = object("m_TakeWinPopUp");
    m_BetNotAccepted = object("m_BetNotAccepted");
    DefaultPin = object("DefaultPin");
    RedPin = object("RedPin");
    chipsTemplate = object("chipsTemplate");
    for (const std::string& p : m_betablePaths) m_BetableButtons.emplace_back(Find<eng::Button>(p));
}

bool UIManager::PrinterMode() const
{
    const ApiHandler* api = ApiHandler::Instance();
    return api ? api->isPrinterEnabled : true;
}

void UIManager::Start()
{
    SetActive(m_TakeWinPopUp, false);
    Eng().Time().SetTargetFrameRate(60);
    SetText(dateInputField, eng::FormatDate(eng::DatePicker::Today()));
    SetActive(m_NotEnoughCoins, false);
    SetActive(m_InfoPanel, false);
    SetActive(m_BetNotAccepted, false);

    auto bind = [this](const eng::Handle<eng::Button>& b, void (UIManager::*fn)()) {
        if (eng::Button* button = b.Get()) button->onClick.AddListener(*this, [this, fn] { (this->*fn)(); });
    };
    bind(m_BetButton, &UIManager::OnBetButtonClicked);
    bind(m_DoubleButton, &UIManager::OnDoubleButtonClicked);
    bind(m_RebetButton, &UIManager::OnRebetButtonClicked);
    bind(m_ClearButton, &UIManager::OnClearButtonClicked);
    bind(m_CloseButton, &UIManager::OnCloseButtonClicked);
    bind(m_InfoButton, &UIManager::InfoButton);
    bind(m_InfoButtonClose, &UIManager::OnInfoCloseButtonClicked);
    // Take is bound by the claims part of the screen once it exists.

    if (PrinterMode()) {
        SetActiveOf(claimButton, true);
        SetActiveOf(claimInputField, true);
        SetActiveOf(m_TakeButton, false);
    } else {
        SetActiveOf(m_TakeButton, true);
        if (eng::Button* bet = m_BetButton.Get()) {
            if (auto* text = bet->Object().GetComponentInChildren<eng::Label>(true)) text->text = "Bet";
        }
        SetActiveOf(claimButton, false);
        SetActiveOf(claimInputField, false);
    }
    bind(cancelLastBetButton, &UIManager::OnCancelLastBetClicked);

    const bool mobile = IsMobile();
    if (eng::InputField* field = claimInputField.Get()) {
        field->interactable = !mobile;
        field->Object().SetActive(!mobile);
    }
    SetActiveOf(claimButton, !mobile);
}

void UIManager::Update()
{
    auto& input = eng::Input::Of(Eng());
    if (!(input.GetKeyDown(eng::Key::Enter) || input.GetKeyDown(eng::Key::KeypadEnter))) return;
    // Enter that closes a typed or scanned ticket id belongs to its field, never to Bet.
    if (input.FocusedField() != nullptr) return;
    if (eng::Button* bet = m_BetButton.Get(); bet && bet->interactable) OnBetButtonClicked();
}

void UIManager::OnBetButtonClicked()
{
    if (eng::Label* win = m_TotalWinAmount.Get(); win && win->text != "0") {
        win->text = "0";
        SetText(m_TotalWinAmount_Popup, "0");
    }
    BetManager* bets = BetManager::Instance();
    if (!bets || bets->GetTotalBetAmount() <= 0) return;
    SetInteractable(m_RebetButton, true);
    bets->CheckPlayerPlacedBets();
    StopBetGlow();
    if (!PrinterMode()) SetButtonInteractable(false);
}

void UIManager::OnDoubleButtonClicked()
{
    BetManager* bets = BetManager::Instance();
    PlayerData* player = PlayerData::Instance();
    if (!bets) return;
    if ((player ? player->totalCoins : 0.0f) < bets->GetTotalBetAmount()) {
        Log::Info("Not enough coins Double Wala!");
        ShowNotEnoughCoins();
        return;
    }
    if (SoundManager* s = Sound()) s->PlayButtonClickSound();
    bets->DoubleBet();
}

void UIManager::OnRebetButtonClicked()
{
    if (BetManager* bets = BetManager::Instance()) bets->Rebet();
}

void UIManager::OnClearButtonClicked()
{
    StopBetGlow();
    if (BetManager* bets = BetManager::Instance()) bets->ClearAllBetAndReturnCoins();
}

void UIManager::OnCancelLastBetClicked()
{
    if (BetManager* bets = BetManager::Instance()) bets->CancelLastBet();
}

void UIManager::OnCloseButtonClicked()
{
    if (SoundManager* s = Sound()) s->PlayButtonClickSound();
    Eng().LoadScreen(mainMenuScence);
}

void UIManager::InfoButton() { SetActive(m_InfoPanel, true); }

void UIManager::OnInfoCloseButtonClicked()
{
    SetActive(m_InfoPanel, false);
    // The info panel's date pickers are hidden here once the info panel exists.
}

void UIManager::SetButtonInteractable(bool value)
{
    SetInteractable(m_BetButton, value);
    SetInteractable(m_DoubleButton, value);
    SetInteractable(m_RebetButton, value);
    SetInteractable(m_ClearButton, value);
    for (const auto& b : m_BetableButtons) SetInteractable(b, value);
}

void UIManager::SetTotalBetPlacedValue()
{
    if (const BetManager* bets = BetManager::Instance()) SetText(m_TotalBetPlaced, bets->TotalBetToString());
}

eng::Routine UIManager::HideAfter(eng::Handle<eng::SceneObject> object, double seconds)
{
    co_await eng::WaitSeconds(seconds);
    SetActive(object, false);
}

void UIManager::ShowNotEnoughCoins()
{
    SetActive(m_NotEnoughCoins, true);
    StartRoutine(HideAfter(m_NotEnoughCoins, 2.0));
}

void UIManager::ShowBetNotAccepted()
{
    SetText(m_BetNotAcceptedText, "Bet not accepted. Please try again.");
    SetActive(m_BetNotAccepted, true);
    StartRoutine(HideAfter(m_BetNotAccepted, 3.0));
}

eng::Routine UIManager::BetGlow(double interval)
{
    for (;;) {
        if (eng::SceneObject* glow = m_BetOkGlow.Get()) glow->SetActive(!glow->ActiveSelf());
        co_await eng::WaitSeconds(interval);
    }
}

void UIManager::StartBetGlow(double interval)
{
    StopRoutine(betGlowRoutine);
    betGlowRoutine = StartRoutine(BetGlow(interval));
}

void UIManager::StopBetGlow()
{
    StopRoutine(betGlowRoutine);
    SetActive(m_BetOkGlow, false);
}

void UIManager::StopBetWinGlow()
{
    if (isWinSpriteChanged) StopSpriteChange();
}

void UIManager::StopSpriteChange()
{
    SetActive(DefaultPin, true);
    SetActive(RedPin, false);
    // The winning-position blink routines are stopped here once the blink exists.
    if (const BetManager* bets = BetManager::Instance()) {
        for (const auto& position : bets->Positions())
            if (BetAmount* p = position.Get()) p->ShowPicture(false);
    }
    isWinSpriteChanged = false;
}

void UIManager::SetTotalWinAmountValue()
{
    const ApiHandler* api = ApiHandler::Instance();
    if (!api) return;
    winAmount = api->m_winAmount;
    if (PrinterMode()) {
        SetText(m_TotalWinAmount, PlainNumber(winAmount));
        SetText(m_TotalWinAmount_Popup, PlainNumber(winAmount));
        SetText(m_TotalBetPlaced, PlainNumber(api->m_playAmount));
        return;
    }
    if (winAmount == 0) {
        if (BetManager* bets = BetManager::Instance()) bets->ClearPlayerBetsAndNoReturnCoins();
    }
    if (winAmount > 0) {
        SetInteractable(m_TakeButton, true);
        isWinValueClaimed = false;
    } else {
        SetButtonInteractable(true);
        isWinValueClaimed = true;
        SetInteractable(m_TakeButton, false);
    }
    SetText(m_TotalWinAmount, PlainNumber(winAmount));
    SetText(m_TotalWinAmount_Popup, PlainNumber(winAmount));
}

void UIManager::CheckPreviousWinnValue()
{
    const ApiHandler* api = ApiHandler::Instance();
    if (!api) return;
    if (PrinterMode()) {
        SetTotalWinAmountValue();
        return;
    }
    if (api->m_winAmount <= 0) {
        Log::Error("No Previous Win Value Claimed");
        SetInteractable(m_TakeButton, false);
        isWinValueClaimed = true;
        SetActive(m_TakeWinPopUp, false);
        return;
    }
    Log::Info("Previous Win Value");
    SetText(m_TotalWinAmount, PlainNumber(api->m_winAmount));
    SetText(m_TotalWinAmount_Popup, PlainNumber(api->m_winAmount));
    SetInteractable(m_TakeButton, true);
    SetButtonInteractable(false);
    isWinValueClaimed = false;
    if (ApiHandler* handler = ApiHandler::Instance()) handler->FetchDrawBalance();
    SetActive(m_TakeWinPopUp, true);
}

void UIManager::RotateWheel()
{
    if (!PrinterMode() && !isWinValueClaimed) {
        Log::Error("NO ROTATION FOR THIS TIME!");
        return;
    }
    Log::Error("ROTATION FOR THIS TIME!");
    StartReveal();
}

void UIManager::OnRevealEnd()
{
    ApiHandler* api = ApiHandler::Instance();
    BetManager* bets = BetManager::Instance();
    if (SoundManager* s = Sound()) s->StopWheelRotateSound();
    if (api && api->m_winAmount > 0) {
        if (SoundManager* s = Sound()) s->PlayWinSound();
        if (!PrinterMode()) SetActive(m_TakeWinPopUp, true);
        api->FetchDrawBalance();
    } else if (bets && bets->GetTotalBetAmount() > 0) {
        if (SoundManager* s = Sound()) s->PlayLooseSound();
        bets->ClearPlayerBetsAndNoReturnCoins();
    }
    if (PrinterMode()) {
        if (bets) bets->ClearAllBetAndReturnCoins();
        SetButtonInteractable(true);
    }
    // The info panel's cancel-ticket button is enabled here once the info panel exists.
    if (api) {
        api->GetTimer();
        api->FetchNextDrawTime();
        api->FetchLastDrawResults();
    }
    SetTotalWinAmountValue();
    // The winning position blinks here once the winning-position blink exists.
}

}  // namespace Common
