/*
 * Queues key, text, pointer and window-focus events as they are fed, then once per frame turns
 * them into polled state and calls on components. BeginFrame, in the Input stage, passes each
 * queued event through Route, which may hold characters back to spot a burst for the scan field,
 * and on to Dispatch. A key goes to the focused field first, then to the grab holder, else into
 * the polled flags. Pointer events reach the nearest handler above the hit object, and a
 * PressState per button links press to release. LateFrame, in the Routines stage, carries out a
 * pending Tab move.
 */
#include "engine/Input.h"

#include <algorithm>

#include "engine/Behaviour.h"
#include "engine/Controls.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"

namespace eng {
namespace {

// No range check here: the feeding and query functions for keys compare with Key::Count before the
// result indexes an array.
constexpr std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
constexpr std::size_t Index(PointerButton b) { return static_cast<std::size_t>(b); }

/// Keys a focused field takes for itself (see the focus rule in Input.h).
bool FieldKey(Key key)
{
    if (DigitOf(key)) {
        return true;
    }
    // Tab, Escape, Shift and F6 are left out, so they still reach the polled state while a field
    // has the focus.
    switch (key) {
    case Key::Enter:
    case Key::KeypadEnter:
    case Key::Backspace:
    case Key::Delete:
    case Key::Left:
    case Key::Right:
    case Key::Up:
    case Key::Down:
    case Key::Home:
    case Key::End:
    case Key::Space: return true;
    default: return false;
    }
}

/// The component of `c` as handler kind H, or nullptr (also for a disabled behaviour or a
/// component on its way out).
template <class H>
H* AsHandler(Component* c)
{
    if (c == nullptr || c->IsDestroying()) {
        return nullptr;
    }
    if (const auto* b = dynamic_cast<const Behaviour*>(c); b != nullptr && !b->Enabled()) {
        return nullptr;
    }
    // A cross-cast: H is a separate interface that the concrete component also derives from, so a
    // component that does not implement it gives nullptr.
    return dynamic_cast<H*>(c);
}

/// The nearest component of kind H on `from` or its ancestors.
template <class H>
Component* NearestHandler(SceneObject* from)
{
    for (SceneObject* o = from; o != nullptr; o = o->Parent()) {
        for (Component* c : o->ComponentsView()) {
            if (AsHandler<H>(c) != nullptr) {
                return c;
            }
        }
    }
    return nullptr;
}

// Repeats the checks of AsHandler at the moment of use, because a handler remembered at press time
// may have been destroyed, disabled or marked for destruction since.
template <class H>
H* Get(const Handle<Component>& h)
{
    return AsHandler<H>(h.Get());
}

bool HasPointerHandler(const SceneObject& o)
{
    // GetComponent looks through the object's own list: no copies on this per-object path.
    const auto live = [](const Component* c) {
        // The same liveness rule as AsHandler, applied to a handler that has already been found.
        if (c == nullptr || c->IsDestroying()) {
            return false;
        }
        const auto* b = dynamic_cast<const Behaviour*>(c);
        return b == nullptr || b->Enabled();
    };
    return live(dynamic_cast<const Component*>(o.GetComponent<PointerHoverHandler>())) ||
           live(dynamic_cast<const Component*>(o.GetComponent<PointerPressHandler>())) ||
           live(dynamic_cast<const Component*>(o.GetComponent<PointerClickHandler>())) ||
           live(dynamic_cast<const Component*>(o.GetComponent<DragHandler>())) ||
           live(dynamic_cast<const Component*>(o.GetComponent<DropHandler>()));
}

/// Whether `o` catches the pointer, leaving aside its rect. The object's (first) Graphic decides;
/// an object without one catches it when it carries a pointer handler.
bool Catches(const SceneObject& o)
{
    // The Graphic overrules the handlers: with raycastTarget off, the object lets the pointer
    // through even if it carries a click handler.
    if (const Graphic* g = o.GetComponent<Graphic>()) {
        return g->enabled && g->raycastTarget && !g->IsDestroying();
    }
    return HasPointerHandler(o);
}

/// True when a list above `o` shows it only inside its own rect and `position` lies outside.
bool ClippedAway(const SceneObject& o, Vec2 position)
{
    // Starts at the parent, since the object's own rect was already tested by HitTest. Every list
    // on the way up must contain the point, so nested lists clip together.
    for (const SceneObject* up = o.Parent(); up != nullptr; up = up->Parent()) {
        if (up->GetComponent<ScrollList>() != nullptr && !up->Rect().ContainsWorldPoint(position)) {
            return true;
        }
    }
    return false;
}

// Used when giving focus and again while it is held, so a field that is switched off or hidden
// later loses the focus at the next CheckFocus.
bool CanFocus(const InputField& f)
{
    return f.interactable && !f.IsDestroying() && f.Object().ActiveInHierarchy();
}

}  // namespace

std::string_view KeyName(Key key)
{
    // Indexed directly by the enum value, so the names must stay in the order of Key. A key added
    // in the middle without its name here would shift every later one.
    static constexpr std::array<std::string_view, kKeyCount> kNames{
        "Digit0", "Digit1", "Digit2", "Digit3", "Digit4", "Digit5", "Digit6", "Digit7", "Digit8", "Digit9",
        "Keypad0", "Keypad1", "Keypad2", "Keypad3", "Keypad4", "Keypad5", "Keypad6", "Keypad7", "Keypad8",
        "Keypad9", "Enter", "KeypadEnter", "Tab", "Escape", "Backspace", "Delete", "Left", "Right", "Up", "Down",
        "Home", "End", "Space", "Shift", "F6"};
    const std::size_t i = Index(key);
    return i < kNames.size() ? kNames[i] : std::string_view{"?"};
}

Input& Input::Of(Engine& engine)
{
    // The installer runs once, when the service is made, so later calls add no second pair of
    // systems. Both systems share ownership of the Input they drive.
    return engine.Service<Input>([](Engine& e, const std::shared_ptr<Input>& input) {
        e.AddSystem(Stage::Input, [input](Engine&) { input->BeginFrame(); });
        e.AddSystem(Stage::Routines, [input](Engine&) { input->LateFrame(); });
    });
}

Input& Input::Current() { return Of(Engine::Current()); }

Input::Input(Engine& engine) : m_engine(engine) {}

Input::~Input() = default;

// --- feeding ------------------------------------------------------------------------------

double Input::Stamp(double at) const { return at < 0.0 ? m_engine.Time().RealTime() : at; }

// Only queues the event; nothing changes until the next BeginFrame. A negative `at` is replaced by
// the current real time, and Key::Count or anything above it is dropped here, which lets Dispatch
// index its arrays unchecked.
void Input::KeyDown(Key key, bool repeat, double at)
{
    if (key < Key::Count) {
        m_pending.emplace_back(KeyEvent{key, true, repeat, Stamp(at)});
    }
}

void Input::KeyUp(Key key, double at)
{
    if (key < Key::Count) {
        m_pending.emplace_back(KeyEvent{key, false, false, Stamp(at)});
    }
}

void Input::Text(std::string_view utf8, double at)
{
    if (!utf8.empty()) {
        m_pending.emplace_back(TextEvent{std::string(utf8), Stamp(at)});
    }
}

void Input::PointerMove(Vec2 position)
{
    m_pending.emplace_back(PointerEvent{PointerEvent::Kind::Move, position, PointerButton::Left, 0.0F});
}

void Input::PointerDown(Vec2 position, PointerButton button)
{
    m_pending.emplace_back(PointerEvent{PointerEvent::Kind::Down, position, button, 0.0F});
}

void Input::PointerUp(Vec2 position, PointerButton button)
{
    m_pending.emplace_back(PointerEvent{PointerEvent::Kind::Up, position, button, 0.0F});
}

void Input::Wheel(Vec2 position, float delta)
{
    m_pending.emplace_back(PointerEvent{PointerEvent::Kind::Wheel, position, PointerButton::Left, delta});
}

void Input::WindowFocus(bool focused) { m_pending.emplace_back(FocusEvent{focused}); }

void Input::Press(Key key)
{
    KeyDown(key);
    KeyUp(key);
}

// Feeds text as if typed, one character at a time, because Route counts each separate text event
// as a character when it looks for a burst.
void Input::Type(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '\n') {
            Press(Key::Enter);
            ++i;
        } else if (c == '\t') {
            Press(Key::Tab);
            ++i;
        } else if (c >= '0' && c <= '9') {
            // The text must directly follow its key down: Route then sees the pair as one
            // character rather than two.
            KeyDown(DigitKey(c - '0'));
            Text(text.substr(i, 1));
            KeyUp(DigitKey(c - '0'));
            ++i;
        } else if (c == ' ') {
            KeyDown(Key::Space);
            Text(" ");
            KeyUp(Key::Space);
            ++i;
        } else {
            // One character (a UTF-8 sequence: lead byte then continuation bytes).
            std::size_t end = i + 1;
            // Continuation bytes have the top bits 10. For the bytes C3 A9, A9 & C0 gives 80, so
            // both go out as one two-byte text event.
            while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0U) == 0x80U) {
                ++end;
            }
            Text(text.substr(i, end - i));
            i = end;
        }
    }
}

// All three events are handled in the same frame, so GetMouseButtonDown and GetMouseButtonUp are
// both true in it while GetMouseButton is already false.
void Input::Click(Vec2 position, PointerButton button)
{
    PointerMove(position);
    PointerDown(position, button);
    PointerUp(position, button);
}

// Moves in equal steps after the press. From x = 0 to x = 10 in 4 steps the pointer visits 2.5, 5,
// 7.5 and 10. At least one step is made, so a zero or negative count does not divide by zero.
void Input::Drag(Vec2 from, Vec2 to, int steps)
{
    steps = std::max(steps, 1);
    PointerMove(from);
    PointerDown(from);
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        PointerMove(from + (to - from) * t);
    }
    PointerUp(to);
}

// --- state --------------------------------------------------------------------------------

bool Input::GetKeyDown(Key key) const { return key < Key::Count && m_down[Index(key)]; }

// A key taken by a field or a grab holder reads as not held, so game code polling keys does not
// react to typing.
bool Input::GetKey(Key key) const { return key < Key::Count && m_held[Index(key)] && !m_taken[Index(key)]; }

bool Input::GetKeyUp(Key key) const { return key < Key::Count && m_up[Index(key)]; }

// Leaves out keys that a field or the grab holder took, since those do not set m_down.
bool Input::AnyKeyDown() const
{
    return std::any_of(m_down.begin(), m_down.end(), [](bool b) { return b; }) ||
           std::any_of(m_mouseDown.begin(), m_mouseDown.end(), [](bool b) { return b; });
}

bool Input::GetMouseButton(PointerButton button) const { return m_mouseHeld[Index(button)]; }

bool Input::GetMouseButtonDown(PointerButton button) const { return m_mouseDown[Index(button)]; }

bool Input::GetMouseButtonUp(PointerButton button) const { return m_mouseUp[Index(button)]; }

// --- focus --------------------------------------------------------------------------------

InputField* Input::FocusedField() const { return m_focused.Get(); }

// Moves the focus, or clears it for nullptr or a field that cannot take it. The old field is told
// first and its onEndEdit runs before the new field hears of its focus.
void Input::Focus(InputField* field)
{
    if (field != nullptr && !CanFocus(*field)) {
        field = nullptr;
    }
    // Counted even when the focus stays where it is: LateFrame reads any call since the Tab press
    // as a decision that replaces the automatic move.
    ++m_focusChanges;
    InputField* old = m_focused.Get();
    if (old == field) {
        if (field != nullptr) {
            field->SetFocused(true);
        }
        return;
    }
    // Set before the callbacks run, so an onEndEdit listener that asks for the focused field
    // already gets the new one.
    m_focused.Reset(field);
    if (old != nullptr) {
        old->SetFocused(false);
        // A copy, so a listener that changes the field's text does not alter the argument the
        // later listeners receive.
        const std::string text = old->Text();
        old->onEndEdit.Invoke(text);
    }
    // An onEndEdit listener may have called Focus itself. The nested call then wins, and this
    // field must not be told that it has the focus.
    if (field != nullptr && m_focused.Get() == field) {
        field->SetFocused(true);
    }
}

// Collects the fields that can take focus in tree order, skipping inactive or dying subtrees, and
// moves one place along that list, wrapping at both ends.
void Input::FocusNext(bool backwards)
{
    std::vector<InputField*> fields;
    m_engine.ForEachObject([&](SceneObject& o) {
        if (!o.ActiveInHierarchy() || o.IsDestroying()) {
            return false;
        }
        for (InputField* f : o.GetComponents<InputField>()) {
            if (CanFocus(*f)) {
                fields.push_back(f);
            }
        }
        return true;
    });
    if (fields.empty()) {
        return;
    }
    const auto it = std::find(fields.begin(), fields.end(), m_focused.Get());
    std::size_t next = 0;
    // Nothing in the list has the focus: start at the first field, or at the last when going
    // backwards.
    if (it == fields.end()) {
        next = backwards ? fields.size() - 1 : 0;
    } else {
        const auto at = static_cast<std::size_t>(it - fields.begin());
        // The size is added before subtracting because the index is unsigned. With 3 fields,
        // backwards from 0 gives (0 + 3 - 1) % 3 = 2, and forwards from 2 gives 0.
        next = backwards ? (at + fields.size() - 1) % fields.size() : (at + 1) % fields.size();
    }
    Focus(fields[next]);
}

void Input::CheckFocus()
{
    // A destroyed field cannot be called any more, so the handle is just cleared, without
    // onEndEdit. A field that still exists but can no longer hold focus goes through Focus and
    // does get it.
    if (m_focused.Expired()) {
        m_focused.Reset();
        return;
    }
    if (InputField* f = m_focused.Get(); f != nullptr && !CanFocus(*f)) {
        Focus(nullptr);
    }
}

// --- scan field ---------------------------------------------------------------------------

void Input::SetScanField(InputField* field) { m_scanField.Reset(field); }

// A burst may be diverted only when no one else is due the keys: no focused field, no active grab
// holder, and the window focused.
bool Input::ScanReady() const
{
    const InputField* field = m_scanField.Get();
    return field != nullptr && CanFocus(*field) && m_focused.Get() == nullptr && KeyGrab() == nullptr &&
           m_windowFocused;
}

// Holds back a lone character until it is clear whether another follows within kBurstGap. For a
// quick "47", key 4 down is held, its text and release queue behind it, and key 7 down arrives in
// time: the scan field gets the focus and then all four events in order.
void Input::Route(const Event& e)
{
    // A character is a digit key going down, or text that no key down just brought.
    bool isChar = false;
    double at = 0.0;
    if (const auto* k = std::get_if<KeyEvent>(&e)) {
        // An auto-repeat is no new character, so holding a digit down does not look like a burst.
        isChar = k->down && !k->repeat && DigitOf(k->key).has_value();
        at = k->at;
    } else if (const auto* t = std::get_if<TextEvent>(&e)) {
        isChar = !m_afterKeyDown;
        at = t->at;
    }
    const auto* key = std::get_if<KeyEvent>(&e);
    m_afterKeyDown = key != nullptr && key->down;

    if (!m_heldBack.empty()) {
        // Other events, pointer and window focus included, queue behind the held character so that
        // their order is kept.
        if (!isChar) {
            m_heldBack.push_back(e);
            return;
        }
        if (at - m_lastCharAt < kBurstGap && ScanReady()) {
            m_heldBack.push_back(e);
            // The scan field now has the focus, so ScanReady turns false and the rest of the burst
            // is dispatched straight to it.
            ReleaseHeld(true);
            return;
        }
        ReleaseHeld(false);  // the held character stood alone; this one may begin a burst
    }
    // ScanReady is asked again, because releasing the held events may just have moved the focus or
    // set a grab.
    if (isChar && ScanReady()) {
        m_heldBack.push_back(e);
        m_lastCharAt = at;
        return;
    }
    std::visit([this](const auto& ev) { Dispatch(ev); }, e);
}

void Input::ReleaseHeld(bool toScanField)
{
    std::vector<Event> held;
    // The list is emptied before anything is dispatched, so Route no longer sees a held character
    // once handlers run.
    held.swap(m_heldBack);
    if (toScanField) {
        // Focus comes before the loop, otherwise the first characters would go to the polled state
        // instead of the field.
        Focus(m_scanField.Get());
    }
    for (const Event& e : held) {
        std::visit([this](const auto& ev) { Dispatch(ev); }, e);
    }
}

// --- key grab -----------------------------------------------------------------------------

void Input::GrabKeys(Component& holder)
{
    // A component that is no KeyHandler is ignored and an earlier grab stays. A valid holder
    // replaces the previous one.
    if (dynamic_cast<KeyHandler*>(&holder) != nullptr) {
        m_grab.Reset(&holder);
    }
}

void Input::ReleaseKeys(const Component& holder)
{
    // Only the current holder can release, so a component that lost the grab to another cannot end
    // the newer one.
    if (m_grab.Get() == &holder) {
        m_grab.Reset();
    }
}

// An inactive holder is passed over but not forgotten: its grab works again once its object is
// active.
Component* Input::KeyGrab() const
{
    Component* c = m_grab.Get();
    if (c == nullptr || c->IsDestroying() || !c->Object().ActiveInHierarchy()) {
        return nullptr;
    }
    return c;
}

// --- hit testing ----------------------------------------------------------------------------

SceneObject* Input::HitTest(Vec2 position) const
{
    // Down the tree with each object's pose from its parent's; the rect test first, as few
    // objects lie under the pointer and the component tests cost more than the rect's.
    SceneObject* hit = nullptr;
    const auto visit = [&](const auto& self, SceneObject& o, const Pose& parent) -> void {
        if (!o.ActiveSelf() || o.IsDestroying()) {
            return;  // nothing below an inactive object is drawn or hit
        }
        const Pose pose = o.Rect().PoseIn(parent);
        // Each later match overwrites the earlier one, so children win over parents and later
        // siblings over earlier ones. The children are visited even when this test fails, as they
        // may reach outside the parent's rect.
        if (pose.local.Contains(pose.toWorld.Inverse().Apply(position)) && Catches(o) && !ClippedAway(o, position)) {
            hit = &o;
        }
        for (std::size_t i = 0; i < o.ChildCount(); ++i) {
            self(self, o.Child(i), pose);
        }
    };
    // Screen objects come first and surviving ones after, so a surviving object wins where the two
    // overlap.
    for (SceneObject* top : m_engine.TopLevelObjects()) {
        visit(visit, *top, Pose::Canvas());
    }
    return hit;
}

// Hover events pass no press, and the delta, press and drag fields then keep their defaults.
PointerEventData Input::EventData(Vec2 position, PointerButton button, const PressState* press) const
{
    PointerEventData e;
    e.position = position;
    e.button = button;
    if (press != nullptr) {
        e.delta = position - press->last;
        e.pressObject = press->pressed.Get();
        if (press->dragging) {
            Component* drag = press->dragHandler.Get();
            e.dragObject = drag != nullptr ? &drag->Object() : nullptr;
        }
    }
    return e;
}

// --- the frame ------------------------------------------------------------------------------

void Input::BeginFrame()
{
    // These flags last from one Input stage to the next, so the Update and Routines stages of this
    // frame can still read them.
    m_down.fill(false);
    m_up.fill(false);
    m_mouseDown.fill(false);
    m_mouseUp.fill(false);
    m_typed.clear();
    CheckFocus();

    // Listeners may feed new events (or focus fields); those wait for the next frame.
    std::vector<Event> events;
    events.swap(m_pending);
    for (const Event& e : events) {
        Route(e);
    }
    // Without a following character nothing else would free the held one. It is let go once the
    // gap has passed, or at once when the scan field can no longer take it.
    if (!m_heldBack.empty() && (m_engine.Time().RealTime() - m_lastCharAt >= kBurstGap || !ScanReady())) {
        ReleaseHeld(false);
    }
    // Runs even without pointer events, since objects may have moved or vanished under a resting
    // pointer.
    UpdateHover();
    AdvanceHolds();
}

void Input::LateFrame()
{
    if (!m_tabPending) {
        return;
    }
    m_tabPending = false;
    // An unchanged counter means nobody called Focus since the Tab press, so code that handles Tab
    // itself in Update is not overruled.
    if (m_focusChanges == m_focusChangesAtTab && m_focused.Get() != nullptr) {
        FocusNext(m_tabBackwards);
    }
}

void Input::Dispatch(const KeyEvent& e)
{
    const std::size_t k = Index(e.key);
    if (!e.down) {
        m_held[k] = false;
        // The release goes unreported when the press was taken, so GetKeyUp does not fire without
        // a matching GetKeyDown.
        if (m_taken[k]) {
            m_taken[k] = false;
        } else {
            m_up[k] = true;
        }
        return;
    }
    const bool wasHeld = m_held[k];
    m_held[k] = true;
    CheckFocus();
    InputField* field = m_focused.Get();
    KeyHandler* grab = field == nullptr ? AsHandler<KeyHandler>(KeyGrab()) : nullptr;
    // A second key down without a release counts as a repeat too. Repeats go on only if the first
    // press was taken, so a key held from before does not start editing a newly focused field.
    // Enter is left out, so holding it acts once.
    if (e.repeat || wasHeld) {
        // The window's auto-repeat: edits a focused field again, is no new press for anyone.
        if (field != nullptr && m_taken[k] && e.key != Key::Enter && e.key != Key::KeypadEnter) {
            field->Edit(e.key);
        } else if (grab != nullptr && m_taken[k] && e.key != Key::Enter && e.key != Key::KeypadEnter) {
            grab->OnKey(e.key);
        }
        return;
    }
    if (field != nullptr && FieldKey(e.key)) {
        m_taken[k] = true;
        field->Edit(e.key);
        return;
    }
    // A grab applies only without a focused field, and takes Escape as well, which a focused field
    // leaves to the polled state.
    if (grab != nullptr && (FieldKey(e.key) || e.key == Key::Escape)) {
        m_taken[k] = true;
        grab->OnKey(e.key);
        return;
    }
    m_down[k] = true;
    // The move waits for LateFrame so that Update code can see the Tab first. Shift is read now,
    // because it may be released before then.
    if (e.key == Key::Tab && field != nullptr) {
        m_tabPending = true;
        m_tabBackwards = m_held[Index(Key::Shift)];
        m_focusChangesAtTab = m_focusChanges;
    }
}

void Input::Dispatch(const TextEvent& e)
{
    CheckFocus();
    if (InputField* field = m_focused.Get()) {
        field->Type(e.utf8);
    } else {
        // Text that no field takes is gathered for this frame only; BeginFrame clears it.
        m_typed += e.utf8;
    }
}

void Input::Dispatch(const PointerEvent& e)
{
    switch (e.kind) {
    case PointerEvent::Kind::Move: PointerMoved(e.position); break;
    case PointerEvent::Kind::Down: PointerPressed(e.position, e.button); break;
    case PointerEvent::Kind::Up: PointerReleased(e.position, e.button); break;
    case PointerEvent::Kind::Wheel: {
        m_mouse = e.position;
        m_pointerSeen = true;
        // Scrolls the nearest list at or above the hit object, so an inner list takes the wheel
        // and the outer one stays still.
        for (SceneObject* o = HitTest(e.position); o != nullptr; o = o->Parent()) {
            if (auto* list = o->GetComponent<ScrollList>()) {
                list->ScrollBy(e.wheel);
                break;
            }
        }
        break;
    }
    }
}

void Input::Dispatch(const FocusEvent& e)
{
    m_windowFocused = e.focused;
    if (!e.focused) {
        ReleaseEverything();
    }
}

// Ends open presses with OnPointerUp and OnEndDrag at the last known position. No click or drop is
// sent and m_up and m_mouseUp stay unset, so losing the window does not look like a user's
// release.
void Input::ReleaseEverything()
{
    // Without the keyboard focus no releases arrive: forget what was held, quietly.
    m_held.fill(false);
    m_taken.fill(false);
    m_mouseHeld.fill(false);
    for (std::size_t b = 0; b < m_press.size(); ++b) {
        PressState& p = m_press[b];
        if (!p.active) {
            continue;
        }
        const auto button = static_cast<PointerButton>(b);
        const PointerEventData data = EventData(m_mouse, button, &p);
        if (auto* h = Get<PointerPressHandler>(p.pressHandler)) {
            h->OnPointerUp(data);
        }
        if (p.dragging) {
            if (auto* d = Get<DragHandler>(p.dragHandler)) {
                d->OnEndDrag(data);
            }
        }
        p = PressState{};
    }
}

void Input::PointerMoved(Vec2 position)
{
    m_mouse = position;
    m_pointerSeen = true;
    // Dragging is tied to the left button; a press of another button does not start one.
    PressState& p = m_press[Index(PointerButton::Left)];
    if (!p.active) {
        return;
    }
    if (!p.dragging && Distance(position, p.start) >= kDragThreshold) {
        Component* drag = p.dragRefused ? nullptr : NearestHandler<DragHandler>(p.pressed.Get());
        if (auto* d = AsHandler<DragHandler>(drag)) {
            // Set before OnBeginDrag so that EventData already fills in dragObject. A refusal
            // undoes it, and dragRefused stops the question from being asked again during this
            // press.
            p.dragging = true;
            p.dragHandler.Reset(drag);
            if (!d->OnBeginDrag(EventData(position, PointerButton::Left, &p))) {
                p.dragging = false;
                p.dragHandler.Reset();
                p.dragRefused = true;
            }
        }
    }
    // Not an else branch: the move that starts a drag also sends the first OnDrag.
    if (p.dragging) {
        const PointerEventData data = EventData(position, PointerButton::Left, &p);
        if (auto* d = Get<DragHandler>(p.dragHandler)) {
            d->OnDrag(data);
        }
    }
    // Updated last, because EventData computes the delta from the previous position.
    p.last = position;
}

void Input::PointerPressed(Vec2 position, PointerButton button)
{
    if (Distance(position, m_mouse) > 0.0F || !m_pointerSeen) {
        PointerMoved(position);
    }
    const std::size_t b = Index(button);
    if (m_press[b].active) {
        PointerReleased(position, button);  // a lost release: close the old press first
    }
    // What the press lands on is entered before it is pressed, also when a touch brings the
    // move, the press and the release in one frame.
    UpdateHover();
    m_mouseHeld[b] = true;
    m_mouseDown[b] = true;

    SceneObject* hit = HitTest(position);
    if (button == PointerButton::Left) {
        InputField* field = nullptr;
        for (SceneObject* o = hit; o != nullptr && field == nullptr; o = o->Parent()) {
            field = o->GetComponent<InputField>();
        }
        // Pressing outside any field gives nullptr here and so clears the focus, while pressing
        // the focused field again does not end its edit.
        if (field != m_focused.Get()) {
            Focus(field);
        }
    }

    PressState& p = m_press[b];
    p = PressState{};
    p.active = true;
    p.pressed.Reset(hit);
    // Handlers are fixed at press time, so the component that got OnPointerDown also gets
    // OnPointerUp, wherever the pointer is released.
    p.pressHandler.Reset(NearestHandler<PointerPressHandler>(hit));
    p.clickHandler.Reset(NearestHandler<PointerClickHandler>(hit));
    p.start = position;
    p.last = position;
    p.downFrame = m_engine.Time().FrameCount();
    if (auto* h = Get<PointerPressHandler>(p.pressHandler)) {
        h->OnPointerDown(EventData(position, button, &p));
    }
}

void Input::PointerReleased(Vec2 position, PointerButton button)
{
    if (Distance(position, m_mouse) > 0.0F) {
        PointerMoved(position);
    }
    const std::size_t b = Index(button);
    m_mouseHeld[b] = false;
    m_mouseUp[b] = true;
    // Copied out and cleared before any handler runs, so the slot is already free while the
    // release is being reported.
    PressState p = m_press[b];
    m_press[b] = PressState{};
    if (!p.active) {
        return;
    }
    const PointerEventData data = EventData(position, button, &p);
    if (auto* h = Get<PointerPressHandler>(p.pressHandler)) {
        h->OnPointerUp(data);
    }
    SceneObject* hit = HitTest(position);
    // The drop target hears before the drag source, and the return keeps a finished drag from also
    // counting as a click.
    if (p.dragging) {
        if (Component* drop = NearestHandler<DropHandler>(hit)) {
            if (auto* d = AsHandler<DropHandler>(drop)) {
                d->OnDrop(data);
            }
        }
        if (auto* d = Get<DragHandler>(p.dragHandler)) {
            d->OnEndDrag(data);
        }
        return;
    }
    Component* click = NearestHandler<PointerClickHandler>(hit);
    // Press and release must lead to the same handler, not the same object: pressing a button's
    // label and releasing on its icon still clicks. The null test matters, as two missing handlers
    // would compare equal.
    if (click != nullptr && click == p.clickHandler.Get()) {
        if (auto* c = AsHandler<PointerClickHandler>(click)) {
            c->OnPointerClick(data);
        }
    }
}

// Compares the chain of objects under the pointer with the previous one and reports only the
// differences, so a second call in the same frame repeats nothing. Handles are kept because a
// callback may destroy objects in the chain.
void Input::UpdateHover()
{
    std::vector<Handle<SceneObject>> now;
    if (m_pointerSeen && m_windowFocused) {
        for (SceneObject* o = HitTest(m_mouse); o != nullptr; o = o->Parent()) {
            now.emplace_back(o);
        }
    }
    const auto contains = [](const std::vector<Handle<SceneObject>>& list, const SceneObject* o) {
        return std::any_of(list.begin(), list.end(), [o](const Handle<SceneObject>& h) { return h.Get() == o; });
    };
    const PointerEventData data = EventData(m_mouse, PointerButton::Left, nullptr);
    const auto old = std::move(m_hover);
    m_hover = now;
    // Exits go first, from the innermost object outwards.
    for (const auto& h : old) {
        SceneObject* o = h.Get();
        if (o == nullptr || contains(now, o)) {
            continue;
        }
        for (Component* c : o->ComponentsView()) {
            if (auto* hh = AsHandler<PointerHoverHandler>(c)) {
                hh->OnPointerExit(data);
            }
        }
    }
    // The list runs from the hit object up, so going through it in reverse enters parents before
    // their children.
    for (auto it = now.rbegin(); it != now.rend(); ++it) {
        SceneObject* o = it->Get();
        if (o == nullptr || contains(old, o)) {
            continue;
        }
        for (Component* c : o->ComponentsView()) {
            if (auto* hh = AsHandler<PointerHoverHandler>(c)) {
                hh->OnPointerEnter(data);
            }
        }
    }
}

void Input::AdvanceHolds()
{
    const PressState& p = m_press[Index(PointerButton::Left)];
    // The frame of the press is skipped because its delta covers time before the press. A drag
    // stops the hold from advancing.
    if (!p.active || p.dragging || p.downFrame == m_engine.Time().FrameCount()) {
        return;
    }
    if (auto* button = dynamic_cast<Button*>(p.pressHandler.Get())) {
        if (!button->IsDestroying()) {
            // Uses real time, so a hold keeps advancing while the game is paused.
            button->AdvanceHold(m_engine.Time().RealDelta());
        }
    }
}

}  // namespace eng
