#pragma once
// The bet labels of the games on the roulette's bet book: how a position's covered numbers become
// the label its stake is sent and restored under ("17", "1-2", "0-00"), how a restored label finds
// its position again, the cents of a restored stake, and a ticket's points per number in rank order.
// 37 stands for double zero wherever numbers are floats; "00" wherever they are texts.

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Json.h"

namespace Families::Roulette {

/// Double zero among a position's covered numbers.
inline constexpr float kDoubleZero = 37.0f;

/// True when `value` is 37 within a relative tolerance of 1e-6.
bool IsDoubleZero(float value);
/// A covered number as text: "00" for double zero, otherwise its whole part in decimal.
std::string NumberText(float value);
/// The label of a position: its covered numbers in its own order, joined by "-" ("0-00").
std::string LabelOf(const std::vector<float>& betValues);
/// True when `label`'s numbers ("00" read as 37) and the position's numbers are the same
/// multiset: same count, and equal texts once both are sorted.
bool CoversSameNumbers(std::string_view label, const std::vector<float>& betValues);
/// A restored stake: `amount` x 100 rounded half to even, divided by 100, in single precision.
float RoundToCents(float amount);

/// A ticket's draw number rank: 37 for "00", the integer of a decimal integer text, otherwise
/// after every number.
int SortOrder(std::string_view drawNo);
/// Points as "0.##": at most two decimals, halves away from zero, no trailing zeros (3.3333 ->
/// "3.33", 10 -> "10", 2.5 -> "2.5").
std::string PointsText(double points);
/// The decimals of a ticket's points: each figure is off by less than 0.00005, so even the 38
/// numbers of a full table add up to the ticket's stake to the cent.
inline constexpr int kTicketDecimals = 4;
/// Points on a ticket: as `PointsText` with up to `kTicketDecimals` decimals, so the shares of a
/// stake split over several numbers add up to it (10 on three numbers prints 3.3333 three times).
std::string TicketPointsText(double points);
/// The ticket's items: the numbers with points above 0 in rank order (0 … 36, "00", the rest by
/// text), each with its ticket points text.
std::vector<std::pair<std::string, std::string>> TicketItems(const std::map<std::string, double>& points);

/// A row's number under `key`: a number, or a text holding one; anything else (missing included,
/// a row that is no object) counts 0.
double RowNumber(const platform::json::OrderedTree& row, const char* key);
/// A row's text under `key`: a text as it is, a number as its JSON text; anything else is empty.
std::string RowText(const platform::json::OrderedTree& row, const char* key);

}  // namespace Families::Roulette
