// The date picker: value, calendar month, keyboard day, and the calendar built from controls.

#include <array>
#include <charconv>
#include <ctime>
#include <mutex>
#include <optional>

#include <fmt/format.h>

#include "engine/Controls.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/SceneObject.h"

namespace eng {
namespace {

// Keeps a date picker's value, displayed month and keyboard day in step with a calendar built from
// ordinary Image, Button and Label objects. Awake builds or adopts the calendar, draws it and
// applies the open state. After that, clicks and grabbed keys change the three dates, and Refresh
// redraws the cells from them. A change of value goes through SetValue, which alone raises
// onValueChanged, while ShowPopup alone ties the open flag to the calendar's visibility and the
// key grab. The source of today's date is shared by the pickers and guarded by a mutex.
std::mutex g_todayMutex;
// Empty means the system clock. Read and replaced only under g_todayMutex.
std::function<DatePicker::Date()> g_todaySource;

// Accepts exactly ten characters with dashes at positions 4 and 7, and only dates that exist:
// "2024-02-29" parses, while "2023-02-29" and "2024-2-9" give nullopt.
std::optional<std::chrono::year_month_day> ParseDate(std::string_view text)
{
    int y = 0;
    unsigned m = 0;
    unsigned d = 0;
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    const auto num = [&](std::size_t from, std::size_t len, auto& out) {
        const auto* first = text.data() + from;
        const auto r = std::from_chars(first, first + len, out);
        // from_chars stops at the first character that is no digit and still reports success, so
        // the end pointer is checked too: "1x" as a month fails here.
        return r.ec == std::errc{} && r.ptr == first + len;
    };
    if (!num(0, 4, y) || !num(5, 2, m) || !num(8, 2, d)) {
        return std::nullopt;
    }
    const std::chrono::year_month_day date{std::chrono::year{y}, std::chrono::month{m}, std::chrono::day{d}};
    if (!date.ok()) {
        return std::nullopt;
    }
    return date;
}

std::chrono::year_month_day FirstOfMonth(const std::chrono::year_month_day& date)
{
    return {date.year(), date.month(), std::chrono::day{1}};
}

// Goes through a day count so that months and years carry over: 2024-02-28 plus 2 days is
// 2024-03-01. `date` must be valid.
std::chrono::year_month_day AddDays(const std::chrono::year_month_day& date, int days)
{
    return std::chrono::year_month_day{std::chrono::sys_days{date} + std::chrono::days{days}};
}

// The calendar's geometry, in canvas units from its top-left corner.
constexpr float kPad = 16.0F;
constexpr float kCell = 60.0F;
constexpr float kCellHeight = 52.0F;
constexpr float kHeader = 64.0F;
constexpr float kWeekdays = 40.0F;
constexpr float kFooter = 64.0F;
constexpr float kWidth = 7 * kCell + 2 * kPad;
// Adds up to 16 + 64 + 40 + 312 + 8 + 64 + 16 = 520; the width above is 420 + 32 = 452.
// BuildCalendar places its rows from the same constants, so a new row has to be added here as
// well.
constexpr float kHeight = kPad + kHeader + kWeekdays + 6 * kCellHeight + 8.0F + kFooter + kPad;
// Six weeks of seven days. A 31-day month that starts on a Sunday fills cells 6 to 36, which
// reaches the sixth row.
constexpr std::size_t kCells = 42;

constexpr Color kPanel{0x18 / 255.0F, 0x26 / 255.0F, 0x4A / 255.0F, 1.0F};    // Deep
constexpr Color kCellColour{0x2B / 255.0F, 0x3B / 255.0F, 0x66 / 255.0F, 1.0F};  // Slate
constexpr Color kChosen{0x1F / 255.0F, 0xB5 / 255.0F, 0xA8 / 255.0F, 1.0F};      // Teal
constexpr Color kKeyboard{0xF2 / 255.0F, 0xB3 / 255.0F, 0x3D / 255.0F, 1.0F};    // Gold
constexpr Color kInk{0xF4 / 255.0F, 0xEF / 255.0F, 0xE3 / 255.0F, 1.0F};         // Ivory
constexpr Color kDark{0x10 / 255.0F, 0x1A / 255.0F, 0x2E / 255.0F, 1.0F};        // Night
constexpr Color kMist{0x9A / 255.0F, 0xA8 / 255.0F, 0xC7 / 255.0F, 1.0F};

constexpr std::array<const char*, 12> kMonths{"January", "February", "March",     "April",   "May",      "June",
                                              "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<const char*, 7> kWeekdayNames{"Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"};

// Pins both anchors and the pivot to the parent's top-left corner, so x runs right, y runs down,
// and the size does not depend on the parent's.
void PlaceTopLeft(SceneObject& o, float x, float y, float w, float h)
{
    RectTransform& r = o.Rect();
    r.anchorMin = r.anchorMax = {0.0F, 0.0F};
    r.pivot = {0.0F, 0.0F};
    r.anchoredPosition = {x, y};
    r.sizeDelta = {w, h};
}

Label& AddText(SceneObject& o, const std::string& text, float size, bool bold, Color colour)
{
    auto& label = o.AddComponent<Label>();
    label.text = text;
    label.fontSize = size;
    label.bold = bold;
    label.alignH = HAlign::Center;
    label.alignV = VAlign::Middle;
    label.wrap = false;
    label.color = colour;
    return label;
}

// A child `name` of `parent` at x, y, w, h: the existing one (a copied picker brings its
// calendar along) or a new one made by `make`.
template <class Make>
SceneObject& Ensure(SceneObject& parent, const char* name, float x, float y, float w, float h, Make make)
{
    // An existing child is returned untouched: it is neither moved nor passed to `make`, so it
    // keeps its own look and gets no second set of components.
    if (SceneObject* found = parent.FindChild(name)) {
        return *found;
    }
    SceneObject& o = parent.CreateChild(name);
    PlaceTopLeft(o, x, y, w, h);
    make(o);
    return o;
}

SceneObject& EnsureButton(SceneObject& parent, const char* name, const std::string& caption, float x, float y, float w, float h)
{
    return Ensure(parent, name, x, y, w, h, [&](SceneObject& o) {
        // The image gives the pointer a graphic to hit; Refresh also recolours it to mark a day.
        o.AddComponent<Image>().color = kCellColour;
        o.AddComponent<Button>();
        SceneObject& text = o.CreateChild("Text");
        // Anchors at opposite corners with a zero sizeDelta stretch the caption over the whole
        // button.
        text.Rect().anchorMin = {0.0F, 0.0F};
        text.Rect().anchorMax = {1.0F, 1.0F};
        text.Rect().sizeDelta = {0.0F, 0.0F};
        AddText(text, caption, 26.0F, true, kInk);
    });
}

// Passes nullptr through, so a lookup that found nothing can be handed in directly.
Button* ButtonOf(SceneObject* o) { return o ? o->GetComponent<Button>() : nullptr; }

}  // namespace

// Pads with zeros to the form ParseDate reads: 5 March 2024 becomes "2024-03-05".
std::string FormatDate(const std::chrono::year_month_day& date)
{
    return fmt::format("{:04}-{:02}-{:02}", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                       static_cast<unsigned>(date.day()));
}

DatePicker::Date DatePicker::Today()
{
    {
        const std::lock_guard lock(g_todayMutex);
        if (g_todaySource) {
            // Runs with the mutex held, so a source must not call Today or SetTodaySource itself.
            return g_todaySource();
        }
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, hence the two corrections.
    return Date{std::chrono::year{local.tm_year + 1900}, std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
                std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
}

void DatePicker::SetTodaySource(std::function<Date()> source)
{
    const std::lock_guard lock(g_todayMutex);
    g_todaySource = std::move(source);
}

// m_month and m_cursor are computed from m_value, which relies on m_value being declared first in
// the class.
DatePicker::DatePicker() : m_value(Today()), m_month(FirstOfMonth(m_value)), m_cursor(m_value) {}

// Moves the displayed month and the keyboard day along with the value. An invalid date changes
// nothing but logs a warning.
void DatePicker::SetValueWithoutNotify(Date date)
{
    if (!date.ok()) {
        Log::Warning("DatePicker on {}: invalid date ignored", Object().Path());
        return;
    }
    m_value = date;
    m_month = FirstOfMonth(date);
    m_cursor = date;
    Refresh();
}

void DatePicker::SetValue(Date date)
{
    // Neither case notifies. An invalid date gets its warning from the call below; an equal one
    // still brings the calendar back to the value's month and day.
    if (!date.ok() || date == m_value) {
        SetValueWithoutNotify(date);
        return;
    }
    SetValueWithoutNotify(date);
    // Listeners receive a reference, so they get a copy: a listener that sets the value again
    // would otherwise change the argument for those called after it.
    const Date now = m_value;
    onValueChanged.Invoke(now);
}

std::string DatePicker::Text() const { return FormatDate(m_value); }

void DatePicker::ResetToToday()
{
    SetValue(Today());
    // A listener run by SetValue may have paged the calendar, so the month is set again from the
    // value.
    m_month = FirstOfMonth(m_value);
    Refresh();
}

// Looked up by name on each call instead of being cached, so `popup` has to keep naming the
// calendar once it is built.
SceneObject* DatePicker::Calendar() const { return Object().FindChild(popup.empty() ? "Calendar" : popup); }

SceneObject* DatePicker::DayCell(std::size_t i) const
{
    SceneObject* calendar = Calendar();
    SceneObject* days = calendar ? calendar->FindChild("Days") : nullptr;
    // Cell names have two digits, so cell 3 is "Day03", matching BuildCalendar.
    return days && i < kCells ? days->FindChild(fmt::format("Day{:02}", i)) : nullptr;
}

// Brings the calendar object and the key grab into line with m_shown; callers set the flag first.
void DatePicker::ShowPopup()
{
    if (SceneObject* p = Calendar()) {
        p->SetActive(m_shown);
    }
    // The grab's handle expires with this picker, so a destroyed picker needs no release.
    if (m_shown) {
        Input::Of(Eng()).GrabKeys(*this);
    } else if (m_grabbed) {
        Input::Of(Eng()).ReleaseKeys(*this);
    }
    // Remembers whether a grab was taken, so hiding a picker that never opened releases nothing.
    m_grabbed = m_shown;
}

void DatePicker::Show()
{
    m_shown = true;
    // Drops paging and keyboard moves left over from the last time the calendar was open.
    m_month = FirstOfMonth(m_value);
    m_cursor = m_value;
    ShowPopup();
    Refresh();
    // Comes last, so listeners see the picker fully open and may hide it again.
    onShown.Invoke();
}

void DatePicker::Hide()
{
    m_shown = false;
    ShowPopup();
}

void DatePicker::ShowPreviousMonth()
{
    // m_month is on day 1, which exists in any month, so the step is always valid; January 2024
    // goes back to December 2023. The keyboard day stays where it was.
    m_month = FirstOfMonth(Date{m_month.year() / m_month.month() / 1} - std::chrono::months{1});
    Refresh();
}

void DatePicker::ShowNextMonth()
{
    m_month = FirstOfMonth(Date{m_month.year() / m_month.month() / 1} + std::chrono::months{1});
    Refresh();
}

void DatePicker::Pick(unsigned day)
{
    const Date date{m_month.year(), m_month.month(), std::chrono::day{day}};
    // Day 31 of a 30-day month ends here, and the calendar stays open.
    if (!date.ok()) {
        return;
    }
    // Listeners run while the calendar is still open. Picking the current value notifies nobody
    // but still closes it.
    SetValue(date);
    Hide();
}

void DatePicker::MoveKeyboardDay(int days)
{
    m_cursor = AddDays(m_cursor, days);
    // The view follows the keyboard day, so an arrow key after paging jumps back to that day's
    // month.
    m_month = FirstOfMonth(m_cursor);
    Refresh();
}

void DatePicker::OnKey(Key key)
{
    switch (key) {
    case Key::Left: MoveKeyboardDay(-1); break;
    case Key::Right: MoveKeyboardDay(1); break;
    case Key::Up: MoveKeyboardDay(-7); break;
    case Key::Down: MoveKeyboardDay(7); break;
    case Key::Home:
        // Moves only the keyboard day; the value changes when Enter or Space confirms it.
        m_cursor = Today();
        m_month = FirstOfMonth(m_cursor);
        Refresh();
        break;
    case Key::Enter:
    case Key::KeypadEnter:
    case Key::Space:
        SetValue(m_cursor);
        Hide();
        break;
    case Key::Escape: Hide(); break;
    default: break;
    }
}

void DatePicker::OnPointerClick(const PointerEventData& e)
{
    if (e.button != PointerButton::Left) {
        return;
    }
    const SceneObject* calendar = Calendar();
    if (calendar && e.pressObject && (e.pressObject == calendar || e.pressObject->IsDescendantOf(*calendar))) {
        return;  // the calendar's background: not a click on the field
    }
    if (m_shown) {
        Hide();
    } else {
        Show();
    }
}

void DatePicker::BuildCalendar()
{
    const std::string name = popup.empty() ? "Calendar" : popup;
    // A calendar that already exists keeps its position and size.
    SceneObject* calendar = Object().FindChild(name);
    if (!calendar) {
        calendar = &Object().CreateChild(name);
        // Below the field, its left edge on the field's.
        RectTransform& r = calendar->Rect();
        r.anchorMin = r.anchorMax = {0.0F, 1.0F};
        r.pivot = {0.0F, 0.0F};
        r.anchoredPosition = {0.0F, 8.0F};
        r.sizeDelta = {kWidth, kHeight};
    }
    if (!calendar->GetComponent<Image>()) {
        calendar->AddComponent<Image>().color = kPanel;  // catches the pointer over the whole calendar
    }
    auto& cal = *calendar;
    const float headerY = kPad;
    EnsureButton(cal, "Previous", "<", kPad, headerY, 72.0F, 52.0F);
    EnsureButton(cal, "Next", ">", kWidth - kPad - 72.0F, headerY, 72.0F, 52.0F);
    // Fills the space between the buttons with gaps of 8: Previous ends at 88, the title spans 96
    // to 356, and Next starts at 364.
    Ensure(cal, "Month", kPad + 80.0F, headerY, kWidth - 2 * kPad - 160.0F, 52.0F,
           [](SceneObject& o) { AddText(o, "", 30.0F, true, kInk); });
    SceneObject& weekdays = Ensure(cal, "Weekdays", kPad, kPad + kHeader, 7 * kCell, kWeekdays, [](SceneObject&) {});
    for (std::size_t i = 0; i < kWeekdayNames.size(); ++i) {
        Ensure(weekdays, kWeekdayNames[i], static_cast<float>(i) * kCell, 0.0F, kCell, kWeekdays,
               [&](SceneObject& o) { AddText(o, kWeekdayNames[i], 24.0F, false, kMist); });
    }
    SceneObject& days = Ensure(cal, "Days", kPad, kPad + kHeader + kWeekdays, 7 * kCell, 6 * kCellHeight, [](SceneObject&) {});
    for (std::size_t i = 0; i < kCells; ++i) {
        const std::string cell = fmt::format("Day{:02}", i);
        // Cells run row by row with a margin of 3 on each side: cell 9 is column 2, row 1, so it
        // sits at x 123, y 55 and measures 54 by 46.
        EnsureButton(days, cell.c_str(), "", static_cast<float>(i % 7) * kCell + 3.0F,
                     static_cast<float>(i / 7) * kCellHeight + 3.0F, kCell - 6.0F, kCellHeight - 6.0F);
    }
    const float footerY = kHeight - kPad - kFooter + 8.0F;
    // Two buttons of 202 with a gap of 16: Today spans 16 to 218 and Close 234 to 436.
    const float half = (kWidth - 2 * kPad - 16.0F) / 2.0F;
    EnsureButton(cal, "Today", "Today", kPad, footerY, half, kFooter - 8.0F);
    EnsureButton(cal, "Close", "Close", kPad + half + 16.0F, footerY, half, kFooter - 8.0F);

    // Copies start without listeners: bind every time the picker wakes.
    if (Button* b = ButtonOf(cal.FindChild("Previous")))
        b->onClick.AddListener(*this, [this] { ShowPreviousMonth(); });
    if (Button* b = ButtonOf(cal.FindChild("Next")))
        b->onClick.AddListener(*this, [this] { ShowNextMonth(); });
    if (Button* b = ButtonOf(cal.FindChild("Today")))
        b->onClick.AddListener(*this, [this] {
            ResetToToday();
            Hide();
        });
    if (Button* b = ButtonOf(cal.FindChild("Close")))
        b->onClick.AddListener(*this, [this] { Hide(); });
    for (std::size_t i = 0; i < kCells; ++i) {
        if (Button* b = ButtonOf(DayCell(i))) {
            b->onClick.AddListener(*this, [this, i] {
                // Worked out at click time, because the same cell stands for a different day in
                // each displayed month.
                const auto first = std::chrono::sys_days{m_month};
                const auto offset = static_cast<int>(std::chrono::weekday{first}.iso_encoding()) - 1;
                // May 2024 starts on a Wednesday, so offset is 2: cell 2 is day 1 and cell 10 is
                // day 9. Cells before the 1st give zero or less and are skipped, as the cast to
                // unsigned would turn a negative day into a huge one.
                const int day = static_cast<int>(i) - offset + 1;
                if (day >= 1)
                    Pick(static_cast<unsigned>(day));
            });
        }
    }
}

// Redraws the title and cells from m_value, m_month and m_cursor without changing them.
void DatePicker::Refresh()
{
    SceneObject* calendar = Calendar();
    // Before the calendar is built there is nothing to draw, so setters may run before Awake.
    if (!calendar || !calendar->FindChild("Days")) {
        return;
    }
    if (SceneObject* month = calendar->FindChild("Month")) {
        if (auto* label = month->GetComponent<Label>())
            label->text = fmt::format("{} {}", kMonths.at(static_cast<unsigned>(m_month.month()) - 1U), static_cast<int>(m_month.year()));
    }
    const auto first = std::chrono::sys_days{m_month};
    const int offset = static_cast<int>(std::chrono::weekday{first}.iso_encoding()) - 1;
    // Read once, so the cells of one redraw agree on the day even across midnight.
    const Date today = Today();
    for (std::size_t i = 0; i < kCells; ++i) {
        SceneObject* cell = DayCell(i);
        if (!cell) {
            continue;
        }
        // The inverse of the click listener's sum; both must use the same Monday-first offset, or
        // a click would pick another day than the one shown.
        const Date date{first + std::chrono::days{static_cast<int>(i) - offset}};
        const bool inMonth = date.month() == m_month.month() && date.year() == m_month.year();
        // Days of the neighbouring months are hidden, leaving gaps in the grid.
        cell->SetActive(inMonth);
        if (!inMonth) {
            continue;
        }
        const bool chosen = date == m_value;
        // The chosen colour wins when the keyboard day is on the value.
        const bool keyboard = date == m_cursor && m_cursor != m_value;
        if (auto* image = cell->GetComponent<Image>())
            image->color = chosen ? kChosen : keyboard ? kKeyboard : kCellColour;
        if (SceneObject* text = cell->FindChild("Text")) {
            if (auto* label = text->GetComponent<Label>()) {
                label->text = std::to_string(static_cast<unsigned>(date.day()));
                label->color = chosen || keyboard ? kDark : kInk;
                // Bold marks today independently of the cell's colour; the chosen day is bold as
                // well.
                label->bold = date == today || chosen;
            }
        }
    }
}

void DatePicker::Read(const Props& props)
{
    popup = props.Get<std::string>("popup", popup);
    if (props.Has("value")) {
        const auto text = props.Get<std::string>("value", "");
        if (auto d = ParseDate(text)) {
            // Set directly, without notifying or redrawing; Awake draws the result. Text that does
            // not parse leaves the three dates as they were.
            m_value = *d;
            m_month = FirstOfMonth(*d);
            m_cursor = *d;
        } else {
            Log::Warning("{}: \"value\" is \"{}\", expected a date as yyyy-MM-dd", props.Context(), text);
        }
    }
    // Only records the state; ShowPopup applies it in Awake, without raising onShown.
    m_shown = props.Get<bool>("shown", m_shown);
}

void DatePicker::Awake()
{
    // Has to come first, since the next two calls find the calendar and its cells by name.
    BuildCalendar();
    Refresh();
    ShowPopup();
}

// The copy takes over the dates and the open flag too, so a copy of an open picker shows its
// calendar and grabs the keys when it wakes.
Component* DatePicker::CloneInto(SceneObject& target) const { return &target.AddComponent<DatePicker>(*this); }

}  // namespace eng
