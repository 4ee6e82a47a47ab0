// Input: key state, the focus rule, Tab and submit, pointer hit tests, holds, hover, drag and drop.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"

namespace enginetest {
namespace {

using eng::Key;
using eng::PointerButton;
using eng::Vec2;

/// Notes, every frame, which of the watched keys it sees go down, stay held or go up.
class KeyWatcher : public eng::Behaviour {
public:
    // A test may replace this list. Its order matters: lines noted in the same frame follow it,
    // not the order in which the keys were pressed.
    std::vector<Key> watched{Key::Digit1, Key::Digit2, Key::Keypad3, Key::Enter, Key::KeypadEnter,
                             Key::Backspace, Key::Space, Key::Tab, Key::Escape};
    // Grows over all frames, so a test that cares only about later input has to clear it first.
    std::vector<std::string> seen;
    std::string typed;

    void Update() override
    {
        // The three states are asked separately because they can overlap. The frame in which a key
        // goes down notes both "down" and "held", while a key pressed and released within one
        // frame notes "down" and "up" with no "held".
        auto& in = eng::Input::Of(Eng());
        for (Key k : watched) {
            if (in.GetKeyDown(k))
                seen.push_back(std::string("down ") + std::string(eng::KeyName(k)));
            if (in.GetKey(k))
                seen.push_back(std::string("held ") + std::string(eng::KeyName(k)));
            if (in.GetKeyUp(k))
                seen.push_back(std::string("up ") + std::string(eng::KeyName(k)));
        }
        // Collects the text left over for the screen; characters taken by a focused field do not
        // show up here.
        typed += in.TypedText();
    }
};

using Strings = std::vector<std::string>;

TEST_F(UiTest, KeysAreSeenForOneFrameWhenTheyGoDownAndUpAndWhileHeld)
{
    auto& watcher = engine->CreateObject("Screen").AddComponent<KeyWatcher>();
    input.KeyDown(Key::Digit1);
    Frame();
    input.KeyDown(Key::Digit1, true);  // the window's auto-repeat
    Frame();
    input.KeyUp(Key::Digit1);
    Frame();
    Frame();
    // The first frame gives "down" and "held", the auto-repeat adds just another "held", the
    // release gives "up", and the fourth frame adds nothing.
    EXPECT_EQ(watcher.seen, (Strings{"down Digit1", "held Digit1", "held Digit1", "up Digit1"}));
    EXPECT_FALSE(input.AnyKeyDown());
}

TEST_F(UiTest, TheScanFieldTakesABurstOfCharactersAndLeavesAPersonsTypingToTheScreen)
{
    // Each step is one event fed, then `after` seconds of frames (the stepped clock).
    struct Step {
        // Char types one character, Repeat feeds an auto-repeated key-down with its text, and
        // Enter presses the Enter key and ignores c.
        enum { Char, Repeat, Enter } kind;
        char c;
        double after;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::string field;  ///< what the scan field holds at the end
        Strings seen;       ///< what the screen saw go down
    };
    // Characters 4 ms apart count as a burst, and 40 ms apart they do not. In the scanner case
    // even the first digit must stay hidden from the screen, although its burst shows only when
    // the next one arrives. In the last case the repeats come 10 ms apart, fast enough for a
    // burst, but must not count as one because they come from a held key.
    const Case cases[] = {
        {"a scanner's id and Enter",
         {{Step::Char, '1', 0.004}, {Step::Char, '2', 0.004}, {Step::Char, 'x', 0.004}, {Step::Enter, 0, 0.1}},
         "12x", {}},
        {"a person's two digits and Enter", {{Step::Char, '1', 0.2}, {Step::Char, '2', 0.2}, {Step::Enter, 0, 0.1}}, "",
         {"down Digit1", "down Digit2", "down Enter"}},
        {"two characters just over the gap apart", {{Step::Char, '1', 0.04}, {Step::Char, '2', 0.1}}, "",
         {"down Digit1", "down Digit2"}},
        {"a held digit repeating faster than a scanner",
         {{Step::Char, '1', 0.5}, {Step::Repeat, '1', 0.01}, {Step::Repeat, '1', 0.01}, {Step::Repeat, '1', 0.1}}, "",
         {"down Digit1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& screen = Place("Screen", 0, 0, 10, 10);
        auto& watcher = screen.AddComponent<KeyWatcher>();
        watcher.watched = {Key::Digit1, Key::Digit2, Key::Enter};
        auto& field = Place("Field", 0, 100, 200, 40, &screen).AddComponent<eng::InputField>();
        // The field is registered for scans but not focused, so text can reach it only by being
        // recognised as a burst.
        input.SetScanField(&field);
        Frame();
        for (const Step& step : c.steps) {
            const std::string text(1, step.c);
            if (step.kind == Step::Char) input.Type(text);
            if (step.kind == Step::Repeat) {
                // An auto-repeat brings a key-down marked as a repeat and the character again, so
                // both are fed.
                input.KeyDown(eng::DigitKey(step.c - '0'), true);
                input.Text(text);
            }
            if (step.kind == Step::Enter) input.Press(Key::Enter);
            // The frame length is cut to the gap when that is shorter than 1/60 s. A gap of 4 ms
            // then runs as a 4 ms frame; a full frame of about 17 ms would stretch it and blur the
            // difference between scanner and person.
            engine->StepFor(step.after, std::min(step.after, 1.0 / 60));
        }
        // The Repeat steps feed no release, so the digit is let go here.
        input.KeyUp(Key::Digit1);
        Frame();
        Frame();
        EXPECT_EQ(field.Text(), c.field);
        Strings downs;
        // Keeps just the "down" lines, since how many "held" lines appear depends on the number of
        // frames run.
        for (const std::string& s : watcher.seen)
            if (s.rfind("down ", 0) == 0) downs.push_back(s);
        EXPECT_EQ(downs, c.seen);
        // The input lets go of the field, both as focus and as scan field, before the object tree
        // it sits in is destroyed. The frame afterwards runs before the next case places its own
        // Screen.
        input.ClearFocus();
        input.SetScanField(nullptr);
        engine->Destroy(screen);
        Frame();
    }
}

TEST_F(UiTest, AnyKeyDownCountsKeysAndPointerButtonsOfThisFrame)
{
    struct Case {
        std::function<void(eng::Input&)> feed;
        bool expected;
    };
    // Pointer movement and bare text are input too, but neither is a key or a button going down,
    // so they must leave the answer false.
    const Case cases[] = {
        {[](eng::Input& in) { in.KeyDown(Key::Escape); }, true},
        {[](eng::Input& in) { in.PointerDown({5.0F, 5.0F}, PointerButton::Right); }, true},
        {[](eng::Input& in) { in.PointerMove({9.0F, 9.0F}); }, false},
        {[](eng::Input& in) { in.Text("x"); }, false},
    };
    for (const auto& c : cases) {
        c.feed(input);
        Frame();
        EXPECT_EQ(input.AnyKeyDown(), c.expected);
        // Both releases are fed whatever the case pressed, and a frame follows, so nothing stays
        // down for the next case, which uses the same input.
        input.KeyUp(Key::Escape);
        input.PointerUp({5.0F, 5.0F}, PointerButton::Right);
        Frame();
    }
}

TEST_F(UiTest, TextTypedIntoAFocusedFieldNeverReachesTheKeyHandlers)
{
    auto& watcher = engine->CreateObject("Screen").AddComponent<KeyWatcher>();
    auto& field = FieldAt("Claim", 100.0F);
    Strings submitted;
    field.onSubmit.AddListener([&](const std::string& text) { submitted.push_back(text); });
    field.ActivateInputField();

    // The field's text goes from "12 " to "12 3" with the keypad digit and back to "12 " with
    // Backspace. The newline then submits it with the trailing space kept.
    input.Type("12 ");
    input.KeyDown(Key::Keypad3);
    input.Text("3");
    Frame();  // held keys stay the field's until released
    input.KeyUp(Key::Keypad3);
    input.Press(Key::Backspace);
    input.Type("\n");
    input.Press(Key::Escape);
    input.Press(Key::Tab);
    Frame();

    EXPECT_EQ(field.Text(), "12 ");
    EXPECT_EQ(submitted, (Strings{"12 "}));
    // Escape was pressed before Tab, yet Tab comes first here because both fall in one frame and
    // the watcher asks for Tab earlier in its list.
    EXPECT_EQ(watcher.seen, (Strings{"down Tab", "up Tab", "down Escape", "up Escape"}))
        << "only the keys a field does not use reach the screen";
    EXPECT_EQ(watcher.typed, "");

    // With no field focused the same keys and text reach the screen.
    input.ClearFocus();
    watcher.seen.clear();
    input.Type("12\n");
    Frame();
    // Type feeds keys as well as text. The newline arrives as the Enter key and adds nothing to
    // the typed text, which stays "12".
    EXPECT_EQ(watcher.seen, (Strings{"down Digit1", "up Digit1", "down Digit2", "up Digit2", "down Enter", "up Enter"}));
    EXPECT_EQ(watcher.typed, "12");
    EXPECT_EQ(field.Text(), "12 ");
}

TEST_F(UiTest, EnterSubmitsTheFocusedFieldWhichKeepsTheFocus)
{
    auto& user = FieldAt("User", 100.0F);
    auto& pass = FieldAt("Pass", 200.0F);
    Strings events;
    for (auto* f : {&user, &pass}) {
        // The name is copied into each listener because this local is gone by the time the
        // listeners run.
        const std::string name = f->Object().Name();
        f->onSubmit.AddListener([&events, name](const std::string& t) { events.push_back(name + " submit " + t); });
        f->onEndEdit.AddListener([&events, name](const std::string& t) { events.push_back(name + " end " + t); });
    }
    pass.ActivateInputField();
    input.Type("secret");
    input.Press(Key::KeypadEnter);
    Frame();
    EXPECT_EQ(input.FocusedField(), &pass);
    user.ActivateInputField();
    // No frame runs between focusing User and this check, so the edit of Pass must end at once.
    // Enter alone brings the submit but no end of edit, and User has no line because its own edit
    // is still open.
    EXPECT_EQ(events, (Strings{"Pass submit secret", "Pass end secret"}));
    EXPECT_TRUE(user.IsFocused());
    EXPECT_FALSE(pass.IsFocused());
}

TEST_F(UiTest, TabMovesTheFocusThroughTheFieldsInTreeOrder)
{
    auto& a = FieldAt("A", 100.0F);
    auto& b = FieldAt("B", 200.0F);
    auto& off = FieldAt("Off", 300.0F);
    auto& c = FieldAt("C", 400.0F);
    // Off sits between B and C in the tree, so every move between those two has to step over it.
    off.interactable = false;
    a.ActivateInputField();

    struct Step {
        bool shift;
        eng::InputField* expected;
    };
    // Forward from A the focus goes to B, then C, then wraps to A. With Shift it wraps back from A
    // to C and then reaches B.
    for (const Step s : {Step{false, &b}, Step{false, &c}, Step{false, &a}, Step{true, &c}, Step{true, &b}}) {
        if (s.shift)
            input.KeyDown(Key::Shift);
        input.Press(Key::Tab);
        // Shift is released before the frame runs, so the move must go by the state of Shift when
        // Tab was pressed, not by its state at the end of the events.
        if (s.shift)
            input.KeyUp(Key::Shift);
        Frame();
        EXPECT_EQ(input.FocusedField(), s.expected) << "shift=" << s.shift;
    }
    input.ClearFocus();
    input.Press(Key::Tab);
    Frame();
    EXPECT_EQ(input.FocusedField(), nullptr) << "Tab with no field focused moves nothing";
}

/// Handles Tab itself, as a sign-in screen does: user name <-> password, nothing else.
class TabSwapper : public eng::Behaviour {
public:
    // Both pointers are borrowed from the scene and must be set before Tab is pressed, since a
    // null one would be compared with the focus and passed on.
    eng::InputField* user = nullptr;
    eng::InputField* pass = nullptr;
    void Update() override
    {
        auto& in = eng::Input::Of(Eng());
        if (!in.GetKeyDown(Key::Tab))
            return;
        // With the focus on a third field neither branch matches and the focus stays as it was,
        // which leaves the move to the default.
        if (in.FocusedField() == user)
            in.Focus(pass);
        else if (in.FocusedField() == pass)
            in.Focus(user);
    }
};

TEST_F(UiTest, ABehaviourThatMovesTheFocusOnTabReplacesTheDefaultMove)
{
    auto& user = FieldAt("User", 100.0F);
    auto& pass = FieldAt("Pass", 200.0F);
    auto& third = FieldAt("Third", 300.0F);
    auto& swapper = engine->CreateObject("Login").AddComponent<TabSwapper>();
    swapper.user = &user;
    swapper.pass = &pass;
    // The tree order is User, Pass, Third. From Pass the default would pick Third and the swapper
    // picks User, so the result tells which of them ran.
    pass.ActivateInputField();
    input.Press(Key::Tab);
    Frame();
    EXPECT_EQ(input.FocusedField(), &user) << "the default would have gone to Third";
    // From Third the swapper does nothing, and the default move wraps round from the last field to
    // User.
    third.ActivateInputField();
    input.Press(Key::Tab);
    Frame();
    EXPECT_EQ(input.FocusedField(), &user) << "the behaviour left Third alone, so the default move ran";
}

TEST_F(UiTest, APressOnAFieldFocusesItAndAPressElsewhereTakesTheFocusAway)
{
    auto& field = FieldAt("Field", 100.0F);  // covers 100..500 x 100..150
    Strings ended;
    field.onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });
    input.Click({150.0F, 120.0F});
    Frame();
    EXPECT_TRUE(field.IsFocused());
    // The text and the press outside arrive in the same frame. They must be handled in the order
    // fed, or the edit would end before "ab" is in the field.
    input.Type("ab");
    input.Click({900.0F, 900.0F});
    Frame();
    EXPECT_EQ(input.FocusedField(), nullptr);
    EXPECT_EQ(ended, (Strings{"ab"}));

    field.Object().SetActive(false);
    field.ActivateInputField();
    EXPECT_EQ(input.FocusedField(), nullptr) << "an inactive field cannot take the focus";
}

TEST_F(UiTest, AFocusedFieldThatGoesInactiveLosesTheFocus)
{
    auto& field = FieldAt("Field", 100.0F);
    field.ActivateInputField();
    field.Object().SetActive(false);
    // The character is fed after the field went inactive but before any frame has run, and it must
    // still not land in the field.
    input.Type("5");
    Frame();
    EXPECT_EQ(input.FocusedField(), nullptr);
    EXPECT_EQ(field.Text(), "");
}

// --- pointer ------------------------------------------------------------------------------

TEST_F(UiTest, TheTopmostObjectUnderThePointerTakesTheClick)
{
    struct Case {
        const char* what;
        // Builds the scene of one case. The buttons keep counting into these two references after
        // the function returns.
        std::function<void(UiTest&, int& below, int& above)> build;
        // Expected clicks of each button after a single click at (150, 150), a point that lies
        // inside the objects of each case.
        int below;
        int above;
    };
    const Case cases[] = {
        {"a later sibling is drawn on top",
         [](UiTest& t, int& below, int& above) {
             // Below covers 0..200 and Above 100..300 on both axes, so the click falls in their
             // overlap.
             t.ButtonAt("Below", 0, 0, 200, 200, below);
             t.ButtonAt("Above", 100, 100, 200, 200, above);
         },
         0, 1},
        {"a child is drawn over its parent",
         [](UiTest& t, int& below, int& above) {
             auto& parent = t.ButtonAt("Parent", 0, 0, 400, 400, below);
             // A child is placed relative to its parent. Here that makes no difference as Parent
             // starts at 0,0, but the Caption and Icon further down sit at 0,0 inside a button at
             // 100,100 and so cover 100..300.
             t.ButtonAt("Child", 100, 100, 100, 100, above, &parent.Object());
         },
         0, 1},
        {"a picture without handler blocks what is under it",
         [](UiTest& t, int& below, int&) {
             t.ButtonAt("Below", 0, 0, 200, 200, below);
             // The cover has no click handler, and the click is still used up by it instead of
             // falling through to the button.
             t.Place("Cover", 0, 0, 400, 400).AddComponent<eng::Image>();
         },
         0, 0},
        {"a picture that lets the pointer through does not block",
         [](UiTest& t, int& below, int&) {
             t.ButtonAt("Below", 0, 0, 200, 200, below);
             t.Place("Glass", 0, 0, 400, 400).AddComponent<eng::Image>().raycastTarget = false;
         },
         1, 0},
        {"a disabled picture does not block",
         [](UiTest& t, int& below, int&) {
             t.ButtonAt("Below", 0, 0, 200, 200, below);
             t.Place("Hidden", 0, 0, 400, 400).AddComponent<eng::Image>().enabled = false;
         },
         1, 0},
        {"an inactive object is not there",
         [](UiTest& t, int& below, int& above) {
             t.ButtonAt("Below", 0, 0, 200, 200, below);
             t.ButtonAt("Above", 0, 0, 200, 200, above).Object().SetActive(false);
         },
         1, 0},
        {"a label inside a button passes the click to the button",
         [](UiTest& t, int& below, int& above) {
             t.ButtonAt("Below", 0, 0, 400, 400, below);
             auto& button = t.ButtonAt("Button", 100, 100, 200, 200, above);
             t.Place("Caption", 0, 0, 200, 200, &button.Object()).AddComponent<eng::Label>().text = "Bet";
         },
         0, 1},
        {"a picture inside a button clicks the button",
         [](UiTest& t, int& below, int& above) {
             t.ButtonAt("Below", 0, 0, 400, 400, below);
             auto& button = t.ButtonAt("Button", 100, 100, 200, 200, above);
             t.Place("Icon", 0, 0, 200, 200, &button.Object()).AddComponent<eng::Image>();
         },
         0, 1},
        {"a surviving object is drawn over the screen",
         [](UiTest& t, int& below, int& above) {
             // Keeper is created first, so by creation order it would lie underneath. It gets the
             // click because surviving objects are drawn over those of the screen, whatever the
             // order.
             t.ButtonAt("Keeper", 0, 0, 400, 400, above).Object().DontDestroyOnLoad();
             t.ButtonAt("OnScreen", 0, 0, 400, 400, below);
         },
         0, 1},
        {"a button that is not interactable takes the click and ignores it",
         [](UiTest& t, int& below, int& above) {
             t.ButtonAt("Below", 0, 0, 400, 400, below);
             // Differs from an inactive button, which lets the click through: this one still
             // occupies its place, so neither counter moves.
             t.ButtonAt("Off", 100, 100, 200, 200, above).interactable = false;
         },
         0, 0},
        {"an object being destroyed is not there",
         [](UiTest& t, int& below, int& above) {
             t.ButtonAt("Below", 0, 0, 400, 400, below);
             t.DestroyLater(t.ButtonAt("Going", 0, 0, 400, 400, above).Object());
         },
         1, 0},
    };
    for (const auto& c : cases) {
        // Has to come before the new counters are used: buttons of the previous case would
        // otherwise lie in the way and count into variables that no longer exist.
        ClearScene();
        int below = 0;
        int above = 0;
        c.build(*this, below, above);
        input.Click({150.0F, 150.0F});
        Frame();
        EXPECT_EQ(below, c.below) << c.what;
        EXPECT_EQ(above, c.above) << c.what;
    }
}

TEST_F(UiTest, HitTestsFollowRotationAndScale)
{
    int clicks = 0;
    auto& button = ButtonAt("Wide", 100.0F, 500.0F, 400.0F, 40.0F, clicks);  // 100..500 x 500..540
    // With the pivot in the centre the position names the centre too: 100 + 400 / 2 = 300 and 500
    // + 40 / 2 = 520. The button stays where it was and the rotation turns it about its middle.
    button.Object().Rect().pivot = {0.5F, 0.5F};
    button.Object().Rect().anchoredPosition = {300.0F, 520.0F};
    EXPECT_EQ(input.HitTest({300.0F, 700.0F}), nullptr);
    button.Object().Rect().rotation = 90.0F;  // now 280..320 x 320..720
    EXPECT_EQ(input.HitTest({300.0F, 700.0F}), &button.Object());
    // This point was inside the unrotated button, so a test against the old rectangle would
    // wrongly find it.
    EXPECT_EQ(input.HitTest({450.0F, 520.0F}), nullptr);
    // Half the size about the same centre leaves 520 - 100 to 520 + 100, that is 420..620 in
    // height, and 700 is now outside.
    button.Object().Rect().scale = {0.5F, 0.5F};
    EXPECT_EQ(input.HitTest({300.0F, 700.0F}), nullptr);
}

TEST_F(UiTest, AClickNeedsThePressAndTheReleaseOnTheSameControl)
{
    int a = 0;
    int b = 0;
    ButtonAt("A", 0, 0, 100, 100, a);
    ButtonAt("B", 200, 0, 100, 100, b);
    // The press lands on A and the release on B, and neither may count it as its click.
    input.PointerDown({50.0F, 50.0F});
    input.PointerUp({250.0F, 50.0F});
    Frame();
    EXPECT_EQ(a + b, 0);
    input.Click({250.0F, 50.0F});
    Frame();
    EXPECT_EQ(b, 1);
}

TEST_F(UiTest, RightClicksGoToOnRightClickOnly)
{
    int clicks = 0;
    int rightClicks = 0;
    auto& button = ButtonAt("Bet", 0, 0, 100, 100, clicks);
    button.onRightClick.AddListener([&] { ++rightClicks; });
    input.Click({50.0F, 50.0F}, PointerButton::Right);
    Frame();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(rightClicks, 1);
    // Turning the control off has to silence the right button as well, so the count stays at 1.
    button.interactable = false;
    input.Click({50.0F, 50.0F}, PointerButton::Right);
    Frame();
    EXPECT_EQ(rightClicks, 1);
}

TEST_F(UiTest, AHeldButtonRepeatsAfterItsDelayAndStillClicksOnRelease)
{
    int clicks = 0;
    auto& button = ButtonAt("Chip", 0, 0, 100, 100, clicks);
    // All times here are multiples of 1/8 s, which a double holds exactly, so the hold times can
    // be compared without a tolerance.
    button.holdDelay = 0.5;
    button.holdRepeat = 0.25;
    std::vector<double> holds;
    button.onHold.AddListener([&] { holds.push_back(engine->Time().RealTime()); });
    input.PointerMove({50.0F, 50.0F});
    input.PointerDown({50.0F, 50.0F});
    engine->Step(0.125);  // the press lands in this frame, at t = 0.125
    EXPECT_TRUE(button.Pressed());
    for (int i = 0; i < 8; ++i)
        engine->Step(0.125);
    // The press at 0.125 plus the delay of 0.5 gives 0.625, and each repeat adds 0.25. The last
    // one falls on the eighth step, at 1.125.
    EXPECT_EQ(holds, (std::vector<double>{0.625, 0.875, 1.125}));
    input.PointerUp({50.0F, 50.0F});
    engine->Step(0.125);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button.Pressed());
    // One more second, four times the repeat interval, shows that the release stopped the holds.
    for (int i = 0; i < 8; ++i)
        engine->Step(0.125);
    EXPECT_EQ(holds.size(), 3U);
}

TEST_F(UiTest, AHoldPausesWhileThePointerIsOffTheButtonAndNeverRunsWhenNotInteractable)
{
    int clicks = 0;
    auto& button = ButtonAt("Chip", 0, 0, 100, 100, clicks);
    button.holdDelay = 0.25;
    button.holdRepeat = 0.25;
    int holds = 0;
    button.onHold.AddListener([&] { ++holds; });
    input.PointerDown({50.0F, 50.0F});
    engine->Step(0.125);
    input.PointerMove({500.0F, 50.0F});  // slides off: a drag of nothing, and no hover
    // These steps last one second in all, four times the hold delay, so a timer that kept running
    // off the button would have fired.
    for (int i = 0; i < 8; ++i)
        engine->Step(0.125);
    EXPECT_EQ(holds, 0);
    input.PointerUp({500.0F, 50.0F});
    engine->Step(0.125);
    EXPECT_EQ(clicks, 0);

    button.interactable = false;
    // The pointer is back over the button, so interactable is the one thing that keeps it from
    // being pressed and held.
    input.PointerDown({50.0F, 50.0F});
    for (int i = 0; i < 8; ++i)
        engine->Step(0.125);
    EXPECT_EQ(holds, 0);
    EXPECT_FALSE(button.Pressed());
}

/// Records hover and press events under its object's name.
class PointerProbe : public eng::Behaviour, public eng::PointerHoverHandler, public eng::PointerPressHandler {
public:
    // Borrowed from the test and used without a null check, so it must be set before the first
    // pointer event reaches the probe.
    Strings* log = nullptr;
    void OnPointerEnter(const eng::PointerEventData&) override { Note("enter"); }
    void OnPointerExit(const eng::PointerEventData&) override { Note("exit"); }
    void OnPointerDown(const eng::PointerEventData&) override { Note("down"); }
    void OnPointerUp(const eng::PointerEventData&) override { Note("up"); }

private:
    void Note(const char* what) { log->push_back(Object().Name() + " " + what); }
};

TEST_F(UiTest, HoverEntersAndLeavesTheObjectAndItsAncestors)
{
    Strings log;
    auto& panel = Place("Panel", 0, 0, 400, 400);
    panel.AddComponent<eng::Image>();
    panel.AddComponent<PointerProbe>().log = &log;
    auto& slot = Place("Slot", 100, 100, 100, 100, &panel);
    slot.AddComponent<eng::Image>();
    slot.AddComponent<PointerProbe>().log = &log;

    input.PointerMove({150.0F, 150.0F});
    Frame();
    // This point is still inside Panel but outside Slot, so just Slot is left; Panel gets neither
    // an exit nor a second enter.
    input.PointerMove({50.0F, 50.0F});
    Frame();
    input.PointerMove({800.0F, 800.0F});
    Frame();
    // Entering runs from the outer object to the inner one, and leaving the other way round.
    EXPECT_EQ(log, (Strings{"Panel enter", "Slot enter", "Slot exit", "Panel exit"}));

    log.clear();
    input.PointerMove({150.0F, 150.0F});
    Frame();
    // No pointer event is fed after this, so the hover has to be worked out again each frame and
    // not just on movement. Panel stays hovered because it still lies under the pointer.
    slot.SetActive(false);  // the object goes away under a still pointer
    Frame();
    EXPECT_EQ(log, (Strings{"Panel enter", "Slot enter", "Slot exit"}));
}

TEST_F(UiTest, ATapInOneFrameEntersBeforeItPresses)
{
    Strings log;
    auto& o = Place("Cell", 0, 0, 100, 100);
    o.AddComponent<eng::Image>();
    o.AddComponent<PointerProbe>().log = &log;
    // The pointer was not moved here first, so the press itself has to bring the enter event. The
    // second frame checks that nothing more follows while the pointer rests.
    input.Click({50.0F, 50.0F});
    Frame();
    Frame();
    EXPECT_EQ(log, (Strings{"Cell enter", "Cell down", "Cell up"}));
}

TEST_F(UiTest, ButtonsKnowWhenTheyAreHoveredAndPressed)
{
    int clicks = 0;
    auto& button = ButtonAt("Bet", 0, 0, 100, 100, clicks);
    input.PointerMove({50.0F, 50.0F});
    Frame();
    EXPECT_TRUE(button.Hovered());
    EXPECT_FALSE(button.Pressed());
    input.PointerDown({50.0F, 50.0F});
    Frame();
    EXPECT_TRUE(button.Pressed());
    // Leaving the button while it is held ends the hover at once. The release out there must clear
    // the press without making a click.
    input.PointerMove({300.0F, 300.0F});
    Frame();
    EXPECT_FALSE(button.Hovered());
    input.PointerUp({300.0F, 300.0F});
    Frame();
    EXPECT_FALSE(button.Pressed());
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiTest, DisabledBehavioursGetNoPointerEvents)
{
    Strings log;
    auto& o = Place("Probe", 0, 0, 100, 100);
    o.AddComponent<eng::Image>();
    auto& probe = o.AddComponent<PointerProbe>();
    probe.log = &log;
    // The image stays enabled and still catches the pointer, so an empty log means that the
    // disabled probe itself was passed over.
    probe.SetEnabled(false);
    input.Click({50.0F, 50.0F});
    Frame();
    EXPECT_TRUE(log.empty());
}

// --- drag and drop ------------------------------------------------------------------------

struct DragFixture {
    // The pointers refer to objects of the scene and are not owned, so they are of use only until
    // the scene is cleared.
    eng::SceneObject* chip = nullptr;
    eng::Draggable* drag = nullptr;
    eng::DropTarget* zone = nullptr;
    Strings events;
    int chipClicks = 0;
};

// The listeners keep a reference to f, so it has to live as long as any of them can still run.
// chipBlocksPointer decides whether the chip keeps catching the pointer while it is dragged.
void BuildDragScene(UiTest& t, DragFixture& f, bool chipBlocksPointer)
{
    // The zone is placed before the chip, so the chip is drawn over it and can hide it from the
    // pointer.
    auto& zone = t.Place("Zone", 600, 0, 300, 300);
    zone.AddComponent<eng::Image>();
    f.zone = &zone.AddComponent<eng::DropTarget>();
    f.zone->onDrop.AddListener([&f](eng::SceneObject& dropped) { f.events.push_back("drop " + dropped.Name()); });

    auto& chip = t.Place("Chip", 0, 0, 100, 100);
    auto& chipImage = chip.AddComponent<eng::Image>();
    auto& button = chip.AddComponent<eng::Button>();
    button.onClick.AddListener([&f] { ++f.chipClicks; });
    f.drag = &chip.AddComponent<eng::Draggable>();
    f.drag->followPointer = true;
    f.drag->onBeginDrag.AddListener([&f, &chip, &chipImage, chipBlocksPointer](const eng::PointerEventData& e) {
        f.events.push_back("begin");
        // Let the pointer reach what lies under the chip, as the chip-label drag does.
        chipImage.raycastTarget = chipBlocksPointer;
        EXPECT_EQ(e.pressObject, &chip);
    });
    f.drag->onDrag.AddListener([&f](const eng::PointerEventData&) {
        // Runs of drag events are folded into one entry, so the expected lists do not depend on
        // how many moves a drag is made of. Looking at the last entry needs a non-empty list,
        // which the begin event guarantees.
        if (f.events.back() != "drag")
            f.events.push_back("drag");
    });
    f.drag->onEndDrag.AddListener([&f](const eng::PointerEventData&) { f.events.push_back("end"); });
    f.chip = &chip;
}

TEST_F(UiTest, DraggingAnObjectOntoADropTargetDropsItBeforeTheDragEnds)
{
    struct Case {
        bool chipBlocksPointer;
        Strings events;
    };
    const Case cases[] = {
        {false, {"begin", "drag", "drop Chip", "end"}},
        {true, {"begin", "drag", "end"}},  // the chip under the pointer hides the zone
    };
    for (const auto& c : cases) {
        ClearScene();
        DragFixture f;
        BuildDragScene(*this, f, c.chipBlocksPointer);
        // The pointer ends at (650, 50), inside the zone at 600..900 by 0..300. It travels 600 to
        // the right, which takes the chip from (0, 0) to (600, 0).
        input.Drag({50.0F, 50.0F}, {650.0F, 50.0F});
        Frame();
        EXPECT_EQ(f.events, c.events) << "chip blocks: " << c.chipBlocksPointer;
        EXPECT_EQ(f.chipClicks, 0) << "a drag is no click";
        EXPECT_EQ(f.chip->Rect().WorldPosition(), (Vec2{600.0F, 0.0F})) << "the chip followed the pointer";
        EXPECT_FALSE(f.drag->Dragging());
    }
}

TEST_F(UiTest, AShortMoveIsStillAClickAndANonInteractableDraggableDoesNotDrag)
{
    DragFixture f;
    BuildDragScene(*this, f, false);
    // One unit short of the threshold. The release must also still be over the chip, which is 100
    // wide, for the click to count.
    input.Drag({50.0F, 50.0F}, {50.0F + eng::kDragThreshold - 1.0F, 50.0F});
    Frame();
    EXPECT_EQ(f.chipClicks, 1);
    EXPECT_TRUE(f.events.empty());

    f.drag->interactable = false;
    input.Drag({50.0F, 50.0F}, {650.0F, 50.0F});
    Frame();
    EXPECT_TRUE(f.events.empty());
    // The chip has to be where it started, so neither the short move nor the refused drag may
    // shift it.
    EXPECT_EQ(f.chip->Rect().WorldPosition(), (Vec2{0.0F, 0.0F}));
}

TEST_F(UiTest, LosingTheWindowFocusReleasesKeysAndEndsADrag)
{
    auto& watcher = engine->CreateObject("Screen").AddComponent<KeyWatcher>();
    DragFixture f;
    BuildDragScene(*this, f, false);
    input.KeyDown(Key::Digit1);
    input.PointerDown({50.0F, 50.0F});
    // Far enough to begin the drag but short of the zone, so no drop is expected in the list.
    input.PointerMove({300.0F, 50.0F});
    Frame();
    input.WindowFocus(false);
    Frame();
    EXPECT_FALSE(input.GetKey(Key::Digit1));
    EXPECT_EQ(f.events, (Strings{"begin", "drag", "end"}));
    // The key is let go silently: after the focus is lost the watcher sees no "held" line, but no
    // "up" line either.
    EXPECT_EQ(watcher.seen, (Strings{"down Digit1", "held Digit1"}));
}

TEST_F(UiTest, TheWheelScrollsTheListUnderThePointerWithinItsRows)
{
    auto& list = Place("List", 0, 0, 300, 600);
    list.AddComponent<eng::Image>();
    auto& scroll = list.AddComponent<eng::ScrollList>();
    for (int i = 0; i < 20; ++i)
        Place("Row" + std::to_string(i), 0, 0, 300, 50, &list);  // 1000 units of rows
    struct Turn {
        Vec2 at;
        float delta;
        float offset;
    };
    // The offset is kept within 0 and 1000 - 600 = 400. From 40, a turn of -100 would give -60 and
    // stops at 0; from 30, a turn of 1000 stops at 400. The last turn happens at x = 900, outside
    // the list, and changes nothing.
    for (const Turn t : {Turn{{100.0F, 20.0F}, 40.0F, 40.0F}, Turn{{100.0F, 20.0F}, -100.0F, 0.0F},
                         Turn{{100.0F, 20.0F}, 30.0F, 30.0F}, Turn{{100.0F, 20.0F}, 1000.0F, 400.0F},
                         Turn{{900.0F, 20.0F}, -30.0F, 400.0F}}) {
        input.Wheel(t.at, t.delta);
        Frame();
        EXPECT_FLOAT_EQ(scroll.ScrollOffset(), t.offset) << "after " << t.delta;
    }
    EXPECT_FLOAT_EQ(list.Child(0).Rect().anchoredPosition.y, -400.0F);
    // Row 19 starts at 19 * 50 - 400 = 550 and is 50 high, so it ends at 600, the height of the
    // list.
    EXPECT_FLOAT_EQ(list.Child(19).Rect().anchoredPosition.y, 550.0F) << "the last row ends at the bottom";
}

TEST_F(UiTest, RowsOutsideTheirListsRectDoNotCatchThePointer)
{
    auto& list = Place("List", 0, 0, 300, 200);
    auto& scroll = list.AddComponent<eng::ScrollList>();
    int clicks = 0;
    for (int i = 0; i < 6; ++i)
        ButtonAt("Row" + std::to_string(i), 0, 0, 300, 50, clicks, &list);
    scroll.Layout();  // rows at 0, 50, ..., 250: the last two below the list's rect
    // Row5 covers 250..300 and would contain this point, but the list ends at 200, so the row must
    // not be found there.
    input.Click({50.0F, 260.0F});
    Frame();
    EXPECT_EQ(clicks, 0);
    // Six rows of 50 make 300 in a list of 200, so 100 is the furthest it can scroll. The click at
    // 160 then falls in Row5.
    scroll.ScrollBy(100.0F);  // the last row now at 150..200
    input.Click({50.0F, 160.0F});
    Frame();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace enginetest
