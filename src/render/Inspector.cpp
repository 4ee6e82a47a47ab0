/*
 * Describes the running scene as JSON and keeps a file of it up to date. Content gathers the
 * screen, window, canvas and one entry per object visited, using Describe for each. Inspect adds
 * the frame number and time for a caller who wants a snapshot at once. InspectWriter::AfterFrame
 * compares Content with the last text written and adds those two values only afterwards, since
 * they would make every snapshot look different. The file is replaced through a temporary one, so
 * readers don't meet a half-written dump.
 */
#include "render/Inspector.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include <unistd.h>

#include "engine/Controls.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace render {
namespace {

// Callers wanting three decimals scale around it: 0.12345 * 100 = 12.345 rounds to 12.3, and
// dividing by 100 gives 0.123.
double Round1(double v) { return std::round(v * 10.0) / 10.0; }

// Takes the smallest upright box around the four corners, so a turned object reports a larger
// rectangle than its own size.
nlohmann::json WindowRect(const eng::SceneObject& object, const Viewport& view)
{
    const auto corners = object.Rect().WorldCorners();
    float x0 = corners[0].x;
    float y0 = corners[0].y;
    float x1 = x0;
    float y1 = y0;
    for (const auto& c : corners) {
        x0 = std::min(x0, c.x);
        y0 = std::min(y0, c.y);
        x1 = std::max(x1, c.x);
        y1 = std::max(y1, c.y);
    }
    const double left = static_cast<double>(view.ToWindowX(x0));
    const double top = static_cast<double>(view.ToWindowY(y0));
    // Sizes come from the unrounded edges, so rounding errors do not add up: edges at 10.04 and
    // 20.08 give x 10.0 and width 10.0.
    return {{"x", Round1(left)},
            {"y", Round1(top)},
            {"width", Round1(static_cast<double>(view.ToWindowX(x1)) - left)},
            {"height", Round1(static_cast<double>(view.ToWindowY(y1)) - top)}};
}

std::string ComponentName(const eng::Component& c)
{
    // Registered controls carry their screen-file name; anything else its C++ name.
    std::string name = c.TypeName();
    // Cuts after the last qualifier, so "eng::Label" becomes "Label"; a name without one stays
    // whole.
    if (auto colon = name.rfind("::"); colon != std::string::npos)
        name = name.substr(colon + 2);
    return name;
}

// Appends one entry to the array `out`. Optional keys such as "rotation", "focused" and
// "surviving" are left out when they do not apply, so a reader must treat a missing key as the
// plain case.
void Describe(eng::SceneObject& object, const Viewport& view, bool surviving, nlohmann::json& out)
{
    nlohmann::json o;
    o["path"] = object.Path();
    o["rect"] = WindowRect(object, view);
    // A turned object (a wheel) says how far, in degrees clockwise on screen.
    if (const float rotation = object.Rect().WorldRotation(); rotation != 0.0F)
        o["rotation"] = Round1(static_cast<double>(rotation));
    o["active"] = object.ActiveInHierarchy();
    bool interactable = false;
    nlohmann::json components = nlohmann::json::array();
    for (eng::Component* c : object.ComponentsView()) {
        components.push_back(ComponentName(*c));
        if (auto* label = dynamic_cast<eng::Label*>(c)) {
            // The first label supplies the text. An input field on the same object overwrites it,
            // and a label after the field leaves the field's text alone.
            if (!o.contains("text"))
                o["text"] = label->text;
        } else if (auto* field = dynamic_cast<eng::InputField*>(c)) {
            o["text"] = field->DisplayText();  // the mask for masked fields, never the secret
            if (field->IsFocused())
                o["focused"] = true;
            interactable = field->interactable;
        } else if (auto* button = dynamic_cast<eng::Button*>(c)) {
            interactable = button->interactable;
        } else if (auto* toggle = dynamic_cast<eng::Toggle*>(c)) {
            interactable = toggle->interactable;
            o["isOn"] = toggle->IsOn();
        } else if (auto* image = dynamic_cast<eng::Image*>(c)) {
            o["sprite"] = image->sprite;
            if (image->fillMethod != eng::FillMethod::None)
                o["fillAmount"] = Round1(static_cast<double>(image->fillAmount) * 100.0) / 100.0;
        }
    }
    // A control's own flag is not enough: under an inactive parent the object reports false. With
    // several controls on one object, the last one visited decides.
    o["interactable"] = interactable && o["active"].get<bool>();
    o["components"] = std::move(components);
    if (surviving)
        o["surviving"] = true;
    out.push_back(std::move(o));
}

// Must stay free of values that change by themselves each frame, because AfterFrame treats any
// difference in this result as a reason to write.
nlohmann::json Content(eng::Engine& engine, const Viewport& view, WindowPlace place)
{
    nlohmann::json dump;
    dump["screen"] = engine.ActiveScreenName();
    dump["window"] = {{"x", place.x}, {"y", place.y}, {"width", view.windowWidth}, {"height", view.windowHeight}};
    dump["canvas"] = {{"scale", view.scale}, {"offsetX", view.offsetX}, {"offsetY", view.offsetY}};
    nlohmann::json objects = nlohmann::json::array();
    engine.ForEachObject([&](eng::SceneObject& object) {
        Describe(object, view, object.SurvivesLoads(), objects);
        return true;
    });
    dump["objects"] = std::move(objects);
    return dump;
}

}  // namespace

nlohmann::json Inspect(eng::Engine& engine, const Viewport& view, WindowPlace place)
{
    nlohmann::json dump = Content(engine, view, place);
    dump["frame"] = engine.Time().FrameCount();
    dump["time"] = Round1(engine.Time().RealTime() * 100.0) / 100.0;
    return dump;
}

bool WriteAtomically(const std::filesystem::path& file, const std::string& text)
{
    auto temp = file;
    // The temporary file sits beside the target, which keeps the rename within one folder, and the
    // process id keeps two running programs from sharing it.
    temp += ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        // Flushing before the test brings out write errors still hidden in the buffer. A file that
        // could not be opened fails the same test.
        out.flush();
        if (!out) {
            std::error_code ec;
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        // Reuses `ec`, so the rename's error is gone after this; the result is already decided as
        // false.
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

bool InspectWriter::AfterFrame(eng::Engine& engine, const Viewport& view, WindowPlace place, double realTime)
{
    if (realTime - m_lastCheck < m_minInterval)
        return false;
    // Set before the comparison, so the interval limits how often the scene is gathered, not just
    // written. With an interval of 0.5, a check at 10.0 makes a call at 10.3 return at once.
    m_lastCheck = realTime;
    nlohmann::json dump = Content(engine, view, place);
    std::string content = dump.dump();
    if (content == m_lastWritten)
        return false;
    dump["frame"] = engine.Time().FrameCount();
    dump["time"] = Round1(engine.Time().RealTime() * 100.0) / 100.0;
    if (!WriteAtomically(m_file, dump.dump(1))) {
        if (!m_reportedFailure)
            Log::Warning("Inspection dump not written: {}", m_file.string());
        m_reportedFailure = true;
        return false;
    }
    // Updated only after a successful write, so a failed dump is tried again at the next check,
    // while the warning above is logged just once.
    m_lastWritten = std::move(content);
    ++m_writes;
    return true;
}

}  // namespace render
