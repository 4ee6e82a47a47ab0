#pragma once
// The card wheel: two concentric rings, the outer one carrying the ranks, the inner one the
// suits, each several times round. At zero the rings spin in opposite directions, then ease in
// one second onto the drawn rank and suit; the hub then shows the card's rank and suit pictures
// and the booster badge. The screen's reveal; the settle follows the stop. Each game gives its
// rings' stop angles and the numbering of its badge pictures.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Controls.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/Spin.h"
#include "games/common/Outcome.h"
#include "games/common/Reveal.h"
#include "games/common/Typed.h"

namespace eng {
class Props;
}

namespace Families::CardWheel {

// Ring angles are degrees about the axis facing the viewer, counter-clockwise positive (the
// screen's own rotation is the opposite sign).

/// A letter's angle on one ring (the letter under the pointer).
using AngleTable = std::map<std::string, float, std::less<>>;

/// What one game's wheel differs in.
struct WheelRings {
    AngleTable outer;  ///< rank letter -> the outer ring's angle with it under the pointer
    AngleTable inner;  ///< suit letter -> the inner ring's angle
    /// Booster n shows badge picture n - badgeOffset (1: entry 0 never used; 2: entry 0 is booster 2).
    long long badgeOffset = 1;
    /// Whether the pose's log line is written at error level (else information).
    bool poseLogIsError = false;
    /// Whether a draw without a card still asks for the timer, the results and the next draw at
    /// the reveal's end.
    bool resyncWithoutCard = true;
};

/// The angle of `letter` in `table`, or none.
std::optional<float> StopAngle(const AngleTable& table, std::string_view letter);

/// One ring's whole motion: `spinSeconds` at `degreesPerSecond` from `start`, then an OutCubic
/// ease of `easeSeconds` onto `stop`. A ring turning forward (positive velocity) eases forward
/// by less than a turn; one turning backward eases backward from its angle read back into
/// [0, 360) onto the stop itself, or a turn below it when the stop lies above. Without a stop the
/// ring eases onto where the spin left it.
eng::SpinPlan RingPlan(float start, float degreesPerSecond, double spinSeconds, double easeSeconds,
                       std::optional<float> stop);
/// The angle a ring rests on at the end of `plan`: its final angle's remainder of a turn
/// (keeping the sign, so a stop at -22 rests at -22).
float RestAngle(const eng::SpinPlan& plan);

/// The entry of the wheel's badge pictures for `booster`: booster n above 1 shows entry
/// n - `offset`; none for a booster of 1 or less, none given, or beyond the pictures.
std::optional<std::size_t> WheelBadge(std::optional<long long> booster, std::size_t pictures, long long offset = 1);

class Roulette : public Common::Typed<Roulette, Common::Reveal> {
public:
    static constexpr const char* kTypeName = "Roulette";
    explicit Roulette(WheelRings rings) : m_rings(std::move(rings)) {}

    /// `Out`, `In` (the rings), `m_CardName`, `m_CardType`, `m_BoosterImage` (paths),
    /// `m_BossterSprites` (badge pictures, numbered as the game says), the eight card pictures
    /// `m_Spade` … `m_Ace`, `SpinBtton` (optional), `RotatePower`, `StopTime`.
    void Read(const eng::Props& props);
    void Awake() override;
    void Start() override;

    /// The newest known result's pose: once per screen.
    void Pose(const Common::DrawOutcome& outcome) override;
    /// Turns the rings at once onto `rank` and `suit` (a letter without an angle leaves its ring),
    /// the first time only.
    void SetWheelAngle(const std::string& rank, const std::string& suit);
    /// The reveal of this draw's result now, as at zero (the spin button's action).
    void Rotate();
    /// The rank and suit pictures off (a resumed screen no longer shows the last draw's card).
    void HideCard();

    /// The rings' angles (counter-clockwise positive).
    float OuterAngle() const;
    float InnerAngle() const;
    const WheelRings& Rings() const { return m_rings; }

    float RotatePower = 600;
    float StopTime = 2;
    double EaseSeconds = 1;
    std::vector<std::string> m_BossterSprites;
    std::string m_Spade, m_Heart, m_Club, m_Diamond, m_King, m_Queen, m_Jack, m_Ace;
    /// The rank and suit the running spin stops at, and its booster as the server wrote it;
    /// empty between spins.
    std::string OutterStop, InnerStop, m_BoosterValue;
    bool isSpinning = false;
    bool outerWheelStopped = false;
    bool innerWheelStopped = false;
    bool isWheelAngleSet = false;
    eng::Handle<eng::SceneObject> Out, In;
    eng::Handle<eng::Image> m_CardName, m_CardType, m_BoosterImage;

protected:
    /// The drawn card's rank and suit become the rings' stops, its booster the badge's.
    void Stage(const Common::DrawState& draw) override;
    eng::Routine Play(std::optional<Common::DrawOutcome> outcome) override;

private:
    /// The picture of a rank or suit letter, or empty.
    const std::string& PictureOf(const std::string& letter) const;
    /// The revealed card: the two pictures and the badge.
    void ShowCard();
    void SetRing(const eng::Handle<eng::SceneObject>& ring, float angle);

    WheelRings m_rings;

    std::string m_outPath, m_inPath, m_cardNamePath, m_cardTypePath, m_badgePath, m_spinButtonPath;
    eng::Handle<eng::Button> SpinBtton;
};

}  // namespace Families::CardWheel
