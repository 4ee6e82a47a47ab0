#pragma once
// The wheel family: what Pellisk, Morvayne and the games later built on them share beyond the
// common framework. A 90-second draw, a chip picked by showing its highlight object, a stake
// marker on every staked position, the first digit typed in a frame as a bet, and the blink of
// the drawn digit's position after the reveal. Each game derives its thin classes from these.

#include <map>
#include <string>

#include "engine/Controls.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "games/common/ApiHandler.h"
#include "games/common/BetAmount.h"
#include "games/common/BetManager.h"
#include "games/common/GameProfile.h"
#include "games/common/InfoPanel.h"
#include "games/common/UIManager.h"

namespace eng {
class Props;
}

namespace Families::Pellisk {

/// The family's values for game `name`: close at 11 s, result in (3, 4], re-arm at 89 s (as far
/// below a shorter draw's length), a timer reply of a later draw re-arms, the label's "60" when
/// it repeats at zero, chip 5, no hold-to-repeat, Bet reads "Print" in printer mode and clicks,
/// every stake leaves the board without refund when bets close.
Common::GameProfile WheelProfile(std::string name);

/// The info panel of a wheel screen: the screen's game id, the rows' game column from the reply,
/// the ticket's date before the draw time.
const Common::InfoPanelProfile& WheelInfoProfile();

/// The request hub of a wheel screen: a reprinted ticket's lines name the digits 0 to 9.
class ApiHandler : public Common::ApiHandler {
public:
    explicit ApiHandler(const Common::GameProfile& profile) : Common::ApiHandler(profile) {}

protected:
    void OnReprintItem(const Common::PrintTicketReply::DrawItem& item) override;
};

/// One bet position: its stake marker (the first child, shown while the position holds a stake)
/// and its win-glow object (`BetButtonGlow`, a path below the position).
class BetAmount : public Common::BetAmount {
public:
    /// `BetButtonGlow` and `stakeMarker` (false: the first child is left alone) besides the common keys.
    void Read(const eng::Props& props);
    void Awake() override;
    void ShowPicture(bool staked) override;
    /// The win blink shows and hides the glow object; the stake marker stays as the stake says.
    void ShowWinBlink(bool highlighted) override { ShowGlow(highlighted); }
    void EndWinBlink() override { ShowGlow(false); }
    /// The win glow shown or hidden (nothing without a glow object).
    void ShowGlow(bool shown);

    eng::Handle<eng::SceneObject> BetButtonGlow;

private:
    std::string m_glowPath;
    bool m_stakeMarker = true;
};

/// The bet book of a wheel screen: chip highlight objects and keyboard betting by typed digit.
class BetManager : public Common::BetManager {
public:
    explicit BetManager(const Common::GameProfile& profile) : Common::BetManager(profile) {}

    /// Besides the common keys, each chip of `chips` may name `highlight`: the object shown while
    /// that chip is selected.
    void Read(const eng::Props& props);
    void Start() override;
    /// The first character typed in the frame (text a focused field took excluded) bets when it
    /// is a digit.
    void Update() override;
    /// The selected chip's highlight object shown and the previous one hidden; a chip without one
    /// is highlighted the common way.
    void SetBetGlow(eng::SceneObject& button) override;
    /// One chip on the position of digit `key`, with the click's checks on that position.
    void PlaceBetWithKeyboard(int key);

private:
    /// Chip button name -> its highlight object's path.
    std::map<std::string, std::string> m_highlightPaths;
    eng::Handle<eng::SceneObject> m_shownHighlight;
};

/// The chip highlight of the games whose chosen chip grows: `chosen` grows to 1.1 in 0.5 s
/// (ease-out-back), the one chosen before (`previous`, then `chosen`) shrinks back to 1 in 0.2 s
/// (ease-in-back). Nothing is shown or hidden.
void GrowChip(eng::Handle<eng::SceneObject>& previous, eng::SceneObject& chosen);

/// The screen controller of a wheel screen: the common blink of the drawn digit's position runs
/// first in the settle, on the positions' glow objects.
class UIManager : public Common::UIManager {
public:
    explicit UIManager(const Common::GameProfile& profile) : Common::UIManager(profile) {}

    /// Whether this game glows at all (Morvayne does not).
    virtual bool HasWinGlow() const { return true; }

protected:
    void Settle(Common::SettleStep step) override;
};

}  // namespace Families::Pellisk
