// The store of picked dates: its fourteen operations and their log lines, its life across
// screens, and the wiring of date pickers to its setters by screen data.

#include <chrono>
#include <string>
#include <vector>

#include "engine/Controls.h"
#include "engine/EngineFixture.h"
#include "services/DateSelected.h"
#include "services/DateSelectedSetter.h"
#include "services/RegisterAll.h"

namespace {

using namespace std::chrono_literals;
using Date = DateSelected::Date;

class DateSelectedTest : public enginetest::EngineTest {
protected:
    DateSelectedTest()
    {
        // Both registrations must come before any screen loads: screen data names components by
        // type string, such as "DatePicker" or "DateSelectedSetter", and these calls put them in
        // the engine's type table.
        eng::RegisterControls(engine->Types());
        services::RegisterAll(engine->Types());
        // A fixed today keeps the expected texts stable: an unpicked date goes out as 2025-06-25,
        // and one month back from the opening month is May 2025.
        eng::DatePicker::SetTodaySource([] { return 2025y / std::chrono::June / 25d; });
    }
    // The today source is static and outlives the fixture, so it is cleared here to keep the fixed
    // date out of later tests.
    ~DateSelectedTest() override { eng::DatePicker::SetTodaySource(nullptr); }

    // Loads a screen holding one store object and returns the instance. The result is dereferenced
    // unchecked, so the load itself must have created the component by the time it returns.
    DateSelected& Store()
    {
        WriteScreen("Store", R"({"objects": [{"name": "Dates", "components": [{"type": "DateSelected"}]}]})");
        Load("Store");
        return *DateSelected::Instance();
    }
};

using Setter = void (DateSelected::*)(const Date&);
using Getter = Date (DateSelected::*)() const;
// One row per date: a setter and getter pair with the fixed text each logs before the date. The
// tests append the formatted date to these prefixes, so wording and trailing space must match the
// store's exactly.
struct Field {
    Setter set;
    Getter get;
    const char* setLine;
    const char* getLine;
};
// Row order matters: the first test picks rows 0 and 2 by index as the history and report from
// dates, and derives each row's day from its position.
const std::vector<Field> kFields{
    {&DateSelected::SetHistoryFromDate, &DateSelected::GetHistoryFromDate, "[DateSelected History] FROM date set to: ",
     "[DateSelected] Returning FROM date: "},
    {&DateSelected::SetHistoryToDate, &DateSelected::GetHistoryToDate, "[DateSelected History] TO date set to: ",
     "[DateSelected] Returning TO date: "},
    {&DateSelected::SetReportFromDate, &DateSelected::GetReportFromDate,
     "[DateSelected Report] FROM date set to current date: ", "[DateSelected] Returning REPORT FROM date: "},
    {&DateSelected::SetReportToDate, &DateSelected::GetReportToDate, "[DateSelected Report] TO date set to current date: ",
     "[DateSelected] Returning REPORT TO date: "},
    {&DateSelected::SetMenuInfoFromDate, &DateSelected::GetMenuInfoFromDate, "[DateSelected MenuInfo] FROM date set to: ",
     "[DateSelected] Returning MENU INFO FROM date: "},
    {&DateSelected::SetMenuInfoToDate, &DateSelected::GetMenuInfoToDate, "[DateSelected MenuInfo] TO date set to: ",
     "[DateSelected] Returning MENU INFO TO date: "},
    {&DateSelected::SetSingleDate, &DateSelected::GetSingleDate, "[DateSelected] SINGLE date set to: ",
     "[DateSelected] Returning SINGLE date: "},
};

TEST_F(DateSelectedTest, EachFieldKeepsItsOwnDateAndEveryOperationLogsIt)
{
    DateSelected& store = Store();
    Log::Capture capture;
    // The getters run before any setter, so this pass reads the unset value and also produces the
    // log lines the next loop looks for.
    for (const Field& f : kFields)
        EXPECT_EQ((store.*f.get)(), DateSelected::kUnset);
    // The unset date is logged as a plain date, 0001-01-01, with no special wording.
    for (const Field& f : kFields)
        EXPECT_TRUE(capture.Contains(Log::Level::Info, std::string(f.getLine) + "0001-01-01")) << f.getLine;

    // Field i gets day i + 1; a from date after its to date is kept as it is.
    for (std::size_t i = 0; i < kFields.size(); ++i)
        (store.*kFields[i].set)(2025y / std::chrono::July / std::chrono::day{static_cast<unsigned>(9 - i)});
    // Drops the lines logged so far, so the matches below can come only from the second round of
    // getter calls.
    capture.Clear();
    for (std::size_t i = 0; i < kFields.size(); ++i) {
        // Row 0 expects July 9 and row 6 July 3. Distinct days expose two fields sharing storage,
        // and history from (9) lies after history to (8), so a store that reordered a range would
        // fail. A tenth row would give day 0, which is not a valid date.
        const Date expected = 2025y / std::chrono::July / std::chrono::day{static_cast<unsigned>(9 - i)};
        EXPECT_EQ((store.*kFields[i].get)(), expected) << kFields[i].getLine;
        EXPECT_TRUE(capture.Contains(Log::Level::Info, kFields[i].getLine + eng::FormatDate(expected)));
    }
    // This second capture starts empty while the first is still alive, so its line count covers
    // just the two setter calls that follow.
    Log::Capture sets;
    (store.*kFields[0].set)(2025y / std::chrono::June / 1d);
    (store.*kFields[2].set)(2025y / std::chrono::June / 7d);
    // Two calls, two lines: a setter logs once and does not go through its getter, which would add
    // a line of its own.
    EXPECT_EQ(sets.Lines().size(), 2U);
    EXPECT_TRUE(sets.Contains(Log::Level::Info, "[DateSelected History] FROM date set to: 2025-06-01"));
    EXPECT_TRUE(sets.Contains(Log::Level::Info, "[DateSelected Report] FROM date set to current date: 2025-06-07"));
}

TEST_F(DateSelectedTest, ALaterScreensCopyDestroysItselfAndTheEarlierDatesStay)
{
    Store().SetHistoryFromDate(2025y / std::chrono::May / 2d);
    DateSelected* first = DateSelected::Instance();
    WriteScreen("Next", R"({"objects": [{"name": "Dates", "components": [{"type": "DateSelected"}]}]})");
    Load("Next");
    // Runs one frame after the load before looking at which copy is left.
    engine->Step(1.0 / 60);
    // Comparing addresses shows that the original object outlived the screen change, which is also
    // what makes using `first` on the next line valid.
    EXPECT_EQ(DateSelected::Instance(), first);
    EXPECT_EQ(first->GetHistoryFromDate(), 2025y / std::chrono::May / 2d);
    int stores = 0;
    engine->ForEachObject([&](eng::SceneObject& o) {
        // A copy already marked for destruction may still be visited, so it is left out of the
        // count. The conditional applies to the whole && expression: 1 for a live store, 0
        // otherwise.
        stores += o.GetComponent<DateSelected>() != nullptr && !o.IsDestroying() ? 1 : 0;
        return true;
    });
    EXPECT_EQ(stores, 1);
}

TEST_F(DateSelectedTest, APickerSendsEveryChosenDateToTheSetterItsScreenNames)
{
    // The panel screen below has no store of its own, so the setters reach the one left from this
    // earlier screen.
    Store();
    WriteScreen("Panel", R"({"objects": [
      {"name": "HistoryFrom", "components": [{"type": "DatePicker"},
         {"type": "DateSelectedSetter", "props": {"setter": "SetHistoryFromDate"}}]},
      {"name": "ReportTo", "components": [{"type": "DatePicker"},
         {"type": "DateSelectedSetter", "props": {"setter": "SetReportToDate"}}]},
      {"name": "Odd", "components": [{"type": "DatePicker"},
         {"type": "DateSelectedSetter", "props": {"setter": "SetSomething"}}]}
    ]})");
    // Opened before the load because the unknown setter name is reported while the screen loads,
    // before any date is chosen.
    Log::Capture capture;
    Load("Panel");
    EXPECT_TRUE(capture.Contains(Log::Level::Error, "\"setter\" is \"SetSomething\""));
    auto* from = engine->Find<eng::DatePicker>("HistoryFrom");
    // With no value yet, the calendar starts at today's month, June 2025. One step back and day 3
    // give 2025-05-03.
    from->ShowPreviousMonth();
    from->Pick(3);
    // A value set from code must reach the store just as a picked day does.
    engine->Find<eng::DatePicker>("ReportTo")->SetValue(2025y / std::chrono::June / 30d);
    // This picker's setter name matched nothing, so its date must go nowhere. The unset checks
    // below would catch it landing in a neighbouring field.
    engine->Find<eng::DatePicker>("Odd")->SetValue(2025y / std::chrono::June / 1d);
    DateSelected& store = *DateSelected::Instance();
    EXPECT_EQ(store.GetHistoryFromDate(), 2025y / std::chrono::May / 3d);
    EXPECT_EQ(store.GetReportToDate(), 2025y / std::chrono::June / 30d);
    EXPECT_EQ(store.GetHistoryToDate(), DateSelected::kUnset) << "the other fields are untouched";
    EXPECT_EQ(store.GetReportFromDate(), DateSelected::kUnset);
}

TEST_F(DateSelectedTest, ADateNeverPickedGoesOutAsToday)
{
    // The replacement by today happens when the date is written for the wire; the value passed in
    // is still the unset one.
    EXPECT_EQ(services::WireDate(DateSelected::kUnset), "2025-06-25");
    EXPECT_EQ(services::WireDate(2025y / std::chrono::June / 1d), "2025-06-01");
    EXPECT_EQ(services::WireDate(2024y / std::chrono::December / 31d), "2024-12-31");
}

}  // namespace
