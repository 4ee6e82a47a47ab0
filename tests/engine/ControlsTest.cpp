// The controls as data: text editing, toggles, row lists, date pickers, listener lists, and the
// properties screens give them.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"

namespace enginetest {
namespace {

using namespace std::chrono_literals;
using eng::Key;
using Strings = std::vector<std::string>;

// --- text editing -------------------------------------------------------------------------

/// A script of typing: plain text is typed; {BS} {DEL} {L} {R} {HOME} {END} press those keys.
void Play(eng::Input& input, const std::string& script)
{
    // The loop has no step of its own: each branch moves i past what it used. In "abc{BS}" the
    // text moves it from 0 to 3, the key from 3 to 7.
    for (std::size_t i = 0; i < script.size();) {
        if (script[i] == '{') {
            // Every "{" in a script needs its "}", and a brace itself can't be typed this way.
            const auto close = script.find('}', i);
            const std::string key = script.substr(i + 1, close - i - 1);
            // The last arm takes every name not listed before it, END included.
            const Key k = key == "BS"     ? Key::Backspace
                          : key == "DEL"  ? Key::Delete
                          : key == "L"    ? Key::Left
                          : key == "R"    ? Key::Right
                          : key == "HOME" ? Key::Home
                                          : Key::End;
            input.Press(k);
            i = close + 1;
        } else {
            const auto next = script.find('{', i);
            // Plain text runs up to the next brace or, when there is none, to the end of the
            // script.
            input.Type(script.substr(i, next == std::string::npos ? std::string::npos : next - i));
            i = next == std::string::npos ? script.size() : next;
        }
    }
}

// One row of the editing table: how the field is set up, what is typed into it, and the text and
// caret expected afterwards.
struct EditCase {
    const char* what;
    const char* start;
    bool selectAllOnFocus;
    // 0 means no limit; otherwise the most characters the field holds.
    std::size_t limit;
    eng::ContentType type;
    const char* script;
    const char* text;
    // Counted in characters, not bytes: after a lone "é", two bytes long, the caret is at 1.
    std::size_t caret;
};

// The caret starts at the end of typed text, so "abcd{L}{L}X" goes from 4 back to 2, puts the X
// there and ends at 3. With a limit of 4 and "1234" selected, "56" fits because the selection goes
// first. The last row splits its literal because "b" is a hex digit and would otherwise become
// part of the \x7f escape.
const EditCase kEdits[] = {
    {"typing appends", "", true, 0, eng::ContentType::Standard, "abc", "abc", 3},
    {"focus selects all, typing replaces", "old", true, 0, eng::ContentType::Standard, "new", "new", 3},
    {"without select-all typing goes to the end", "old", false, 0, eng::ContentType::Standard, "x", "oldx", 4},
    {"backspace deletes before the caret", "", true, 0, eng::ContentType::Standard, "abc{BS}", "ab", 2},
    {"backspace deletes the selection", "old", true, 0, eng::ContentType::Standard, "{BS}", "", 0},
    {"arrows move the caret", "", true, 0, eng::ContentType::Standard, "abcd{L}{L}X", "abXcd", 3},
    {"left collapses a selection to its start", "abc", true, 0, eng::ContentType::Standard, "{L}X", "Xabc", 1},
    {"right collapses a selection to its end", "abc", true, 0, eng::ContentType::Standard, "{R}X", "abcX", 4},
    {"delete removes after the caret", "", true, 0, eng::ContentType::Standard, "abc{HOME}{DEL}", "bc", 0},
    {"home and end", "", true, 0, eng::ContentType::Standard, "bc{HOME}a{END}d", "abcd", 4},
    {"keys at the ends do nothing", "", true, 0, eng::ContentType::Standard, "{BS}{L}ab{DEL}{R}", "ab", 2},
    {"the limit cuts typing", "", true, 10, eng::ContentType::Standard, "TK-1234567890", "TK-1234567", 10},
    {"the limit leaves room for a replaced selection", "1234", true, 4, eng::ContentType::Standard, "56", "56", 2},
    {"digits only", "", true, 0, eng::ContentType::Digits, "a1 b2-3.", "123", 3},
    {"characters, not bytes", "", true, 0, eng::ContentType::Standard, "é€x{BS}{BS}", "é", 1},
    {"the limit counts characters", "", true, 2, eng::ContentType::Standard, "ééé", "éé", 2},
    {"control characters are dropped", "", true, 0, eng::ContentType::Standard, "a\x01\x7f" "b", "ab", 2},
};

TEST_F(UiTest, AFocusedFieldEditsItsText)
{
    for (const auto& c : kEdits) {
        // A new field for each row, so that no caret, selection or limit carries over from the row
        // before.
        auto& field = FieldAt(c.what, 100.0F);
        field.selectAllOnFocus = c.selectAllOnFocus;
        field.characterLimit = c.limit;
        field.contentType = c.type;
        // The starting text goes in before the focus, so that the selection made on focus covers
        // all of it.
        field.SetTextWithoutNotify(c.start);
        field.ActivateInputField();
        Play(input, c.script);
        Frame();
        EXPECT_EQ(field.Text(), c.text) << c.what;
        EXPECT_EQ(field.CaretPosition(), c.caret) << c.what;
        // The focus is given up before the field is marked for destruction, and the next row
        // starts with no field focused.
        input.ClearFocus();
        DestroyLater(field.Object());
    }
}

TEST_F(UiTest, MalformedTextIsDroppedAndTheRestKept)
{
    auto& field = FieldAt("Field", 100.0F);
    field.ActivateInputField();
    // The "(" can't continue the sequence that \xC3 opens, so only the \xC3 is dropped and the
    // bracket stays. The sequence at the end lacks its third byte and goes as a whole.
    input.Text("a\xC3(b\xE2\x82");  // a broken two-byte and a cut three-byte sequence
    Frame();
    EXPECT_EQ(field.Text(), "a(b");
    // \xFF occurs nowhere in UTF-8. Text set from code is filtered just as typed text is.
    field.SetText("x\xFFy");
    EXPECT_EQ(field.Text(), "xy");
}

TEST_F(UiTest, AFieldNotifiesEachChangeOnceAndNotUnchangedEdits)
{
    auto& field = FieldAt("Field", 100.0F);
    Strings changes;
    field.onValueChanged.AddListener([&](const std::string& t) { changes.push_back(t); });
    field.ActivateInputField();
    // Typing notifies once per character, not once per call, so this gives "a" and then "ab".
    input.Type("ab");
    input.Press(Key::Left);   // moves, changes nothing
    input.Press(Key::Delete); // removes the "b" after the caret
    Frame();
    // Delete left "a", so this first call is a change. The second sets the same text and stays
    // silent, and the last one changes the text without telling anybody.
    field.SetText("ab");
    field.SetText("ab");
    field.SetTextWithoutNotify("zz");
    EXPECT_EQ(changes, (Strings{"a", "ab", "a", "ab"}));
}

TEST_F(UiTest, AMaskedFieldShowsOneStarPerCharacter)
{
    auto& field = FieldAt("Password", 100.0F);
    field.masked = true;
    // Four characters in five bytes, as "ä" takes two; a mask that counted bytes would show five
    // stars. Text() keeps returning the real text while the mask is on.
    field.SetText("pä55");
    EXPECT_EQ(field.DisplayText(), "****");
    EXPECT_EQ(field.Text(), "pä55");
    field.masked = false;
    EXPECT_EQ(field.DisplayText(), "pä55");
}

// A text of any length reaches the screen cut to what its rect can show, whole characters and an
// ellipsis, so laying it out costs no more than the rect; a text that fits is left as it is.
TEST_F(UiTest, ALabelShowsAtMostWhatItsRectHolds)
{
    // The rect, font size and wrapping of one label, and the unit of text that is repeated to
    // overfill it.
    struct Case {
        const char* what;
        float w, h, size;
        bool wrap;
        std::string unit;
    };
    const Case cases[] = {
        {"a wrapped line of words", 300, 40, 20, true, "10:00 PM "},
        {"a tall box of one long word", 200, 300, 16, true, "x"},
        {"one unwrapped line", 120, 30, 24, false, "2025-01-01T14:05:00Z"},
        {"two-byte characters", 300, 60, 20, true, "\u00e9"},
        {"three-byte characters", 300, 60, 20, true, "\u20ac1"},
        {"a box too small for any text", 0, 0, 20, true, "abc "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& label = Place(c.what, 0, 0, c.w, c.h).AddComponent<eng::Label>();
        label.fontSize = c.size;
        label.wrap = c.wrap;
        // Whole units are added until the text has at least 300,000 bytes, so a cut inside a
        // character can only come from the label.
        std::string huge;
        while (huge.size() < 300'000) huge += c.unit;
        label.text = huge;
        const std::string shown = label.Shown();
        // Far fewer characters than the text, and never fewer than one line of the rect holds.
        EXPECT_LT(shown.size(), 6'000U);
        // A low estimate of one line that takes each character to be as wide as the font size: 300
        // / 20 = 15. An unwrapped line is measured against the canvas width instead of the rect.
        // The box of zero size gives 0, so there the ellipsis alone is enough.
        const std::size_t perLine = static_cast<std::size_t>((c.wrap ? c.w : eng::kCanvasSize.x) / c.size);
        EXPECT_GE(shown.size(), std::min<std::size_t>(perLine, huge.size()));
        // The ellipsis must be there before it is taken off below: it is three bytes in UTF-8, and
        // a shorter text would make that subtraction wrap around.
        ASSERT_TRUE(shown.ends_with("\u2026"));
        const std::string kept = shown.substr(0, shown.size() - std::string("\u2026").size());
        EXPECT_TRUE(huge.starts_with(kept)) << "the text's beginning, whole";
        // UTF-8 continuation bytes have the form 10xxxxxx, which is 0x80 under the mask 0xC0. If
        // the first byte left out were one of these, its character would have been split.
        EXPECT_NE(static_cast<unsigned char>(huge[kept.size()]) & 0xC0, 0x80) << "cut inside a character";
        // What it would show of a text that fits is the text.
        label.text = huge.substr(0, c.unit.size() * 2);
        // Two units are at most 40 bytes, and they come back unchanged and without an ellipsis,
        // even from the box of zero size.
        EXPECT_EQ(label.Shown(), label.text);
    }
}

TEST_F(UiTest, ANonInteractableFieldTakesNoFocus)
{
    auto& field = FieldAt("Field", 100.0F);
    // Both ways to the focus are tried, the direct call and a click, since a check in only one of
    // them would leave the other open.
    field.interactable = false;
    field.ActivateInputField();
    input.Click({150.0F, 120.0F});
    Frame();
    EXPECT_EQ(input.FocusedField(), nullptr);
}

// --- toggle -------------------------------------------------------------------------------

TEST_F(UiTest, AToggleFlipsOnClickAndNotifiesUnlessToldNotTo)
{
    auto& o = Place("Remember", 0, 0, 100, 100);
    o.AddComponent<eng::Image>();
    auto& check = Place("Check", 0, 0, 50, 50, &o);
    auto& toggle = o.AddComponent<eng::Toggle>();
    // Names the child whose active state follows the toggle, which is why the checks below look at
    // the child as well as at IsOn().
    toggle.graphic = "Check";
    std::vector<bool> changes;
    toggle.onValueChanged.AddListener([&](bool on) { changes.push_back(on); });

    input.Click({50.0F, 50.0F});
    Frame();
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(check.ActiveSelf());
    // Only the notification is left out: the check mark still goes off.
    toggle.SetIsOnWithoutNotify(false);
    EXPECT_FALSE(check.ActiveSelf());
    toggle.SetIsOn(false);  // no change
    toggle.SetIsOn(true);
    // From here on a click must change nothing. The toggle is on at this point, so a flip would
    // show up as off.
    toggle.interactable = false;
    input.Click({50.0F, 50.0F});
    Frame();
    EXPECT_TRUE(toggle.IsOn());
    // The first true comes from the click and the second from SetIsOn(true). The silent change,
    // the repeated false and the click on the disabled toggle add nothing.
    EXPECT_EQ(changes, (std::vector<bool>{true, true}));
}

// --- row lists ----------------------------------------------------------------------------

const char* kPanel = R"({
  "objects": [
    {"name": "Panel", "components": [{"type": "ScrollList", "props": {"content": "Viewport/Content", "rowTemplate": "RowTemplate", "spacing": 10}}],
     "children": [
       {"name": "Viewport", "children": [{"name": "Content"}]},
       {"name": "RowTemplate", "active": false, "rect": {"anchoredPosition": [5, 40], "size": [280, 60]},
        "components": [{"type": "Image", "props": {"color": "#102030"}}],
        "children": [{"name": "Amount", "components": [{"type": "Label", "props": {"text": "0", "fontSize": 18}}]}]}
     ]}
  ]})";

// Covers the life of a list loaded from a screen file: rows are added, read back, cleared and
// added again. The template lies outside the content object, so clearing the content can't reach
// it.
TEST_F(UiTest, AListAddsCopiesOfItsTemplateAndClearRemovesEveryRow)
{
    WriteScreen("Panel", kPanel);
    Load("Panel");
    auto* list = engine->Find<eng::ScrollList>("Panel");
    ASSERT_NE(list, nullptr);
    for (int i = 0; i < 3; ++i) {
        eng::SceneObject* row = list->AddRow();
        ASSERT_NE(row, nullptr);
        // Each row gets its own text, 100, 200 and 300. Rows that shared one label would all show
        // the last.
        row->Find<eng::Label>("Amount")->text = std::to_string(100 * (i + 1));
    }
    auto rows = list->Rows();
    ASSERT_EQ(rows.size(), 3U);
    for (auto* row : rows) {
        EXPECT_TRUE(row->ActiveSelf());
        // Rows go under the object named by "content", not under the list or beside the template.
        EXPECT_EQ(row->Parent(), engine->Find("Panel/Viewport/Content"));
        // Colour and font size are set on the template only, so finding them here shows that a row
        // takes over its properties and those of its children.
        EXPECT_EQ(row->GetComponent<eng::Image>()->color, eng::Color::FromHex("#102030"));
        EXPECT_FLOAT_EQ(row->Find<eng::Label>("Amount")->fontSize, 18.0F);
    }
    EXPECT_EQ(rows[2]->Find<eng::Label>("Amount")->text, "300");
    // The first row stands where the template does and each further one is lower by the row height
    // plus the spacing, 60 + 10 = 70, which gives y = 40, 110 and 180.
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i]->Rect().anchoredPosition, (eng::Vec2{5.0F, 40.0F + 70.0F * static_cast<float>(i)}))
            << "row " << i << " stands under the one before it";
    eng::SceneObject* tmpl = engine->Find("Panel/RowTemplate");
    EXPECT_FALSE(tmpl->ActiveSelf());
    EXPECT_EQ(tmpl->Find<eng::Label>("Amount")->text, "0") << "rows are copies, not the template";

    list->Clear();
    EXPECT_TRUE(list->Rows().empty()) << "cleared rows are gone at once for the list";
    // A row is added before any frame has passed since Clear(). The frame that follows must remove
    // the three old rows and leave this new one, hence the count of one child below.
    list->AddRow()->Find<eng::Label>("Amount")->text = "7";
    Frame();
    ASSERT_EQ(list->Rows().size(), 1U);
    EXPECT_EQ(engine->Find("Panel/Viewport/Content")->ChildCount(), 1U);
    EXPECT_EQ(list->Rows()[0]->Find<eng::Label>("Amount")->text, "7");
    EXPECT_EQ(list->Rows()[0]->Rect().anchoredPosition, (eng::Vec2{5.0F, 40.0F})) << "a refilled list starts at the top";
    EXPECT_NE(engine->TryFind("Panel/RowTemplate"), nullptr);
}

// This list names no content object, so its rows and the template are siblings. Rows() and Clear()
// have to tell the template from the rows made of it.
TEST_F(UiTest, AListWhoseTemplateSitsAmongItsRowsNeverCountsOrClearsIt)
{
    WriteScreen("Inline", R"({"objects": [
        {"name": "List", "components": [{"type": "ScrollList", "props": {"rowTemplate": "Row"}}],
         "children": [{"name": "Row", "active": false, "components": [{"type": "Label"}]}]}]})");
    Load("Inline");
    auto* list = engine->Find<eng::ScrollList>("List");
    list->AddRow();
    list->AddRow();
    EXPECT_EQ(list->Rows().size(), 2U);
    list->Clear();
    Frame();
    EXPECT_TRUE(list->Rows().empty());
    EXPECT_NE(engine->TryFind("List/Row"), nullptr);
}

TEST_F(UiTest, AListWithoutItsTemplateLogsAndAddsNothing)
{
    Log::Capture capture;
    auto& o = Place("List", 0, 0, 10, 10);
    auto& list = o.AddComponent<eng::ScrollList>();
    list.rowTemplate = "Missing";
    // A missing template gives a null row and an error that names it, so callers must check the
    // result before they use it.
    EXPECT_EQ(list.AddRow(), nullptr);
    EXPECT_TRUE(capture.Contains(Log::Level::Error, "Missing"));
}

// The template here is made by code, not read from a screen file, so a copy has to take its values
// from the live components. Values differ from what a new control would plausibly hold, and the
// checks compare them one by one.
TEST_F(UiTest, AListWhoseTemplateIsBuiltInCodeCopiesEveryControlOfIt)
{
    auto& panel = Place("Panel", 0, 0, 300, 200);
    auto& list = panel.AddComponent<eng::ScrollList>();
    list.rowTemplate = "Row";
    list.spacing = 4.0F;
    eng::SceneObject& tmpl = Place("Row", 5, 10, 280, 30, &panel);
    tmpl.SetActive(false);
    auto& image = tmpl.AddComponent<eng::Image>();
    // FromHex returns an optional; this text is a valid colour, so it can be dereferenced
    // directly.
    image.color = *eng::Color::FromHex("#102030");
    image.sprite = "chip";
    image.SetFillAmount(0.25F);
    int templateClicks = 0;
    auto& button = tmpl.AddComponent<eng::Button>();
    button.holdDelay = 0.8;
    button.onClick.AddListener([&] { ++templateClicks; });
    // The check mark starts hidden, and the toggle set to on below has to control the one in its
    // own row, not the template's.
    Place("Check", 0, 0, 10, 10, &tmpl).SetActive(false);
    auto& toggle = tmpl.AddComponent<eng::Toggle>();
    toggle.graphic = "Check";
    toggle.SetIsOnWithoutNotify(true);
    tmpl.AddComponent<Recorder>();  // cannot copy itself
    auto& amount = Place("Amount", 0, 0, 100, 30, &tmpl).AddComponent<eng::Label>();
    amount.text = "0";
    amount.fontSize = 18.0F;
    amount.bold = true;
    auto& note = Place("Note", 100, 0, 100, 30, &tmpl).AddComponent<eng::InputField>();
    note.masked = true;
    note.characterLimit = 4;
    note.SetTextWithoutNotify("12");

    Log::Capture log;
    // Two rows are needed to check the spacing and to show that a change in one leaves the other
    // alone.
    ASSERT_NE(list.AddRow(), nullptr);
    ASSERT_NE(list.AddRow(), nullptr);
    const auto rows = list.Rows();
    ASSERT_EQ(rows.size(), 2U);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const eng::SceneObject& row = *rows[i];
        SCOPED_TRACE("row " + std::to_string(i));
        // The step is the template's height plus the spacing, 30 + 4 = 34, so the rows stand at y
        // = 10 and 44.
        EXPECT_EQ(row.Rect().anchoredPosition, (eng::Vec2{5.0F, 10.0F + 34.0F * static_cast<float>(i)}));
        const auto* img = row.GetComponent<eng::Image>();
        ASSERT_NE(img, nullptr);
        // The row has an image of its own; only the values are equal.
        EXPECT_NE(img, &image);
        EXPECT_EQ(img->color, image.color);
        EXPECT_EQ(img->sprite, "chip");
        EXPECT_FLOAT_EQ(img->fillAmount, 0.25F);
        const auto* tog = row.GetComponent<eng::Toggle>();
        ASSERT_NE(tog, nullptr);
        EXPECT_TRUE(tog->IsOn());
        EXPECT_TRUE(tog->Awoken()) << "a copy wakes like a new component";
        EXPECT_TRUE(row.Find("Check")->ActiveSelf()) << "so its own check mark follows it";
        // A component that can't be copied is left out with a warning that names it, and the rest
        // of the row is still made.
        EXPECT_EQ(row.GetComponent<Recorder>(), nullptr);
        const auto* label = row.Find<eng::Label>("Amount");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text, "0");
        EXPECT_FLOAT_EQ(label->fontSize, 18.0F);
        EXPECT_TRUE(label->bold);
        const auto* field = row.Find<eng::InputField>("Note");
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->Text(), "12");
        // Two stars for "12" show that the mask was copied along with the text.
        EXPECT_EQ(field->DisplayText(), "**");
        EXPECT_EQ(field->characterLimit, 4U);
    }
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "Recorder"));

    // Listeners stay with the template: the new owner wires each row.
    int rowClicks = 0;
    auto* rowButton = rows[0]->GetComponent<eng::Button>();
    ASSERT_NE(rowButton, nullptr);
    EXPECT_DOUBLE_EQ(rowButton->holdDelay, 0.8);
    // Whoever adds a row must attach its listeners. The click below reaches this one only, and
    // templateClicks stays 0 because the template's listener was not copied.
    rowButton->onClick.AddListener([&] { ++rowClicks; });
    rowButton->Click();
    EXPECT_EQ(rowClicks, 1);
    EXPECT_EQ(templateClicks, 0);
    // Neither the template nor the other row may see this change, as each has a label of its own.
    rows[1]->Find<eng::Label>("Amount")->text = "5";
    EXPECT_EQ(amount.text, "0");
    EXPECT_EQ(rows[0]->Find<eng::Label>("Amount")->text, "0");
}

/// A control put into a state of the moment (pressed, dragged, focused) on a template.
struct BusyCase {
    const char* what;
    // Builds the control under the template and drives it through the fixture's input until it is
    // in the state.
    std::function<void(UiTest&, eng::SceneObject& tmpl)> make;
    // Finds the control by name below the object it is given, so the same check works for the
    // template and for its copy.
    std::function<bool(const eng::SceneObject& object)> busy;  // on the template or on a copy
};

TEST_F(UiTest, ACopiedControlDoesNotTakeOverThePointerOrTheFocus)
{
    const BusyCase cases[] = {
        {"pressed button",
         [](UiTest& t, eng::SceneObject& tmpl) {
             // Static because the button keeps counting into it after this function has returned.
             static int clicks = 0;
             t.ButtonAt("Bet", 0, 0, 100, 100, clicks, &tmpl);
             t.input.PointerMove({50.0F, 50.0F});
             t.input.PointerDown({50.0F, 50.0F});
             t.Frame();
         },
         [](const eng::SceneObject& o) {
             const auto* b = o.Find<eng::Button>("Bet");
             return b->Hovered() || b->Pressed();
         }},
        {"dragged chip",
         [](UiTest& t, eng::SceneObject& tmpl) {
             eng::SceneObject& chip = t.Place("Chip", 0, 0, 100, 100, &tmpl);
             chip.AddComponent<eng::Image>();
             chip.AddComponent<eng::Draggable>();
             // The press needs a frame of its own before the pointer moves. The move by 30 in the
             // next frame then turns it into a drag.
             t.input.PointerDown({50.0F, 50.0F});
             t.Frame();
             t.input.PointerMove({80.0F, 50.0F});
             t.Frame();
         },
         [](const eng::SceneObject& o) { return o.Find<eng::Draggable>("Chip")->Dragging(); }},
        {"focused field",
         [](UiTest& t, eng::SceneObject& tmpl) {
             eng::InputField& field = t.FieldAt("Field", 0.0F);
             // FieldAt takes no parent here, so the field is moved under the template afterwards;
             // otherwise the copy would not contain it.
             field.Object().SetParent(&tmpl);
             field.ActivateInputField();
             t.Frame();
         },
         [](const eng::SceneObject& o) { return o.Find<eng::InputField>("Field")->IsFocused(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        eng::SceneObject& tmpl = Place("Template", 0, 0, 400, 400);
        c.make(*this, tmpl);
        // Without this the test would prove nothing: if the template never got into the state, its
        // copy would not be in it either.
        ASSERT_TRUE(c.busy(tmpl));
        // Looked at before the next frame: the copy covers the template, so that frame's hover
        // pass would rightly move to it.
        const eng::SceneObject& copy = engine->Instantiate(tmpl);
        EXPECT_FALSE(c.busy(copy));
        EXPECT_TRUE(c.busy(tmpl)) << "the original keeps its state";
        // Ends whichever state the case has set up, before its objects go, so that the next case
        // starts with the pointer up and nothing focused.
        input.PointerUp({80.0F, 50.0F});
        input.ClearFocus();
        ClearScene();
    }
}

// --- date picker --------------------------------------------------------------------------

class DatePickerTest : public UiTest {
protected:
    // The source is shared by all pickers and reads the member on each call, so a test can change
    // the date halfway. It holds a pointer to this fixture, so the destructor must take it away
    // again before the fixture is gone.
    DatePickerTest() { eng::DatePicker::SetTodaySource([this] { return today; }); }
    ~DatePickerTest() override { eng::DatePicker::SetTodaySource(nullptr); }
    // A leap day at the end of a month, so that one step forward already leads into March.
    std::chrono::year_month_day today{2024y / std::chrono::February / 29d};
};

TEST_F(DatePickerTest, ResetToTodayChoosesTheInjectedTodayAndShowsItsMonth)
{
    auto& picker = Place("From", 0, 0, 10, 10).AddComponent<eng::DatePicker>();
    EXPECT_EQ(picker.Text(), "2024-02-29") << "a new picker starts on today";
    std::vector<std::string> changes;
    picker.onValueChanged.AddListener([&](const eng::DatePicker::Date& d) { changes.push_back(eng::FormatDate(d)); });

    picker.SetValue(2023y / std::chrono::January / 5d);
    // Moves only the shown month, to February 2023, so the reset below has to bring back both the
    // value and the month.
    picker.ShowNextMonth();
    picker.ResetToToday();
    EXPECT_EQ(picker.Value(), today);
    // A shown month is given as its first day, whichever day is chosen.
    EXPECT_EQ(picker.DisplayedMonth(), 2024y / std::chrono::February / 1d);
    picker.ResetToToday();  // already today: no news
    // The picker doesn't follow the new date by itself; the next reset asks the source again and
    // so finds a change.
    today = 2024y / std::chrono::March / 1d;
    picker.ResetToToday();
    // One entry each for SetValue and for the two resets that changed the date. Turning the month
    // and the reset to the same day add none.
    EXPECT_EQ(changes, (std::vector<std::string>{"2023-01-05", "2024-02-29", "2024-03-01"}));
}

TEST_F(DatePickerTest, PickingADayOfTheShownMonthChoosesItAndHidesTheCalendar)
{
    auto& o = Place("Picker", 0, 0, 10, 10);
    auto& calendar = Place("Calendar", 0, 0, 10, 10, &o);
    auto& picker = o.AddComponent<eng::DatePicker>();
    // Uses this child as the calendar, so showing and hiding the picker switches its active state.
    picker.popup = "Calendar";
    picker.Show();
    EXPECT_TRUE(calendar.ActiveSelf());
    // Two steps back from February 2024 go through January to December 2023. The chosen date stays
    // at today until a day is picked.
    picker.ShowPreviousMonth();
    picker.ShowPreviousMonth();
    EXPECT_EQ(picker.DisplayedMonth(), 2023y / std::chrono::December / 1d) << "months cross the year";
    picker.Pick(32);
    EXPECT_EQ(picker.Value(), today) << "no such day: ignored";
    EXPECT_TRUE(picker.IsShown());
    // Picks from the month shown, not from that of the value: December has a 31st, February
    // doesn't.
    picker.Pick(31);
    EXPECT_EQ(picker.Text(), "2023-12-31");
    EXPECT_FALSE(picker.IsShown());
    EXPECT_FALSE(calendar.ActiveSelf());
}

namespace {
// The middle of an object on the canvas, where the tests click it: x = 100 and a width of 300 give
// 250. It is worked out at the time of the call, so an object that moves later needs a new one.
eng::Vec2 Centre(const eng::SceneObject& o)
{
    const eng::Rect r = o.WorldRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
}
}  // namespace

TEST_F(DatePickerTest, TheRetailerOpensTheCalendarAndPicksADayWithTheMouse)
{
    auto& o = Place("From", 100, 100, 300, 60);
    o.AddComponent<eng::Image>();
    auto& picker = o.AddComponent<eng::DatePicker>();
    std::vector<std::string> changes;
    picker.onValueChanged.AddListener([&](const eng::DatePicker::Date& d) { changes.push_back(eng::FormatDate(d)); });
    // With no popup named the picker brings a calendar of its own, which exists before it is first
    // opened.
    ASSERT_NE(picker.Calendar(), nullptr);
    EXPECT_FALSE(picker.Calendar()->ActiveSelf()) << "closed until the field is clicked";

    input.Click(Centre(o));
    Frame();
    ASSERT_TRUE(picker.IsShown());
    EXPECT_EQ(picker.Calendar()->Find<eng::Label>("Month")->text, "February 2024");
    // February 2024 starts on a Thursday: the first three cells of the Monday-first grid are empty.
    EXPECT_FALSE(picker.DayCell(2)->ActiveSelf());
    // Cells count from 0 and Monday comes first, so Thursday is cell 3. Empty cells before it are
    // inactive, not just blank.
    EXPECT_EQ(picker.DayCell(3)->Find<eng::Label>("Text")->text, "1");
    input.Click(Centre(*picker.Calendar()->Find<eng::SceneObject>("Month")));  // the calendar's own background
    Frame();
    EXPECT_TRUE(picker.IsShown()) << "a click inside the calendar does not close it";

    // Goes back one month with the calendar's own button; this must neither close it nor choose a
    // date.
    input.Click(Centre(*picker.Calendar()->Find<eng::SceneObject>("Previous")));
    Frame();
    EXPECT_EQ(picker.DisplayedMonth(), 2024y / std::chrono::January / 1d);
    input.Click(Centre(*picker.DayCell(14)));  // January 2024 starts on a Monday: cell 14 is the 15th
    Frame();
    EXPECT_EQ(picker.Text(), "2024-01-15");
    EXPECT_FALSE(picker.IsShown());
    EXPECT_FALSE(picker.Calendar()->ActiveSelf());

    input.Click(Centre(o));
    Frame();
    // The chosen date is 15 January at this point, so Today is a real change and is notified.
    input.Click(Centre(*picker.Calendar()->Find<eng::SceneObject>("Today")));
    Frame();
    EXPECT_EQ(picker.Value(), today);
    EXPECT_FALSE(picker.IsShown()) << "Today picks today and closes";
    input.Click(Centre(o));
    Frame();
    // Close hides the calendar and keeps the date as it is, so it leaves no entry in the list
    // below.
    input.Click(Centre(*picker.Calendar()->Find<eng::SceneObject>("Close")));
    Frame();
    EXPECT_FALSE(picker.IsShown());
    // Only the picked day and Today are changes. Opening, turning the month and closing notify
    // nobody.
    EXPECT_EQ(changes, (std::vector<std::string>{"2024-01-15", "2024-02-29"}));
}

TEST_F(DatePickerTest, TheKeyboardMovesThroughDaysAndMonthsAndTheKeysReachNothingElse)
{
    auto& o = Place("To", 100, 100, 300, 60);
    o.AddComponent<eng::Image>();
    auto& picker = o.AddComponent<eng::DatePicker>();
    // The keys pressed one after another on an open calendar, and the outcome expected once the
    // last has been handled.
    struct Case {
        std::vector<eng::Key> keys;
        const char* chosen;   // nullptr: the calendar stays open and nothing is chosen
        // The day the keys have moved to, which is checked whether or not it was then chosen.
        const char* keyboardDay;
    };
    // Left and Right move by a day, Up and Down by a week. From 29 February, Up twice gives the
    // 22nd and the 15th, and Left the 14th; Down gives 7 March, as only the 29th is left in that
    // month.
    const std::vector<Case> cases{
        {{eng::Key::Right, eng::Key::Enter}, "2024-03-01", "2024-03-01"},                 // into the next month
        {{eng::Key::Up, eng::Key::Up, eng::Key::Left, eng::Key::KeypadEnter}, "2024-02-14", "2024-02-14"},
        {{eng::Key::Down}, nullptr, "2024-03-07"},
        {{eng::Key::Down, eng::Key::Home, eng::Key::Space}, "2024-02-29", "2024-02-29"},  // Home goes to today
        {{eng::Key::Left, eng::Key::Escape}, nullptr, "2024-02-28"},
    };
    for (const Case& c : cases) {
        // Each case starts from 29 February again, whatever the one before it chose.
        picker.SetValueWithoutNotify(today);
        picker.Show();
        bool enterSeen = false;
        for (eng::Key k : c.keys) {
            input.Press(k);
            Frame();
            // Asked in the frame of each key, since a key counts as down only for that frame. This
            // is what other code would see, and an open calendar must hide Enter and Escape from
            // it.
            enterSeen = enterSeen || input.GetKeyDown(eng::Key::Enter) || input.GetKeyDown(eng::Key::Escape);
        }
        EXPECT_FALSE(enterSeen) << "an open calendar takes its keys";
        EXPECT_EQ(eng::FormatDate(picker.KeyboardDay()), c.keyboardDay);
        if (c.chosen) {
            EXPECT_EQ(picker.Text(), c.chosen);
            EXPECT_FALSE(picker.IsShown());
        } else {
            EXPECT_EQ(picker.Value(), today);
            // Both cases without a choice end here: Escape closes the calendar and keeps the date,
            // while Down alone leaves it open.
            EXPECT_EQ(picker.IsShown(), c.keys.back() != eng::Key::Escape);
        }
        // Closes the calendar for the case that left it open, so that the last check below starts
        // with it closed.
        picker.Hide();
    }
    input.Press(eng::Key::Enter);
    Frame();
    EXPECT_TRUE(input.GetKeyDown(eng::Key::Enter)) << "a closed calendar gives the keys back";
}

// --- listener lists -----------------------------------------------------------------------

TEST(Event, AListenerRemovedDuringACallIsNotCalledAfterItsRemoval)
{
    eng::Event<int> event;
    std::vector<std::string> calls;
    // Captured by reference, because the first listener needs an id that exists only once the
    // second has been added.
    eng::ListenerId second = 0;
    event.AddListener([&](int v) {
        calls.push_back("first " + std::to_string(v));
        // The second listener is removed before its turn in the same call, so it never runs. The
        // next Invoke removes the same id again, which must do no harm.
        event.RemoveListener(second);
        // Each call adds one more of these. The one added during Invoke(1) runs in Invoke(2); the
        // one added during Invoke(2) would have to wait for a third call.
        event.AddListener([&](int w) { calls.push_back("late " + std::to_string(w)); });
    });
    second = event.AddListener([&](int v) { calls.push_back("second " + std::to_string(v)); });
    event.Invoke(1);
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "first 2", "late 2"}))
        << "listeners added during a call wait for the next one";
}

TEST_F(UiTest, AListenerBoundToAnOwnerDiesWithIt)
{
    int clicks = 0;
    auto& button = ButtonAt("Bet", 0, 0, 100, 100, clicks);
    auto& owner = engine->CreateObject("Controller");
    int ownerClicks = 0;
    // Passing the owner ties the listener to its life. The button outlives the owner, so a
    // listener left behind would run for an object that is gone.
    button.onClick.AddListener(owner, [&] { ++ownerClicks; });
    button.Click();
    // The owner is only marked here; the frame that follows destroys it.
    DestroyLater(owner);
    Frame();
    button.Click();
    EXPECT_EQ(ownerClicks, 1);
    EXPECT_EQ(clicks, 2);
    // The listener has been taken out, not just skipped: what remains is the one ButtonAt added,
    // which counted both clicks.
    EXPECT_EQ(button.onClick.ListenerCount(), 1U);
}

// --- properties from screen files ---------------------------------------------------------

const char* kProps = R"({"objects": [
  {"name": "Title", "components": [{"type": "Label", "props": {
      "text": "Welcome", "color": "#FF000080", "fontSize": 40, "bold": true, "alignH": "Center",
      "alignV": "Bottom", "wrap": false, "raycastTarget": true}}]},
  {"name": "Timer", "components": [{"type": "Image", "props": {
      "sprite": "timer_ring.svg", "color": [0.5, 0.25, 1.0], "alpha": 0.5, "fillMethod": "Radial360",
      "fillOrigin": "Top", "fillAmount": 1.5, "fillClockwise": false, "preserveAspect": true}}]},
  {"name": "Bet", "components": [{"type": "Image"}, {"type": "Button", "props": {"interactable": false, "holdDelay": 0.15, "holdRepeat": 0.2}}]},
  {"name": "Claim", "components": [{"type": "InputField", "props": {
      "placeholder": "Ticket id", "characterLimit": 10, "contentType": "Digits", "masked": true, "text": "12345678901"}}]},
  {"name": "Remember", "components": [{"type": "Toggle", "props": {"isOn": true}}]},
  {"name": "Day", "components": [{"type": "DatePicker", "props": {"value": "2025-07-14", "popup": "Calendar"}}]},
  {"name": "Odd", "components": [{"type": "Label", "props": {"alignH": "Middle", "color": "red"}}]}
]})";

TEST_F(UiTest, ScreensDeclareControlsWithTheirProperties)
{
    // The capture must begin before the screen is loaded, since the warnings checked at the end
    // are logged while its properties are read.
    Log::Capture capture;
    WriteScreen("Props", kProps);
    Load("Props");

    auto* title = engine->Find<eng::Label>("Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text, "Welcome");
    EXPECT_EQ(title->color.ToHex(), "#FF000080");
    EXPECT_FLOAT_EQ(title->fontSize, 40.0F);
    EXPECT_TRUE(title->bold);
    EXPECT_EQ(title->alignH, eng::HAlign::Center);
    EXPECT_EQ(title->alignV, eng::VAlign::Bottom);
    EXPECT_FALSE(title->wrap);
    EXPECT_TRUE(title->raycastTarget);

    auto* timer = engine->Find<eng::Image>("Timer");
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->sprite, "timer_ring.svg");
    // The colour is given as three numbers, and "alpha" fills in the fourth.
    EXPECT_EQ(timer->color, (eng::Color{0.5F, 0.25F, 1.0F, 0.5F}));
    EXPECT_EQ(timer->fillMethod, eng::FillMethod::Radial360);
    EXPECT_EQ(timer->fillOrigin, eng::FillOrigin::Top);
    // The file says 1.5, and a fill can't go beyond a full 1.
    EXPECT_FLOAT_EQ(timer->fillAmount, 1.0F) << "clamped";
    EXPECT_FALSE(timer->fillClockwise);
    EXPECT_TRUE(timer->preserveAspect);

    auto* bet = engine->Find<eng::Button>("Bet");
    ASSERT_NE(bet, nullptr);
    EXPECT_FALSE(bet->interactable);
    EXPECT_DOUBLE_EQ(bet->holdDelay, 0.15);
    EXPECT_DOUBLE_EQ(bet->holdRepeat, 0.2);

    auto* claim = engine->Find<eng::InputField>("Claim");
    ASSERT_NE(claim, nullptr);
    EXPECT_EQ(claim->placeholder, "Ticket id");
    // The file gives eleven digits and a limit of ten. The limit holds although "text" comes after
    // "characterLimit" among other properties, and text from a file is cut like typed text.
    EXPECT_EQ(claim->Text(), "1234567890") << "cut to the limit";
    EXPECT_EQ(claim->contentType, eng::ContentType::Digits);
    EXPECT_TRUE(claim->masked);

    EXPECT_TRUE(engine->Find<eng::Toggle>("Remember")->IsOn());
    EXPECT_EQ(engine->Find<eng::DatePicker>("Day")->Text(), "2025-07-14");
    EXPECT_EQ(engine->Find<eng::DatePicker>("Day")->popup, "Calendar");

    // A value that can't be read leaves the property at its default and logs a warning; the label
    // itself is still made.
    auto* odd = engine->Find<eng::Label>("Odd");
    EXPECT_EQ(odd->alignH, eng::HAlign::Left);
    EXPECT_EQ(odd->color, eng::Color::White());
    // The warning names the property, the bad value and the choices, so that whoever wrote the
    // screen can correct it from the log alone.
    EXPECT_TRUE(capture.Contains(Log::Level::Warning, "\"alignH\" is \"Middle\", expected one of Left, Center, Right"));
    EXPECT_TRUE(capture.Contains(Log::Level::Warning, "\"color\" is not a colour"));
}

TEST(Color, HexTextReadsBothLengthsAndRejectsOthers)
{
    // Six digits leave out the alpha, which is then 1. D4 is 13 * 16 + 4 = 212, and each channel
    // is divided by 255.
    EXPECT_EQ(eng::Color::FromHex("#0009D4"), (eng::Color{0.0F, 9.0F / 255.0F, 212.0F / 255.0F, 1.0F}));
    // The "#" may be left out and small letters are accepted; ToHex writes the "#" and capitals.
    EXPECT_EQ(eng::Color::FromHex("ff000080")->ToHex(), "#FF000080");
    // Too short, one digit between the two valid lengths, letters that are no hex digits, and a
    // space in a text of the right length: these give no colour at all rather than a partly read
    // one.
    for (const char* bad : {"", "#", "#12345", "#1234567", "#GG0000", "#12 456"})
        EXPECT_FALSE(eng::Color::FromHex(bad).has_value()) << bad;
}

}  // namespace
}  // namespace enginetest
