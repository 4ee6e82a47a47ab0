#pragma once
// The screen's bet book and everything that feeds it: the chip buttons and their highlight, the
// ten positions, the digit keys with hold-to-repeat, and the balance mirror and labels the book
// moves. One per game screen; each game's class derives from it.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Controls.h"
#include "engine/Handle.h"
#include "engine/Singleton.h"
#include "games/common/BetBook.h"
#include "games/common/GameProfile.h"
#include "games/common/KeyBetting.h"

namespace eng {
class Props;
}

namespace Common {

class BetAmount;

class BetManager : public eng::ScreenSingleton<BetManager>, public BetBookHost {
public:
    static constexpr const char* kTypeName = "BetManager";
    explicit BetManager(const GameProfile& profile);

    void Read(const eng::Props& props);
    void Awake() override;
    void Start() override;
    /// The key scan and the hold step, while `useKeyboard` and no text field has the focus.
    void Update() override;

    void SetCurrentBet(float value) { book.SetCurrentBet(value); }
    /// A position's click: the book's placement with both checks; a group position places one
    /// chip on each of its members instead.
    virtual void PlaceChip(BetAmount& position);
    /// A position's right click, where the screen binds it: the book's clear of that position.
    virtual void ClearPosition(BetAmount& position);
    /// The members of a group position (the game's rule; by default none).
    virtual std::vector<BetSpot*> GroupMembers(const BetAmount& group) const;
    /// Highlights the chip button: scale 1.1 (or the tint `selectedChipTint`) and its selected
    /// picture; the previous one goes back.
    virtual void SetBetGlow(eng::SceneObject& button);
    void PlaceBetOnNumber(int numberIndex);
    void ResetHoldState() { keys.ResetHoldState(); }
    void StopAllHolding() { keys.StopAllHolding(); }

    // The book's operations, as the other classes call them.
    void AddBets(BetAmount& bet, float amount);
    void CancelLastBet() { book.CancelLastBet(); }
    void ClearAllBetAndReturnCoins() { book.ClearAllBetAndReturnCoins(); }
    void ClearPlayerBetsAndNoReturnCoins() { book.ClearPlayerBetsAndNoReturnCoins(); }
    void ClearAtBetsClose() { book.ClearAtBetsClose(); }
    void Rebet() { book.Rebet(); }
    void DoubleBet() { book.DoubleBet(); }
    float GetTotalBetAmount() const { return book.GetTotalBetAmount(); }
    std::string TotalBetToString() const { return book.TotalBetToString(); }
    /// The board is sold; false (and the board stays as it is) while the last sale awaits its answer.
    bool CheckPlayerPlacedBets();
    void AddPlayerPrevBet() { book.AddPlayerPrevBet(); }
    void StoreRebet() { book.StoreRebet(); }
    void RebuildPreviousBets(const std::vector<PreviousBetData>& previousBets);

    // BetBookHost.
    float TotalCoins() const override;
    void AddCoins(float amount) override;
    bool SubtractCoins(float amount) override;
    void SetTotalBetPlacedValue(float total) override;
    void ShowNotEnoughCoins() override;
    void StartBetGlow(double interval) override;
    void StopBetWinGlow() override;
    void SetRebetInteractable(bool value) override;
    void PlayButtonClickSound() override;
    void CreateBet(const std::string& totalBet, const std::vector<SimpleDraw>& draws) override;
    bool ClearsOnSend() const override;
    void BoardCleared(bool unsentBack) override;
    /// The draw owner's close of this draw's bets.
    bool BetsClosed() const override;

    /// The positions in the screen's order (digits 1..9, then 0).
    const std::vector<eng::Handle<BetAmount>>& Positions() const { return betAmountButtons; }
    /// The chip buttons of the screen's `chips`, in their order.
    const std::vector<eng::Handle<eng::Button>>& ChipButtons() const { return m_chipButtons; }

    BetBook book;
    KeyBetting keys;
    bool useKeyboard = true;
    std::vector<eng::Handle<BetAmount>> betAmountButtons;
    std::string m_RedSprite, m_GreenSprite;
    /// Chip button name -> (selected picture, normal picture), from the screen's chips.
    std::map<std::string, std::pair<std::string, std::string>> chipSprites;
    eng::Handle<eng::SceneObject> lastSelectedButton;
    /// When set, the chosen chip's image takes this colour instead of growing, and the chip chosen
    /// before it gets its own colour back.
    std::optional<eng::Color> selectedChipTint;
    /// Each tinted chip button's colour before its first tint (compared, never dereferenced).
    std::map<const eng::SceneObject*, eng::Color> originalButtonColors;
    float& currentBetAmount;

protected:
    /// The common chip choice with the sizes moved by `TweenChipChoice` instead of set; returns
    /// the chip chosen before when it is another one, else nullptr.
    eng::SceneObject* SetBetGlowTweened(eng::SceneObject& button);

private:
    struct Chip {
        std::string path;
        float value = 0;
    };
    const GameProfile* m_profile;
    std::vector<std::string> m_positionPaths;
    std::vector<Chip> m_chips;
    std::vector<eng::Handle<eng::Button>> m_chipButtons;
    std::string m_defaultGlowPath;
};

/// The chip chosen `before` (when it is another one) shrinks back to 1 in 0.2 s; `chosen` grows to
/// 1.1 in 0.5 s.
void TweenChipChoice(eng::SceneObject* before, eng::SceneObject& chosen);

}  // namespace Common
