#pragma once
// The UI controls, as components holding data: what to show and what to call. Drawing them is
// the render library's work; pointer and key events reach them through Input (engine/Input.h).
// Screens declare them by the type names that RegisterControls() gives them; docs/screens.md
// ("Controls") lists every property.
//
// Listener contracts: every Event is invoked on the frame loop, in stage 2 (input) or from
// whatever code changed the value; a listener may destroy objects (that happens at frame end)
// and may change the control again (a nested notification then runs inside the first one).

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Input.h"
#include "engine/Key.h"
#include "engine/Pointer.h"

namespace eng {

class Props;
class Registry;
class SceneObject;

/// Registers Label, Image, Button, Toggle, InputField, ScrollList, DatePicker, Draggable and
/// DropTarget under those names.
void RegisterControls(Registry& registry);

// --- graphics -----------------------------------------------------------------------------

/// Something drawn with a colour: Label and Image. FadeTo and ColorTo tween these.
class Graphic : public Component {
public:
    /// Tint (Image) or text colour (Label); its alpha is the control's transparency.
    Color color = Color::White();
    /// A disabled graphic is neither drawn nor hit by the pointer.
    bool enabled = true;
    /// Whether the pointer stops on this graphic (and so on its object): see Input.h.
    bool raycastTarget = true;

    float Alpha() const { return color.a; }
    void SetAlpha(float alpha) { color.a = alpha; }

protected:
    Graphic() = default;
    void ReadGraphic(const Props& props);
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

/// A text.
class Label final : public Graphic {
public:
    Label();

    std::string text;
    float fontSize = 24.0F;
    bool bold = false;
    HAlign alignH = HAlign::Left;
    VAlign alignV = VAlign::Top;
    /// Break lines at the rect's width; otherwise one line that may run past the rect.
    bool wrap = true;

    /// The most characters the rect can show at this size: its lines, each as many of the
    /// narrowest glyph as its width holds (an unwrapped line as the canvas's width holds), and
    /// never fewer than kLeastShown.
    std::size_t ShownLimit() const;
    /// The text as it is drawn: `text` when within ShownLimit(), else its first characters and an
    /// ellipsis ("…") making ShownLimit() in all, so any text is laid out in time its rect bounds.
    std::string Shown() const;

    static constexpr std::size_t kLeastShown = 64;

    void Read(const Props& props);
    Component* CloneInto(SceneObject& target) const override;
};

enum class FillMethod { None, Horizontal, Vertical, Radial360 };
/// Where a fill starts. Horizontal: Left or Right; Vertical: Bottom or Top; Radial360: the edge
/// the sweep starts from (Bottom, Right, Top, Left).
enum class FillOrigin { Left, Right, Bottom, Top };

/// A picture (or a plain coloured rectangle when it has no sprite).
class Image final : public Graphic {
public:
    /// Sprite name or asset path (resolved by the render library); empty: a filled rectangle.
    std::string sprite;
    /// Part of the picture shown, 0..1; used when fillMethod is not None.
    float fillAmount = 1.0F;
    FillMethod fillMethod = FillMethod::None;
    FillOrigin fillOrigin = FillOrigin::Left;
    /// Radial fills sweep clockwise from the origin when true.
    bool fillClockwise = true;
    /// Letterbox the picture inside the rect instead of stretching it.
    bool preserveAspect = false;

    /// Sets fillAmount clamped to 0..1.
    void SetFillAmount(float amount);

    void Read(const Props& props);
    Component* CloneInto(SceneObject& target) const override;
};

// --- buttons ------------------------------------------------------------------------------

/// A clickable control. Clicks, holds and right clicks are ignored while not interactable.
class Button final : public Component,
                     public PointerHoverHandler,
                     public PointerPressHandler,
                     public PointerClickHandler {
public:
    bool interactable = true;
    /// Left press and release on the button.
    Event<> onClick;
    /// Left press held on the button: first after holdDelay, then every holdRepeat seconds (real
    /// time) until release or until the pointer leaves. The release still clicks.
    Event<> onHold;
    /// Right press and release on the button.
    Event<> onRightClick;
    double holdDelay = 0.5;
    double holdRepeat = 0.1;

    /// True while the pointer is over the button (or a child of it).
    bool Hovered() const { return m_hovered; }
    /// True while a left press that started on the button lasts.
    bool Pressed() const { return m_pressed; }

    /// Clicks from code (keyboard shortcuts, tests): onClick runs when interactable.
    void Click();

    void Read(const Props& props);
    /// Copies the settings; the copy is neither hovered nor pressed.
    Component* CloneInto(SceneObject& target) const override;

    void OnPointerEnter(const PointerEventData& e) override;
    void OnPointerExit(const PointerEventData& e) override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;

private:
    friend class Input;
    /// Input's per-frame call while the button is pressed: runs the hold repeats that are due.
    void AdvanceHold(double realDelta);

    bool m_hovered = false;
    bool m_pressed = false;
    double m_holdClock = 0.0;
    double m_nextHold = 0.0;
};

/// An on/off switch; a click flips it. Its graphic follows the state from Awake on.
class Toggle final : public Behaviour, public PointerClickHandler {
public:
    bool interactable = true;
    /// Called with the new state whenever it changes, except through SetIsOnWithoutNotify.
    Event<bool> onValueChanged;
    /// Path (below the toggle's object) of the object shown while on, e.g. a check mark; "" none.
    std::string graphic;

    bool IsOn() const { return m_isOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void Read(const Props& props);
    void Awake() override { ShowGraphic(); }
    Component* CloneInto(SceneObject& target) const override;
    void OnPointerClick(const PointerEventData& e) override;

private:
    void ShowGraphic() const;
    bool m_isOn = false;
};

// --- text entry ---------------------------------------------------------------------------

enum class ContentType { Standard, Digits };

/// A one-line text field. While it has the input focus (Input::Focus, a click on it, or
/// ActivateInputField), typed text and the editing keys go to it and to nothing else; Enter (or
/// keypad Enter) submits it. Positions (caret, selection) count characters, not bytes.
class InputField final : public Component, public PointerPressHandler {
public:
    bool interactable = true;
    /// Shown (dimmed) by the render library while the text is empty.
    std::string placeholder;
    /// Shows one '*' per character instead of the text (passwords).
    bool masked = false;
    /// Most characters the text may hold; 0: no limit.
    std::size_t characterLimit = 0;
    /// Digits: only 0-9 can be typed.
    ContentType contentType = ContentType::Standard;
    /// Focusing selects the whole text, so typing replaces it.
    bool selectAllOnFocus = true;

    /// The text after each change by typing, editing or SetText.
    Event<const std::string&> onValueChanged;
    /// Enter in the focused field, with its text; the field keeps the focus.
    Event<const std::string&> onSubmit;
    /// The field lost the focus, with its text.
    Event<const std::string&> onEndEdit;

    const std::string& Text() const { return m_text; }
    /// Replaces the text (cut to characterLimit) and puts the caret at its end; notifies
    /// onValueChanged when the text changed.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);

    /// What the render library shows: the text, or the mask; "" when empty (then the placeholder).
    std::string DisplayText() const;

    bool IsFocused() const { return m_focused; }
    /// Takes the input focus (and selects the text when selectAllOnFocus).
    void ActivateInputField();
    /// Gives the focus up when this field has it.
    void DeactivateInputField();

    /// Caret position in characters, 0..length.
    std::size_t CaretPosition() const { return m_caret; }
    void SetCaretPosition(std::size_t position);
    /// The selected range [SelectionStart, SelectionEnd); empty when both are equal.
    std::size_t SelectionStart() const;
    std::size_t SelectionEnd() const;
    void SelectAll();

    /// Number of characters in the text.
    std::size_t Length() const;

    void Read(const Props& props);
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    /// Copies the settings and the text; the copy does not have the focus.
    Component* CloneInto(SceneObject& target) const override;

private:
    friend class Input;
    /// Typed text (UTF-8): inserted at the caret in place of the selection, filtered by
    /// contentType and cut at characterLimit; control characters are dropped.
    void Type(std::string_view utf8);
    /// Editing keys; Enter submits. Returns true when the field used the key.
    bool Edit(Key key);
    void Submit();
    void SetFocused(bool focused);
    void ReplaceSelection(std::string_view utf8);
    void Changed(const std::string& before);

    std::string m_text;
    std::size_t m_caret = 0;
    std::size_t m_anchor = 0;
    bool m_focused = false;
};

// --- lists --------------------------------------------------------------------------------

/// A list of rows built from a template: panels clear it and add one row per record. The rows
/// stand one under the other from the template's place (row i lower by the heights of the rows
/// before it plus `spacing` each), moved up by ScrollOffset(); the render library shows them only
/// inside the list's rect, and only there do they catch the pointer.
class ScrollList final : public Component {
public:
    /// Path (below the list's object) of the rows' parent; "" the list's object itself.
    std::string content;
    /// Path (below the list's object, else from the screen top) of the row template; the template
    /// stays as it is (usually inactive) and is never counted as a row.
    std::string rowTemplate;
    /// Canvas units between two rows.
    float spacing = 0.0F;
    /// Place the rows one under the other; false leaves their positions to the caller.
    bool stackRows = true;

    /// The rows' parent (nullptr, with an error, when the path names nothing).
    SceneObject* Content() const;
    SceneObject* Template() const;
    /// Removes every row now (they are destroyed at frame end and are no longer rows) and scrolls
    /// back to the top.
    void Clear();
    /// Copies the template as the last row, active, places it and returns it; nullptr without a
    /// template.
    SceneObject* AddRow();
    /// The rows in order.
    std::vector<SceneObject*> Rows() const;

    /// How far the rows are scrolled up, in canvas units (0: the first row at the top).
    float ScrollOffset() const { return m_scroll; }
    /// Scrolls by `delta` (positive: towards later rows), kept within 0..MaxScroll().
    void ScrollBy(float delta);
    /// How far the rows can scroll: their total height less the list's own height, at least 0.
    float MaxScroll() const;
    /// Places the rows again (after rows were changed or resized from outside).
    void Layout();

    void Read(const Props& props);
    Component* CloneInto(SceneObject& target) const override;

private:
    SceneObject* TemplateQuiet() const;
    float m_scroll = 0.0F;
};

// --- dates --------------------------------------------------------------------------------

/// A date chooser: a field that shows the chosen date (drawn by the render library) and opens
/// a calendar below it when clicked. The calendar is the `popup` object; its month header with
/// previous and next buttons, weekday names, 42 day cells and the Today and Close buttons are
/// built in code when the picker wakes (kept when the object was copied with them). While the
/// calendar is shown the picker holds the key grab (Input::GrabKeys): Left and Right move the
/// keyboard day by one, Up and Down by a week (the calendar follows into the next month), Home
/// goes to today, Enter or Space picks the keyboard day, Escape hides the calendar.
class DatePicker final : public Behaviour, public PointerClickHandler, public KeyHandler {
public:
    using Date = std::chrono::year_month_day;

    /// Called with the new date whenever it changes, except through SetValueWithoutNotify.
    Event<const Date&> onValueChanged;
    /// Called each time the calendar opens (a panel with two pickers closes the other one).
    Event<> onShown;
    /// Name of the calendar object below the picker (made when missing); "" is "Calendar".
    std::string popup;

    Date Value() const { return m_value; }
    void SetValue(Date date);
    void SetValueWithoutNotify(Date date);
    /// The value as "yyyy-MM-dd".
    std::string Text() const;
    /// Sets the value to Today() (notifies when it changed) and shows that month.
    void ResetToToday();

    bool IsShown() const { return m_shown; }
    /// Opens the calendar on the month of the value, the keyboard day on the value.
    void Show();
    void Hide();

    /// The month the calendar shows (day 1 of it).
    Date DisplayedMonth() const { return m_month; }
    void ShowPreviousMonth();
    void ShowNextMonth();
    /// Picks day `day` of the displayed month (ignored when the month has no such day), then
    /// hides the calendar.
    void Pick(unsigned day);
    /// The day the keyboard points at.
    Date KeyboardDay() const { return m_cursor; }

    /// The calendar object (nullptr before Awake).
    SceneObject* Calendar() const;
    /// Cell `i` (0..41, Monday-first weeks) of the calendar grid.
    SceneObject* DayCell(std::size_t i) const;

    /// Today's local date, from the system clock unless tests set a source.
    static Date Today();
    /// Replaces the source of Today() (nullptr: the system clock again).
    static void SetTodaySource(std::function<Date()> source);

    DatePicker();
    void Read(const Props& props);
    void Awake() override;
    Component* CloneInto(SceneObject& target) const override;
    /// A click on the field opens or closes the calendar (clicks inside the calendar do not).
    void OnPointerClick(const PointerEventData& e) override;
    void OnKey(Key key) override;

private:
    void BuildCalendar();
    void ShowPopup();
    void Refresh();
    void MoveKeyboardDay(int days);
    Date m_value;
    Date m_month;
    Date m_cursor;
    bool m_shown = false;
    bool m_grabbed = false;
};

/// "yyyy-MM-dd" of a date.
std::string FormatDate(const std::chrono::year_month_day& date);

// --- drag and drop ------------------------------------------------------------------------

/// Makes its object draggable with the left button; the listeners decide what a drag does.
/// With followPointer the object moves with the pointer while dragged. A Draggable that is not
/// interactable refuses drags.
class Draggable final : public Component, public DragHandler {
public:
    bool interactable = true;
    bool followPointer = false;
    Event<const PointerEventData&> onBeginDrag;
    Event<const PointerEventData&> onDrag;
    Event<const PointerEventData&> onEndDrag;

    bool Dragging() const { return m_dragging; }

    void Read(const Props& props);
    /// Copies the settings; the copy is not being dragged.
    Component* CloneInto(SceneObject& target) const override;
    bool OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;

private:
    bool m_dragging = false;
};

/// Receives objects dropped on it.
class DropTarget final : public Component, public DropHandler {
public:
    bool interactable = true;
    /// Called with the dropped object.
    Event<SceneObject&> onDrop;

    void Read(const Props& props);
    Component* CloneInto(SceneObject& target) const override;
    void OnDrop(const PointerEventData& e) override;
};

}  // namespace eng
