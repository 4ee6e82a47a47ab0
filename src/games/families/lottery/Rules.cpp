#include "games/families/lottery/Rules.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include <fmt/format.h>

#include "platform/Json.h"

namespace Families::Lottery {

namespace pj = platform::json;

namespace {

/// Exactly `n` ASCII digits at `text[at…]`, as a number.
std::optional<int> Digits(std::string_view text, std::size_t at, std::size_t n)
{
    if (text.size() < at + n) return std::nullopt;
    int value = 0;
    for (std::size_t i = at; i < at + n; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

/// The days from 1970-01-01 of a civil date (proleptic Gregorian).
long long DaysFromCivil(int y, int m, int d)
{
    y -= m <= 2 ? 1 : 0;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return static_cast<long long>(era) * 146097 + doe - 719468;
}

int IntOf(const pj::Tree& cell, const char* key)
{
    const std::int64_t v = pj::Int(cell, key);
    return v > 1000000000 || v < -1000000000 ? 0 : static_cast<int>(v);
}

struct AdvanceDrawRecord {
    std::string _id, timeopen, timeclose;
    int timestatus = 0;
};
struct AdvanceDrawResponse {
    bool success = false;
    std::string message;
    std::vector<AdvanceDrawRecord> draws;
};
struct DayResultRecord {
    std::string timeopen, timeclose, generated_time;
    pj::NumberOrText drawno;
    int booster = 0;
};
struct DayResultsRecord {
    bool success = false;
    std::string message;
    std::optional<std::vector<DayResultRecord>> ResultData;
};
TERMINAL_JSON_RECORD(AdvanceDrawRecord, _id, timeopen, timeclose, timestatus)
TERMINAL_JSON_RECORD(AdvanceDrawResponse, success, message, draws)
TERMINAL_JSON_RECORD(DayResultRecord, timeopen, timeclose, generated_time, drawno, booster)
TERMINAL_JSON_RECORD(DayResultsRecord, success, message, ResultData)

}  // namespace

TERMINAL_JSON_RECORD(StatementDay, date, userId, name, playpoints, winpoints, net, totalTickets)
TERMINAL_JSON_RECORD(StatementReply, success, message, data)
TERMINAL_JSON_RECORD(AccountSummary, startDate, endDate, userId, name, playpoints, winpoints, claim, unclaim, net, commission,
                     ntp, totalTickets, servertime)
TERMINAL_JSON_RECORD(AccountReply, success, message, data)

std::optional<double> ReadMinutesSeconds(std::string_view text)
{
    if (text.size() != 5 || text[2] != ':') return std::nullopt;
    const auto minutes = Digits(text, 0, 2);
    const auto seconds = Digits(text, 3, 2);
    if (!minutes || !seconds || *minutes > 59 || *seconds > 59) return std::nullopt;
    return static_cast<double>(*minutes * 60 + *seconds);
}

std::string HoursClock(double secondsLeft)
{
    const double whole = std::isfinite(secondsLeft) && secondsLeft > 0 ? std::floor(secondsLeft) : 0.0;
    const auto total = static_cast<long long>(std::min(whole, 1e12));
    return fmt::format("{:02}:{:02}:{:02}", (total / 3600) % 24, (total / 60) % 60, total % 60);
}

eng::Result<FormattedTimer> ReadFormattedTimer(std::string_view body)
{
    auto tree = pj::ParseObject(body);
    if (!tree) return eng::Error{tree.error()};
    FormattedTimer timer{pj::Text(*tree, "time"), 0, pj::Text(*tree, "format")};
    if (const pj::Tree* total = pj::Find(*tree, "totalTimer"); total && total->is_number()) {
        const double value = total->get<double>();
        if (std::isfinite(value)) timer.totalTimer = value;
    }
    return timer;
}

std::optional<double> SecondsOfTimer(std::string_view time, std::string_view format)
{
    std::string lowered(format);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    if (lowered == "minutes") {
        const auto colon = time.find(':');
        if (colon != std::string_view::npos && time.find(':', colon + 1) == std::string_view::npos) {
            const auto m = pj::ParseInteger(time.substr(0, colon));
            const auto s = pj::ParseInteger(time.substr(colon + 1));
            // A reply's minutes beyond a year of seconds are no draw; the bound keeps the sum defined.
            constexpr long long kBound = 1000000000;
            if (m && s && std::llabs(*m) < kBound && std::llabs(*s) < kBound)
                return std::max(0.0, static_cast<double>(*m * 60 + *s));
        }
    }
    const auto seconds = pj::ParseNumber(time);
    if (!seconds) return std::nullopt;
    return std::max(0.0, *seconds);
}

eng::Result<std::string> ReadTimeId(std::string_view body)
{
    auto tree = pj::ParseObject(body);
    if (!tree) return eng::Error{tree.error()};
    const pj::Tree* first = pj::At(pj::NonEmptyArray(pj::Find(*tree, "nextrdraw")), 0);
    return first && first->is_object() ? pj::Text(*first, "_id") : std::string{};
}

eng::Result<std::optional<std::string>> ReadDrawTimes(std::string_view body, std::string_view key)
{
    auto tree = pj::ParseObject(body);
    if (!tree) return eng::Error{tree.error()};
    const pj::Tree* draw = pj::Find(*tree, key);
    if (!draw || !draw->is_object()) return std::optional<std::string>{};
    return std::optional<std::string>{pj::Text(*draw, "timeopen") + " " + pj::Text(*draw, "timeclose")};
}

std::optional<long long> ReadDateTime(std::string_view text)
{
    if (text.size() < 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    const auto y = Digits(text, 0, 4);
    const auto m = Digits(text, 5, 2);
    const auto d = Digits(text, 8, 2);
    if (!y || !m || !d || *m < 1 || *m > 12 || *d < 1 || *d > 31) return std::nullopt;
    int hh = 0, mm = 0, ss = 0;
    if (text.size() > 10) {
        if ((text[10] != ' ' && text[10] != 'T') || (text.size() != 16 && text.size() != 19) || text[13] != ':')
            return std::nullopt;
        const auto h = Digits(text, 11, 2);
        const auto mi = Digits(text, 14, 2);
        if (!h || !mi || *h > 23 || *mi > 59) return std::nullopt;
        hh = *h;
        mm = *mi;
        if (text.size() == 19) {
            const auto s = Digits(text, 17, 2);
            if (text[16] != ':' || !s || *s > 59) return std::nullopt;
            ss = *s;
        }
    }
    return DaysFromCivil(*y, *m, *d) * 86400 + hh * 3600 + mm * 60 + ss;
}

eng::Result<std::vector<AdvanceDrawRow>> ReadAdvanceDraws(std::string_view body)
{
    auto reply = pj::ReadRecord<AdvanceDrawResponse>(body);
    if (!reply) return eng::Error{reply.error()};
    std::vector<AdvanceDrawRow> rows;
    for (const AdvanceDrawRecord& d : reply->draws) rows.push_back({d._id, d.timeopen + " " + d.timeclose, d.timestatus == 0});
    return rows;
}

std::string TicketResultState(int status, int winpoints)
{
    switch (status) {
    case 0: return "Upcoming";
    case 1: return winpoints > 0 ? "You Won" : "You Loss";
    case 3: return "Canceled";
    default: return "Unknown";
    }
}

namespace {
// The "yyyy-MM-dd" of a ticket's date ("2025-06-27", "2025-06-27 10:15:00", "2025-06-27T10:15:00.000Z").
std::optional<std::string> WireDateOf(std::string_view text)
{
    const std::string_view day = text.substr(0, std::min<std::size_t>(text.size(), 10));
    if (!ReadDateTime(day)) return std::nullopt;
    if (text.size() > 10 && text[10] != ' ' && text[10] != 'T') return std::nullopt;
    return std::string(day);
}
}  // namespace

eng::Result<TicketList> ReadTicketList(std::string_view body)
{
    auto tree = pj::ParseObject(body);
    if (!tree) return eng::Error{tree.error()};
    TicketList list;
    const pj::Tree* data = pj::Find(*tree, "data");
    if (!data || !data->is_array()) {
        list.error = "data: no list of tickets";
        return list;
    }
    for (const pj::Tree& t : *data) {
        if (!t.is_object()) {
            list.error = "data: a ticket that is no object";
            return list;
        }
        const pj::Tree* date = pj::Find(t, "date");
        std::optional<std::string> day = std::string("0001-01-01");
        if (date && !date->is_null()) day = date->is_string() ? WireDateOf(date->get_ref<const std::string&>()) : std::nullopt;
        if (!day) {
            list.error = fmt::format("String '{}' was not recognized as a valid DateTime.", pj::Text(t, "date"));
            return list;
        }
        const std::int64_t status = pj::Int(t, "status", -1);
        const std::int64_t win = pj::Int(t, "winpoints", 0);
        list.tickets.push_back({pj::Text(t, "ticketid"), *day, pj::Text(t, "timeopen") + " " + pj::Text(t, "timeclose"),
                                pj::Text(t, "playpoints"),
                                TicketResultState(status < INT32_MIN || status > INT32_MAX ? -1 : static_cast<int>(status),
                                                  win > 0 ? 1 : 0)});
    }
    return list;
}

eng::Result<StatementReply> ReadStatement(std::string_view body) { return pj::ReadRecord<StatementReply>(body); }

eng::Result<AccountReply> ReadAccount(std::string_view body) { return pj::ReadRecord<AccountReply>(body); }

eng::Result<DayResultsReply> ReadDayResults(std::string_view body)
{
    auto reply = pj::ReadRecordIgnoreCase<DayResultsRecord>(body);
    if (!reply) return eng::Error{reply.error()};
    DayResultsReply out{reply->success, reply->message, std::nullopt};
    if (reply->ResultData) {
        out.ResultData.emplace();
        for (const DayResultRecord& r : *reply->ResultData)
            out.ResultData->push_back({r.timeopen, r.timeclose, r.generated_time, r.drawno.text, r.booster});
    }
    return out;
}

eng::Result<std::string> DayResultTime(const DayResult& result)
{
    if (result.timeopen.empty()) return std::string("--:--");
    if (result.timeopen.size() < 5) return eng::Error{fmt::format("timeopen '{}' is shorter than five characters", result.timeopen)};
    return result.timeopen.substr(0, 5) + " " + result.timeclose;
}

std::optional<std::string> BoosterText(int booster)
{
    if (booster < 2) return std::nullopt;
    return std::to_string(booster) + "x";
}

eng::Result<Grid> ReadGrid(std::string_view body)
{
    auto tree = pj::ParseObject(body);
    if (!tree) return eng::Error{tree.error()};
    Grid grid;
    const pj::Tree* data = pj::NonEmptyArray(pj::Find(*tree, "data"));
    if (!pj::Bool(*tree, "success") || !data) return grid;
    std::vector<std::pair<long long, GridCell>> dated;
    for (const pj::Tree& row : *data) {
        if (!row.is_array()) continue;
        for (const pj::Tree& cell : row) {
            if (!cell.is_object()) continue;
            GridCell c{pj::Text(cell, "drawno"), pj::Text(cell, "timeopen"), pj::Text(cell, "timeclose"),
                       pj::Text(cell, "date"), IntOf(cell, "booster"), IntOf(cell, "randomvalue")};
            if (c.drawno.empty()) continue;
            const auto when = ReadDateTime(c.date);
            if (!when) return eng::Error{fmt::format("String '{}' was not recognized as a valid DateTime.", c.date)};
            dated.emplace_back(*when, std::move(c));
        }
    }
    if (dated.empty()) {
        grid.outcome = Grid::Outcome::NoValid;
        return grid;
    }
    std::stable_sort(dated.begin(), dated.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    grid.outcome = Grid::Outcome::Cells;
    for (auto& [when, cell] : dated) grid.cells.push_back(std::move(cell));
    return grid;
}

}  // namespace Families::Lottery
