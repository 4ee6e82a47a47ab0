/*
 * Passes balance replies, stakes and refunds to the current DrawState and shows the resulting
 * mirror in a label. The mirror is not held here: GetTotalCoins asks the draw owner and falls back
 * to the last saved figure. Read must run before Awake or OnDuplicate, since both find the label
 * by the path it stores. A reply that raises the balance can start the CountUp routine, which
 * writes precomputed texts into the label one after another.
 */
#include "games/common/PlayerData.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "games/common/ApiHandler.h"
#include "games/common/Services.h"
#include "games/common/Text.h"
#include "games/common/UIManager.h"
#include "platform/Numbers.h"
#include "platform/Store.h"

namespace Common {

PlayerData* PlayerData::Instance() { return static_cast<PlayerData*>(CurrentOf(typeid(PlayerData))); }

void PlayerData::Read(const eng::Props& props) { m_coinsPath = props.Get<std::string>("m_Coins", ""); }

void PlayerData::Awake()
{
    if (!m_coinsPath.empty()) m_Coins = Find<eng::Label>(m_coinsPath);
}

void PlayerData::OnDuplicate(PerGameSurvivor& survivor)
{
    // The survivor's label belonged to the screen it was created on; this screen's label is the
    // one on show now.
    auto& keeper = static_cast<PlayerData&>(survivor);
    if (!m_coinsPath.empty()) {
        if (auto* label = Find<eng::Label>(m_coinsPath)) keeper.m_Coins = eng::Handle<eng::Label>(label);
    }
    keeper.UpdateCoinUI();
}

float PlayerData::GetTotalCoins() const
{
    const DrawState* draw = ApiHandler::Draw();
    // m_lastKnown changes in SaveCoins alone, so the fallback is the last saved balance, or 0
    // before the first save.
    return draw && draw->BalanceKnown() ? static_cast<float>(draw->Mirror()) : m_lastKnown;
}

void PlayerData::SetPlayerBalance(bool animate)
{
    ApiHandler* api = ApiHandler::Instance();
    if (!api) return;
    eng::Handle<PlayerData> self(this);
    // The stamp is taken before the request goes out, so the owner can tell a reply asked before a
    // sale from a later one. The handle covers a reply that arrives after this object is gone.
    const std::uint64_t asked = api->draw.BalanceAsked();
    api->GetUserBalance([self, animate, asked](float value) {
        if (PlayerData* p = self.Get()) p->OnBalanceReceived(value, animate, asked);
    });
}

void PlayerData::OnBalanceReceived(float value, bool animate)
{
    if (const DrawState* draw = ApiHandler::Draw()) OnBalanceReceived(value, animate, draw->BalanceAsked());
}

void PlayerData::OnBalanceReceived(float value, bool animate, std::uint64_t asked)
{
    DrawState* draw = ApiHandler::Draw();
    if (!draw) return;
    // Read before ServerBalance changes the mirror; afterwards the start of the count-up would be
    // lost.
    const float from = GetTotalCoins();
    if (!draw->ServerBalance(value, asked)) {
        // Asked before an open sale was charged: its figure could undo the charge.
        Log::Info("A balance read before the last sale was settled is set aside.");
        return;
    }
    if (animate && GetTotalCoins() > from) {
        // An earlier count-up would go on writing its own texts into the same label.
        StopRoutine(m_countUp);
        m_countUp = StartRoutine(CountUp(from, GetTotalCoins()));
    }
    if (logsBalance) Log::Info("Player Balance: {}", PlainNumber(GetTotalCoins()));
}

void PlayerData::AddCoins(float amount)
{
    if (DrawState* draw = ApiHandler::Draw()) draw->Refund(amount);
}

bool PlayerData::SubtractCoins(float amount)
{
    DrawState* draw = ApiHandler::Draw();
    if (!draw) return false;
    if (draw->Debit(amount)) return true;
    // Closed bets are refused without the banner, because the balance is not the reason.
    if (draw->BetsClosed()) return false;
    if (UIManager* ui = UIManager::Instance()) ui->ShowNotEnoughCoins();
    Log::Info("Not enough coins!");
    return false;
}

void PlayerData::SaveCoins()
{
    m_lastKnown = GetTotalCoins();
    if (platform::IStore* store = GameStore()) {
        store->SetString("PlayerCoins", PlainNumber(GetTotalCoins()));
        if (auto saved = store->Save(); !saved) Log::Error("PlayerCoins not saved: {}", saved.error());
    }
    UpdateCoinUI();
}

void PlayerData::UpdateCoinUI()
{
    if (eng::Label* label = m_Coins.Get()) label->text = CoinText(GetTotalCoins());
}

std::vector<long long> PlayerData::DecaySequence(double target)
{
    std::vector<long long> values;
    double v = target;
    // Each step keeps two thirds of the unrounded value, and a repeated rounding is skipped: 8
    // gives 8, 5, 4, 2 (from 2.37), nothing for 1.58, then 1, and 0 is added after the loop.
    while (v >= 1) {
        const long long rounded = platform::RoundHalfEven(v);
        if (values.empty() || values.back() != rounded) values.push_back(rounded);
        v *= static_cast<double>(0.6666667f);
    }
    values.push_back(0);
    return values;
}

std::vector<double> PlayerData::CountUpValues(float from, float to)
{
    const double fi = std::floor(static_cast<double>(from));
    const double ti = std::floor(static_cast<double>(to));
    const double frac = static_cast<double>(to) - ti;
    std::vector<double> values;
    if (ti - fi <= 0) return values;
    auto steps = DecaySequence(ti - fi);
    // The steps are distances from the start, so they run backwards to count up. From 10.5 to
    // 12.25 the steps 0, 1, 2 give 10.25, 11.25, 12.25, and the exact target follows once more.
    // When the whole part does not grow, the list stays empty and CountUp just refreshes the
    // label.
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) values.push_back(fi + static_cast<double>(*it) + frac);
    values.push_back(static_cast<double>(to));
    return values;
}

std::vector<std::string> PlayerData::CountUpTexts(float from, float to, std::string (*text)(double))
{
    std::vector<std::string> texts;
    for (const double v : CountUpValues(from, to)) texts.push_back(text(v));
    return texts;
}

eng::Routine PlayerData::CountUp(float from, float to)
{
    std::vector<std::string> texts;
    for (const double v : CountUpValues(from, to)) texts.push_back(CoinText(v));
    if (texts.empty()) {
        UpdateCoinUI();
        co_return;
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // The handle is resolved at every step, because the label may go or be replaced by
        // OnDuplicate during a wait.
        if (eng::Label* label = m_Coins.Get()) label->text = texts[i];
        if (i + 1 < texts.size()) co_await eng::WaitSeconds(0.08);
    }
}

}  // namespace Common
