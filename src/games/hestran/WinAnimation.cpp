#include "games/hestran/WinAnimation.h"

#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "games/common/ApiHandler.h"
#include "games/common/SoundManager.h"
#include "games/common/UIManager.h"

namespace Hestran {

std::vector<std::size_t> RunningPath(std::size_t items, int loop, long long stop)
{
    std::vector<std::size_t> path;
    if (items == 0 || loop <= 0) return path;
    const auto l = static_cast<long long>(items);
    long long total = static_cast<long long>(loop) * l;
    long long index = 0;
    bool read = false;
    for (long long i = 0; i < total; ++i) {
        path.push_back(static_cast<std::size_t>(index));
        index = (index + 1) % l;
        // Half way the stop is read and the run goes on until its item has been shown.
        if (!read && i >= total / 2) {
            read = true;
            total = (((stop % l) + l - index) % l + l) % l + i + 1;
        }
    }
    return path;
}

void WinAnimation::Read(const eng::Props& props)
{
    LightReveal::Read(props);
    m_startPath = props.Get<std::string>("StartButton", "");
    loop = props.Get<int>("loop", loop);
    delay = props.Get<double>("delay", delay);
}

void WinAnimation::Awake()
{
    LightReveal::Awake();
    if (!m_startPath.empty()) StartButton = eng::Handle<eng::Button>(Find<eng::Button>(m_startPath));
}

void WinAnimation::Start()
{
    Typed::Start();
    ShowOnly(std::nullopt);
    if (eng::Button* button = StartButton.Get())
        button->onClick.AddListener(*this, [this] {
            if (!isAnimating) StartBetAnimation();
        });
}

void WinAnimation::StartBetAnimation()
{
    if (objectsToAnimate.empty() || loop <= 0) {
        Log::Warning("Invalid configuration.");
        return;
    }
    // A draw without a readable result stops on the last draw's symbol.
    const Common::ApiHandler* api = Common::ApiHandler::Instance();
    Begin(api ? api->draw.Outcome() : std::nullopt);
}

eng::Routine WinAnimation::Play(std::optional<Common::DrawOutcome> outcome)
{
    if (Common::UIManager* ui = Common::UIManager::Instance()) ui->SetButtonInteractable(false);
    if (Common::SoundManager* sound = Common::SoundManager::Instance()) sound->PlayWheelRotateSound();
    m_step = 0;
    m_halfway = static_cast<std::size_t>(loop > 0 ? loop : 0) * objectsToAnimate.size() / 2;
    m_read = outcome && outcome->number ? *outcome->number : 0;
    eng::Routine run = LightReveal::Play(std::move(outcome));
    co_await run;
}

void WinAnimation::ClearAllData() { ShowOnly(std::nullopt); }

void WinAnimation::StopBlinking()
{
    StopRoutine(m_blink);
    StopRoutine(m_pulse);
    if (targetIndex < 1 || static_cast<std::size_t>(targetIndex) > objectsToAnimate.size()) return;
    eng::SceneObject* item = objectsToAnimate[static_cast<std::size_t>(targetIndex - 1)].Get();
    if (!item) return;
    if (auto* ring = item->TryFind<eng::Image>("Ring")) ring->SetAlpha(1.0F);
    if (auto* image = item->GetComponent<eng::Image>()) image->SetAlpha(1.0F);
    item->SetActive(false);
}

void WinAnimation::ShowOnly(std::optional<std::size_t> index)
{
    for (std::size_t i = 0; i < objectsToAnimate.size(); ++i)
        if (eng::SceneObject* item = objectsToAnimate[i].Get()) item->SetActive(index && *index == i);
}

std::vector<std::size_t> WinAnimation::LightPath(std::size_t tiles, std::optional<std::size_t> target) const
{
    // Without this draw's symbol the light runs its loops and stops on none: the stop of an
    // earlier draw is not this one's.
    if (!target) return RunningPath(tiles, loop, 0);
    return RunningPath(tiles, loop, static_cast<long long>(*target) + 1);
}

eng::Routine WinAnimation::Step(std::size_t index, bool last)
{
    static_cast<void>(last);
    ShowOnly(index);
    // Each step is due a fixed time after the last one, however the frames fall.
    due += delay;
    co_await eng::WaitUntil([this] { return Time().GameTime() >= due - 1e-6; });
    // Half way through the planned laps the stop is read: the light runs on to it from here.
    if (m_step++ == m_halfway) {
        Log::Info("Half done");
        Log::Info("...Fetched Target Index: {}", m_read);
    }
}

eng::Routine WinAnimation::Land(std::optional<Common::DrawOutcome> outcome, std::optional<std::size_t> target)
{
    targetIndex = outcome && outcome->number ? *outcome->number : 0;
    Log::Info("Animation complete at index: {}", targetIndex);
    if (!target) {
        // No symbol to stand on: the last item lit would read as this draw's symbol, so none stays
        // lit; the settle still runs (it asks the clock again and opens the board).
        ShowOnly(std::nullopt);
        Log::Warning("⚠️ No symbol for stop index {}: nothing is highlighted.", targetIndex);
        co_return;
    }
    eng::SceneObject* item = objectsToAnimate[*target].Get();
    if (!item) co_return;
    ShowOnly(*target);
    StopRoutine(m_pulse);
    if (auto* image = item->GetComponent<eng::Image>()) m_pulse = StartRoutine(Pulse(eng::Handle<eng::Image>(image)));
    else Log::Warning("AlphaBlink: No Image component found on {}", item->Name());
    StopRoutine(m_blink);
    if (auto* ring = item->TryFind<eng::Image>("Ring")) m_blink = StartRoutine(Blink(eng::Handle<eng::Image>(ring)));
}

eng::Routine WinAnimation::Pulse(eng::Handle<eng::Image> handle)
{
    float alpha = 1.0F;
    bool fading = true;
    for (;;) {
        eng::Image* image = handle.Get();
        if (!image) co_return;
        const auto dt = static_cast<float>(Time().GameDelta());
        if (fading) {
            alpha -= dt;
            if (alpha <= 0.3F) {
                alpha = 0.3F;
                fading = false;
            }
        } else {
            alpha += dt;
            if (alpha >= 1.0F) {
                alpha = 1.0F;
                fading = true;
            }
        }
        image->SetAlpha(alpha);
        co_await eng::NextFrame();
    }
}

eng::Routine WinAnimation::Blink(eng::Handle<eng::Image> handle)
{
    for (;;) {
        if (eng::Image* ring = handle.Get()) ring->SetAlpha(1.0F);
        co_await eng::WaitSeconds(0.3);
        if (eng::Image* ring = handle.Get()) ring->SetAlpha(0.2F);
        co_await eng::WaitSeconds(0.3);
    }
}

}  // namespace Hestran
