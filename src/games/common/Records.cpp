#include "games/common/Records.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "games/common/Text.h"

namespace Common {

using nlohmann::json;

namespace {

/// A reading failure inside a typed record; turned into the Result's message.
struct BadField : std::runtime_error {
    using std::runtime_error::runtime_error;
};

json ParseObject(std::string_view body)
{
    json j = json::parse(body.begin(), body.end());
    if (!j.is_object()) throw BadField(fmt::format("expected a JSON object, found {}", j.type_name()));
    return j;
}

/// The text of any token, the way a token tree prints it ("7", "120.5", "True").
std::string TokenText(const json& v)
{
    switch (v.type()) {
    case json::value_t::string: return v.get<std::string>();
    case json::value_t::boolean: return v.get<bool>() ? "True" : "False";
    case json::value_t::number_integer: return std::to_string(v.get<std::int64_t>());
    case json::value_t::number_unsigned: return std::to_string(v.get<std::uint64_t>());
    case json::value_t::number_float: return PlainNumber(v.get<double>());
    case json::value_t::null: return {};
    default: return v.dump(-1, ' ', false, json::error_handler_t::replace);
    }
}

const json* Member(const json& obj, const char* key)
{
    if (!obj.is_object()) return nullptr;
    const auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return nullptr;
    return &*it;
}

void ReadText(const json& obj, const char* key, std::string& out)
{
    const json* v = Member(obj, key);
    if (!v) return;
    if (v->is_string() || v->is_number() || v->is_boolean()) out = TokenText(*v);
    else throw BadField(fmt::format("key '{}': expected text, found {}", key, v->type_name()));
}

void ReadInt(const json& obj, const char* key, int& out)
{
    const json* v = Member(obj, key);
    if (!v) return;
    double d = 0;
    bool ok = false;
    if (v->is_number_integer() || v->is_number_unsigned()) {
        d = v->get<double>();
        ok = true;
    } else if (v->is_number_float()) {
        d = v->get<double>();
        ok = std::floor(d) == d;
    } else if (v->is_string()) {
        if (auto n = ParseInt(v->get<std::string>())) { d = static_cast<double>(*n); ok = true; }
    }
    if (!ok || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
        throw BadField(fmt::format("key '{}': expected an integer, found {}", key, v->type_name()));
    out = static_cast<int>(d);
}

void ReadBool(const json& obj, const char* key, bool& out)
{
    const json* v = Member(obj, key);
    if (!v) return;
    if (v->is_boolean()) { out = v->get<bool>(); return; }
    throw BadField(fmt::format("key '{}': expected true or false, found {}", key, v->type_name()));
}

/// Token-tree reading of a flag: true only for JSON true.
bool TokenBool(const json& obj, const char* key)
{
    const json* v = Member(obj, key);
    return v && v->is_boolean() && v->get<bool>();
}

/// Token-tree reading of a float: numbers and numeric text; `fallback` when missing.
float TokenFloat(const json& obj, const char* key, float fallback)
{
    const json* v = Member(obj, key);
    if (!v) return fallback;
    std::optional<double> value;
    if (v->is_number()) value = v->get<double>();
    else if (v->is_string()) value = ParseFloat(v->get<std::string>());
    if (value && std::isfinite(static_cast<float>(*value))) return static_cast<float>(*value);
    throw BadField(fmt::format("key '{}': expected a number, found {}", key, v->type_name()));
}

/// A typed record's float: as TokenFloat, the field keeping its value when the key is missing.
void ReadFloat(const json& obj, const char* key, float& out) { out = TokenFloat(obj, key, out); }

long long TokenInt(const json& obj, const char* key)
{
    const json* v = Member(obj, key);
    if (!v) return 0;
    if (v->is_number_integer()) return v->get<std::int64_t>();
    if (v->is_number_unsigned()) {
        const auto u = v->get<std::uint64_t>();
        if (u <= static_cast<std::uint64_t>(std::numeric_limits<long long>::max())) return static_cast<long long>(u);
    }
    if (v->is_number_float()) {
        const double d = v->get<double>();
        if (std::isfinite(d) && std::fabs(d) < 9.0e18) return static_cast<long long>(d);
    }
    if (v->is_string()) {
        if (auto n = ParseInt(v->get<std::string>())) return *n;
    }
    throw BadField(fmt::format("key '{}': expected an integer, found {}", key, v->type_name()));
}

std::string TokenString(const json& obj, const char* key)
{
    const json* v = Member(obj, key);
    return v ? TokenText(*v) : std::string{};
}

std::optional<std::string> TokenOptString(const json& obj, const char* key)
{
    const json* v = Member(obj, key);
    if (!v) return std::nullopt;
    return TokenText(*v);
}

/// The first element of `key` when it is a non-empty array; nullptr otherwise.
const json* FirstOf(const json& obj, const char* key)
{
    const json* v = Member(obj, key);
    return v && v->is_array() && !v->empty() ? &(*v)[0] : nullptr;
}

/// Appends `read` of each element of `key` to `out`; a missing key leaves `out` as it is.
template <class T, class F>
void ReadList(const json& obj, const char* key, std::vector<T>& out, F read)
{
    const json* v = Member(obj, key);
    if (!v) return;
    if (!v->is_array()) throw BadField(fmt::format("key '{}': expected a list", key));
    for (const auto& e : *v) out.push_back(read(e));
}

DrawResult ReadDrawResult(const json& j)
{
    if (!j.is_object()) throw BadField("a draw result is not an object");
    DrawResult r;
    ReadText(j, "drawno", r.drawno);
    ReadText(j, "color", r.color);
    ReadText(j, "joker", r.joker);
    ReadText(j, "type", r.type);
    ReadInt(j, "booster", r.booster);
    ReadInt(j, "randomvalue", r.randomvalue);
    ReadText(j, "timeopen", r.timeopen);
    ReadText(j, "timeclose", r.timeclose);
    return r;
}

SimpleDraw ReadSimpleDraw(const json& j)
{
    if (!j.is_object()) throw BadField("a draw is not an object");
    SimpleDraw d;
    ReadText(j, "drawno", d.drawno);
    ReadFloat(j, "drawqty", d.drawqty);
    ReadFloat(j, "drawtotal", d.drawtotal);
    ReadText(j, "label", d.label);
    return d;
}

/// Parses `body` as a JSON object and runs `read` on it, turning every failure into the Result's message.
template <class T, class F>
eng::Result<T> ReadObject(std::string_view body, F&& read)
{
    try {
        return read(ParseObject(body));
    } catch (const std::exception& e) {
        return eng::Error{e.what()};
    }
}

/// A float as the JSON number of its shortest text, so 0.1f is written 0.1 and not 0.100000001.
double WireNumber(float f)
{
    const auto value = ParseFloat(PlainNumber(static_cast<double>(f)));
    return value ? *value : static_cast<double>(f);
}

std::string Dump(const nlohmann::ordered_json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

}  // namespace

eng::Result<TimeApiResponse> ReadTimeApiResponse(std::string_view body)
{
    return ReadObject<TimeApiResponse>(body, [](const json& j) {
        TimeApiResponse r;
        ReadText(j, "time", r.time);
        ReadFloat(j, "totalTimer", r.totalTimer);
        ReadText(j, "gameId", r.gameId);
        ReadText(j, "type", r.type);
        return r;
    });
}

eng::Result<DrawResultResponse> ReadDrawResultResponse(std::string_view body)
{
    return ReadObject<DrawResultResponse>(body, [](const json& j) {
        DrawResultResponse r;
        ReadBool(j, "success", r.success);
        ReadList(j, "data", r.data, ReadDrawResult);
        return r;
    });
}

eng::Result<CreateBetBody> ReadCreateBetBody(std::string_view body)
{
    return ReadObject<CreateBetBody>(body, [](const json& j) {
        CreateBetBody b;
        ReadText(j, "userId", b.userId);
        ReadText(j, "adminId", b.adminId);
        ReadText(j, "gameId", b.gameId);
        ReadText(j, "totalBet", b.totalBet);
        ReadList(j, "draws", b.draws, ReadSimpleDraw);
        return b;
    });
}

std::string WriteCreateBetBody(const CreateBetBody& body, const LineCodec& codec)
{
    nlohmann::ordered_json j;
    j["userId"] = body.userId;
    j["adminId"] = body.adminId;
    j["gameId"] = body.gameId;
    if (body.timeid) j["timeid"] = *body.timeid;
    j["totalBet"] = body.totalBet;
    j["draws"] = nlohmann::ordered_json::array();
    const bool whole = codec.shape == LineShape::Integer;
    for (const auto& d : body.draws) {
        nlohmann::ordered_json e;
        e["drawno"] = d.drawno;
        if (whole) {
            e[codec.qtyKey] = std::llround(static_cast<double>(d.drawqty));
            e["drawtotal"] = std::llround(static_cast<double>(d.drawtotal));
        } else {
            e[codec.qtyKey] = WireNumber(d.drawqty);
            e["drawtotal"] = WireNumber(d.drawtotal);
            e["label"] = d.label;
        }
        j["draws"].push_back(std::move(e));
    }
    return Dump(j);
}

std::string WriteClaimBody(const ClaimBody& body)
{
    nlohmann::ordered_json j;
    j["ticketid"] = body.ticketid;
    j["id"] = body.id;
    return Dump(j);
}

eng::Result<float> ReadBalance(std::string_view body)
{
    return ReadObject<float>(body, [](const json& j) {
        const json* v = Member(j, "balance");
        const std::string text = v ? TokenText(*v) : std::string("0");
        const auto value = ParseFloat(text);
        return value && std::isfinite(*value) ? static_cast<float>(*value) : 0.0f;
    });
}

eng::Result<std::string> ReadDeviceCheck(std::string_view body)
{
    return ReadObject<std::string>(body, [](const json& j) {
        (void)TokenBool(j, "status");
        return TokenString(j, "deviceId");
    });
}

eng::Result<NextDrawReply> ReadNextDraw(std::string_view body)
{
    return ReadObject<NextDrawReply>(body, [](const json& j) {
        NextDrawReply r;
        if (const json* first = FirstOf(j, "data")) {
            r.hasData = true;
            r.timeopen = TokenString(*first, "timeopen");
            r.timeclose = TokenString(*first, "timeclose");
        }
        return r;
    });
}

eng::Result<WinResultReply> ReadWinResult(std::string_view body)
{
    return ReadObject<WinResultReply>(body, [](const json& j) {
        WinResultReply r;
        if (const json* first = FirstOf(j, "data")) {
            r.hasData = true;
            r.drawno = TokenString(*first, "drawno");
            const json* booster = Member(*first, "booster");
            if (booster && booster->is_number_integer()) r.booster = booster->get<std::int64_t>();
            r.boosterIsOne = r.booster == 1;
        }
        return r;
    });
}

eng::Result<CreateBetReply> ReadCreateBetReply(std::string_view body, TicketDataShape shape)
{
    return ReadObject<CreateBetReply>(body, [shape](const json& j) {
        CreateBetReply r;
        if (const json* ticket = Member(j, "ticketData")) {
            if (shape == TicketDataShape::Array) {
                if (!ticket->is_array()) throw BadField(fmt::format("key 'ticketData': expected a list, found {}", ticket->type_name()));
                if (!ticket->empty()) r.ticketid = TokenString((*ticket)[0], "ticketid");
            } else {
                if (!ticket->is_object()) throw BadField(fmt::format("key 'ticketData': expected an object, found {}", ticket->type_name()));
                r.ticketid = TokenString(*ticket, "ticketid");
            }
        }
        return r;
    });
}

eng::Result<PrintTicketReply> ReadPrintTicket(std::string_view body)
{
    return ReadObject<PrintTicketReply>(body, [](const json& j) {
        PrintTicketReply r;
        r.success = TokenBool(j, "success");
        if (const json* first = FirstOf(j, "ticketData")) {
            r.hasTicket = true;
            r.drawtime = TokenString(*first, "drawtime");
            r.ticketTime = TokenString(*first, "ticketTime");
            r.playpoints = TokenString(*first, "playpoints");
        }
        const json* draws = Member(j, "drawData");
        if (draws && draws->is_array()) {
            for (const auto& e : *draws) r.drawData.push_back({TokenString(e, "drawno"), TokenInt(e, "drawtotal")});
        }
        return r;
    });
}

eng::Result<MessageReply> ReadMessageReply(std::string_view body)
{
    return ReadObject<MessageReply>(body, [](const json& j) {
        return MessageReply{TokenBool(j, "success"), TokenOptString(j, "message")};
    });
}

eng::Result<TempWinReply> ReadTempWin(std::string_view body)
{
    return ReadObject<TempWinReply>(body, [](const json& j) {
        return TempWinReply{TokenBool(j, "success"), TokenFloat(j, "winamount", 0), TokenFloat(j, "playamount", 0)};
    });
}

eng::Result<DrawBalanceReply> ReadDrawBalance(std::string_view body)
{
    return ReadObject<DrawBalanceReply>(body, [](const json& j) {
        DrawBalanceReply r;
        r.success = TokenBool(j, "success");
        if (const json* data = Member(j, "data")) {
            r.timeopen = TokenString(*data, "timeopen");
            r.timeclose = TokenString(*data, "timeclose");
            r.drawno = TokenString(*data, "drawno");
        }
        return r;
    });
}

eng::Result<PreviousBetsReply> ReadPreviousBets(std::string_view body)
{
    return ReadObject<PreviousBetsReply>(body, [](const json& j) {
        PreviousBetsReply r;
        const json* data = Member(j, "data");
        if (!TokenBool(j, "success") || !data || !data->is_array()) return r;
        r.accepted = true;
        r.empty = data->empty();
        for (const auto& e : *data) {
            const long long qty = TokenInt(e, "sumDrawQty");
            std::string drawno = TokenString(e, "drawno");
            if (qty > 0 && !drawno.empty()) {
                const int clamped = qty > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(qty);
                r.kept.push_back({std::move(drawno), clamped});
            }
        }
        return r;
    });
}

eng::Result<TicketDetailsReply> ReadTicketDetails(std::string_view body)
{
    return ReadObject<TicketDetailsReply>(body, [](const json& j) {
        TicketDetailsReply r;
        r.success = TokenBool(j, "success");
        r.message = TokenOptString(j, "message");
        if (const json* data = Member(j, "data")) {
            r.ticketId = TokenString(*data, "ticketId");
            r.playPoints = TokenString(*data, "playPoints");
            r.winPoints = TokenString(*data, "winPoints");
            r.drawno = TokenString(*data, "drawno");
        }
        return r;
    });
}

}  // namespace Common
