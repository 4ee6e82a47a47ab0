#pragma once
// The clip files of the games' reveals, in a JSON format of our own:
//
//   {"clips": {
//      "win_7": {"length": 1.5, "parts": [{"part": "Arm",
//                 "keys": [{"t": 0, "pos": [0, 0], "rot": 0, "scale": [1, 1]}, {"t": 1.5, "rot": 90}]}]},
//      "spin":  {"frames": ["pictures/spin0.svg", "pictures/spin1.svg"], "fps": 12, "framePart": "Body", "loop": true}}}
//
// A key's absent `pos`, `rot` or `scale` is the rest pose (0, 0 / 0 / 1, 1). Keys must be in time
// order and points have two numbers; anything else refuses the whole file with a message.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "engine/ClipPlayer.h"
#include "engine/Result.h"

namespace eng {
class SceneObject;
}  // namespace eng

namespace Common {

eng::Result<std::map<std::string, eng::Clip>> ReadClips(std::string_view json);

/// Adds every clip of `json` to `player`; false (after an error line naming `source`) when the file is refused.
bool LoadClips(eng::ClipPlayer& player, std::string_view json, std::string_view source);

/// The clip player of `object` (added when it has none).
eng::ClipPlayer& ClipPlayerOf(eng::SceneObject& object);
/// `object`'s clip player with the clips of the file `clipFile` under `assetsDir` added (none for
/// an empty name; a file that cannot be read or is refused adds none, after an error line).
eng::ClipPlayer& ClipPlayerWithFile(eng::SceneObject& object, const std::filesystem::path& assetsDir, const std::string& clipFile);

}  // namespace Common
