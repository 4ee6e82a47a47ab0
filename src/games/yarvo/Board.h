#pragma once
// The Yarvo board: positions covering one or more of the twelve pictures, special positions whose
// chip is also shown spread evenly over their targets (only their own stake is booked and sent),
// a stake badge on every position, a chip label whose picture follows the stake, the chip chosen
// with plus and minus, and chip labels dragged onto the tray to take a stake back.

#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Controls.h"
#include "engine/Handle.h"
#include "games/common/BetAmount.h"
#include "games/common/BetManager.h"
#include "games/common/Typed.h"

namespace eng {
class Props;
}

namespace Yarvo {

class BetAmount final : public Common::BetAmount {
public:
    /// The common keys and `BetValues`, `isSpecialBet`, `specialBetTargets` (paths),
    /// `m_BetInfo`, `m_BetInfoValue`, `m_Tick`, `m_GreenGlow`, `specialBetHighlightObjects`.
    void Read(const eng::Props& props);
    void Awake() override;
    void Start() override;

    /// The positions this one shares a container with (the board, or the reveal overlay's copy).
    std::vector<BetAmount*> Siblings() const;
    /// A special position: marked so and with at least one target.
    bool IsSpecial() const { return isSpecialBet && !Targets().empty(); }
    /// The positions a special position spreads its chip over (found on first use: a position on
    /// an overlay that was never shown has not woken yet).
    const std::vector<eng::Handle<BetAmount>>& Targets() const;
    /// What special positions spread onto this one: each one's stake over its targets.
    float SpecialBetShare() const;
    /// The stake shown on the position: its own and the spread shares.
    float ShownStake() const { return betAmount + SpecialBetShare(); }
    /// The badge, tick, glow, marker and chip label follow the shown stake.
    void Refresh();

    // BetSpot: the chip label follows the stake, and a special position's targets follow it too.
    void ShowChips(float stake) override;
    void RemoveChips() override;

    std::vector<float> BetValues;
    bool isSpecialBet = false;
    /// A copy of a board position on the reveal overlay: it shows a stake but has no chip label.
    bool isOverlayCopy = false;
    mutable std::vector<eng::Handle<BetAmount>> specialBetTargets;
    eng::Handle<eng::SceneObject> m_BetInfo, m_Tick, m_GreenGlow, specialBetHighlightObjects;
    eng::Handle<eng::Label> m_BetInfoValue;

private:
    std::vector<std::string> m_targetPaths;
    mutable bool m_targetsFound = false;
    std::string m_betInfoPath, m_betInfoValuePath, m_tickPath, m_glowPath, m_markerPath;
};

class BetManager final : public Common::Typed<BetManager, Common::BetManager> {
public:
    BetManager();

    void Start() override;
    /// One chip on a position: refused (with a warning) when it covers no pictures.
    void PlaceChip(Common::BetAmount& position) override;
    /// Sent under its label ("3", "1-2-3"); a position covering nothing sends nothing.
    std::optional<std::string> DrawNumberOf(const Common::BetSpot& spot) const override;
    /// The chip of a placement sounds as a placed bet.
    void PlayButtonClickSound() override;
    void ShowNotEnoughCoins() override;

    /// The chip grows by 1; no upper bound.
    void OnPlusCurrentBetButtonClicked();
    /// The chip shrinks by 1 while it is above 1.
    void OnMinusCurrentBetButtonClicked();
    /// Takes a position's own stake back (right click, or its chip label dropped on the tray).
    void TakeBack(BetAmount& position);
    /// Puts `amount` (exactly) on the first board position covering the numbers of `label`, as
    /// the server's: no coins move, and the book becomes the rebet set. False (with a warning)
    /// when no position covers them.
    bool RestoreLabel(const std::string& label, float amount);
    /// Empties the board without refund and zeroes the overlay's stakes and positions.
    void ClearAllBetsAnimComplete();
    /// The overlay's copies of the positions show no stake.
    void ClearWinAnimButtons();
    /// Adds `amount` to the overlay position covering the numbers of `label`; false (with a
    /// warning) when none covers them.
    bool ShowOnOverlay(const std::string& label, float amount);
    /// The board's positions that are Yarvo positions.
    std::vector<BetAmount*> Board() const;
};

/// The chip label a position shows: dragged off its position onto the tray to take the stake back.
/// A drag is refused while the draw's stakes are with the server.
class DraggableChip final : public eng::Behaviour {
public:
    static constexpr const char* kTypeName = "DraggableChip";
    void Awake() override;
    void Start() override;
    void Update() override;

    eng::Handle<BetAmount> SourceBet;
    bool wasDropped = false;

private:
    void OnBeginDrag();
    void OnEndDrag();
    eng::Handle<eng::SceneObject> m_parent;
    eng::Vec2 m_position{};
};

/// The tray a chip label is dropped on; shows `objectInZone` while a chip is dragged.
class DropZone final : public eng::Behaviour {
public:
    static constexpr const char* kTypeName = "DropZone";
    void Read(const eng::Props& props);
    void Awake() override;
    void Start() override;
    void Update() override;

    /// A chip label dropped here: its position's stake goes back to the balance.
    void OnDrop(eng::SceneObject& dropped);
    void ShowInZone();
    void ShowNotInZone();

    eng::Handle<eng::SceneObject> objectInZone, objectNotInZone;

private:
    std::string m_inPath, m_outPath;
    bool m_dragSeen = false;
};

}  // namespace Yarvo
