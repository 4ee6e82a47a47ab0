/*
 * Gives the UI controls their behaviour: reading settings from properties, answering pointer and
 * key events, and telling listeners what changed. Field text is cleaned to well-formed UTF-8 on
 * the way in; caret and anchor count characters and become byte offsets just for the replacement
 * itself. Scroll lists keep no row list of their own but derive the rows from the content object's
 * children whenever they lay out, measure or clear.
 */
#include "engine/Controls.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <ctime>
#include <limits>
#include <mutex>
#include <optional>
#include <utility>

#include <fmt/format.h>
#include <utf8cpp/utf8.h>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/SceneObject.h"

namespace eng {
namespace {

// --- reading properties -------------------------------------------------------------------

std::optional<Color> ReadColor(const Props& props, std::string_view key)
{
    const nlohmann::json& v = props.Raw(key);
    // Null counts as not given and passes without a warning; a malformed value warns. Both answer
    // nothing, so ReadGraphic keeps the colour it had.
    if (v.is_null()) {
        return std::nullopt;
    }
    if (v.is_string()) {
        if (auto c = Color::FromHex(v.get<std::string>())) {
            return c;
        }
    } else if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        // Alpha starts at 1, so [1, 0.5, 0] is opaque. Numbers are taken as they are, without
        // clamping to 0..1.
        std::array<float, 4> ch{1.0F, 1.0F, 1.0F, 1.0F};
        bool ok = true;
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number()) {
                ok = false;
                break;
            }
            ch[i] = v[i].get<float>();
        }
        if (ok) {
            return Color{ch[0], ch[1], ch[2], ch[3]};
        }
    }
    Log::Warning("{}: \"{}\" is not a colour (\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a] in 0..1)", props.Context(),
                 key);
    return std::nullopt;
}

// Matches names exactly, case included: "left" for alignH warns, lists "Left, Center, Right" and
// keeps the fallback. The list comes from the table, so a new entry shows up in the message by
// itself.
template <class E, std::size_t N>
E ReadEnum(const Props& props, std::string_view key, E fallback, const std::array<std::pair<std::string_view, E>, N>& names)
{
    if (!props.Has(key)) {
        return fallback;
    }
    const auto text = props.Get<std::string>(key, "");
    for (const auto& [name, value] : names) {
        if (name == text) {
            return value;
        }
    }
    std::string allowed;
    for (const auto& [name, value] : names) {
        allowed += allowed.empty() ? "" : ", ";
        allowed += name;
    }
    Log::Warning("{}: \"{}\" is \"{}\", expected one of {}", props.Context(), key, text, allowed);
    return fallback;
}

constexpr std::array<std::pair<std::string_view, HAlign>, 3> kHAlign{{
    {"Left", HAlign::Left}, {"Center", HAlign::Center}, {"Right", HAlign::Right}}};
constexpr std::array<std::pair<std::string_view, VAlign>, 3> kVAlign{{
    {"Top", VAlign::Top}, {"Middle", VAlign::Middle}, {"Bottom", VAlign::Bottom}}};
constexpr std::array<std::pair<std::string_view, FillMethod>, 4> kFillMethod{{
    {"None", FillMethod::None}, {"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical},
    {"Radial360", FillMethod::Radial360}}};
constexpr std::array<std::pair<std::string_view, FillOrigin>, 4> kFillOrigin{{
    {"Left", FillOrigin::Left}, {"Right", FillOrigin::Right}, {"Bottom", FillOrigin::Bottom},
    {"Top", FillOrigin::Top}}};
constexpr std::array<std::pair<std::string_view, ContentType>, 2> kContentType{{
    {"Standard", ContentType::Standard}, {"Digits", ContentType::Digits}}};

// --- UTF-8 (utfcpp) -------------------------------------------------------------------------
// Field texts are kept well-formed: malformed bytes are dropped on the way in, so the helpers
// below may walk the text without checks.

/// `s` without its malformed bytes, cut to `limit` characters (0: no limit).
std::string Clean(std::string_view s, std::size_t limit)
{
    std::string out;
    std::size_t n = 0;
    auto it = s.begin();
    while (it != s.end()) {
        // Everything before `bad` is well-formed, which is what allows the unchecked walk. The
        // limit is tested before a character is appended, and dropped bytes do not count towards
        // it.
        const auto bad = utf8::find_invalid(it, s.end());
        while (it != bad) {
            if (limit != 0 && n == limit) {
                return out;
            }
            const auto from = it;
            utf8::unchecked::next(it);
            out.append(from, it);
            ++n;
        }
        if (bad != s.end()) {
            it = bad + 1;  // skip one malformed byte and look again
        }
    }
    return out;
}

/// The characters of well-formed `s`.
std::vector<std::string_view> Characters(std::string_view s)
{
    std::vector<std::string_view> out;
    for (auto it = s.begin(); it != s.end();) {
        const auto from = it;
        utf8::unchecked::next(it);
        // The views point into `s`, so its storage must outlive them; Type keeps the cleaned
        // string in a local for this reason.
        out.emplace_back(&*from, static_cast<std::size_t>(it - from));
    }
    return out;
}

/// Byte offset of character `index` in well-formed `s` (its size when index is past the end).
std::size_t ByteOffset(std::string_view s, std::size_t index)
{
    auto it = s.begin();
    for (std::size_t n = 0; n < index && it != s.end(); ++n) {
        utf8::unchecked::next(it);
    }
    return static_cast<std::size_t>(it - s.begin());
}

// Counts code points, not bytes: a two-byte "é" counts as 1. The unchecked walk needs well-formed
// text.
std::size_t CharacterCount(std::string_view s)
{
    return static_cast<std::size_t>(utf8::unchecked::distance(s.begin(), s.end()));
}

bool IsControl(std::string_view ch)
{
    if (ch.size() != 1) {
        return false;
    }
    // The cast matters where char is signed: bytes from 0x80 up would turn negative and pass the <
    // 0x20 test.
    const auto c = static_cast<unsigned char>(ch[0]);
    return c < 0x20U || c == 0x7FU;
}

}  // namespace

// --- registration -------------------------------------------------------------------------

void RegisterControls(Registry& registry)
{
    registry.Register<Label>("Label");
    registry.Register<Image>("Image");
    registry.Register<Button>("Button");
    registry.Register<Toggle>("Toggle");
    registry.Register<InputField>("InputField");
    registry.Register<ScrollList>("ScrollList");
    registry.Register<DatePicker>("DatePicker");
    registry.Register<Draggable>("Draggable");
    registry.Register<DropTarget>("DropTarget");
}

// --- colour -------------------------------------------------------------------------------

std::optional<Color> Color::FromHex(std::string_view text)
{
    if (!text.empty() && text.front() == '#') {
        text.remove_prefix(1);
    }
    // Measured after the "#" is gone. Six digits leave alpha at its initial 1.
    if (text.size() != 6 && text.size() != 8) {
        return std::nullopt;
    }
    std::array<float, 4> ch{1.0F, 1.0F, 1.0F, 1.0F};
    for (std::size_t i = 0; i < text.size() / 2; ++i) {
        unsigned value = 0;
        const char* first = text.data() + 2 * i;
        const auto r = std::from_chars(first, first + 2, value, 16);
        // Both digits must be consumed: for "1G" from_chars succeeds but stops after the "1", and
        // the pointer test rejects it. "80" reads as 128 and becomes about 0.502.
        if (r.ec != std::errc{} || r.ptr != first + 2) {
            return std::nullopt;
        }
        ch[i] = static_cast<float>(value) / 255.0F;
    }
    return Color{ch[0], ch[1], ch[2], ch[3]};
}

std::string Color::ToHex() const
{
    const auto byte = [](float v) {
        // Clamping first keeps an overshooting blend within two hex digits per channel. 0.5 gives
        // 127.5, which rounds to 128, written "80".
        return static_cast<unsigned>(std::lround(std::clamp(v, 0.0F, 1.0F) * 255.0F));
    };
    return fmt::format("#{:02X}{:02X}{:02X}{:02X}", byte(r), byte(g), byte(b), byte(a));
}

// --- graphics -----------------------------------------------------------------------------

void Graphic::ReadGraphic(const Props& props)
{
    if (auto c = ReadColor(props, "color")) {
        color = *c;
    }
    // Read after the colour so that it overrides the colour's own alpha: "#FF000080" with alpha 1
    // ends up opaque red.
    if (props.Has("alpha")) {
        color.a = props.Get<float>("alpha", color.a);
    }
    enabled = props.Get<bool>("enabled", enabled);
    raycastTarget = props.Get<bool>("raycastTarget", raycastTarget);
}

Label::Label()
{
    // Texts let the pointer through unless a screen says otherwise.
    raycastTarget = false;
}

void Label::Read(const Props& props)
{
    ReadGraphic(props);
    text = props.Get<std::string>("text", text);
    fontSize = props.Get<float>("fontSize", fontSize);
    bold = props.Get<bool>("bold", bold);
    alignH = ReadEnum(props, "alignH", alignH, kHAlign);
    alignV = ReadEnum(props, "alignV", alignV, kVAlign);
    wrap = props.Get<bool>("wrap", wrap);
}

std::size_t Label::ShownLimit() const
{
    // No face draws a character narrower than a quarter of its size, nor lines closer than its size.
    constexpr double kNarrowest = 0.25;
    const Vec2 size = Object().Rect().Size();
    const double em = std::max(static_cast<double>(fontSize), 1.0);
    // Unwrapped text may run past its rect, so at least the canvas width is assumed for it.
    const double width = std::max(0.0, static_cast<double>(wrap ? size.x : std::max(size.x, kCanvasSize.x)));
    // An upper estimate, not a measurement. A wrapped 200 x 40 rect at size 20 gives 200 / 5 + 1 =
    // 41 per line and 2 lines, so 82 characters, unless kLeastShown is larger.
    const double perLine = width / (em * kNarrowest) + 1.0;
    const double lines = std::max(1.0, std::ceil(std::max(0.0, static_cast<double>(size.y)) / em));
    // Capped while still a double, so a huge rect cannot push the conversion to size_t out of
    // range.
    const double limit = std::min(perLine * lines, 1e6);
    return std::max(kLeastShown, static_cast<std::size_t>(limit));
}

std::string Label::Shown() const
{
    const std::size_t limit = ShownLimit();
    if (text.size() <= limit) return text;  // never more characters than bytes
    // Walks at most `limit` characters (whole UTF-8 sequences; a stray byte counts as one), so a
    // text of any length costs no more than its rect shows.
    const auto length = [this](std::size_t at) {
        const auto lead = static_cast<unsigned char>(text[at]);
        // The lead byte tells how many bytes the sequence should have; the loop below stops early
        // at a missing continuation byte or the end of the text. The result is at least 1, so the
        // walk advances.
        const std::size_t want = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        std::size_t n = 1;
        while (n < want && at + n < text.size() && (static_cast<unsigned char>(text[at + n]) & 0xC0) == 0x80) ++n;
        return n;
    };
    std::size_t at = 0;
    std::size_t cut = 0;  // after limit - 1 characters
    // With limit 3, "abcd" sets cut = 2 at the third character, finds a fourth and returns "ab"
    // plus the ellipsis, 3 characters in all. A text that ends exactly at the limit leaves the
    // loop and is returned whole.
    for (std::size_t chars = 0; at < text.size(); ++chars) {
        if (chars == limit) return text.substr(0, cut) + "\u2026";
        if (chars + 1 == limit) cut = at;
        at += length(at);
    }
    return text;
}

Component* Label::CloneInto(SceneObject& target) const { return &target.AddComponent<Label>(*this); }

Component* Image::CloneInto(SceneObject& target) const { return &target.AddComponent<Image>(*this); }

void Image::SetFillAmount(float amount) { fillAmount = std::clamp(amount, 0.0F, 1.0F); }

void Image::Read(const Props& props)
{
    ReadGraphic(props);
    sprite = props.Get<std::string>("sprite", sprite);
    // Goes through the setter so that a screen value such as 1.5 is stored as 1.
    SetFillAmount(props.Get<float>("fillAmount", fillAmount));
    fillMethod = ReadEnum(props, "fillMethod", fillMethod, kFillMethod);
    fillOrigin = ReadEnum(props, "fillOrigin", fillOrigin, kFillOrigin);
    fillClockwise = props.Get<bool>("fillClockwise", fillClockwise);
    preserveAspect = props.Get<bool>("preserveAspect", preserveAspect);
}

// --- button -------------------------------------------------------------------------------

void Button::Click()
{
    if (interactable) {
        onClick.Invoke();
    }
}

void Button::Read(const Props& props)
{
    interactable = props.Get<bool>("interactable", interactable);
    holdDelay = props.Get<double>("holdDelay", holdDelay);
    holdRepeat = props.Get<double>("holdRepeat", holdRepeat);
}

Component* Button::CloneInto(SceneObject& target) const
{
    Button& copy = target.AddComponent<Button>(*this);
    // A button may be copied while it is held down; without these resets the copy could start out
    // pressed, with a hold clock already running.
    copy.m_hovered = false;
    copy.m_pressed = false;
    copy.m_holdClock = 0.0;
    copy.m_nextHold = 0.0;
    return &copy;
}

void Button::OnPointerEnter(const PointerEventData&) { m_hovered = true; }

void Button::OnPointerExit(const PointerEventData&) { m_hovered = false; }

void Button::OnPointerDown(const PointerEventData& e)
{
    if (e.button != PointerButton::Left || !interactable) {
        return;
    }
    m_pressed = true;
    m_holdClock = 0.0;
    // The first onHold is due when the clock reaches holdDelay; later ones follow at holdRepeat
    // intervals.
    m_nextHold = holdDelay;
}

void Button::OnPointerUp(const PointerEventData& e)
{
    // Does not look at interactable, so a button disabled while held down still gets released.
    if (e.button == PointerButton::Left) {
        m_pressed = false;
    }
}

void Button::OnPointerClick(const PointerEventData& e)
{
    if (!interactable) {
        return;
    }
    if (e.button == PointerButton::Left) {
        onClick.Invoke();
    } else {
        // Whatever button is not Left ends up here.
        onRightClick.Invoke();
    }
}

void Button::AdvanceHold(double realDelta)
{
    // Leaving the button pauses the hold without resetting it: the clock goes on from where it
    // stood when the pointer returns with the press still on.
    if (!m_pressed || !m_hovered || !interactable) {
        return;
    }
    m_holdClock += realDelta;
    // Absorbs rounding in the summed deltas: ten steps of 0.1 add up to slightly less than 1.0 and
    // must still reach a hold due at 1.0.
    constexpr double kEpsilon = 1e-9;
    // Catches up after a long frame. With delay 0.5 and repeat 0.1, a clock going from 0.4 to 0.75
    // fires for 0.5, 0.6 and 0.7. The conditions are tested again on each turn because a listener
    // may disable the button.
    while (m_pressed && interactable && m_holdClock + kEpsilon >= m_nextHold) {
        onHold.Invoke();
        if (holdRepeat <= 0.0) {
            // Without a repeat, infinity keeps the hold from firing again until the next press
            // sets a new due time.
            m_nextHold = std::numeric_limits<double>::infinity();
            break;
        }
        m_nextHold += holdRepeat;
    }
}

// --- toggle -------------------------------------------------------------------------------

void Toggle::SetIsOn(bool on)
{
    // An unchanged value raises no event, which also ends the recursion when a listener sets the
    // same value again.
    if (on == m_isOn) {
        return;
    }
    // State and graphic are up to date before the listeners run.
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(on);
}

// Refreshes the graphic even if the value is the same, unlike SetIsOn, which returns early.
void Toggle::SetIsOnWithoutNotify(bool on)
{
    m_isOn = on;
    ShowGraphic();
}

void Toggle::ShowGraphic() const
{
    if (graphic.empty()) {
        return;
    }
    if (SceneObject* g = Object().TryFind(graphic)) {
        g->SetActive(m_isOn);
    }
}

void Toggle::Read(const Props& props)
{
    interactable = props.Get<bool>("interactable", interactable);
    graphic = props.Get<std::string>("graphic", graphic);
    // Sets the field alone: no listener runs and the graphic is not switched here.
    m_isOn = props.Get<bool>("isOn", m_isOn);
}

Component* Toggle::CloneInto(SceneObject& target) const { return &target.AddComponent<Toggle>(*this); }

void Toggle::OnPointerClick(const PointerEventData& e)
{
    if (e.button == PointerButton::Left && interactable) {
        SetIsOn(!m_isOn);
    }
}

// --- input field --------------------------------------------------------------------------

std::size_t InputField::Length() const { return CharacterCount(m_text); }

// The selection lies between caret and anchor in either order, counted in characters; when they
// are equal nothing is selected.
std::size_t InputField::SelectionStart() const { return std::min(m_caret, m_anchor); }

std::size_t InputField::SelectionEnd() const { return std::max(m_caret, m_anchor); }

void InputField::SelectAll()
{
    m_anchor = 0;
    m_caret = Length();
}

void InputField::SetCaretPosition(std::size_t position)
{
    // Positions past the end are clamped, which Edit relies on when it passes m_caret + 1 for the
    // Right key.
    m_caret = std::min(position, Length());
    m_anchor = m_caret;
}

void InputField::SetTextWithoutNotify(std::string text)
{
    m_text = Clean(text, characterLimit);
    m_caret = Length();
    m_anchor = m_caret;
}

void InputField::SetText(std::string text)
{
    // The comparison uses the text as stored, after cleaning and cutting, so input that reduces to
    // the old text raises no event.
    const std::string before = m_text;
    SetTextWithoutNotify(std::move(text));
    Changed(before);
}

void InputField::Changed(const std::string& before)
{
    if (m_text != before) {
        const std::string now = m_text;  // a listener may change the text again
        onValueChanged.Invoke(now);
    }
}

std::string InputField::DisplayText() const
{
    if (!masked) {
        return m_text;
    }
    // One star per character rather than per byte, so the caret's character positions also fit the
    // masked text.
    return std::string(Length(), '*');
}

void InputField::ActivateInputField() { Input::Of(Object().Eng()).Focus(this); }

void InputField::DeactivateInputField()
{
    Input& input = Input::Of(Object().Eng());
    // Gives up focus just when this field holds it, so another field's focus is left alone.
    if (input.FocusedField() == this) {
        input.Focus(nullptr);
    }
}

void InputField::SetFocused(bool focused)
{
    m_focused = focused;
    m_caret = Length();
    // Anchor 0 with the caret at the end selects the whole text. Otherwise the two coincide, so
    // losing focus also drops a selection.
    m_anchor = focused && selectAllOnFocus ? 0 : m_caret;
}

void InputField::ReplaceSelection(std::string_view utf8)
{
    // Both offsets are taken before the text changes.
    const std::size_t from = ByteOffset(m_text, SelectionStart());
    const std::size_t to = ByteOffset(m_text, SelectionEnd());
    m_text.replace(from, to - from, utf8);
    // Caret and anchor still hold the old selection here, and its start is not moved by the
    // replacement. Putting "X" over characters 1 to 3 of "abcd" gives "aXd" with the caret at 2.
    m_caret = SelectionStart() + CharacterCount(utf8);
    m_anchor = m_caret;
}

void InputField::Type(std::string_view utf8)
{
    if (!interactable) {
        return;
    }
    const std::string before = m_text;
    // Cleaned without a limit, because the room left depends on the selection and is worked out
    // per character below.
    const std::string clean = Clean(utf8, 0);
    for (const auto ch : Characters(clean)) {
        if (IsControl(ch)) {
            continue;
        }
        if (contentType == ContentType::Digits && !(ch.size() == 1 && ch[0] >= '0' && ch[0] <= '9')) {
            continue;
        }
        // Selected characters are about to be replaced, so they do not count against the limit:
        // with limit 4 and two characters of "1234" selected, 4 - 2 = 2 leaves room. Once the
        // limit is reached nothing further can fit, hence break.
        const std::size_t selected = SelectionEnd() - SelectionStart();
        if (characterLimit != 0 && Length() - selected >= characterLimit) {
            break;
        }
        ReplaceSelection(ch);
    }
    // One notification covers the whole input, however many characters went in.
    Changed(before);
}

bool InputField::Edit(Key key)
{
    if (!interactable) {
        return false;
    }
    const std::string before = m_text;
    const bool selection = SelectionStart() != SelectionEnd();
    switch (key) {
    case Key::Backspace:
        // With nothing selected, the character before the caret becomes the selection, so the same
        // replacement handles both cases. At position 0 the selection stays empty and Changed
        // stays quiet.
        if (!selection && m_caret > 0) {
            m_anchor = m_caret - 1;
        }
        ReplaceSelection("");
        break;
    case Key::Delete:
        if (!selection && m_caret < Length()) {
            m_anchor = m_caret + 1;
        }
        ReplaceSelection("");
        break;
    case Key::Left:
        // With a selection, an arrow key collapses it to its near edge instead of moving on:
        // characters 1 to 3 selected give 1 for Left and 3 for Right.
        SetCaretPosition(selection ? SelectionStart() : (m_caret > 0 ? m_caret - 1 : 0));
        break;
    case Key::Right:
        SetCaretPosition(selection ? SelectionEnd() : m_caret + 1);
        break;
    case Key::Home: SetCaretPosition(0); break;
    case Key::End: SetCaretPosition(Length()); break;
    case Key::Enter:
    // Returns without reaching Changed. If a submit listener clears the field through SetText,
    // that call has already notified, and falling through would notify a second time.
    case Key::KeypadEnter: Submit(); return true;
    // False tells the caller that the field did not use the key.
    default: return false;
    }
    Changed(before);
    return true;
}

void InputField::Submit()
{
    // A copy, so a listener may change the field while others still receive the submitted text.
    const std::string text = m_text;
    onSubmit.Invoke(text);
}

void InputField::Read(const Props& props)
{
    interactable = props.Get<bool>("interactable", interactable);
    placeholder = props.Get<std::string>("placeholder", placeholder);
    masked = props.Get<bool>("masked", masked);
    // Read before the text, because SetTextWithoutNotify cuts to this limit. A missing or negative
    // limit means none, and a missing text empties the field; the other settings keep their values
    // when absent.
    const int limit = props.Get<int>("characterLimit", 0);
    characterLimit = limit > 0 ? static_cast<std::size_t>(limit) : 0;
    contentType = ReadEnum(props, "contentType", contentType, kContentType);
    selectAllOnFocus = props.Get<bool>("selectAllOnFocus", selectAllOnFocus);
    SetTextWithoutNotify(props.Get<std::string>("text", ""));
}

Component* InputField::CloneInto(SceneObject& target) const
{
    InputField& copy = target.AddComponent<InputField>(*this);
    // Also puts the copy's caret at the end with nothing selected.
    copy.SetFocused(false);
    return &copy;
}

// The input decides what a press on a field means (it focuses it); the field only needs to be
// something the pointer can land on.
void InputField::OnPointerDown(const PointerEventData&) {}
void InputField::OnPointerUp(const PointerEventData&) {}

// --- scroll list --------------------------------------------------------------------------

SceneObject* ScrollList::Content() const
{
    if (content.empty()) {
        return &Object();
    }
    return Object().Find(content);
}

// Looks below the list first, then through the engine, as Template does. Rows and Layout use this
// one so that a list without a template does not log an error on every pass.
SceneObject* ScrollList::TemplateQuiet() const
{
    if (rowTemplate.empty()) {
        return nullptr;
    }
    if (SceneObject* t = Object().TryFind(rowTemplate)) {
        return t;
    }
    return Object().Eng().TryFind(rowTemplate);
}

SceneObject* ScrollList::Template() const
{
    if (rowTemplate.empty()) {
        Log::Error("ScrollList on {} has no row template", Object().Path());
        return nullptr;
    }
    if (SceneObject* t = Object().TryFind(rowTemplate)) {
        return t;
    }
    return Object().Eng().Find(rowTemplate);
}

std::vector<SceneObject*> ScrollList::Rows() const
{
    std::vector<SceneObject*> rows;
    SceneObject* parent = Content();
    if (!parent) {
        return rows;
    }
    const SceneObject* tmpl = TemplateQuiet();
    for (SceneObject* child : parent->Children()) {
        // The template may sit among the rows and is not one of them. Destroyed rows remain
        // children until the frame ends, so without this test an AddRow right after Clear would be
        // stacked below the old rows.
        if (child != tmpl && !child->IsDestroying()) {
            rows.push_back(child);
        }
    }
    return rows;
}

void ScrollList::Clear()
{
    // Rows returns a separate vector, so the loop does not walk the child list while destroying.
    for (SceneObject* row : Rows()) {
        Object().Eng().Destroy(*row);
    }
    m_scroll = 0.0F;
}

SceneObject* ScrollList::AddRow()
{
    SceneObject* parent = Content();
    SceneObject* tmpl = Template();
    if (!parent || !tmpl) {
        return nullptr;
    }
    SceneObject& row = Object().Eng().Instantiate(*tmpl, parent);
    // The template may be kept inactive, so the new row is switched on explicitly.
    row.SetActive(true);
    // Stacks with the sizes the rows have now; if the caller then resizes the row, the ones below
    // move at the next Layout.
    Layout();
    return &row;
}

float ScrollList::MaxScroll() const
{
    const auto rows = Rows();
    float extent = 0.0F;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Spacing counts between rows, not before the first. Five rows of 40 with spacing 10 make
        // 240; in a list 100 high that leaves 140 to scroll.
        extent += rows[i]->Rect().Size().y + (i == 0 ? 0.0F : spacing);
    }
    return std::max(0.0F, extent - Object().Rect().Size().y);
}

void ScrollList::ScrollBy(float delta)
{
    // The limit is worked out from the current rows, so an offset left too large by removed rows
    // is pulled back at the next call.
    m_scroll = std::clamp(m_scroll + delta, 0.0F, MaxScroll());
    Layout();
}

void ScrollList::Layout()
{
    // Without stacking the rows keep their own positions, and the scroll offset does not move
    // them.
    if (!stackRows) {
        return;
    }
    const SceneObject* tmpl = TemplateQuiet();
    const float top = tmpl ? tmpl->Rect().anchoredPosition.y : 0.0F;
    float below = 0.0F;
    for (SceneObject* row : Rows()) {
        RectTransform& r = row->Rect();
        if (tmpl) {
            r.anchoredPosition.x = tmpl->Rect().anchoredPosition.x;
        }
        // y grows down the list, starting from the template's position. With top 0, rows of 40,
        // spacing 10 and scroll 30, the rows land at -30, 20 and 70.
        r.anchoredPosition.y = top + below - m_scroll;
        below += r.Size().y + spacing;
    }
}

void ScrollList::Read(const Props& props)
{
    content = props.Get<std::string>("content", content);
    rowTemplate = props.Get<std::string>("rowTemplate", rowTemplate);
    spacing = props.Get<float>("spacing", spacing);
    stackRows = props.Get<bool>("stackRows", stackRows);
}

Component* ScrollList::CloneInto(SceneObject& target) const { return &target.AddComponent<ScrollList>(*this); }

// --- drag and drop ------------------------------------------------------------------------

void Draggable::Read(const Props& props)
{
    interactable = props.Get<bool>("interactable", interactable);
    followPointer = props.Get<bool>("followPointer", followPointer);
}

Component* Draggable::CloneInto(SceneObject& target) const
{
    Draggable& copy = target.AddComponent<Draggable>(*this);
    // Otherwise a copy made during a drag could answer OnDrag without a begin of its own.
    copy.m_dragging = false;
    return &copy;
}

bool Draggable::OnBeginDrag(const PointerEventData& e)
{
    if (!interactable) {
        return false;
    }
    // Opens the gate for OnDrag and OnEndDrag, which ignore events while it is false. They do not
    // look at interactable again, so a drag under way can finish after the control is disabled.
    m_dragging = true;
    onBeginDrag.Invoke(e);
    return true;
}

void Draggable::OnDrag(const PointerEventData& e)
{
    if (!m_dragging) {
        return;
    }
    if (followPointer) {
        RectTransform& rect = Object().Rect();
        // Adding the delta keeps the spot where the object was grabbed under the pointer. The move
        // comes before onDrag, so listeners see the new position.
        rect.SetWorldPosition(rect.WorldPosition() + e.delta);
    }
    onDrag.Invoke(e);
}

void Draggable::OnEndDrag(const PointerEventData& e)
{
    if (!m_dragging) {
        return;
    }
    // Cleared first, so listeners already find the drag finished.
    m_dragging = false;
    onEndDrag.Invoke(e);
}

void DropTarget::Read(const Props& props) { interactable = props.Get<bool>("interactable", interactable); }

Component* DropTarget::CloneInto(SceneObject& target) const { return &target.AddComponent<DropTarget>(*this); }

void DropTarget::OnDrop(const PointerEventData& e)
{
    // The null test must precede the dereference below: a drop without a dragged object raises no
    // event.
    if (interactable && e.dragObject != nullptr) {
        onDrop.Invoke(*e.dragObject);
    }
}

}  // namespace eng
