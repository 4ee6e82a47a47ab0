#pragma once
// The balance mirror's label: the mirror itself is the screen's draw owner's (DrawState), the
// server's balance less the stakes it does not hold yet. Balance replies and stakes go to the
// owner through here; the label shows its value with two decimals (or as a game's `CoinText`
// says), stored under "PlayerCoins" (never read back). Survives screen changes once per game; the
// duplicate created by a reopened screen hands its screen's balance label over before it goes.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Controls.h"
#include "engine/Handle.h"
#include "games/common/PerGame.h"
#include "games/common/Text.h"

namespace eng {
class Props;
}

namespace Common {

class PlayerData : public PerGameSurvivor {
public:
    static constexpr const char* kTypeName = "PlayerData";
    /// The mirror of the game whose screen is in use, or nullptr.
    static PlayerData* Instance();

    void Read(const eng::Props& props);
    void Awake() override;

    /// Requests the balance (through the screen's ApiHandler) and sets the mirror from the reply.
    void SetPlayerBalance(bool animate);
    /// A balance reply, asked now: the owner takes it unless a sale is open.
    void OnBalanceReceived(float value, bool animate);
    /// A balance reply of a request asked with the owner's stamp `asked`.
    void OnBalanceReceived(float value, bool animate, std::uint64_t asked);
    /// A refund of unsent stakes (negative: a debit without a check); the owner caps it.
    void AddCoins(float amount);
    /// Takes `amount` when the mirror holds it and bets are open; otherwise false (and the banner
    /// when the mirror is short).
    bool SubtractCoins(float amount);
    /// Stores the mirror under "PlayerCoins" at once and updates the label.
    void SaveCoins();
    /// The label shows the mirror as `CoinText` writes it.
    void UpdateCoinUI();
    /// The mirror (0 while no game screen is open).
    float GetTotalCoins() const;

    /// The values a count-up from `from` to `to` shows, in order, as `text` writes them.
    static std::vector<std::string> CountUpTexts(float from, float to, std::string (*text)(double) = &TwoDecimals);
    /// The decay sequence of a whole amount: 100 -> 100, 67, 44, ..., 1, 0 (halves to even).
    static std::vector<long long> DecaySequence(double target);

    eng::Handle<eng::Label> m_Coins;

protected:
    PlayerData() = default;
    /// Every balance reply is logged as "Player Balance: <value>" (a game may keep it quiet).
    bool logsBalance = true;
    /// The balance label's text of `value`: two decimals unless a game writes it otherwise.
    virtual std::string CoinText(double value) const { return TwoDecimals(value); }

private:
    void OnDuplicate(PerGameSurvivor& survivor) override;
    const std::type_info& Family() const override { return typeid(PlayerData); }
    eng::Routine CountUp(float from, float to);
    static std::vector<double> CountUpValues(float from, float to);

    std::string m_coinsPath;
    float m_lastKnown = 0;  // the mirror last shown, for a screen whose owner has no balance yet
    eng::RoutineHandle m_countUp;
};

}  // namespace Common
