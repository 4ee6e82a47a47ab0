#pragma once
// The read-only inspection dump for end-to-end tests: what is on the screen, as JSON.
//
//   {
//     "screen": "Demo", "frame": 42, "time": 0.7,
//     "window": {"x": 0, "y": 0, "width": 1280, "height": 720},      // on the screen, pixels
//     "canvas": {"scale": 0.667, "offsetX": 0, "offsetY": 0},         // canvas -> window pixels
//     "objects": [
//       {"path": "Canvas/Ok", "rect": {"x": 10.0, "y": 20.0, "width": 200.0, "height": 60.0},
//        "active": true, "interactable": true, "components": ["Image", "Button"],
//        "text": "OK"},                                               // Label / InputField only
//       ...
//     ]
//   }
//
// Objects come in tree order (the screen's, then the surviving ones, which carry
// "surviving": true). "rect" is the bounding box in window pixels; "active" is whether the object
// shows (active in the hierarchy); "interactable" is true for a Button, Toggle or InputField that
// takes input now (false for everything else). "text" is a Label's text or an InputField's text,
// with one "*" per character for masked fields; a Toggle adds "isOn", an Image "sprite" and
// "fillAmount", a focused InputField "focused": true.
//
// The file is written only when asked for (--inspect FILE), after a frame whose dump differs from
// the last one written, at most ten times a second, and atomically (a temporary file renamed over
// the old one), so a reader never sees half a file.

#include <filesystem>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "render/Viewport.h"

namespace eng {
class Engine;
}

namespace render {

struct WindowPlace {
    int x = 0;  ///< window's top-left corner on the screen
    int y = 0;
};

/// The dump of what `engine` shows now, with rects mapped through `view`.
nlohmann::json Inspect(eng::Engine& engine, const Viewport& view, WindowPlace place = {});

/// Writes `text` to `file` through a temporary file in the same folder and a rename; false (with
/// the file untouched) when either step fails.
bool WriteAtomically(const std::filesystem::path& file, const std::string& text);

class InspectWriter {
public:
    explicit InspectWriter(std::filesystem::path file, double minInterval = 0.1)
        : m_file(std::move(file)), m_minInterval(minInterval)
    {
    }

    /// Called after every frame with the real time; writes when due and changed. Returns whether
    /// it wrote.
    bool AfterFrame(eng::Engine& engine, const Viewport& view, WindowPlace place, double realTime);
    std::size_t Writes() const { return m_writes; }

private:
    std::filesystem::path m_file;
    double m_minInterval;
    double m_lastCheck = -1.0e9;
    std::string m_lastWritten;
    std::size_t m_writes = 0;
    bool m_reportedFailure = false;
};

}  // namespace render
