/*
 * Keeps the picked dates in memory and logs every store and every read, so the log shows which
 * date a request was built from. The setters and getters are single calls into Store and Return,
 * differing in the field and the log prefix. No setter compares a From date with its To date; a
 * caller turns both into text with WireDate first and then asks RangeRefusal, so that an unpicked
 * end is compared as today.
 */
#include "services/DateSelected.h"

#include <string_view>

#include "engine/Controls.h"
#include "engine/Log.h"

namespace {

// The field is assigned before the log line is formatted from it, so the log shows the value now
// held.
void Store(DateSelected::Date& field, const DateSelected::Date& date, std::string_view prefix)
{
    field = date;
    Log::Info("{}{}", prefix, eng::FormatDate(field));
}

// A field whose setter has not run comes back as kUnset; replacing it with today is left to
// WireDate.
DateSelected::Date Return(const DateSelected::Date& field, std::string_view prefix)
{
    Log::Info("{}{}", prefix, eng::FormatDate(field));
    return field;
}

}  // namespace

void DateSelected::SetHistoryFromDate(const Date& date) { Store(_historyfromDate, date, "[DateSelected History] FROM date set to: "); }
void DateSelected::SetHistoryToDate(const Date& date) { Store(_historytoDate, date, "[DateSelected History] TO date set to: "); }
void DateSelected::SetReportFromDate(const Date& date)
{
    Store(_reportfromDate, date, "[DateSelected Report] FROM date set to current date: ");
}
void DateSelected::SetReportToDate(const Date& date) { Store(_reporttoDate, date, "[DateSelected Report] TO date set to current date: "); }
void DateSelected::SetMenuInfoFromDate(const Date& date) { Store(_menuInfoFromDate, date, "[DateSelected MenuInfo] FROM date set to: "); }
void DateSelected::SetMenuInfoToDate(const Date& date) { Store(_menuInfoToDate, date, "[DateSelected MenuInfo] TO date set to: "); }
void DateSelected::SetSingleDate(const Date& date) { Store(_singleDate, date, "[DateSelected] SINGLE date set to: "); }

DateSelected::Date DateSelected::GetHistoryFromDate() const { return Return(_historyfromDate, "[DateSelected] Returning FROM date: "); }
DateSelected::Date DateSelected::GetHistoryToDate() const { return Return(_historytoDate, "[DateSelected] Returning TO date: "); }
DateSelected::Date DateSelected::GetReportFromDate() const { return Return(_reportfromDate, "[DateSelected] Returning REPORT FROM date: "); }
DateSelected::Date DateSelected::GetReportToDate() const { return Return(_reporttoDate, "[DateSelected] Returning REPORT TO date: "); }
DateSelected::Date DateSelected::GetMenuInfoFromDate() const
{
    return Return(_menuInfoFromDate, "[DateSelected] Returning MENU INFO FROM date: ");
}
DateSelected::Date DateSelected::GetMenuInfoToDate() const { return Return(_menuInfoToDate, "[DateSelected] Returning MENU INFO TO date: "); }
DateSelected::Date DateSelected::GetSingleDate() const { return Return(_singleDate, "[DateSelected] Returning SINGLE date: "); }

namespace services {

// Today is looked up at each call and not written back, so an unpicked date moves on with the
// calendar when the program runs past midnight.
std::string WireDate(const DateSelected::Date& date)
{
    return eng::FormatDate(date == DateSelected::kUnset ? eng::DatePicker::Today() : date);
}

// Equal dates pass, so one day is a valid range. Zero padding makes the text order work:
// "2024-09-30" sorts before "2024-10-01". From "2024-10-02" with To "2024-10-01" gives the
// message.
std::string RangeRefusal(const std::string& from, const std::string& to)
{
    // "yyyy-MM-dd" texts sort as their dates do.
    if (from <= to) return {};
    return "From " + from + " is after To " + to + ": choose a From date on or before the To date.";
}

}  // namespace services
