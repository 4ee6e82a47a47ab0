#include "games/common/SaleCheck.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/Http.h"

namespace Common {

namespace {

using json = nlohmann::json;

/// The parsed object, or a discarded value when `body` is not one JSON object.
json ParseObjectOrNothing(std::string_view body)
{
    json j = json::parse(body.begin(), body.end(), nullptr, false);
    return j.is_object() ? j : json(json::value_t::discarded);
}

std::string TextOf(const json& j, const char* key)
{
    const auto it = j.find(key);
    if (it == j.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number_integer()) return std::to_string(it->get<long long>());
    return {};
}

/// A draw time as the server may space or case it: "09:45 PM", "09:45PM" and "09:45 pm" agree.
std::string DrawKey(std::string_view text)
{
    std::string key;
    for (const char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) key.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    return key;
}

}  // namespace

SaleVerdict JudgeCreateBet(bool replied, long status, std::string_view body, TicketDataShape shape, bool needsTicketId)
{
    if (!replied || status <= 0) return {SaleAnswer::Unknown, {}, {}};
    const json j = ParseObjectOrNothing(body);
    const std::string message = j.is_object() ? TextOf(j, "message") : std::string{};
    // An error status is an answer that says no, whatever its body holds.
    if (status >= 400) return {SaleAnswer::Refused, {}, message};
    if (!j.is_object()) return {SaleAnswer::Unknown, {}, {}};
    const auto ok = j.find("success");
    const bool saysYes = ok != j.end() && ok->is_boolean() && ok->get<bool>();
    if (ok != j.end() && ok->is_boolean() && !saysYes) return {SaleAnswer::Refused, {}, message};
    const auto reply = ReadCreateBetReply(body, shape);
    if (!reply) {
        // A reply that breaks its own shape names no ticket the terminal can trust; where a
        // ticket is needed the server may still hold the sale.
        return needsTicketId ? SaleVerdict{SaleAnswer::Unknown, {}, {}} : SaleVerdict{SaleAnswer::Sold, {}, {}};
    }
    // A yes without its ticket is no refusal: the server may hold a sale whose ticket must print.
    if (needsTicketId && reply->ticketid.empty())
        return saysYes ? SaleVerdict{SaleAnswer::Unknown, {}, {}} : SaleVerdict{SaleAnswer::Refused, {}, message};
    return {SaleAnswer::Sold, reply->ticketid, {}};
}

SaleVerdict JudgeCreateBet(const platform::HttpResponse& reply, TicketDataShape shape, bool needsTicketId)
{
    if (reply.status == 0 && !reply.outcomeUnknown) return {SaleAnswer::NotSent, {}, {}};
    return JudgeCreateBet(reply.status != 0, reply.status, reply.body, shape, needsTicketId);
}

SaleLookup FindSaleInHistory(std::string_view historyBody, const PendingSale& sale, const std::vector<std::string>& known)
{
    const json j = ParseObjectOrNothing(historyBody);
    if (!j.is_object()) return {};
    const auto ok = j.find("success");
    if (ok == j.end() || !ok->is_boolean() || !ok->get<bool>()) return {};
    const auto data = j.find("data");
    if (data == j.end() || data->is_null()) return {HistoryMatch::NotFound, {}};
    if (!data->is_array()) return {};
    const long long stake = std::llround(sale.total);
    const std::string draw = DrawKey(sale.drawTime);
    for (const json& item : *data) {  // newest first: the first match is the latest sale
        if (!item.is_object()) return {};
        const std::string id = TextOf(item, "ticketId");
        if (id.empty() || std::find(known.begin(), known.end(), id) != known.end()) continue;
        const auto played = item.find("played");
        if (played == item.end() || !played->is_number()) continue;
        if (std::llround(played->get<double>()) != stake) continue;
        const auto statusIt = item.find("status");
        if (statusIt != item.end() && statusIt->is_number_integer() && statusIt->get<long long>() == 3) continue;  // cancelled
        if (!draw.empty() && DrawKey(TextOf(item, "drawtime")) != draw) continue;
        return {HistoryMatch::Found, id};
    }
    return {HistoryMatch::NotFound, {}};
}

}  // namespace Common
