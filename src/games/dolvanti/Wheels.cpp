/*
 * Turns a triple such as "507" into the motion of three digit wheels. Play joins the outcome's
 * parts into a clip name, ClipFor plans one spin per wheel from the angles the wheels have now,
 * and RunClip applies those plans frame by frame until the last wheel stops. Only then does Play
 * show the result and restart the cycle of centre pictures. PlayClip runs the motion alone, and
 * SetInitialAnim sets the wheels on their digits without motion.
 */
#include "games/dolvanti/Wheels.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "games/common/SoundManager.h"

namespace Dolvanti {

namespace {

// True for an empty text too, so callers check the length first.
bool AllDigits(std::string_view s)
{
    for (const char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

float Wrap(float angle)
{
    // fmod keeps the sign of its input, so a negative remainder is lifted by a full turn: -252
    // becomes 108.
    float a = std::fmod(angle, 360.0F);
    if (a < 0) a += 360.0F;
    return a;
}

}  // namespace

// Digits sit 36 degrees apart and run against the rotation, so digit 7 is at -252, wrapped to 108.
float DigitAngle(int digit) { return Wrap(-36.0F * static_cast<float>(digit)); }

int DigitAt(float angle)
{
    // The inverse of DigitAngle, rounded to the nearest digit: 108 gives 252 / 36 = 7. An angle of
    // 10 gives 350 / 36, which rounds to 10, and the remainder below turns that into digit 0.
    const int steps = static_cast<int>(std::lround(Wrap(-angle) / 36.0F));
    return steps % 10;
}

double WheelClip::Length() const
{
    double longest = 0;
    // The wheels run at the same time, so the clip lasts as long as its slowest wheel, not the sum
    // of the three.
    for (const auto& p : plans) longest = std::max(longest, p.spinSeconds + p.easeSeconds);
    return longest;
}

std::optional<WheelClip> ClipFor(std::string_view name, const std::array<float, 3>& from)
{
    if (name.size() != 3 || !AllDigits(name)) return std::nullopt;
    WheelClip clip;
    for (std::size_t i = 0; i < 3; ++i) {
        clip.digits[i] = name[i] - '0';
        eng::SpinPlan& p = clip.plans[i];
        // Starting from the wheel's present angle keeps it from jumping when the clip begins.
        p.startAngle = from[i];
        // Neighbouring wheels turn against each other and stop one after another, left first.
        p.degreesPerSecond = (i == 1 ? -1.0F : 1.0F) * (540.0F - 40.0F * static_cast<float>(i));
        // The spins last 1.6, 2.3 and 3.0 s; with the 1.4 s ease the planned ends are 3.0, 3.7 and
        // 4.4 s, so Length gives 4.4.
        p.spinSeconds = 1.6 + 0.7 * static_cast<double>(i);
        p.easeSeconds = 1.4;
        p.targetAngle = DigitAngle(clip.digits[i]);
        p.extraTurns = 1;
        p.ease = eng::Ease::OutCubic;
        p.stop = eng::SpinStop::AfterExtraTurns;
    }
    return clip;
}

std::optional<std::array<int, 3>> PoseFor(std::string_view name)
{
    // The length is tested first, which makes the index and substr that follow valid.
    if (name.size() != 4 || name[0] != 'D' || !AllDigits(name.substr(1))) return std::nullopt;
    return std::array<int, 3>{name[1] - '0', name[2] - '0', name[3] - '0'};
}

void TorveskDolvantiController::Read(const eng::Props& props)
{
    TripleWheelReveal::Read(props);
    m_wheelPaths = props.Get<std::vector<std::string>>("wheels", {});
    // The wheels' labels are numbered from the last digit: number 3 shows the first.
    m_digitPaths = {props.Get<std::string>("m_ResultOnWheelNumber3", ""), props.Get<std::string>("m_ResultOnWheelNumber2", ""),
                    props.Get<std::string>("m_ResultOnWheelNumber1", "")};
    m_middlePath = props.Get<std::string>("m_MiddleAnim", "");
    m_glowPath = props.Get<std::string>("m_MiddleCircleGlow", "");
    RotatePower = props.Get<float>("RotatePower", RotatePower);
}

void TorveskDolvantiController::Awake()
{
    TripleWheelReveal::Awake();
    for (const auto& p : m_wheelPaths) wheels.emplace_back(Find<eng::SceneObject>(p));
    // An empty path gives an empty handle without a search, so a screen may leave out either
    // centre picture.
    auto image = [this](const std::string& p) { return eng::Handle<eng::Image>(p.empty() ? nullptr : Find<eng::Image>(p)); };
    m_MiddleAnim = image(m_middlePath);
    m_MiddleCircleGlow = image(m_glowPath);
}

std::array<float, 3> TorveskDolvantiController::Angles() const
{
    // A wheel that is absent reads as angle 0.
    std::array<float, 3> angles{};
    for (std::size_t i = 0; i < 3 && i < wheels.size(); ++i)
        if (const eng::SceneObject* w = wheels[i].Get()) angles[i] = w->Rect().rotation;
    return angles;
}

void TorveskDolvantiController::SetAngles(const std::array<float, 3>& angles)
{
    for (std::size_t i = 0; i < 3 && i < wheels.size(); ++i)
        if (eng::SceneObject* w = wheels[i].Get()) w->Rect().rotation = angles[i];
}

void TorveskDolvantiController::SetInitialAnim(const std::string& rewardCode)
{
    if (wheels.size() < 3) {
        Log::Warning("Torvesk animation not assigned.");
        return;
    }
    // A code that is not exactly three digits is logged and leaves the wheels where they stand.
    const auto digits = PoseFor("D" + rewardCode);
    if (!digits) {
        Log::Error("No rest pose named D{}", rewardCode);
        return;
    }
    SetAngles({DigitAngle((*digits)[0]), DigitAngle((*digits)[1]), DigitAngle((*digits)[2])});
}

void TorveskDolvantiController::Pose(const Common::DrawOutcome& outcome)
{
    std::string code;
    // Joins the parts rather than using drawno, which may contain dashes that PoseFor refuses.
    for (const auto& part : outcome.parts) code += part;
    SetInitialAnim(code);
}

bool TorveskDolvantiController::PlayClip(const std::string& name)
{
    auto clip = ClipFor(name, Angles());
    if (!clip) {
        Log::Error("No reveal clip named {}", name);
        return false;
    }
    // The clip is moved into the routine's own parameter, so it outlives this call. True means the
    // motion has started, not that it has ended.
    StartRoutine(RunClip(std::move(*clip)));
    return true;
}

eng::Routine TorveskDolvantiController::Play(std::optional<Common::DrawOutcome> outcome)
{
    targetAnimation.clear();
    // Without an outcome the name stays empty, and ClipFor refuses it further down.
    if (outcome)
        for (const auto& part : outcome->parts) targetAnimation += part;
    if (!BeginReveal()) co_return;
    if (wheels.size() < 3) {
        Log::Warning("Torvesk animation not assigned.");
        co_return;
    }
    auto clip = ClipFor(targetAnimation, Angles());
    if (!clip) {
        Log::Error("No reveal clip named {}", targetAnimation);
        targetAnimation.clear();
        ReturnWheelZoom();
        co_return;
    }
    const WheelClip motion = *clip;
    // Waiting here keeps the digits from being shown before the last wheel has stopped.
    co_await RunClip(motion);

    ShowResult(targetAnimation);
    // The cycle never ends by itself, so the one from the previous reveal is stopped before a new
    // one sets the same pictures.
    StopRoutine(m_middleCycle);
    m_middleCycle = StartRoutine(MiddleCycle());
    targetAnimation.clear();
    ReturnWheelZoom();
}

eng::Routine TorveskDolvantiController::RunClip(WheelClip clip)
{
    // The destructor stops the sound when the loop finishes and also when the routine is destroyed
    // while suspended.
    struct SoundGuard {
        ~SoundGuard()
        {
            if (Common::SoundManager* sound = Common::SoundManager::Instance()) sound->StopWheelRotateSound();
        }
    } guard;
    if (Common::SoundManager* sound = Common::SoundManager::Instance()) sound->PlayWheelRotateSound();
    const std::array<eng::SpinThenEase, 3> spins{eng::SpinThenEase(clip.plans[0]), eng::SpinThenEase(clip.plans[1]),
                                                 eng::SpinThenEase(clip.plans[2])};
    std::array<bool, 3> stopped{};
    for (double t = 0; !(stopped[0] && stopped[1] && stopped[2]);) {
        co_await eng::NextFrame();
        t += Time().GameDelta();
        // Read afresh each frame, so wheels that have already stopped are written back with the
        // angle they hold.
        std::array<float, 3> angles = Angles();
        for (std::size_t i = 0; i < 3; ++i) {
            if (stopped[i]) continue;
            angles[i] = spins[i].AngleAt(t);
            if (spins[i].DoneAt(t)) {
                // Lands on the plan's exact final angle instead of the last sampled one, wrapped
                // so that full turns do not pile up from clip to clip.
                angles[i] = Wrap(spins[i].FinalAngle());
                // A stopped wheel is skipped from now on, so its stop sound plays once.
                stopped[i] = true;
                if (Common::SoundManager* sound = Common::SoundManager::Instance()) sound->Play("WheelStop");
            }
        }
        SetAngles(angles);
    }
}

eng::Routine TorveskDolvantiController::MiddleCycle()
{
    for (std::size_t i = 0;; ++i) {
        if (!m_MiddleSprite.empty())
            if (eng::Image* m = m_MiddleAnim.Get()) m->sprite = m_MiddleSprite[i % m_MiddleSprite.size()];
        // The glow runs one picture ahead of the middle. The empty check also prevents a remainder
        // by zero.
        if (!m_MiddleCircleGlowSprite.empty())
            if (eng::Image* g = m_MiddleCircleGlow.Get()) g->sprite = m_MiddleCircleGlowSprite[(i + 1) % m_MiddleCircleGlowSprite.size()];
        co_await eng::WaitSeconds(0.3);
    }
}

}  // namespace Dolvanti
