#pragma once
// Turns the window's SDL events into the engine's input and application events:
//   keys       digits and keypad digits, Enter and keypad Enter, Tab, Escape (the back key),
//              Backspace, Delete, arrows, Home, End, Space, Shift, F6; other keys are not passed on
//              (their characters still arrive as text);
//   text       the window's text input (UTF-8);
//   pointer    moves, left and right presses and releases (hold and drag are the engine's reading
//              of these), the wheel;
//   keys and text carry their time (SDL's timestamp on the engine's real-time clock), so the
//              input can tell a scanner's burst from a person's typing;
//   window     focus lost -> key input stops (the engine's OnApplicationFocus), focus regained ->
//              it resumes; minimised or hidden -> application pause, shown or restored (or the
//              focus regained) -> resume; closing the window ->
//              the application's quit; exposure, resizing and renderer resets ask for a redraw.
// Keys are read by physical position (scancode), so the digit row works under any layout.

#include <optional>

#include "engine/Key.h"

union SDL_Event;

namespace eng {
class Engine;
}

namespace render {

/// Canvas units one wheel notch scrolls.
inline constexpr float kWheelStep = 80.0F;

/// The engine key for an SDL scancode (SDL_Scancode as int), or nothing.
std::optional<eng::Key> MapScancode(int scancode);

class InputMapper {
public:
    explicit InputMapper(eng::Engine& engine) : m_engine(engine) {}

    /// Feeds one event. Pointer positions must already be canvas coordinates, which SDL's
    /// renderer makes of them when the window has a logical size.
    void Handle(const SDL_Event& event);

    /// Drains SDL's event queue through Handle (stage 2 of every frame).
    void Poll();

    /// True once since the window was exposed, resized or restored, or its renderer reset: the
    /// next frame must be drawn even if the scene did not change.
    bool TakeRedrawRequest()
    {
        const bool asked = m_redraw;
        m_redraw = false;
        return asked;
    }

private:
    eng::Engine& m_engine;
    bool m_redraw = false;
};

}  // namespace render
