#pragma once
// Brisola's reveal: the twenty-slot wheel (`Roulette`, the screen's Common::Reveal) spun freely
// and then eased onto the drawn digit, the centre ball (`BrisolaAnim`) that cycles its pictures
// and stops on the one the booster names, and the screen's two decorations, the pulsing title
// glow (`BrisolaTitleGlow`) and the pulsing stars (`StarAnim`).
//
// Wheel angles here count anticlockwise, as the slot table gives them (slot i rests under the
// pointer at -2 - 18 i, a negative speed turns clockwise); the wheel object's rect, whose rotation
// counts clockwise on screen, turns by the negated angle.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Controls.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "games/common/Reveal.h"
#include "games/common/Typed.h"

namespace eng {
class Props;
}

namespace Brisola {

inline constexpr int kSlots = 20;
/// The digit of each slot; -1 for the blank slots between the digits.
inline constexpr std::array<int, kSlots> kRewards{1, -1, 0, -1, 9, -1, 8, -1, 7, -1, 6, -1, 5, -1, 4, -1, 3, -1, 2, -1};
/// The wheel angle that puts slot `slot` under the pointer: -2 - 18 * slot degrees.
constexpr float SlotAngle(int slot) { return -2.0F - 18.0F * static_cast<float>(slot); }

/// The centre ball: cycles its pictures while the wheel turns and stops on an allowed one.
class BrisolaAnim final : public eng::Behaviour {
public:
    static constexpr const char* kTypeName = "BrisolaAnim";
    static constexpr double kStopDelay = 0.5;  ///< from the stop request to the first allowed stop

    void Read(const eng::Props& props);
    void Awake() override;

    /// Starts cycling from picture 0 (nothing while cycling or without pictures).
    void StartMiddleAnimation();
    /// While cycling: 0.5 s later the ball stops on the next picture whose index is allowed.
    void StopMiddleAnimation();
    /// Stops the cycle on the picture shown now, whatever its index (a reveal cut short).
    void Halt();
    /// The index of the picture on the ball.
    int ShownIndex() const { return m_index; }

    eng::Handle<eng::Image> CenterBall;
    std::vector<std::string> CenterBallSprites;
    float middleChangeInterval = 0.05F;
    bool isMiddleAnimating = false;
    bool requestStop = false;
    /// The pictures the ball may stop on; set once per draw by the win result, emptied at the stop.
    std::vector<int> validStopIndices;

private:
    eng::Routine Cycle();
    eng::Routine RequestStopLater();
    std::string m_ballPath;
    eng::RoutineHandle m_cycle;
    eng::RoutineHandle m_stopRequest;
    int m_index = 0;
};

/// The wheel: twenty slots, spun at `RotatePower` for 3 s and eased for 2 s onto the target's slot.
class Roulette final : public Common::Typed<Roulette, Common::Reveal> {
public:
    static constexpr const char* kTypeName = "Roulette";
    static constexpr double kSpinSeconds = 3.0;
    static constexpr double kEaseSeconds = 2.0;

    void Read(const eng::Props& props);
    void Awake() override;
    void OnDestroy() override;
    void Pose(const Common::DrawOutcome& outcome) override;

    /// Poses the wheel on `result`'s slot at once; nothing for -1 or a digit without a slot.
    void SetWheelAngle(int result);
    /// The first slot holding `rewardValue`, or -1.
    static int GetIndexForReward(int rewardValue);
    /// The wheel's angle (anticlockwise degrees, as the slot table counts them).
    float WheelAngle() const;
    /// The centre ball, or nullptr.
    BrisolaAnim* Ball() const { return m_ball.Get(); }

    float RotatePower = -600.0F;
    /// The digit the reveal stops on; set by the win result.
    int TargetReward = 1;
    bool isSpinning = false;

protected:
    /// The wheel's target digit and the centre ball's stop picture of this draw.
    void Stage(const Common::DrawState& draw) override;
    eng::Routine Play(std::optional<Common::DrawOutcome> outcome) override;

private:
    /// Turns the wheel to `angle` and keeps its digits upright.
    void Turn(float angle);
    /// The ease onto `targetAngle` from where the spin is, then the wheel rests on it.
    eng::Routine EaseOnto(float startAngle, float targetAngle);
    /// The end of a reveal cut short (screen closed mid-spin): the wheel sound stops.
    void Abort();

    std::string m_wheelPath;
    std::string m_ballPath;
    eng::Handle<eng::SceneObject> m_wheel;
    std::vector<eng::Handle<eng::SceneObject>> m_digits;
    eng::Handle<BrisolaAnim> m_ball;
};

/// How often a second the pulsing decorations show a new value. Their pulses are slow, so they look
/// the same as at every frame, and a screen whose only change they are presents a quarter of its
/// frames; both decorations change in the same frames.
inline constexpr double kDecorationSteps = 15.0;

/// The title's glow fades in and out over `fadeDuration`. (The Bet button's widening on screens
/// 900 to 950 pixels high is the screen controller's, Brisola::UIManager::Start.)
class BrisolaTitleGlow final : public eng::Behaviour {
public:
    static constexpr const char* kTypeName = "BrisolaTitleGlow";

    void Read(const eng::Props& props);
    void Awake() override;
    void Update() override;

    eng::Handle<eng::Image> targetImage;
    float fadeDuration = 1.0F;
    float timer = 0.0F;
    bool fadingIn = true;

private:
    std::string m_imagePath;
    long long m_step = -1;
};

/// Stars that grow and shrink between `scaleMin` and `scaleMax`, back and forth without end.
class StarAnim final : public eng::Behaviour {
public:
    static constexpr const char* kTypeName = "StarAnim";

    void Read(const eng::Props& props);
    void Awake() override;
    void Start() override;
    void Update() override;

    /// The stars' scale `seconds` after the start: from scaleMin to scaleMax in 1 / speed s with
    /// ease in-out-sine, then back, without end.
    float ScaleAt(double seconds) const;

    std::vector<eng::Handle<eng::SceneObject>> stars;
    float scaleMin = 0.9F;
    float scaleMax = 1.1F;
    float speed = 1.0F;

private:
    void Show(float scale);
    std::vector<std::string> m_starPaths;
    double m_start = 0;
    long long m_step = -1;
};

}  // namespace Brisola
