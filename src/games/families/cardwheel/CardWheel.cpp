/*
 * Spins two rings onto the drawn rank and suit, then shows the card and its booster badge. Stage
 * stores the stops and the booster text; Play takes the stops from its outcome, builds one
 * SpinPlan per ring, moves both rings on one clock and ends with the pictures. Read must come
 * before Awake, which finds the objects by the paths Read stored. Angles are counter-clockwise
 * positive, and the sign is turned only in SetRing and the two angle getters.
 */
#include "games/families/cardwheel/CardWheel.h"

#include <cmath>
#include <map>

#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "games/common/ApiHandler.h"
#include "games/common/SoundManager.h"
#include "platform/Json.h"

namespace Families::CardWheel {

namespace {

void SetShown(const eng::Handle<eng::Image>& image, bool shown)
{
    if (eng::Image* i = image.Get()) i->Object().SetActive(shown);
}

}  // namespace

std::optional<float> StopAngle(const AngleTable& table, std::string_view letter)
{
    const auto it = table.find(letter);
    if (it == table.end()) return std::nullopt;
    return it->second;
}

// Example with 600 degrees per second for 2 seconds from 0: the spin ends at 1200, which is 120
// within the turn. A stop at 90 next comes round at 1530, so the ease covers 330 degrees. At -600
// the spin ends at -1200, read back as 240; a stop at 90 is reached by easing down 150 degrees, a
// stop at 300 by easing down to -60.
eng::SpinPlan RingPlan(float start, float degreesPerSecond, double spinSeconds, double easeSeconds,
                       std::optional<float> stop)
{
    eng::SpinPlan plan{.startAngle = start,
                       .degreesPerSecond = degreesPerSecond,
                       .spinSeconds = spinSeconds,
                       .easeSeconds = easeSeconds,
                       .targetAngle = 0,
                       .extraTurns = 0,
                       .ease = eng::Ease::OutCubic,
                       .stop = eng::SpinStop::FromReadBackAngle};
    if (!stop) {
        // Eased from where the spin leaves the ring onto that same angle: it stands still.
        plan.targetAngle = eng::SpinThenEase(plan).EaseStart();
        return plan;
    }
    plan.targetAngle = *stop;
    // Forward, the next time the stop comes round (never a whole extra turn).
    if (degreesPerSecond >= 0) plan.stop = eng::SpinStop::AfterExtraTurns;
    return plan;
}

// A final angle of 1530 rests at 90 and one of -382 at -22. Folding keeps the angle small, since
// the next spin starts from the ring's stored rotation.
float RestAngle(const eng::SpinPlan& plan) { return std::fmod(eng::SpinThenEase(plan).FinalAngle(), 360.0F); }

std::optional<std::size_t> WheelBadge(std::optional<long long> booster, std::size_t pictures, long long offset)
{
    // A booster below the offset must leave before the unsigned cast, where a negative difference
    // would become a huge index. With 5 pictures and offset 1, booster 2 gives entry 1, booster 5
    // entry 4 and booster 6 none; with offset 2, booster 2 gives entry 0.
    if (!booster || *booster <= 1 || *booster < offset) return std::nullopt;
    const auto index = static_cast<unsigned long long>(*booster - offset);
    if (index >= pictures) return std::nullopt;
    return static_cast<std::size_t>(index);
}

void Roulette::Read(const eng::Props& props)
{
    m_outPath = props.Get<std::string>("Out", "");
    m_inPath = props.Get<std::string>("In", "");
    m_cardNamePath = props.Get<std::string>("m_CardName", "");
    m_cardTypePath = props.Get<std::string>("m_CardType", "");
    m_badgePath = props.Get<std::string>("m_BoosterImage", "");
    m_spinButtonPath = props.Get<std::string>("SpinBtton", "");
    m_BossterSprites = props.Get<std::vector<std::string>>("m_BossterSprites", {});
    for (auto [key, field] : {std::pair{"m_Spade", &m_Spade}, {"m_Heart", &m_Heart}, {"m_Club", &m_Club},
                              {"m_Diamond", &m_Diamond}, {"m_King", &m_King}, {"m_Queen", &m_Queen},
                              {"m_Jack", &m_Jack}, {"m_Ace", &m_Ace}})
        *field = props.Get<std::string>(key, "");
    // The fields' present values are the fallbacks, so a screen without these keys keeps 600
    // degrees per second and 2 seconds.
    RotatePower = props.Get<float>("RotatePower", RotatePower);
    StopTime = props.Get<float>("StopTime", StopTime);
}

void Roulette::Awake()
{
    // An object without a path keeps an empty handle; the code that uses these handles tests Get()
    // first, so a wheel may lack a part.
    if (!m_outPath.empty()) Out = Find(m_outPath);
    if (!m_inPath.empty()) In = Find(m_inPath);
    if (!m_cardNamePath.empty()) m_CardName = Find<eng::Image>(m_cardNamePath);
    if (!m_cardTypePath.empty()) m_CardType = Find<eng::Image>(m_cardTypePath);
    if (!m_badgePath.empty()) m_BoosterImage = Find<eng::Image>(m_badgePath);
    if (!m_spinButtonPath.empty()) SpinBtton = Find<eng::Button>(m_spinButtonPath);
}

void Roulette::Start()
{
    Typed::Start();
    HideCard();
    SetShown(m_BoosterImage, false);
    if (eng::Button* spin = SpinBtton.Get()) spin->onClick.AddListener(*this, [this] { Rotate(); });
}

float Roulette::OuterAngle() const
{
    const eng::SceneObject* ring = Out.Get();
    // Undoes the sign SetRing puts on the rotation, so the two must change together. A missing
    // ring reads as 0, and Play still runs its plan to the end.
    return ring ? -ring->Rect().rotation : 0.0F;
}

float Roulette::InnerAngle() const
{
    const eng::SceneObject* ring = In.Get();
    return ring ? -ring->Rect().rotation : 0.0F;
}

void Roulette::SetRing(const eng::Handle<eng::SceneObject>& ring, float angle)
{
    if (eng::SceneObject* r = ring.Get()) r->Rect().rotation = -angle;
}

void Roulette::Pose(const Common::DrawOutcome& outcome)
{
    if (outcome.parts.size() == 2) SetWheelAngle(outcome.parts[0], outcome.parts[1]);
}

void Roulette::SetWheelAngle(const std::string& rank, const std::string& suit)
{
    if (isWheelAngleSet) return;
    if (const auto angle = StopAngle(m_rings.outer, rank)) SetRing(Out, *angle);
    if (const auto angle = StopAngle(m_rings.inner, suit)) SetRing(In, *angle);
    // Set even when neither letter had an angle, so the first call uses up the pose whatever it
    // moved.
    isWheelAngleSet = true;
    if (m_rings.poseLogIsError) Log::Error("Wheel angles set - Outer: {}, Inner: {}", rank, suit);
    else Log::Info("Wheel angles set - Outer: {}, Inner: {}", rank, suit);
}

void Roulette::Rotate()
{
    const Common::ApiHandler* api = Common::ApiHandler::Instance();
    // Without an ApiHandler the reveal begins with no outcome, the case Play answers with its
    // early return.
    Begin(api ? api->draw.Outcome() : std::nullopt);
}

void Roulette::HideCard()
{
    SetShown(m_CardName, false);
    SetShown(m_CardType, false);
}

const std::string& Roulette::PictureOf(const std::string& letter) const
{
    // The result is a reference, so the empty answer must outlive the call; the others refer to
    // the wheel's own fields.
    static const std::string none;
    const std::pair<const char*, const std::string*> pictures[] = {
        {"S", &m_Spade}, {"H", &m_Heart}, {"C", &m_Club},  {"D", &m_Diamond},
        {"K", &m_King},  {"Q", &m_Queen}, {"J", &m_Jack}, {"A", &m_Ace},
    };
    for (const auto& [key, picture] : pictures)
        if (letter == key) return *picture;
    return none;
}

void Roulette::ShowCard()
{
    // A letter without a picture leaves that image as it was.
    if (eng::Image* name = m_CardName.Get(); name && !PictureOf(OutterStop).empty()) name->sprite = PictureOf(OutterStop);
    if (eng::Image* type = m_CardType.Get(); type && !PictureOf(InnerStop).empty()) type->sprite = PictureOf(InnerStop);
    SetShown(m_CardName, true);
    SetShown(m_CardType, true);
}

void Roulette::Stage(const Common::DrawState& draw)
{
    // A text too short for a rank and a suit leaves the stops as they are (empty after a
    // reveal), so the wheel does not turn at zero.
    const auto& outcome = draw.Outcome();
    // The parsed outcome must be of the same draw text as the written result; otherwise the stops
    // and the booster stay untouched.
    if (!outcome || outcome->parts.size() != 2 || !draw.Written() || draw.Written()->drawno != outcome->drawno) return;
    OutterStop = outcome->parts[0];
    InnerStop = outcome->parts[1];
    // A draw without a booster text clears the last draw's value, which would otherwise reach the
    // badge.
    m_BoosterValue = outcome->boosterText.value_or("");
    Log::Info("Win Result - Card Name: {}, Card Type: {}", OutterStop, InnerStop);
}

// The outcome is taken by value because the coroutine keeps its own copy across the frames it
// waits; a reference could outlive the caller's object.
eng::Routine Roulette::Play(std::optional<Common::DrawOutcome> outcome)
{
    HideCard();
    SetShown(m_BoosterImage, false);
    if (!outcome || outcome->parts.size() != 2) {
        // No result for this draw: the rings stay; the settle still gives the board back.
        Log::Error("Stopping points not set. Cannot rotate the wheels.");
        co_return;
    }
    OutterStop = outcome->parts[0];
    InnerStop = outcome->parts[1];
    // A booster the server wrote as text ("2") is the win result's text.
    if (outcome->booster) m_BoosterValue = std::to_string(*outcome->booster);
    // A text that yields no integer leaves this empty, and WheelBadge then gives no badge.
    const std::optional<long long> booster = platform::json::ParseInteger(m_BoosterValue);

    // However the spin ends (stopped, or the screen closing under it), its sound goes with it.
    struct SoundGuard {
        ~SoundGuard()
        {
            if (Common::SoundManager* sound = Common::SoundManager::Instance()) sound->StopWheelRotateSound();
        }
    } guard;
    // Both flags are still true after an earlier spin and would end the loop below before its
    // first frame.
    outerWheelStopped = innerWheelStopped = false;
    if (Common::SoundManager* sound = Common::SoundManager::Instance()) sound->PlayWheelRotateSound();
    isSpinning = true;

    const double spin = StopTime;
    const eng::SpinPlan outerPlan = RingPlan(OuterAngle(), RotatePower, spin, EaseSeconds, StopAngle(m_rings.outer, OutterStop));
    // The negated speed turns the inner ring against the outer one. Both plans share the spin and
    // ease times, so with the defaults each runs 2 + 1 seconds.
    const eng::SpinPlan innerPlan = RingPlan(InnerAngle(), -RotatePower, spin, EaseSeconds, StopAngle(m_rings.inner, InnerStop));
    const eng::SpinThenEase outer(outerPlan);
    const eng::SpinThenEase inner(innerPlan);
    for (double t = 0; !(outerWheelStopped && innerWheelStopped);) {
        co_await eng::NextFrame();
        // Time is added up from the game's frame deltas and the angle computed from the total, so
        // uneven frames do not shift where a ring stops.
        t += Time().GameDelta();
        if (!outerWheelStopped) {
            // The last step writes the folded rest angle instead of AngleAt, and a stopped ring is
            // not written again.
            SetRing(Out, outer.DoneAt(t) ? RestAngle(outerPlan) : outer.AngleAt(t));
            if (outer.DoneAt(t)) {
                outerWheelStopped = true;
                Log::Info("Outer wheel stopped at: {}", OutterStop);
            }
        }
        if (!innerWheelStopped) {
            SetRing(In, inner.DoneAt(t) ? RestAngle(innerPlan) : inner.AngleAt(t));
            if (inner.DoneAt(t)) {
                innerWheelStopped = true;
                Log::Info("Inner wheel stopped at: {}", InnerStop);
            }
        }
    }

    // ShowCard reads the stop letters, so it must run before they are cleared below.
    ShowCard();
    const auto badge = WheelBadge(booster, m_BossterSprites.size(), m_rings.badgeOffset);
    if (eng::Image* image = m_BoosterImage.Get(); image && badge) image->sprite = m_BossterSprites[*badge];
    // Without a badge the image is switched off, so a sprite left from an earlier draw stays
    // unseen.
    SetShown(m_BoosterImage, badge.has_value());
    OutterStop.clear();
    InnerStop.clear();
    isSpinning = false;
}

}  // namespace Families::CardWheel
