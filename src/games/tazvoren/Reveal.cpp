/*
 * Turns a drawn chart number into a spin of three wheels and plays it. Awake puts a clip player on
 * the wheels' parent and on the two centre pictures; the spin clip itself is built anew in Play,
 * because it depends on where the wheels stand at that moment. Play then waits on m_clipDone,
 * which the player's callback sets, before it shows the result and starts the centre cycles. Pose
 * skips the spin and sets the wheels straight to their rest angles.
 */
#include "games/tazvoren/Reveal.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "games/common/SoundManager.h"
#include "games/tazvoren/Chart.h"

namespace Tazvoren {

namespace {

constexpr double kFirstStop = 2.0;    // seconds until the first wheel stands
constexpr double kStopGap = 0.7;      // the next wheels stand this much later each
constexpr double kCyclePeriod = 0.3;  // one centre picture

}  // namespace

// Ten digits share the circle at 36 degrees each: digit 3 rests at -108 and digit 9 at -324.
float RestAngle(int digit) { return digit == 0 ? 0.0F : -36.0F * static_cast<float>(digit); }

std::optional<eng::Clip> ChartClip(std::string_view code, const std::array<float, 3>& from,
                                   const std::array<eng::Vec2, 3>& positions)
{
    if (!IsChartNumber(code)) return std::nullopt;
    eng::Clip clip;
    for (std::size_t i = 0; i < 3; ++i) {
        const int digit = code[i] - '0';
        // Anticlockwise onto the digit, after 2 + i whole turns.
        float delta = std::fmod(from[i] - RestAngle(digit), 360.0F);
        // The remainder keeps the sign of its input, so it is brought into 0 to 360 to keep the
        // turn in one direction. A wheel left at -828 (digit 3) and going to 5 has -828 + 180 =
        // -648, remainder -288, hence 72 degrees.
        if (delta < 0) delta += 360.0F;
        // With that example on wheel 0 the target is -828 - 72 - 720 = -1620, which is -180 less
        // four whole turns and so shows digit 5. Drawing the same digit again gives a delta of 0
        // and still makes the whole turns.
        const float target = from[i] - delta - 360.0F * static_cast<float>(2 + i);
        const double stop = kFirstStop + kStopGap * static_cast<double>(i);
        // Fast for most of the way, then slowing onto the digit.
        eng::PartTrack track{"Wheel" + std::to_string(i), {}};
        // The wheels stop at 2.0, 2.7 and 3.4 seconds. Wheel 0 covers 80% of its way by 1.1 s and
        // 97% by 1.7 s, leaving the last 3% for 0.3 s. The position is the same in each key, so
        // the track only turns the wheel.
        track.keys = {{0.0, positions[i], from[i], {1, 1}},
                      {stop * 0.55, positions[i], from[i] + (target - from[i]) * 0.8F, {1, 1}},
                      {stop * 0.85, positions[i], from[i] + (target - from[i]) * 0.97F, {1, 1}},
                      {stop, positions[i], target, {1, 1}}};
        clip.tracks.push_back(std::move(track));
    }
    // Equal to the last wheel's stop, 3.4 s; a change to the number of wheels or the gap has to
    // keep the two in step.
    clip.length = kFirstStop + 2 * kStopGap;
    return clip;
}

eng::Clip CycleClip(std::vector<std::string> frames, std::size_t offset)
{
    eng::Clip clip;
    clip.loop = true;
    clip.framesPerSecond = 1.0 / kCyclePeriod;
    // The empty test also guards the modulo against a zero size. An offset of 1 turns pictures a,
    // b, c into b, c, a.
    if (!frames.empty()) std::rotate(frames.begin(), frames.begin() + static_cast<long>(offset % frames.size()), frames.end());
    clip.frames = std::move(frames);
    return clip;
}

void TorveskDolvantiController::Read(const eng::Props& props)
{
    TripleWheelReveal::Read(props);
    m_wheelsPath = props.Get<std::string>("torveskAnimation", "");
    m_digitPaths = props.Get<std::vector<std::string>>("digitLabels", {});
    m_middlePath = props.Get<std::string>("m_MiddleAnim", "");
    m_glowPath = props.Get<std::string>("m_MiddleCircleGlow", "");
}

void TorveskDolvantiController::Awake()
{
    TripleWheelReveal::Awake();
    // The clips are made here, from the screen's pictures: one player on each animated picture.
    auto player = [this](const std::string& path) {
        eng::SceneObject* o = path.empty() ? nullptr : Find<eng::SceneObject>(path);
        return eng::Handle<eng::ClipPlayer>(o ? &o->AddComponent<eng::ClipPlayer>() : nullptr);
    };
    m_wheels = player(m_wheelsPath);
    m_middleCycle = player(m_middlePath);
    m_glowCycle = player(m_glowPath);
    // The glow is given an offset of 1, so it begins on its second picture while the middle begins
    // on its first.
    if (eng::ClipPlayer* p = m_middleCycle.Get()) p->AddClip("Cycle", CycleClip(m_MiddleSprite, 0));
    if (eng::ClipPlayer* p = m_glowCycle.Get()) p->AddClip("Cycle", CycleClip(m_MiddleCircleGlowSprite, 1));
}

std::array<eng::SceneObject*, 3> TorveskDolvantiController::Wheels() const
{
    std::array<eng::SceneObject*, 3> wheels{};
    if (const eng::ClipPlayer* p = m_wheels.Get())
        for (std::size_t i = 0; i < 3; ++i) wheels[i] = p->Object().TryFind<eng::SceneObject>("Wheel" + std::to_string(i));
    return wheels;
}

void TorveskDolvantiController::SetInitialAnim(const std::string& rewardCode)
{
    const auto wheels = Wheels();
    if (!wheels[0] || !wheels[1] || !wheels[2]) {
        Log::Warning("Torvesk animation not assigned.");
        return;
    }
    // Three characters that ReadDrawDigits accepts can only be three digits, which makes the
    // subtraction of '0' below valid.
    if (rewardCode.size() != 3 || !ReadDrawDigits(rewardCode)) {
        Log::Error("No rest pose named D{}", rewardCode);
        return;
    }
    for (std::size_t i = 0; i < 3; ++i) wheels[i]->Rect().rotation = RestAngle(rewardCode[i] - '0');
}

void TorveskDolvantiController::Pose(const Common::DrawOutcome& outcome)
{
    if (!outcome.parts.empty()) SetInitialAnim(outcome.parts.front());
}

eng::Routine TorveskDolvantiController::Play(std::optional<Common::DrawOutcome> outcome)
{
    // Both targets are cleared when there is no outcome, so nothing from the previous draw is left
    // in them.
    targetAnimation = outcome && !outcome->parts.empty() ? outcome->parts[0] : std::string{};
    targetAnimation_SingleNum = outcome && outcome->parts.size() > 1 ? outcome->parts[1] : std::string{};
    if (!BeginReveal()) co_return;
    const auto wheels = Wheels();
    eng::ClipPlayer* player = m_wheels.Get();
    if (!player || !wheels[0] || !wheels[1] || !wheels[2]) {
        Log::Warning("Torvesk animation not assigned.");
        // Once BeginReveal has succeeded, each way out of this routine calls ReturnWheelZoom; a
        // new early return needs it too.
        ReturnWheelZoom();
        co_return;
    }
    const std::array<float, 3> from{wheels[0]->Rect().rotation, wheels[1]->Rect().rotation, wheels[2]->Rect().rotation};
    const std::array<eng::Vec2, 3> at{wheels[0]->Rect().anchoredPosition, wheels[1]->Rect().anchoredPosition,
                                      wheels[2]->Rect().anchoredPosition};
    auto clip = ChartClip(targetAnimation, from, at);
    if (!clip) {
        Log::Error("No reveal clip named {}", targetAnimation);
        ReturnWheelZoom();
        co_return;
    }
    if (Common::SoundManager* sound = Common::SoundManager::Instance()) sound->PlayWheelRotateSound();
    // A local copy, because the member may be given another draw's number while this routine is
    // waiting.
    const std::string name = targetAnimation;
    player->AddClip(name, std::move(*clip));
    // Cleared before Play starts the clip: a value left true by the previous reveal would end the
    // wait at once.
    m_clipDone = false;
    // The callback holds a handle and tests it before writing, so it does not rely on the
    // controller still existing when the clip ends.
    const eng::Handle<TorveskDolvantiController> self(this);
    if (!player->Play(name, [self] {
            if (self) self->m_clipDone = true;
        })) {
        ReturnWheelZoom();
        co_return;
    }
    co_await eng::WaitUntil([this] { return m_clipDone; });
    if (Common::SoundManager* sound = Common::SoundManager::Instance()) sound->StopWheelRotateSound();

    ShowResult(name);
    // A cycle still running from an earlier reveal is left alone instead of being started over.
    for (const auto& cycle : {m_middleCycle, m_glowCycle})
        if (eng::ClipPlayer* p = cycle.Get(); p && !p->Playing() && p->HasClip("Cycle")) p->Play("Cycle");
    ReturnWheelZoom();
}

}  // namespace Tazvoren
