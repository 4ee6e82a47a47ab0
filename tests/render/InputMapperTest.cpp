/*
 * Feeds hand-made SDL events to the input mapper and reads back what the engine makes of them:
 * keys, typed text, clicks, focus, pause and quitting. Most tests follow one cycle: an event goes
 * to the mapper, the engine is stepped by a sixtieth of a second, and the state of that frame is
 * checked. The step matters, because the tests look for key, text and click effects only after it.
 * Quitting is the exception and is checked straight after the event. The small event builders zero
 * the whole SDL event first, so fields a test does not set are 0.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/Controls.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "render/InputMapper.h"

namespace render {
namespace {

// Both Shift keys map to one engine key, while the keypad's digits and Enter stay apart from the
// main ones. Scancodes without an engine key must give an empty optional, not some default key.
TEST(MapScancode, NamesTheKeysTheTerminalReads)
{
    const std::pair<SDL_Scancode, std::optional<eng::Key>> cases[] = {
        {SDL_SCANCODE_0, eng::Key::Digit0},       {SDL_SCANCODE_1, eng::Key::Digit1},
        {SDL_SCANCODE_9, eng::Key::Digit9},       {SDL_SCANCODE_KP_0, eng::Key::Keypad0},
        {SDL_SCANCODE_KP_1, eng::Key::Keypad1},   {SDL_SCANCODE_KP_9, eng::Key::Keypad9},
        {SDL_SCANCODE_RETURN, eng::Key::Enter},   {SDL_SCANCODE_KP_ENTER, eng::Key::KeypadEnter},
        {SDL_SCANCODE_TAB, eng::Key::Tab},        {SDL_SCANCODE_ESCAPE, eng::Key::Escape},
        {SDL_SCANCODE_BACKSPACE, eng::Key::Backspace}, {SDL_SCANCODE_LSHIFT, eng::Key::Shift},
        {SDL_SCANCODE_RSHIFT, eng::Key::Shift},   {SDL_SCANCODE_A, std::nullopt},
        {SDL_SCANCODE_F1, std::nullopt},          {SDL_SCANCODE_KP_PLUS, std::nullopt},
        {SDL_SCANCODE_F6, eng::Key::F6},
    };
    for (auto [sc, key] : cases)
        EXPECT_EQ(MapScancode(sc), key) << SDL_GetScancodeName(sc);
}

// Only the type and the scancode are set; the key symbol, the modifiers and the repeat count stay
// 0, so a press reads as a first press without modifiers.
SDL_Event KeyEvent(Uint32 type, SDL_Scancode sc)
{
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = sc;
    return e;
}

SDL_Event MouseEvent(Uint32 type, Uint8 button, int x, int y)
{
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event WindowEvent(SDL_WindowEventID id)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    return e;
}

// Keeps the pause calls in order rather than as a last value, so a notification sent twice shows
// up as an extra entry.
class Recorder final : public eng::Behaviour {
public:
    std::vector<bool> pauses;
    int quits = 0;
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
    void OnApplicationQuit() override { ++quits; }
};

class InputMapperTest : public testing::Test {
protected:
    // With anchors and pivot at zero, the position is the rect's corner and the size delta its
    // size: (100, 100, 200, 100) spans 100 to 300 across and 100 to 200 down.
    eng::SceneObject& Place(const char* name, float x, float y, float w, float h)
    {
        auto& o = engine.CreateObject(name);
        o.Rect().anchorMin = o.Rect().anchorMax = {0, 0};
        o.Rect().pivot = {0, 0};
        o.Rect().anchoredPosition = {x, y};
        o.Rect().sizeDelta = {w, h};
        o.AddComponent<eng::Image>();
        return o;
    }
    eng::Engine engine;
    // Declared after the engine it is built from, so it is made later and destroyed earlier.
    InputMapper mapper{engine};
};

TEST_F(InputMapperTest, KeysReachTheEngineInTheNextFrame)
{
    mapper.Handle(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_KP_7));
    engine.Step(1.0 / 60);
    auto& in = eng::Input::Of(engine);
    EXPECT_TRUE(in.GetKeyDown(eng::Key::Keypad7));
    // The release comes after a step, so press and release fall in different frames and each can
    // be seen by itself.
    mapper.Handle(KeyEvent(SDL_KEYUP, SDL_SCANCODE_KP_7));
    engine.Step(1.0 / 60);
    EXPECT_TRUE(in.GetKeyUp(eng::Key::Keypad7));
}

TEST_F(InputMapperTest, TextGoesToTheFocusedField)
{
    auto& field = Place("Field", 0, 0, 400, 80).AddComponent<eng::InputField>();
    eng::Input::Of(engine).Focus(&field);
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The copy is bounded by SDL's fixed text array and ends in a zero byte. The name holds a
    // character of more than one UTF-8 byte, which must arrive whole.
    std::snprintf(e.text.text, sizeof e.text.text, "%s", "Zoë");
    mapper.Handle(e);
    engine.Step(1.0 / 60);
    EXPECT_EQ(field.Text(), "Zoë");
}

TEST_F(InputMapperTest, LeftAndRightButtonsClick)
{
    auto& button = Place("Button", 100, 100, 200, 100).AddComponent<eng::Button>();
    int left = 0;
    int right = 0;
    button.onClick.AddListener([&] { ++left; });
    button.onRightClick.AddListener([&] { ++right; });
    // The counts are running totals, not clicks per case: left gives 1 and 0, right then 1 and 1,
    // and the middle button must leave both as they are.
    const std::pair<Uint8, std::pair<int, int>> cases[] = {
        {SDL_BUTTON_LEFT, {1, 0}}, {SDL_BUTTON_RIGHT, {1, 1}}, {SDL_BUTTON_MIDDLE, {1, 1}}};
    for (auto [sdlButton, counts] : cases) {
        mapper.Handle(MouseEvent(SDL_MOUSEBUTTONDOWN, sdlButton, 150, 150));
        engine.Step(1.0 / 60);
        mapper.Handle(MouseEvent(SDL_MOUSEBUTTONUP, sdlButton, 150, 150));
        engine.Step(1.0 / 60);
        EXPECT_EQ(left, counts.first) << int{sdlButton};
        EXPECT_EQ(right, counts.second) << int{sdlButton};
    }
}

TEST_F(InputMapperTest, OnlyAHiddenWindowPausesAnotherWindowTakingTheFocusStopsTheKeysOnly)
{
    auto& recorder = engine.CreateObject("Recorder").AddComponent<Recorder>();
    auto& in = eng::Input::Of(engine);
    struct Case {
        SDL_WindowEventID event;
        bool paused;
        bool focused;
    };
    // The rows are one continuous sequence, so each expectation depends on the rows above it.
    // Minimising leaves the focus flag alone, and in the last row gaining the focus is enough to
    // end the pause.
    const Case cases[] = {
        {SDL_WINDOWEVENT_FOCUS_LOST, false, false},  // a notification or the browser came up
        {SDL_WINDOWEVENT_FOCUS_GAINED, false, true},
        {SDL_WINDOWEVENT_MINIMIZED, true, true},
        {SDL_WINDOWEVENT_FOCUS_LOST, true, false},
        {SDL_WINDOWEVENT_RESTORED, false, false},
        {SDL_WINDOWEVENT_HIDDEN, true, false},
        {SDL_WINDOWEVENT_SHOWN, false, false},
        {SDL_WINDOWEVENT_MINIMIZED, true, false},
        {SDL_WINDOWEVENT_FOCUS_GAINED, false, true},
    };
    for (const Case& c : cases) {
        mapper.Handle(WindowEvent(c.event));
        engine.Step(1.0 / 60);
        EXPECT_EQ(engine.Paused(), c.paused) << int{c.event};
        EXPECT_EQ(engine.Focused(), c.focused) << int{c.event};
        EXPECT_EQ(in.WindowFocused(), c.focused) << int{c.event};
    }
    // Nine events give six calls: the behaviour hears only changes of the paused state, so losing
    // the focus while already minimised adds none.
    EXPECT_EQ(recorder.pauses, (std::vector<bool>{true, false, true, false, true, false}));
    // A key held when another window takes the focus is let go, and the game goes on.
    mapper.Handle(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_3));
    engine.Step(1.0 / 60);
    ASSERT_TRUE(in.GetKey(eng::Key::Digit3));
    mapper.Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    engine.Step(1.0 / 60);
    EXPECT_FALSE(in.GetKey(eng::Key::Digit3));
    EXPECT_FALSE(engine.Paused());
}

TEST_F(InputMapperTest, ClosingQuits)
{
    auto& recorder = engine.CreateObject("Recorder").AddComponent<Recorder>();
    EXPECT_FALSE(engine.QuitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    mapper.Handle(quit);
    // No step lies between the event and these checks: the request and the behaviour's call must
    // both have happened when the mapper returns.
    EXPECT_TRUE(engine.QuitRequested());
    EXPECT_EQ(recorder.quits, 1);
}

}  // namespace
}  // namespace render
