#include "games/quenmar/UIManager.h"

#include "engine/Log.h"
#include "engine/Registry.h"
#include "games/quenmar/Quenmar.h"

namespace Quenmar {

namespace {

const Common::Binding<UIManager> kBindings[] = {
    COMMON_BINDING(UIManager, m_BottomMessageBox),
    COMMON_BINDING(UIManager, m_DemoGameMessage),
    COMMON_BINDING(UIManager, TimerGlow),
};

constexpr const char* kGreeting = "Please Bet to Start Game . Minimum Bet=1";
constexpr const char* kGreetingAfterMessage = "Please Bet to Start Game . Minimum Bet -1";

}  // namespace

void UIManager::Read(const eng::Props& props)
{
    Common::UIManager::Read(props);
    m_ownPaths.Read<UIManager>(props, kBindings);
    blinkInterval = props.Get<double>("blinkInterval", blinkInterval);
}

void UIManager::Awake()
{
    Common::UIManager::Awake();
    m_ownPaths.Bind<UIManager>(*this, kBindings);
}

void UIManager::Start()
{
    Common::UIManager::Start();
    SetDemoGameMessage("");
    SetBottomMessage(kGreeting);
    if (eng::SceneObject* glow = TimerGlow.Get()) glow->SetActive(false);
}

void UIManager::SetBottomMessage(const std::string& text)
{
    // A newer message is not taken down by an older message's timer.
    StopRoutine(m_messageReset);
    if (eng::Label* label = m_BottomMessageBox.Get()) label->text = text;
}

void UIManager::SetBottomMessage(const std::string& text, std::optional<eng::Color> colour)
{
    SetBottomMessage(text);
    if (eng::Label* label = m_BottomMessageBox.Get(); label && colour) label->color = *colour;
}

std::string UIManager::BottomMessage() const
{
    const eng::Label* label = m_BottomMessageBox.Get();
    return label ? label->text : std::string{};
}

void UIManager::SetDemoGameMessage(const std::string& text)
{
    if (eng::Label* label = m_DemoGameMessage.Get()) label->text = text;
}

eng::Routine UIManager::ResetMessageAfter(double seconds)
{
    co_await eng::WaitSeconds(seconds);
    if (eng::Label* label = m_BottomMessageBox.Get()) label->text = kGreetingAfterMessage;
}

void UIManager::ShowMaxBetReached()
{
    SetBottomMessage("Maximum Bet Limit is 5000.");
    m_messageReset = StartRoutine(ResetMessageAfter(2.0));
}

void UIManager::ShowScoreInsufficient() { SetBottomMessage("Score Insufficient."); }

void UIManager::OnBetAccepted() { SetBottomMessage("Your Bet Has Been Accepted."); }

void UIManager::OnBetsClosed()
{
    const ApiHandler* api = ApiHandler::Instance();
    if (api && api->isPrinterEnabled) SetDemoGameMessage("");
    const Common::BetManager* bets = Common::BetManager::Instance();
    if (!bets || bets->GetTotalBetAmount() < 1) SetBottomMessage("Bet Time Over.");
}

void UIManager::BlackMessageBoxCheck()
{
    const ApiHandler* api = ApiHandler::Instance();
    const Common::BetManager* bets = Common::BetManager::Instance();
    const bool printer = api ? api->isPrinterEnabled : true;
    // The board is emptied when bets close, so a paid draw is known by its accepted bet.
    const bool paid = (api && api->PaidThisDraw()) || (bets && bets->GetTotalBetAmount() > 0);
    const RevealMessages m = RevealMessagesFor(printer, paid);
    if (printer) SetDemoGameMessage(m.demoGame);
    SetBottomMessage(m.bottom);
}

eng::Routine UIManager::Blink()
{
    for (;;) {
        if (eng::SceneObject* glow = TimerGlow.Get()) glow->SetActive(!glow->ActiveSelf());
        co_await eng::WaitSeconds(blinkInterval);
    }
}

void UIManager::StartTimerBlink()
{
    if (m_blink.Running()) return;
    m_blink = StartRoutine(Blink());
}

void UIManager::StopTimerBlink()
{
    if (!m_blink.Running()) return;
    StopRoutine(m_blink);
    if (eng::SceneObject* glow = TimerGlow.Get()) glow->SetActive(false);
}

void UIManager::OnPositionClicked()
{
    const ApiHandler* api = ApiHandler::Instance();
    if (api && api->isPrinterEnabled) SetDemoGameMessage("");
}

void UIManager::SetWinGlow(const std::string& number) { Log::Info("SetWinGlow called with number: {}", number); }

}  // namespace Quenmar
