/*
 * Turns reply bodies into typed records, and records or single values into JSON text. The plain
 * readers hand the body straight to the platform's record reader; the balance passes through an
 * intermediate record because its value may be a number or a text, and the device check walks the
 * parsed tree by key. A failed read comes back as an error in the result, never as a half-filled
 * record. The functions keep no state between calls.
 */
#include "shell/Records.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "platform/Numbers.h"

namespace shell {
namespace {

namespace pj = platform::json;

/// The balance as it arrives, before it is taken as whole points.
struct BalanceReply {
    bool success = false;
    // Its text stays empty when the reply carries no balance, which is what ReadBalanceResponse
    // tests for.
    pj::NumberOrText balance;
};
TERMINAL_JSON_RECORD(BalanceReply, success, balance)

}  // namespace

eng::Result<LoginResponse> ReadLoginResponse(std::string_view body)
{
    return pj::ReadRecord<LoginResponse>(body);
}

eng::Result<LogoutResponse> ReadLogoutResponse(std::string_view body)
{
    return pj::ReadRecord<LogoutResponse>(body);
}

eng::Result<BalanceResponse> ReadBalanceResponse(std::string_view body)
{
    auto reply = pj::ReadRecord<BalanceReply>(body);
    if (!reply)
        return eng::Error{reply.error()};
    BalanceResponse out;
    out.success = reply->success;
    // `success` is already copied, so a refusal without a balance still reaches the caller as a
    // readable reply.
    if (reply->balance.text.empty())
        return out;
    const auto number = platform::ParseGroupedNumber(reply->balance.text);
    // The bound lies below the largest 64-bit integer, about 9.22e18, so the cast that follows
    // stays in range.
    if (!number || std::fabs(*number) >= 9.0e18)
        return eng::Error{fmt::format("balance: not a number: {}", reply->balance.text)};
    // A parsed 12.9 becomes 12 and -12.9 becomes -12.
    out.balance = static_cast<std::int64_t>(std::trunc(*number));
    return out;
}

eng::Result<GameListWrapper> ReadGameListWrapper(std::string_view text)
{
    return pj::ReadRecord<GameListWrapper>(text);
}

eng::Result<std::vector<StatusResponseData>> ReadStatusResponseList(const nlohmann::json& args)
{
    if (!args.is_array())
        return eng::Error{fmt::format("the argument list is not an array but {}", args.type_name())};
    // A server may emit the list as the event's arguments or as one argument that is the list;
    // both say the same, and a clash must not be missed for the shape it came in.
    const nlohmann::json& elements = args.size() == 1 && args.front().is_array() ? args.front() : args;
    // Both [a, b] and [[a, b]] give two records here, and [] gives none.
    std::vector<StatusResponseData> list;
    list.reserve(elements.size());
    for (const auto& element : elements) {
        if (element.is_null()) {
            // The null keeps its place as a default record, not logged in and with empty texts, so
            // the result is as long as the input.
            list.emplace_back();
            continue;
        }
        auto item = pj::FromTree<StatusResponseData>(element);
        // One unreadable element fails the whole list; the records read before it are dropped.
        if (!item)
            return eng::Error{item.error()};
        list.push_back(std::move(*item));
    }
    return list;
}

eng::Result<std::string> ReadDeviceCheckDeviceId(std::string_view body)
{
    auto root = pj::ParseObject(body);
    if (!root)
        return eng::Error{root.error()};
    if (const pj::Tree* status = pj::Find(*root, "status")) {
        // Converted the way a token tree converts a value to a boolean; the value is not used.
        const bool convertible =
            status->is_boolean() || status->is_number() ||
            (status->is_string() && (*status == "true" || *status == "false" || *status == "True" || *status == "False"));
        // Any number passes, but a text must match one of the four spellings: "TRUE" or "1" as
        // text fails.
        if (!convertible)
            return eng::Error{fmt::format("status: cannot convert {} to a boolean", pj::Dump(*status))};
    }
    return pj::Text(*root, "deviceId");
}

std::string WriteLoginBody(std::string_view username, std::string_view password, std::string_view deviceId,
                           std::string_view userDevice)
{
    // The ordered tree keeps the order of assignment, so these lines fix the key order; the JSON
    // library's default object would sort the keys.
    pj::OrderedTree o = pj::OrderedTree::object();
    o["username"] = username;
    o["password"] = password;
    o["deviceId"] = deviceId;
    o["userDevice"] = userDevice;
    return pj::Dump(o);
}

std::string WriteLoginBodyForLog(std::string_view username, std::string_view deviceId, std::string_view userDevice)
{
    // Built apart from WriteLoginBody, so a new login field has to be added in both places.
    pj::OrderedTree o = pj::OrderedTree::object();
    o["username"] = username;
    o["deviceId"] = deviceId;
    o["userDevice"] = userDevice;
    return pj::Dump(o);
}

std::string WriteGameListWrapper(const std::vector<GameInfo>& games)
{
    return pj::WriteRecord(GameListWrapper{games});
}

pj::OrderedTree UserIdPayload(std::string_view userId, std::string_view deviceId)
{
    pj::OrderedTree o = pj::OrderedTree::object();
    o["userId"] = userId;
    o["deviceId"] = deviceId;
    return o;
}

std::string LoginFailureText(std::string_view clientError, std::string_view body)
{
    if (body.empty())
        return std::string(clientError);
    const auto reply = ReadLoginResponse(body);
    // The whole record must read, so a mistyped field elsewhere in the body also makes the raw
    // body the shown text, even if it holds a message.
    if (!reply)
        return std::string(body);
    return LoginRefusedText(*reply);
}

std::string LoginRefusedText(const LoginResponse& reply)
{
    return reply.message.empty() ? std::string("Login failed") : reply.message;
}

}  // namespace shell
