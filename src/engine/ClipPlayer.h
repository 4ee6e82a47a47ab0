#pragma once
// Named clips played on a picture's parts: keyframed transforms of child objects (position,
// rotation, scale, linearly between keys) and frame sequences (an Image's sprite stepped at a
// frame rate). One behaviour per animated picture; the games' reveals play a clip per result and
// go on when its completion callback runs. A name the player does not know is refused.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/RectTransform.h"

namespace eng {

class SceneObject;

struct PartKey {
    double time = 0;
    Vec2 position{};
    float rotation = 0;
    Vec2 scale{1.0F, 1.0F};
};

/// The keys of one part, by its path below the player's object ("" is the object itself).
struct PartTrack {
    std::string part;
    std::vector<PartKey> keys;  ///< in time order
};

struct Clip {
    double length = 0;                 ///< seconds; a frame sequence's is frames / rate when 0
    bool loop = false;                 ///< a looping clip never completes
    std::vector<PartTrack> tracks;
    std::vector<std::string> frames;   ///< sprite names of a frame sequence
    double framesPerSecond = 12;
    std::string framePart;             ///< the part whose Image shows the frames

    double Length() const;
};

/// The pose of a track at `t` (clamped to its first and last keys).
PartKey SampleTrack(const PartTrack& track, double t);

class ClipPlayer : public Behaviour {
public:
    void AddClip(std::string name, Clip clip);
    bool HasClip(std::string_view name) const;
    /// Starts `name` from its beginning; `onDone` runs once when it ends. An unknown name logs an
    /// error and returns false, and `onDone` never runs. A clip still playing is dropped unfinished.
    bool Play(std::string_view name, std::function<void()> onDone = {});
    /// Ends the current clip where it stands, without its callback.
    void Stop();
    bool Playing() const { return !m_current.empty(); }
    const std::string& Current() const { return m_current; }
    /// Poses the parts as clip `name` is at `t` seconds (false for an unknown name).
    bool Pose(std::string_view name, double t);

    void Update() override;

private:
    void Apply(const Clip& clip, double t);
    SceneObject* Part(const std::string& path) const;

    std::map<std::string, Clip, std::less<>> m_clips;
    std::string m_current;
    double m_elapsed = 0;
    std::function<void()> m_onDone;
};

}  // namespace eng
