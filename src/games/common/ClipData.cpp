/*
 * Turns JSON text into engine clips in two stages: the text is read into plain records whose
 * defaults stand in for absent keys, then each record is checked and copied into an eng::Clip. The
 * whole map is built before LoadClips adds anything, so a bad key in the last clip leaves the
 * player as it was. ClipPlayerWithFile puts the disk read in front and returns a player whatever
 * becomes of the file.
 */
#include "games/common/ClipData.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "platform/Json.h"

namespace Common {

namespace {

// The points are vectors, so a wrong count of numbers gets as far as ReadClips, which can name the
// clip and part in its error.
struct KeyRecord {
    double t = 0;
    std::vector<float> pos{0, 0};
    float rot = 0;
    std::vector<float> scale{1, 1};
};
TERMINAL_JSON_RECORD(KeyRecord, t, pos, rot, scale)

struct TrackRecord {
    std::string part;
    std::vector<KeyRecord> keys;
};
TERMINAL_JSON_RECORD(TrackRecord, part, keys)

struct ClipRecord {
    double length = 0;
    bool loop = false;
    std::vector<TrackRecord> parts;
    std::vector<std::string> frames;
    double fps = 12;
    std::string framePart;
};
TERMINAL_JSON_RECORD(ClipRecord, length, loop, parts, frames, fps, framePart)

struct ClipFile {
    std::map<std::string, ClipRecord> clips;
};
TERMINAL_JSON_RECORD(ClipFile, clips)

}  // namespace

eng::Result<std::map<std::string, eng::Clip>> ReadClips(std::string_view json)
{
    auto file = platform::json::ReadRecord<ClipFile>(json);
    if (!file) return eng::Error{file.error()};
    std::map<std::string, eng::Clip> clips;
    for (const auto& [name, record] : file->clips) {
        eng::Clip clip;
        clip.length = record.length;
        clip.loop = record.loop;
        clip.frames = record.frames;
        clip.framesPerSecond = record.fps;
        clip.framePart = record.framePart;
        for (const TrackRecord& t : record.parts) {
            eng::PartTrack track{t.part, {}};
            for (const KeyRecord& k : t.keys) {
                // Has to come before the indexing below, which would read past the end of a
                // shorter vector.
                if (k.pos.size() != 2 || k.scale.size() != 2)
                    return eng::Error{fmt::format("clip '{}', part '{}': a point needs two numbers", name, t.part)};
                // Equal times pass: keys at 0, 1, 1 are accepted, while 0, 1, 0.5 is refused at
                // the third.
                if (!track.keys.empty() && k.t < track.keys.back().time)
                    return eng::Error{fmt::format("clip '{}', part '{}': keys out of time order", name, t.part)};
                track.keys.push_back({k.t, {k.pos[0], k.pos[1]}, k.rot, {k.scale[0], k.scale[1]}});
            }
            clip.tracks.push_back(std::move(track));
        }
        clips.emplace(name, std::move(clip));
    }
    return clips;
}

bool LoadClips(eng::ClipPlayer& player, std::string_view json, std::string_view source)
{
    auto clips = ReadClips(json);
    if (!clips) {
        Log::Error("Clips of {} refused: {}", source, clips.error());
        return false;
    }
    for (auto& [name, clip] : *clips) player.AddClip(name, std::move(clip));
    return true;
}

eng::ClipPlayer& ClipPlayerOf(eng::SceneObject& object)
{
    if (eng::ClipPlayer* player = object.GetComponent<eng::ClipPlayer>()) return *player;
    return object.AddComponent<eng::ClipPlayer>();
}

eng::ClipPlayer& ClipPlayerWithFile(eng::SceneObject& object, const std::filesystem::path& assetsDir, const std::string& clipFile)
{
    eng::ClipPlayer& player = ClipPlayerOf(object);
    if (clipFile.empty()) return player;
    const auto file = assetsDir / clipFile;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("Clips of {} refused: cannot read {}", object.Path(), file.string());
        return player;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // The result can be ignored: LoadClips has already logged a refusal, and the player keeps the
    // clips it had.
    LoadClips(player, text.str(), clipFile);
    return player;
}

}  // namespace Common
