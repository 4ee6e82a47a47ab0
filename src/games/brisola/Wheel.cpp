/*
 * Plays the reveal of a draw on the wheel, together with two decorations that run on their own.
 * Stage chooses the picture on which the centre ball may stop; Play then spins the wheel freely,
 * reads the result, and eases to its slot or to a blank one while the ball cycles its pictures.
 * Wheel and ball meet in validStopIndices: Stage or Play fills it and the ball's cycle empties it
 * when it stops. The title glow and the stars follow the game clock and write to the scene only
 * when a decoration step passes.
 */
#include "games/brisola/Wheel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "engine/Ease.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/Spin.h"
#include "games/common/ApiHandler.h"
#include "games/common/DrawState.h"
#include "games/common/SoundManager.h"
#include "games/common/UIManager.h"

namespace Brisola {

namespace {

/// The digit of an outcome, when it is a whole number an int holds.
std::optional<int> DigitOf(const std::optional<Common::DrawOutcome>& outcome)
{
    // The range is checked before narrowing: 4294967299 would otherwise turn into the valid digit
    // 3.
    if (!outcome || !outcome->number) return std::nullopt;
    const long long n = *outcome->number;
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(n);
}

/// The blank slot about one turn clockwise of `readBack` (an angle in [0, 360)): where a reveal
/// without a digit comes to rest, after an ease as long as an ordinary one.
float BlankSlotAngle(float readBack)
{
    // Only odd slots are tried. The goal is readBack - 360, so 90 looks for the blank nearest
    // -270; on a tie the earlier slot stays.
    float best = SlotAngle(1);
    for (int slot = 1; slot < kSlots; slot += 2) {
        if (std::abs(SlotAngle(slot) - (readBack - 360.0F)) < std::abs(best - (readBack - 360.0F))) best = SlotAngle(slot);
    }
    return best;
}

}  // namespace

// --- centre ball ------------------------------------------------------------------------------

void BrisolaAnim::Read(const eng::Props& props)
{
    m_ballPath = props.Get<std::string>("CenterBall", "");
    CenterBallSprites = props.Get<std::vector<std::string>>("CenterBallSprites", {});
    middleChangeInterval = props.Get<float>("middleChangeInterval", middleChangeInterval);
}

void BrisolaAnim::Awake()
{
    CenterBall = m_ballPath.empty() ? GetComponent<eng::Image>() : Find<eng::Image>(m_ballPath);
}

void BrisolaAnim::StartMiddleAnimation()
{
    // One cycle runs at a time, and Cycle needs at least one picture for its index and its modulo.
    if (isMiddleAnimating || CenterBallSprites.empty()) return;
    isMiddleAnimating = true;
    requestStop = false;
    m_index = 0;
    // A stop request still waiting from an earlier run would set requestStop in this one and end
    // it too soon.
    StopRoutine(m_stopRequest);
    m_cycle = StartRoutine(Cycle());
}

void BrisolaAnim::StopMiddleAnimation()
{
    if (!isMiddleAnimating) return;
    // A repeated call replaces the waiting request, so the delay counts from the latest call.
    StopRoutine(m_stopRequest);
    m_stopRequest = StartRoutine(RequestStopLater());
}

void BrisolaAnim::Halt()
{
    // Ends both routines at once, leaving the ball on its present picture and validStopIndices as
    // it was.
    StopRoutine(m_stopRequest);
    StopRoutine(m_cycle);
    isMiddleAnimating = false;
    requestStop = false;
}

eng::Routine BrisolaAnim::RequestStopLater()
{
    co_await eng::WaitSeconds(kStopDelay);
    requestStop = true;
}

eng::Routine BrisolaAnim::Cycle()
{
    while (isMiddleAnimating) {
        if (eng::Image* ball = CenterBall.Get()) ball->sprite = CenterBallSprites[static_cast<std::size_t>(m_index)];
        // The picture is shown before this test, so the ball rests on the permitted one. With {10}
        // and a request arriving at index 12, it runs on past the end and round to 10. With an
        // empty list it keeps cycling.
        if (requestStop && std::find(validStopIndices.begin(), validStopIndices.end(), m_index) != validStopIndices.end()) {
            isMiddleAnimating = false;
            // A stop index serves one reveal. Play also takes an empty list as the sign that none
            // was chosen.
            validStopIndices.clear();
            co_return;
        }
        m_index = (m_index + 1) % static_cast<int>(CenterBallSprites.size());
        co_await eng::WaitSeconds(static_cast<double>(middleChangeInterval));
    }
}

// --- wheel ------------------------------------------------------------------------------------

void Roulette::Read(const eng::Props& props)
{
    m_wheelPath = props.Get<std::string>("wheel", "");
    m_ballPath = props.Get<std::string>("BrisolaAnim", "");
    RotatePower = props.Get<float>("RotatePower", RotatePower);
}

void Roulette::Awake()
{
    if (!m_wheelPath.empty()) m_wheel = Find<eng::SceneObject>(m_wheelPath);
    if (!m_ballPath.empty()) m_ball = Find<BrisolaAnim>(m_ballPath);
    if (eng::SceneObject* wheel = m_wheel.Get()) {
        // The digits are the wheel's labels: they turn round with it and stay upright.
        for (std::size_t i = 0; i < wheel->ChildCount(); ++i) {
            eng::SceneObject& child = wheel->Child(i);
            if (child.GetComponent<eng::Label>() != nullptr) m_digits.emplace_back(child);
        }
        // Turning the wheel to the angle it already has leaves it in place but sets its digits
        // upright from the start.
        Turn(WheelAngle());
    }
}

void Roulette::OnDestroy()
{
    // A screen closed mid-reveal: the sound player outlives the screen, so stop the wheel's sound.
    if (!isSpinning) return;
    isSpinning = false;
    if (auto* sound = Common::SoundManager::Instance()) sound->StopWheelRotateSound();
}

int Roulette::GetIndexForReward(int rewardValue)
{
    // The position in kRewards is the slot number; the first match counts, and -1 means the value
    // is not on the wheel.
    const auto* it = std::find(kRewards.begin(), kRewards.end(), rewardValue);
    return it == kRewards.end() ? -1 : static_cast<int>(it - kRewards.begin());
}

float Roulette::WheelAngle() const
{
    const eng::SceneObject* wheel = m_wheel.Get();
    // Wheel angles run opposite to the object's rotation; Turn applies the same sign change, so
    // the two must stay in step.
    return wheel ? -wheel->Rect().rotation : 0.0F;
}

void Roulette::Turn(float angle)
{
    eng::SceneObject* wheel = m_wheel.Get();
    if (!wheel) return;
    wheel->Rect().rotation = -angle;
    // Read after the wheel has turned, so it includes the new angle. At angle 90 under unrotated
    // parents the wheel's world rotation is -90, and each digit gets 90 to cancel it.
    const float upright = -wheel->Rect().WorldRotation();
    for (const auto& digit : m_digits)
        if (eng::SceneObject* d = digit.Get()) d->Rect().rotation = upright;
}

void Roulette::SetWheelAngle(int result)
{
    // Play uses -1 for "no digit"; here it leaves the wheel where it stands.
    if (result == -1) return;
    const int slot = GetIndexForReward(result);
    if (slot < 0) return;
    Turn(SlotAngle(slot));
}

void Roulette::Pose(const Common::DrawOutcome& outcome)
{
    if (const auto digit = DigitOf(outcome)) SetWheelAngle(*digit);
}

void Roulette::Stage(const Common::DrawState& draw)
{
    // The wheel stops on a digit; a result that is no int keeps the last target.
    if (const auto digit = DigitOf(draw.Outcome())) TargetReward = *digit;
    // A booster draw stops the centre ball on one of three pictures, chosen with equal chance.
    int index = 0;
    if (draw.Written() && draw.Written()->booster == 1) {
        // Seeded once and kept between draws, so the sequence goes on instead of starting afresh
        // each time.
        static std::mt19937 random{std::random_device{}()};
        constexpr int kStops[] = {5, 10, 15};
        index = kStops[std::uniform_int_distribution<int>(0, 2)(random)];
    }
    Log::Info("randomValues = {}", index);
    // Replaces any earlier list, leaving one permitted picture: 0 for a draw without booster.
    // Staging has to come before the ball is asked to stop.
    if (BrisolaAnim* ball = Ball()) ball->validStopIndices = {index};
}

eng::Routine Roulette::Play(std::optional<Common::DrawOutcome> outcome)
{
    // A second call during a reveal ends at once. Nothing waits between this test and setting
    // isSpinning, so two reveals cannot both pass.
    if (isSpinning) co_return;
    Common::UIManager* ui = Common::UIManager::Instance();
    if (ui) ui->SetButtonInteractable(false);
    if (auto* sound = Common::SoundManager::Instance()) sound->PlayWheelRotateSound();
    if (BrisolaAnim* ball = Ball()) ball->StartMiddleAnimation();
    isSpinning = true;

    const double begin = Time().GameTime();
    const eng::SpinThenEase freeSpin({.startAngle = WheelAngle(), .degreesPerSecond = RotatePower, .spinSeconds = kSpinSeconds,
                                      .easeSeconds = 0});
    // The angle comes from elapsed game time, not from a count of frames, so a slow frame skips
    // ahead without changing the speed.
    for (double t = 0; t < kSpinSeconds; t = Time().GameTime() - begin) {
        Turn(freeSpin.AngleAt(t));
        co_await eng::NextFrame();
    }

    // A win result that came in during the spin is still this draw's.
    if (!outcome) {
        if (const Common::ApiHandler* api = Common::ApiHandler::Instance()) outcome = api->draw.Outcome();
    }
    // Replaces the target set by Stage, so the outcome known after the spin decides where the
    // wheel stops.
    TargetReward = DigitOf(outcome).value_or(-1);
    Log::Info("Target Reward After Spin: {}", TargetReward);
    const int slot = outcome ? GetIndexForReward(TargetReward) : -1;
    const float readBack = [&] {
        // fmod keeps the sign, so negative angles need a full turn added: 725 becomes 5, and -30
        // becomes 330. BlankSlotAngle relies on this range.
        const float a = std::fmod(WheelAngle(), 360.0F);
        return a < 0 ? a + 360.0F : a;
    }();
    float target = 0;
    if (slot >= 0) {
        target = SlotAngle(slot);
        SetLanded(outcome);
    } else {
        // No digit to show: the wheel comes to rest on a blank slot, never on the last draw's digit,
        // and the reveal ends as any other (controls back, synchronisation, totals).
        if (outcome) Log::Error("Invalid Reward Value: {}", TargetReward);
        else Log::Warning("No result for this draw yet: the wheel stops on a blank slot.");
        target = BlankSlotAngle(readBack);
        SetLanded(std::nullopt);
        // Without a permitted picture the ball would cycle on after the wheel has stopped; a list
        // filled by Stage is kept.
        if (BrisolaAnim* ball = Ball(); ball && ball->validStopIndices.empty()) ball->validStopIndices = {0};
    }

    // Asked for as the ease begins; the ball stops after kStopDelay, at the next permitted
    // picture.
    if (BrisolaAnim* ball = Ball()) ball->StopMiddleAnimation();
    const eng::SpinThenEase ease({.startAngle = readBack, .degreesPerSecond = RotatePower, .spinSeconds = 0,
                                  .easeSeconds = kEaseSeconds, .targetAngle = target, .stop = eng::SpinStop::FromReadBackAngle});
    const double easeBegin = Time().GameTime();
    for (double t = 0; t < kEaseSeconds; t = Time().GameTime() - easeBegin) {
        Turn(ease.AngleAt(t));
        co_await eng::NextFrame();
    }
    // The loop ends without drawing the moment at kEaseSeconds, so the exact final angle is set
    // here, with whole turns removed.
    Turn(std::fmod(ease.FinalAngle(), 360.0F));
    isSpinning = false;
    if (slot < 0 && ui) ui->ShowSaleNotice("The result of this draw is not available yet.", 5.0);
}

// --- title glow -------------------------------------------------------------------------------

void BrisolaTitleGlow::Read(const eng::Props& props)
{
    m_imagePath = props.Get<std::string>("targetImage", "");
    fadeDuration = props.Get<float>("fadeDuration", fadeDuration);
}

void BrisolaTitleGlow::Awake()
{
    targetImage = m_imagePath.empty() ? GetComponent<eng::Image>() : Find<eng::Image>(m_imagePath);
}

void BrisolaTitleGlow::Update()
{
    eng::Image* image = targetImage.Get();
    // A duration of zero or less leaves the image alone and keeps the division below valid.
    if (!image || fadeDuration <= 0) return;
    timer += static_cast<float>(Time().GameDelta());
    const float q = std::clamp(timer / fadeDuration, 0.0F, 1.0F);
    // Taken before the direction flips, so the end of a fade still yields its full 1 or 0. With a
    // duration of 2 and the timer at 0.5, alpha is 0.25 fading in and 0.75 fading out.
    const float alpha = fadingIn ? q : 1.0F - q;
    if (timer >= fadeDuration) {
        fadingIn = !fadingIn;
        timer = 0;
    }
    // The timer advances each frame, but the colour is written only when the step number changes.
    if (const auto step = static_cast<long long>(Time().GameTime() * kDecorationSteps); step != m_step) {
        m_step = step;
        image->color.a = alpha;
    }
}

// --- stars ------------------------------------------------------------------------------------

void StarAnim::Read(const eng::Props& props)
{
    m_starPaths = props.Get<std::vector<std::string>>("stars", {});
    scaleMin = props.Get<float>("scaleMin", scaleMin);
    scaleMax = props.Get<float>("scaleMax", scaleMax);
    speed = props.Get<float>("speed", speed);
}

void StarAnim::Awake()
{
    for (const std::string& path : m_starPaths) stars.emplace_back(Find<eng::SceneObject>(path));
}

void StarAnim::Start()
{
    // The pulse is measured from here, so it begins at scaleMin whatever the game clock shows.
    m_start = Time().GameTime();
    Show(scaleMin);
}

void StarAnim::Update()
{
    const double now = Time().GameTime();
    if (const auto step = static_cast<long long>(now * kDecorationSteps); step != m_step) {
        m_step = step;
        Show(ScaleAt(now - m_start));
    }
}

float StarAnim::ScaleAt(double seconds) const
{
    if (speed <= 0) return scaleMin;
    // One play up and one back make a cycle of 2. At speed 0.5, 3 seconds give 1.5, which folds
    // back to 0.5: halfway down again.
    const double play = std::fmod(std::max(0.0, seconds) * static_cast<double>(speed), 2.0);
    const auto u = static_cast<float>(play <= 1.0 ? play : 2.0 - play);
    return scaleMin + (scaleMax - scaleMin) * eng::Evaluate(eng::Ease::InOutSine, u);
}

void StarAnim::Show(float scale)
{
    for (const auto& handle : stars)
        if (eng::SceneObject* star = handle.Get()) star->Rect().scale = {scale, scale};
}

}  // namespace Brisola
