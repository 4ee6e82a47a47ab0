/*
 * Loads the real Demo screen into an engine without a window and checks what clicks, typing and
 * keys do to its labels, images and sounds. Each test gets a fresh engine and a SilentAudio that
 * records calls instead of playing them. Input is queued through eng::Input and takes effect as
 * frames are stepped, so each action is followed by StepFrames before anything is checked.
 */
#include <gtest/gtest.h>

#include "app/DemoScreen.h"
#include "engine/Controls.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "render/AudioApi.h"

namespace app {
namespace {

// The demo screen as shipped, driven through the same input the window feeds.
class DemoScreenTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Both sets of types are registered before the load, which needs them to build the objects
        // the screen names.
        eng::RegisterControls(engine.Types());
        RegisterDemo(engine.Types());
        eng::SetAudio(&audio);
        ASSERT_TRUE(engine.LoadScreen("Demo"));
        engine.StepFrames(2);
    }
    // The audio pointer is global while the object belongs to this fixture, so it is reset before
    // the fixture is destroyed.
    void TearDown() override { eng::SetAudio(nullptr); }

    void ClickOn(const char* path)
    {
        // Clicks the centre of the object's rectangle on screen, so the click goes through
        // ordinary hit testing and does not call the button directly.
        auto* o = engine.Find(path);
        ASSERT_NE(o, nullptr) << path;
        in().Click(o->WorldRect().Center());
        engine.StepFrames(2);
    }
    eng::Input& in() { return eng::Input::Of(engine); }
    template <class T>
    T& Get(const char* path)
    {
        T* t = engine.Find<T>(path);
        EXPECT_NE(t, nullptr) << path;
        return *t;
    }

    eng::Engine engine;
    eng::SilentAudio audio;
};

TEST_F(DemoScreenTest, TheButtonChangesTheMessage)
{
    auto& text = Get<eng::Label>("Screen/Panel/Message/Text");
    auto& panel = Get<eng::Image>("Screen/Panel/Message");
    // A copy, since panel is a reference whose colour the click changes.
    const eng::Color before = panel.color;
    EXPECT_EQ(text.text, "Press the button");
    ClickOn("Screen/Panel/ChangeButton");
    EXPECT_EQ(text.text, "Button pressed 1 time");
    EXPECT_NE(panel.color, before);
    ClickOn("Screen/Panel/ChangeButton/Text");  // the caption passes the click to its button
    EXPECT_EQ(text.text, "Button pressed 2 times");
    // The whole list is compared, so this also proves that each click plays the sound once and
    // that nothing else was played.
    EXPECT_EQ(audio.Calls(), (std::vector<std::string>{"PlayEffect sounds/click.wav", "PlayEffect sounds/click.wav"}));
}

TEST_F(DemoScreenTest, TheDisabledButtonDoesNothing)
{
    ClickOn("Screen/Panel/DisabledButton");
    EXPECT_EQ(Get<eng::Label>("Screen/Panel/Message/Text").text, "Press the button");
}

TEST_F(DemoScreenTest, SubmittedNamesAreEchoedAndPinsMasked)
{
    ClickOn("Screen/Panel/NameField");
    // The newline submits the field; it does not become part of the name, as the echoed text
    // shows.
    in().Type("Ada\n");
    engine.StepFrames(2);
    EXPECT_EQ(Get<eng::Label>("Screen/Panel/Echo").text, "Hello, Ada");

    ClickOn("Screen/Panel/PinField");
    in().Type("12ab34");  // digits only, at most six
    engine.StepFrames(2);
    auto& pin = Get<eng::InputField>("Screen/Panel/PinField");
    // The letters a and b are dropped, which leaves four of the six typed characters. The field
    // keeps the real text, and only the displayed text is masked, one star for each digit.
    EXPECT_EQ(pin.Text(), "1234");
    EXPECT_EQ(pin.DisplayText(), "****");
}

TEST_F(DemoScreenTest, TheSwitchMutesTheEffects)
{
    // The switch starts with sound on, so the first click mutes and the second restores. The On
    // child is the visible mark and goes inactive with it.
    ClickOn("Screen/Panel/SoundToggle");
    EXPECT_TRUE(audio.IsMuted(eng::AudioChannel::Effects));
    EXPECT_EQ(Get<eng::Label>("Screen/Panel/SoundToggle/Text").text, "Sound off");
    EXPECT_FALSE(engine.Find("Screen/Panel/SoundToggle/On")->ActiveSelf());
    ClickOn("Screen/Panel/SoundToggle");
    EXPECT_FALSE(audio.IsMuted(eng::AudioChannel::Effects));
}

TEST_F(DemoScreenTest, EscapeIsTheBackKey)
{
    in().Press(eng::Key::Escape);
    engine.StepFrames(1);
    EXPECT_EQ(Get<eng::Label>("Screen/Panel/Message/Text").text, "Back key pressed");
}

}  // namespace
}  // namespace app
