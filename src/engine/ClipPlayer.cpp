/*
 * Samples named clips at a point in time and writes the result straight into the parts. Play and
 * Pose look a clip up by name and pass it to Apply; Update adds the game delta to the elapsed time
 * and does the same for the current clip. The current name doubles as the playing flag: empty
 * means idle.
 */
#include "engine/ClipPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/Controls.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"

namespace eng {

double Clip::Length() const
{
    // A positive stored length wins over the frame count. Otherwise 24 frames at 12 per second
    // give 2 seconds.
    if (length > 0 || frames.empty() || framesPerSecond <= 0) return length;
    return static_cast<double>(frames.size()) / framesPerSecond;
}

PartKey SampleTrack(const PartTrack& track, double t)
{
    if (track.keys.empty()) return {};
    if (t <= track.keys.front().time) return track.keys.front();
    if (t >= track.keys.back().time) return track.keys.back();
    // The returns above leave t strictly between the first and last key, so in time-ordered keys
    // the result is neither begin nor end and next - 1 is valid. Keys at 0, 1 and 3 with t = 2
    // give a = 1, b = 3, u = 0.5.
    const auto next = std::upper_bound(track.keys.begin(), track.keys.end(), t,
                                       [](double time, const PartKey& key) { return time < key.time; });
    const PartKey& b = *next;
    const PartKey& a = *(next - 1);
    const double span = b.time - a.time;
    const auto u = static_cast<float>(span > 0 ? (t - a.time) / span : 1.0);
    return {t, a.position + (b.position - a.position) * u, a.rotation + (b.rotation - a.rotation) * u,
            a.scale + (b.scale - a.scale) * u};
}

void ClipPlayer::AddClip(std::string name, Clip clip) { m_clips.insert_or_assign(std::move(name), std::move(clip)); }

bool ClipPlayer::HasClip(std::string_view name) const { return m_clips.find(name) != m_clips.end(); }

SceneObject* ClipPlayer::Part(const std::string& path) const
{
    return path.empty() ? &Object() : Object().TryFind<SceneObject>(path);
}

void ClipPlayer::Apply(const Clip& clip, double t)
{
    for (const PartTrack& track : clip.tracks) {
        SceneObject* part = Part(track.part);
        if (!part) continue;
        const PartKey key = SampleTrack(track, t);
        part->Rect().anchoredPosition = key.position;
        part->Rect().rotation = key.rotation;
        part->Rect().scale = key.scale;
    }
    if (!clip.frames.empty() && clip.framesPerSecond > 0) {
        SceneObject* part = Part(clip.framePart);
        Image* image = part ? part->GetComponent<Image>() : nullptr;
        if (image) {
            const auto count = static_cast<long long>(clip.frames.size());
            auto index = static_cast<long long>(std::floor(t * clip.framesPerSecond));
            // A looping clip wraps, and the second modulo lifts negatives: with 4 frames, -1
            // becomes 3. Otherwise t at the full length gives index = count, clamped to the last
            // frame.
            index = clip.loop ? ((index % count) + count) % count : std::clamp(index, 0LL, count - 1);
            image->sprite = clip.frames[static_cast<std::size_t>(index)];
        }
    }
}

bool ClipPlayer::Play(std::string_view name, std::function<void()> onDone)
{
    const auto it = m_clips.find(name);
    if (it == m_clips.end()) {
        Log::Error("No clip named '{}' on {}", name, Object().Path());
        return false;
    }
    m_current = it->first;
    m_elapsed = 0;
    m_onDone = std::move(onDone);
    // Shows the first pose at once instead of leaving the old one until the next Update.
    Apply(it->second, 0);
    return true;
}

void ClipPlayer::Stop()
{
    m_current.clear();
    m_onDone = nullptr;
}

bool ClipPlayer::Pose(std::string_view name, double t)
{
    const auto it = m_clips.find(name);
    if (it == m_clips.end()) return false;
    Apply(it->second, t);
    return true;
}

void ClipPlayer::Update()
{
    if (m_current.empty()) return;
    const auto it = m_clips.find(m_current);
    if (it == m_clips.end()) {
        Stop();
        return;
    }
    const Clip& clip = it->second;
    m_elapsed += Time().GameDelta();
    const double length = clip.Length();
    if (clip.loop) {
        // fmod by zero would give NaN, so a clip without length stays at 0.
        Apply(clip, length > 0 ? std::fmod(m_elapsed, length) : 0);
        return;
    }
    Apply(clip, std::min(m_elapsed, length));
    if (m_elapsed < length) return;
    // State is cleared before the callback runs, so a Play made inside it is not wiped afterwards.
    auto done = std::move(m_onDone);
    m_current.clear();
    m_onDone = nullptr;
    if (done) done();
}

}  // namespace eng
