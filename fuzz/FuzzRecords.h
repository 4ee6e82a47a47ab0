#pragma once
// Records shaped like the server's replies (texts, numbers, bools, nested lists, optionals,
// loose numbers), shared by the JSON fuzz targets.

#include "platform/Json.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace fuzzrecords {

struct Item {
    std::string drawno;
    std::int32_t booster = 0;
    std::uint8_t small = 0;
    float drawtotal = 0;
    double amount = 0;
    std::optional<bool> flag;
    bool operator==(const Item&) const = default;
};
TERMINAL_JSON_RECORD(Item, drawno, booster, small, drawtotal, amount, flag)

struct Reply {
    bool success = false;
    std::string message;
    std::int64_t count = 0;
    std::vector<Item> data;
    std::vector<std::vector<std::string>> grid;
    std::map<std::string, int> totals;
    platform::json::NumberOrText balance;
    platform::json::Tree extra;
    std::optional<Item> ticketData;
    bool operator==(const Reply&) const = default;
};
TERMINAL_JSON_RECORD(Reply, success, message, count, data, grid, totals, balance, extra, ticketData)

}  // namespace fuzzrecords
