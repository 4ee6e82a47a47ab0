/*
 * Translates SDL events into calls on the engine and its Input. Poll empties SDL's queue and
 * passes each event to Handle, which looks up the engine's Input and switches on the event type.
 * Keys, buttons and positions go through small pure helpers, and an event whose key or button has
 * no counterpart is dropped there. Window and renderer events change focus, pause and quit state
 * on the engine, or raise the redraw flag that TakeRedrawRequest later reads and clears.
 */
#include "render/InputMapper.h"

#include <algorithm>

#include <SDL.h>

#include "engine/Engine.h"
#include "engine/Input.h"

namespace render {

std::optional<eng::Key> MapScancode(int scancode)
{
    const auto sc = static_cast<SDL_Scancode>(scancode);
    // SDL numbers the scancodes 1 to 9 consecutively and puts 0 after 9, so the offset from
    // SDL_SCANCODE_1 plus one is the digit: SDL_SCANCODE_3 gives 2 + 1 = 3. Zero would break that
    // arithmetic, so the switch handles it, and the keypad follows the same pattern.
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
        return eng::DigitKey(static_cast<int>(sc - SDL_SCANCODE_1) + 1);
    if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9)
        return eng::KeypadKey(static_cast<int>(sc - SDL_SCANCODE_KP_1) + 1);
    switch (sc) {
    case SDL_SCANCODE_0: return eng::Key::Digit0;
    case SDL_SCANCODE_KP_0: return eng::Key::Keypad0;
    case SDL_SCANCODE_RETURN: return eng::Key::Enter;
    case SDL_SCANCODE_RETURN2: return eng::Key::Enter;
    case SDL_SCANCODE_KP_ENTER: return eng::Key::KeypadEnter;
    case SDL_SCANCODE_TAB: return eng::Key::Tab;
    case SDL_SCANCODE_ESCAPE: return eng::Key::Escape;
    case SDL_SCANCODE_AC_BACK: return eng::Key::Escape;  // a device's back key is the back key too
    case SDL_SCANCODE_BACKSPACE: return eng::Key::Backspace;
    case SDL_SCANCODE_DELETE: return eng::Key::Delete;
    case SDL_SCANCODE_LEFT: return eng::Key::Left;
    case SDL_SCANCODE_RIGHT: return eng::Key::Right;
    case SDL_SCANCODE_UP: return eng::Key::Up;
    case SDL_SCANCODE_DOWN: return eng::Key::Down;
    case SDL_SCANCODE_HOME: return eng::Key::Home;
    case SDL_SCANCODE_END: return eng::Key::End;
    case SDL_SCANCODE_SPACE: return eng::Key::Space;
    case SDL_SCANCODE_LSHIFT: return eng::Key::Shift;
    case SDL_SCANCODE_RSHIFT: return eng::Key::Shift;
    case SDL_SCANCODE_F6: return eng::Key::F6;
    default: break;
    }
    return std::nullopt;
}

namespace {

std::optional<eng::PointerButton> MapButton(Uint8 button)
{
    if (button == SDL_BUTTON_LEFT)
        return eng::PointerButton::Left;
    if (button == SDL_BUTTON_RIGHT)
        return eng::PointerButton::Right;
    // Middle and extra buttons end here, and Handle then sends neither a press nor a release for
    // them.
    return std::nullopt;
}

eng::Vec2 Point(int x, int y) { return {static_cast<float>(x), static_cast<float>(y)}; }

/// When an event happened on the engine's real-time clock: the frame's time less the event's age
/// in SDL's milliseconds, so the gaps between keys polled in one frame are kept.
double EventTime(const eng::Engine& engine, Uint32 timestamp)
{
    // Unsigned subtraction stays right when SDL's 32-bit tick counter wraps. A timestamp slightly
    // ahead of the counter becomes a huge age, which the limit below catches.
    const Uint32 age = SDL_GetTicks() - timestamp;
    const double now = engine.Time().RealTime();
    // An age of 40 ms at real time 12.5 gives 12.46. Above 1000 ms the age is not used and the
    // event counts as happening now; the lower bound keeps an event from the first moments from
    // getting a negative time.
    return age > 1000U ? now : std::max(0.0, now - static_cast<double>(age) / 1000.0);
}

}  // namespace

void InputMapper::Handle(const SDL_Event& event)
{
    eng::Input& in = eng::Input::Of(m_engine);
    switch (event.type) {
    case SDL_QUIT:
        // SDL also queues SDL_QUIT once the last window closes, so a single close can reach Quit
        // twice, here and through the window event below.
        m_engine.Quit();
        break;
    case SDL_WINDOWEVENT:
        // Another window taking the keyboard (a notification, the browser) stops key input only;
        // the application pauses while its window is minimised or hidden.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            in.WindowFocus(false);
            m_engine.SetFocused(false);
        } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            in.WindowFocus(true);
            m_engine.SetFocused(true);
            m_engine.SetPaused(false);  // a window with the keyboard is on show
        } else if (event.window.event == SDL_WINDOWEVENT_MINIMIZED || event.window.event == SDL_WINDOWEVENT_HIDDEN) {
            m_engine.SetPaused(true);
        } else if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
            m_engine.Quit();
        } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                   event.window.event == SDL_WINDOWEVENT_SHOWN || event.window.event == SDL_WINDOWEVENT_RESTORED ||
                   event.window.event == SDL_WINDOWEVENT_MAXIMIZED) {
            // Shown, restored and maximised end the pause. Exposure and a size change only ask for
            // a redraw, so they leave a paused application paused.
            if (event.window.event != SDL_WINDOWEVENT_EXPOSED && event.window.event != SDL_WINDOWEVENT_SIZE_CHANGED)
                m_engine.SetPaused(false);
            m_redraw = true;
        }
        break;
    // A reset can lose what the renderer had drawn or stored, so the next frame has to be drawn
    // even when the scene is unchanged.
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        m_redraw = true;
        break;
    case SDL_KEYDOWN:
        // The repeat flag travels with the key, so Input can tell a held key's repeats from its
        // first press.
        if (auto key = MapScancode(event.key.keysym.scancode))
            in.KeyDown(*key, event.key.repeat != 0, EventTime(m_engine, event.key.timestamp));
        break;
    case SDL_KEYUP:
        if (auto key = MapScancode(event.key.keysym.scancode))
            in.KeyUp(*key, EventTime(m_engine, event.key.timestamp));
        break;
    case SDL_TEXTINPUT:
        in.Text(event.text.text, EventTime(m_engine, event.text.timestamp));
        break;
    case SDL_MOUSEMOTION:
        in.PointerMove(Point(event.motion.x, event.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (auto b = MapButton(event.button.button))
            in.PointerDown(Point(event.button.x, event.button.y), *b);
        break;
    case SDL_MOUSEBUTTONUP:
        if (auto b = MapButton(event.button.button))
            in.PointerUp(Point(event.button.x, event.button.y), *b);
        break;
    case SDL_MOUSEWHEEL: {
        // SDL's positive y is a turn away from the user, which brings earlier rows into view.
        const float notches = event.wheel.preciseY * (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0F : 1.0F);
        // The sign turns because Input's wheel amount runs opposite to SDL's y: 1.5 notches away
        // from the user give -1.5 * 80 = -120 canvas units, or +120 when SDL reports a flipped
        // direction.
        in.Wheel(in.MousePosition(), -notches * kWheelStep);
        break;
    }
    default:
        break;
    }
}

void InputMapper::Poll()
{
    SDL_Event event;
    // Events are handled in queue order until none is left, so a press and its release within one
    // frame both arrive, in that order.
    while (SDL_PollEvent(&event) != 0)
        Handle(event);
}

}  // namespace render
