#pragma once
// Keyboard and pointer input: the events the window feeds, the state behaviours read, and the
// dispatch to controls.
//
//   auto& in = eng::Input::Of(Eng());                       // in a behaviour
//   if (in.GetKeyDown(eng::Key::Enter) || in.GetKeyDown(eng::Key::KeypadEnter)) OnBetButtonClicked();
//
// Feeding. The window (and tests, and the end-to-end runs) call KeyDown/KeyUp/Text/Pointer*...
// at any time on the frame loop thread; the events wait in order and are handled in stage 2 of
// the next frame. So after `in.KeyDown(Key::Digit3); engine.Step(dt);` behaviours see the key
// in that frame's Update.
//
// Reading. GetKeyDown / GetKeyUp are true in the one frame the key went down / up (key repeats
// of a held key do not count as going down); GetKey while it is held; AnyKeyDown when any key or
// pointer button went down this frame. TypedText() is the text typed this frame that no field
// took.
//
// The focus rule. While an InputField has the input focus, typed text and the keys a field uses
// (digits, keypad digits, Space, Enter, keypad Enter, Backspace, Delete, arrows, Home, End) go
// to that field only: for those keys GetKeyDown, GetKey and GetKeyUp stay false from the key's
// press to its release, and the text is not in TypedText(). So a ticket id typed or scanned into
// a field never places a bet, and its closing Enter submits the field only. Tab, Escape and Shift
// are not taken: behaviours still see them. Enter submits the focused field (onSubmit) and the
// field keeps the focus.
//
// Tab. When Tab goes down while a field has the focus, the focus moves to the next field in tree
// order (Shift+Tab: the previous one), wrapping around; fields that are inactive, being
// destroyed or not interactable are skipped. The move happens in stage 6, after every Update of
// the frame, and only if no code changed the focus since the Tab went down: a behaviour that
// handles Tab itself (reads GetKeyDown(Key::Tab) and calls Focus) replaces the default move.
//
// Pointer. An object catches the pointer when it is active in the hierarchy, not being
// destroyed, the point lies in its (possibly rotated) rect, and either its Graphic (the first
// Image or Label on it) is enabled with raycastTarget, or it has no Graphic at all and carries a
// pointer handler (engine/Pointer.h). Objects are tried in drawing order, the screen's trees then the surviving
// ones, each in tree order; the last one that catches the pointer (the topmost drawn) wins, so an
// image with raycastTarget blocks everything under it. The event goes to the nearest handler of
// its kind on that object or its ancestors (disabled behaviours are passed over); a Button that is
// not interactable takes the event and ignores it.
// - down: press handler's OnPointerDown; a left press focuses the InputField it lands on, or
//   clears the focus when it lands elsewhere;
// - up: OnPointerUp to the handler that got the down; then, unless the press became a drag, a
//   click (OnPointerClick) when the release lands on the same click handler as the press;
// - drag: a left press that travels kDragThreshold becomes a drag of the nearest DragHandler from
//   the pressed object (OnBeginDrag, OnDrag per move); at the release the nearest DropHandler under
//   the pointer gets OnDrop, then the dragged handler OnEndDrag;
// - hover: every frame the objects under the pointer (the caught one and its ancestors) are
//   compared with the previous frame's; leavers get OnPointerExit, newcomers OnPointerEnter;
//   a press compares them first, so the object it lands on is entered before it is pressed;
// - a held Button's onHold repeats are run every frame (Button::holdDelay, holdRepeat);
// - wheel: the ScrollList under the pointer (nearest up the chain) scrolls.
//
// Scan field. A screen may name one field as its scan field (a hand-held scanner types into it
// like a keyboard: the characters of an id a few milliseconds apart, then Enter). While no field
// has the focus, no key grab is held and the window has the keyboard, a digit key or a typed
// character is held back for kBurstGap: when the next character follows within kBurstGap of the
// one before, it is a scanner's burst, the scan field takes the focus and gets every held event
// in order (so the id, and its Enter, are the field's only); when none follows in time, the held
// events are handled as usual, a frame or two late (a person's digit bets, their Enter sells).
// Keys repeated by a held key never count as characters. Events carry the feeder's time on the
// engine's real-time clock (default: the time of the frame in which they were fed).
//
// Key grab. A control that is operated by keys without being a text field (an open calendar)
// takes the grab: while no field has the focus, the keys a field would take, and Escape, go to
// the grabbing KeyHandler only, under the same rule as the focus (behaviours do not see them).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/Handle.h"
#include "engine/Key.h"
#include "engine/Pointer.h"
#include "engine/RectTransform.h"

namespace eng {

class Component;
class Engine;
class InputField;
class SceneObject;

/// A control that takes keys while it holds the key grab (Input::GrabKeys).
class KeyHandler {
public:
    virtual ~KeyHandler() = default;
    /// A key that went down (or repeated) while the grab was held.
    virtual void OnKey(Key key) = 0;
};

class Input {
public:
    /// The input of `engine`, made (and hooked into stages 2 and 6) on first use; it lives as
    /// long as the engine.
    static Input& Of(Engine& engine);
    /// Of(Engine::Current()).
    static Input& Current();

    explicit Input(Engine& engine);
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;
    ~Input();

    // --- feeding: the window, tests and end-to-end runs -------------------------------------
    /// A key went down; `repeat` marks the window's auto-repeat of a held key. `at`: when, on the
    /// engine's real-time clock (negative: the current frame's time).
    void KeyDown(Key key, bool repeat = false, double at = -1.0);
    void KeyUp(Key key, double at = -1.0);
    /// Text typed (UTF-8), as the window's text input delivers it.
    void Text(std::string_view utf8, double at = -1.0);
    void PointerMove(Vec2 position);
    void PointerDown(Vec2 position, PointerButton button = PointerButton::Left);
    void PointerUp(Vec2 position, PointerButton button = PointerButton::Left);
    /// A wheel turn at `position`; positive `delta` scrolls the content up (towards later rows).
    void Wheel(Vec2 position, float delta);
    /// The window gained or lost the keyboard focus; losing it releases every key and button.
    void WindowFocus(bool focused);

    // Shortcuts built from the calls above.
    /// Down and up of one key.
    void Press(Key key);
    /// Types `text` as a keyboard or a barcode scanner does: each digit as its key plus its
    /// text, other characters as text, "\n" as the Enter key, "\t" as the Tab key.
    void Type(std::string_view text);
    /// Move, down and up at `position`.
    void Click(Vec2 position, PointerButton button = PointerButton::Left);
    /// Press at `from`, move to `to` in `steps` moves, release at `to`.
    void Drag(Vec2 from, Vec2 to, int steps = 4);

    // --- state of the current frame ---------------------------------------------------------
    bool GetKeyDown(Key key) const;
    bool GetKey(Key key) const;
    bool GetKeyUp(Key key) const;
    /// Any key or pointer button went down this frame (keys a focused field took excluded).
    bool AnyKeyDown() const;
    /// Text typed this frame that no field took.
    const std::string& TypedText() const { return m_typed; }

    /// Last known pointer position in canvas coordinates.
    Vec2 MousePosition() const { return m_mouse; }
    bool GetMouseButton(PointerButton button) const;
    bool GetMouseButtonDown(PointerButton button) const;
    bool GetMouseButtonUp(PointerButton button) const;
    bool WindowFocused() const { return m_windowFocused; }

    // --- focus ------------------------------------------------------------------------------
    /// The field holding the input focus, or nullptr.
    InputField* FocusedField() const;
    /// Gives the focus to `field` (nullptr: to nothing); the field loses it to nothing when it
    /// cannot take it (inactive, not interactable, being destroyed). The field losing the focus
    /// gets onEndEdit. Focusing the focused field again re-selects it.
    void Focus(InputField* field);
    void ClearFocus() { Focus(nullptr); }
    /// Moves the focus to the next field in tree order (previous when `backwards`); with no field
    /// focused, to the first (last). Nothing when there is no field to take it.
    void FocusNext(bool backwards = false);

    // --- scan field (see the file comment) ---------------------------------------------------
    /// Most seconds between two characters of a scanner's burst.
    static constexpr double kBurstGap = 0.03;
    /// `field` (nullptr: none) takes the bursts typed while no field has the focus.
    void SetScanField(InputField* field);
    InputField* ScanField() const { return m_scanField.Get(); }

    // --- key grab ---------------------------------------------------------------------------
    /// `holder` (a component that is a KeyHandler) takes the key grab from whoever held it.
    void GrabKeys(Component& holder);
    /// Gives the grab up when `holder` holds it.
    void ReleaseKeys(const Component& holder);
    /// The component holding the grab, or nullptr.
    Component* KeyGrab() const;

    // --- pointer queries --------------------------------------------------------------------
    /// The object that catches the pointer at `position` (rules in the file comment), or nullptr.
    SceneObject* HitTest(Vec2 position) const;
    /// The object caught under the pointer in this frame's hover pass, or nullptr.
    SceneObject* Hovered() const { return m_hover.empty() ? nullptr : m_hover.front().Get(); }

private:
    struct KeyEvent {
        Key key;
        bool down;
        bool repeat;
        double at;
    };
    struct TextEvent {
        std::string utf8;
        double at;
    };
    struct PointerEvent {
        enum class Kind { Move, Down, Up, Wheel } kind;
        Vec2 position;
        PointerButton button;
        float wheel;
    };
    struct FocusEvent {
        bool focused;
    };
    using Event = std::variant<KeyEvent, TextEvent, PointerEvent, FocusEvent>;

    /// One pointer button's press in progress.
    struct PressState {
        bool active = false;
        Handle<SceneObject> pressed;   // the object caught at the down
        Handle<Component> pressHandler;
        Handle<Component> clickHandler;
        Handle<Component> dragHandler; // set once the press became a drag
        Vec2 start;
        Vec2 last;
        bool dragging = false;
        bool dragRefused = false;      // asked once per press
        std::uint64_t downFrame = 0;
    };

    void BeginFrame();
    void Route(const Event& e);
    bool ScanReady() const;
    void ReleaseHeld(bool toScanField);
    double Stamp(double at) const;
    void Dispatch(const KeyEvent& e);
    void Dispatch(const TextEvent& e);
    void Dispatch(const PointerEvent& e);
    void Dispatch(const FocusEvent& e);
    void PointerPressed(Vec2 position, PointerButton button);
    void PointerReleased(Vec2 position, PointerButton button);
    void PointerMoved(Vec2 position);
    void UpdateHover();
    void AdvanceHolds();
    void LateFrame();
    void ReleaseEverything();
    void CheckFocus();
    PointerEventData EventData(Vec2 position, PointerButton button, const PressState* press) const;

    Engine& m_engine;
    std::vector<Event> m_pending;

    std::array<bool, kKeyCount> m_held{};
    std::array<bool, kKeyCount> m_down{};
    std::array<bool, kKeyCount> m_up{};
    std::array<bool, kKeyCount> m_taken{};  // pressed while a field had the focus, until release
    std::string m_typed;

    Vec2 m_mouse;
    bool m_pointerSeen = false;
    std::array<bool, 2> m_mouseHeld{};
    std::array<bool, 2> m_mouseDown{};
    std::array<bool, 2> m_mouseUp{};
    std::array<PressState, 2> m_press{};
    bool m_windowFocused = true;

    Handle<InputField> m_focused;
    Handle<Component> m_grab;
    std::uint64_t m_focusChanges = 0;
    bool m_tabPending = false;
    bool m_tabBackwards = false;
    std::uint64_t m_focusChangesAtTab = 0;

    std::vector<Handle<SceneObject>> m_hover;  // caught object first, then its ancestors

    Handle<InputField> m_scanField;
    std::vector<Event> m_heldBack;   // events waiting for the burst decision, in order
    double m_lastCharAt = 0.0;       // time of the newest held character
    bool m_afterKeyDown = false;     // the previous routed event was a key going down
};

}  // namespace eng
