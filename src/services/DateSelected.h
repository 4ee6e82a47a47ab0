#pragma once
// The dates the retailer picks on the screens' date pickers, kept for the whole run: the from and
// to dates of a game's ticket-history view, of its account-report view and of the lobby's totals
// panel, and one single date for the day-results panels. One instance survives every screen; a
// later copy destroys itself, so the values picked earlier stay in force. Nothing is saved.

#include <chrono>
#include <string>

#include "engine/Singleton.h"

namespace eng {
class Props;
}

class DateSelected final : public eng::Surviving<DateSelected> {
public:
    using Date = std::chrono::year_month_day;

    /// What every field holds until its setter runs: 1 January of year 1.
    static constexpr Date kUnset{std::chrono::year{1}, std::chrono::January, std::chrono::day{1}};

    // Each setter stores its date unchanged and logs it; each getter logs and returns it.
    void SetHistoryFromDate(const Date& date);
    void SetHistoryToDate(const Date& date);
    void SetReportFromDate(const Date& date);
    void SetReportToDate(const Date& date);
    void SetMenuInfoFromDate(const Date& date);
    void SetMenuInfoToDate(const Date& date);
    void SetSingleDate(const Date& date);
    Date GetHistoryFromDate() const;
    Date GetHistoryToDate() const;
    Date GetReportFromDate() const;
    Date GetReportToDate() const;
    Date GetMenuInfoFromDate() const;
    Date GetMenuInfoToDate() const;
    Date GetSingleDate() const;

private:
    Date _historyfromDate = kUnset;
    Date _historytoDate = kUnset;
    Date _reportfromDate = kUnset;
    Date _reporttoDate = kUnset;
    Date _menuInfoFromDate = kUnset;
    Date _menuInfoToDate = kUnset;
    Date _singleDate = kUnset;
};

namespace services {

/// "yyyy-MM-dd" of a date as a request sends it: a date never picked (DateSelected::kUnset) is
/// sent as today, so a view never asks the server for year 1.
std::string WireDate(const DateSelected::Date& date);

/// Why a range of two "yyyy-MM-dd" dates cannot be asked for ("" when it can): its start lies
/// after its end. Every panel that takes a range asks this before it sends anything.
std::string RangeRefusal(const std::string& from, const std::string& to);

}  // namespace services
