/*
 * Spins the digit wheel and lands it on the drawn digit. Stage copies the written digit and
 * booster into InnerStop and m_BoosterValue, and Play then runs as a coroutine, one step per
 * frame: free spin, eased stop, label and badge. The angles come from the pure functions at the
 * top, which hold no state, while SetWheel and WheelAngle translate between their sign and the
 * scene's. InnerStop doubles as the armed flag: CanRotate refuses while it is empty, and Play
 * clears it once the digit has been shown.
 */
#include "games/morvayne/Roulette.h"

#include <charconv>
#include <cmath>
#include <map>

#include "engine/Ease.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "games/common/ApiHandler.h"
#include "games/common/DrawState.h"
#include "games/common/SoundManager.h"

namespace Morvayne {

namespace {

/// Where each digit stands at the pointer; three angles sit off the even 36-degree spacing and
/// are kept as the wheel picture has them.
const std::map<std::string, float, std::less<>>& InnerRewards()
{
    // The transparent std::less<> lets find take a string_view without building a string first.
    static const std::map<std::string, float, std::less<>> table{
        {"0", -144.0F}, {"1", -252.6F}, {"2", -180.0F}, {"3", -108.0F}, {"4", -34.0F},
        {"5", -287.0F}, {"6", -216.0F}, {"7", -324.0F}, {"8", -72.0F},  {"9", 0.0F},
    };
    return table;
}

}  // namespace

std::optional<float> StopAngle(std::string_view digit)
{
    const auto& table = InnerRewards();
    const auto it = table.find(digit);
    if (it == table.end()) return std::nullopt;
    return it->second;
}

float StopTarget(float start, std::optional<float> angle)
{
    float target = angle.value_or(start);
    // The table's angles are all 0 or lower, so a start of 100 with digit 3 keeps -108, a
    // clockwise turn of 208 degrees. The subtraction serves an angle above the start: 10 towards
    // 30 becomes -330.
    if (start < target) target -= 360.0F;
    return target;
}

float StopAngleAt(float start, float target, double elapsed, double duration)
{
    // This test also keeps a duration of 0 out of the division below. Halfway from 100 to -108 the
    // cubic gives k = 0.875, which is an angle of -82.
    if (elapsed >= duration) return std::fmod(target, 360.0F);
    const float k = eng::Evaluate(eng::Ease::OutCubic, static_cast<float>(elapsed / duration));
    return start + k * (target - start);
}

float FreeSpinAngle(float startAngle, float velocity, float drag, double seconds)
{
    const auto t = static_cast<float>(seconds);
    // The last line is a velocity decaying as exp(-drag * t), summed over time. With the default
    // 600, 0.3 and 2 seconds the wheel covers 2000 * (1 - exp(-0.6)), about 902 degrees. A drag of
    // 0 would divide by zero there, hence the linear case.
    if (drag <= 0) return startAngle + velocity * t;
    return startAngle + velocity * (1.0F - std::exp(-drag * t)) / drag;
}

std::optional<long long> WholeNumber(std::string_view text)
{
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use and reports overflow through ec. The
    // ptr test is what turns down "2.5", where it stops at the dot.
    if (text.empty() || ec != std::errc{} || ptr != end) return std::nullopt;
    return value;
}

Badge BadgeFor(const std::optional<std::string>& booster, std::size_t sprites)
{
    const auto value = booster ? WholeNumber(*booster) : std::nullopt;
    // Testing for 2 first keeps the difference from being negative when it is cast to unsigned.
    // With four pictures "3" gives entry 1, while "6" gives 4, which is past the end and hides the
    // badge.
    if (!value || *value < 2) return {};
    const auto index = static_cast<unsigned long long>(*value - 2);
    if (index >= sprites) return {};
    return {true, static_cast<std::size_t>(index)};
}

void Roulette::Read(const eng::Props& props)
{
    m_inPath = props.Get<std::string>("In", "");
    m_badgePath = props.Get<std::string>("Bosster", "");
    m_badgeImagePath = props.Get<std::string>("m_BoosterImage", "");
    m_previewPath = props.Get<std::string>("m_WinNumberPreview", "");
    m_BossterSprites = props.Get<std::vector<std::string>>("m_BossterSprites", {});
    RotatePower = props.Get<float>("RotatePower", RotatePower);
    StopTime = props.Get<float>("StopTime", StopTime);
    angularDrag = props.Get<float>("angularDrag", angularDrag);
}

void Roulette::Awake()
{
    if (!m_inPath.empty()) In = Find(m_inPath);
    if (!m_badgePath.empty()) Bosster = Find(m_badgePath);
    if (!m_badgeImagePath.empty()) m_BoosterImage = Find<eng::Image>(m_badgeImagePath);
    if (!m_previewPath.empty()) m_WinNumberPreview = Find<eng::Label>(m_previewPath);
    if (eng::SceneObject* badge = Bosster.Get()) badge->SetActive(false);
    if (eng::Label* preview = m_WinNumberPreview.Get()) preview->text.clear();
}

float Roulette::WheelAngle() const
{
    const eng::SceneObject* wheel = In.Get();
    return wheel ? -wheel->Rect().rotation : 0.0F;
}

void Roulette::SetWheel(float angle)
{
    if (eng::SceneObject* wheel = In.Get()) wheel->Rect().rotation = -angle;
}

void Roulette::Pose(const Common::DrawOutcome& outcome) { SetWheelAngle(outcome.drawno); }

void Roulette::SetWheelAngle(const std::string& firstResultNumber)
{
    if (isWheelAngleSet) return;
    if (const auto angle = StopAngle(firstResultNumber)) SetWheel(*angle);
    // Set even when the text has no angle, so a first result that cannot be posed still uses up
    // the one chance and the wheel stays where it was.
    isWheelAngleSet = true;
    Log::Info("Wheel angle set to: {}", firstResultNumber);
}

bool Roulette::CanRotate() const
{
    if (InnerStop.empty()) {
        Log::Error("Stopping point not set. Cannot rotate the wheel.");
        return false;
    }
    return !isSpinning;
}

void Roulette::HandleBoosterDisplay()
{
    eng::SceneObject* badge = Bosster.Get();
    const Badge shown = BadgeFor(m_BoosterValue, m_BossterSprites.size());
    // A plain number (0 when there is none): GCC's optimiser cannot follow an optional through
    // the two branches and warns that it may be unset.
    const long long value = (m_BoosterValue ? WholeNumber(*m_BoosterValue) : std::nullopt).value_or(0);
    if (shown.shown) {
        if (eng::Image* image = m_BoosterImage.Get()) image->sprite = m_BossterSprites[shown.sprite];
        Log::Info("Booster activated: {}x - Using sprite index: {}", value, shown.sprite);
    } else if (value >= 2) {
        // A booster without a picture hides the badge rather than leave the last draw's on show.
        Log::Warning("Booster value {} is out of sprite array range. Array length: {}", value, m_BossterSprites.size());
    }
    if (badge) badge->SetActive(shown.shown);
}

void Roulette::Stage(const Common::DrawState& draw)
{
    // Without a written result both fields are emptied, which disarms the stop.
    const auto& written = draw.Written();
    InnerStop = written ? written->drawno : std::string{};
    m_BoosterValue = written ? written->boosterText : std::nullopt;
    Log::Error("BOOSTER: {}", m_BoosterValue.value_or(""));
}

eng::Routine Roulette::Play(std::optional<Common::DrawOutcome>)
{
    // A draw whose result never came arms no stop: never the last draw's digit.
    if (const Common::DrawState* draw = Common::ApiHandler::Draw(); !draw || !draw->Written()) {
        InnerStop.clear();
        m_BoosterValue.reset();
    }
    if (eng::Label* preview = m_WinNumberPreview.Get()) preview->text.clear();
    if (eng::SceneObject* badge = Bosster.Get()) badge->SetActive(false);
    // No stop armed: the wheel stays, and the settle still gives the controls back and asks for
    // the clock again.
    if (!CanRotate()) co_return;

    // However the spin ends (stopped, or the screen closing under it), its sound goes with it.
    struct SoundGuard {
        ~SoundGuard()
        {
            if (Common::SoundManager* sound = Common::SoundManager::Instance()) sound->StopWheelRotateSound();
        }
    } guard;
    innerWheelStopped = false;
    if (Common::SoundManager* sound = Common::SoundManager::Instance()) sound->PlayWheelRotateSound();
    isSpinning = true;

    const float from = WheelAngle();
    const auto spinSeconds = static_cast<double>(StopTime);
    for (double t = 0; t < spinSeconds;) {
        co_await eng::NextFrame();
        t += Time().GameDelta();
        // Each frame works out the angle afresh from the starting one, and the time is capped at
        // StopTime, so the free spin ends at the same angle whatever the frame rate. The minus
        // sign makes it clockwise.
        SetWheel(FreeSpinAngle(from, -RotatePower, angularDrag, std::min(t, spinSeconds)));
    }

    // fmod keeps the sign, and a clockwise spin can leave a negative angle. From 0 the default
    // spin ends near -902.4, whose remainder -182.4 becomes 177.6, in the range StopTarget
    // expects.
    const float start = [this] {
        float a = std::fmod(WheelAngle(), 360.0F);
        return a < 0 ? a + 360.0F : a;
    }();
    const float target = StopTarget(start, StopAngle(InnerStop));
    for (double elapsed = 0;;) {
        // The angle is set before the test, so the frame that passes StopSeconds still puts the
        // wheel on its target before the loop ends.
        SetWheel(StopAngleAt(start, target, elapsed, StopSeconds));
        if (elapsed >= StopSeconds) break;
        co_await eng::NextFrame();
        elapsed += Time().GameDelta();
    }
    innerWheelStopped = true;
    Log::Info("Wheel stopped at number: {}", InnerStop);

    if (eng::Label* preview = m_WinNumberPreview.Get()) preview->text = InnerStop;
    HandleBoosterDisplay();
    // Cleared this late because the log and the label above still need the digit. From here
    // CanRotate refuses until Stage arms another stop.
    InnerStop.clear();
    isSpinning = false;
}

}  // namespace Morvayne
