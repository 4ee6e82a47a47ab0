/*
 * Converts between the server's JSON texts and the program's plain records, in both directions.
 * Fixed layouts go through ReadTyped, which fills a wire struct and then copies it into the public
 * type. Looser replies go through ReadObject, whose callbacks pick members from a parsed tree with
 * the Token helpers; a BadField thrown there becomes the Result's error. In those replies a
 * missing or null member mostly gives a default, while a number of the wrong kind fails the whole
 * reply. The writers build ordered trees, passing bet amounts through WireNumber or rounding them
 * to whole numbers.
 */
#include "games/common/Records.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include <fmt/format.h>

#include "games/common/Text.h"
#include "platform/Json.h"
#include "platform/Numbers.h"

namespace Common {

namespace pj = platform::json;
using json = pj::Tree;

namespace {

/// A reading failure inside a typed record; turned into the Result's message.
struct BadField : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Throws instead of returning a Result, so that callbacks can read straight through; call it
// inside ReadObject, which catches.
json ParseObject(std::string_view body)
{
    auto tree = pj::ParseObject(body);
    if (!tree) throw BadField(tree.error());
    return std::move(*tree);
}

/// The text of any token, the way a token tree prints it ("7", "120.5", "True").
std::string TokenText(const json& v)
{
    // Null becomes an empty text, and a list or object becomes its compact JSON. The replace
    // handler puts a substitute character in place of invalid UTF-8, where the default handler
    // would throw.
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

// A missing key, a null value and a parent that is no object all give nullptr, so callers can pass
// list entries without checking their type. The pointer refers into the tree and must not outlive
// it.
const json* Member(const json& obj, const char* key)
{
    if (!obj.is_object()) return nullptr;
    const auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return nullptr;
    return &*it;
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
    // The check is made after narrowing to float: 1e39 is finite as a double but infinite as a
    // float, and is refused.
    if (value && std::isfinite(static_cast<float>(*value))) return static_cast<float>(*value);
    throw BadField(fmt::format("key '{}': expected a number, found {}", key, v->type_name()));
}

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
        // The bound lies below the largest long long, about 9.22e18, because casting a double
        // outside the range is undefined. The cast drops the fraction, so 7.9 gives 7 and -7.9
        // gives -7.
        if (std::isfinite(d) && std::fabs(d) < 9.0e18) return static_cast<long long>(d);
    }
    if (v->is_string()) {
        if (auto n = platform::json::ParseInteger(v->get<std::string>())) return *n;
    }
    // Reached by a value that is present but unusable, such as true or a list; a missing key has
    // already returned 0.
    throw BadField(fmt::format("key '{}': expected an integer, found {}", key, v->type_name()));
}

// Missing and empty text look the same in this result; use TokenOptString where the difference
// matters.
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
    // An empty list counts as no entry, which also keeps the index 0 below within bounds.
    const json* v = Member(obj, key);
    return v && v->is_array() && !v->empty() ? &(*v)[0] : nullptr;
}

// Field types of the typed records, read by the platform's record reader: a number arriving
// for a text keeps its text, numeric text arriving for a number is read as that number; any other
// mistyped value fails the record.

/// A text that may arrive as a number or a bool (kept as the token tree prints it).
struct TextField {
    std::string value;
    static bool ReadJson(const json& v, TextField& out, std::string& error)
    {
        // Lists, objects and null are refused here, although TokenText could print them.
        if (!(v.is_string() || v.is_number() || v.is_boolean())) {
            error = fmt::format("expected text, found {}", v.type_name());
            return false;
        }
        out.value = TokenText(v);
        return true;
    }
};

/// An int from an integer, an integral float or integer text.
struct IntField {
    int value = 0;
    static bool ReadJson(const json& v, IntField& out, std::string& error)
    {
        double d = 0;
        bool ok = false;
        if (v.is_number_integer() || v.is_number_unsigned()) {
            // A double holds every int exactly, so one range check below serves all three sources.
            d = v.get<double>();
            ok = true;
        } else if (v.is_number_float()) {
            d = v.get<double>();
            // 3.0 is taken as 3, while 3.5 is refused rather than rounded.
            ok = std::floor(d) == d;
        } else if (v.is_string()) {
            if (auto n = platform::json::ParseInteger(v.get<std::string>())) {
                d = static_cast<double>(*n);
                ok = true;
            }
        }
        // The range is tested before the cast, since converting a double that does not fit an int
        // is undefined.
        if (!ok || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max()) {
            error = fmt::format("expected an integer, found {}", v.type_name());
            return false;
        }
        out.value = static_cast<int>(d);
        return true;
    }
};

/// A finite float from a number or numeric text.
struct FloatField {
    float value = 0;
    static bool ReadJson(const json& v, FloatField& out, std::string& error)
    {
        std::optional<double> value;
        if (v.is_number()) value = v.get<double>();
        else if (v.is_string()) value = ParseFloat(v.get<std::string>());
        // As in TokenFloat, a value too large for a float counts as no number; here it is reported
        // through `error` instead of thrown.
        if (!value || !std::isfinite(static_cast<float>(*value))) {
            error = fmt::format("expected a number, found {}", v.type_name());
            return false;
        }
        out.value = static_cast<float>(*value);
        return true;
    }
};

struct TimeWire {
    TextField time;
    FloatField totalTimer;
    TextField gameId;
    TextField type;
};
TERMINAL_JSON_RECORD(TimeWire, time, totalTimer, gameId, type)

struct DrawResultWire {
    TextField drawno, color, joker, type;
    IntField booster, randomvalue;
    TextField timeopen, timeclose;
    TextField _id;
};
TERMINAL_JSON_RECORD(DrawResultWire, drawno, color, joker, type, booster, randomvalue, timeopen, timeclose, _id)

struct DrawResultResponseWire {
    bool success = false;
    std::vector<DrawResultWire> data;
};
TERMINAL_JSON_RECORD(DrawResultResponseWire, success, data)

struct SimpleDrawWire {
    TextField drawno;
    FloatField drawqty;
    FloatField drawtotal;
    TextField label;
};
TERMINAL_JSON_RECORD(SimpleDrawWire, drawno, drawqty, drawtotal, label)

struct CreateBetBodyWire {
    TextField userId, adminId, gameId, totalBet;
    std::vector<SimpleDrawWire> draws;
};
TERMINAL_JSON_RECORD(CreateBetBodyWire, userId, adminId, gameId, totalBet, draws)

/// A typed record read by the platform's reader, then turned into its public form.
template <class Wire, class T, class F>
eng::Result<T> ReadTyped(std::string_view body, F&& convert)
{
    // A failed read returns before `convert` runs, so the converters need no checks of their own.
    // Exceptions are not caught on this path, unlike in ReadObject.
    auto wire = pj::ReadRecord<Wire>(body);
    if (!wire) return eng::Error{wire.error()};
    return convert(*wire);
}

/// Parses `body` as a JSON object and runs `read` on it, turning every failure into the Result's message.
template <class T, class F>
eng::Result<T> ReadObject(std::string_view body, F&& read)
{
    try {
        // The parsed tree is a temporary that dies with this statement, so `read` must copy what
        // it keeps; a pointer from Member or FirstOf would dangle. Library exceptions derived from
        // std::exception are caught along with BadField.
        return read(ParseObject(body));
    } catch (const std::exception& e) {
        return eng::Error{e.what()};
    }
}

/// A float as the JSON number of its shortest round-trip text, so 0.1f is written 0.1 and not
/// 0.100000001, and a share of 10 on three numbers 3.3333333: every digit the float holds, at any size.
double WireNumber(float f)
{
    std::array<char, 64> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), f);
    // The plain widening of 0.1f is 0.10000000149; it stays as the fallback in case the text
    // cannot be written.
    double value = static_cast<double>(f);
    // Reading the short text "0.1" back as a double gives the double nearest to 0.1, which prints
    // as 0.1 again.
    if (written.ec == std::errc{}) std::from_chars(text.data(), written.ptr, value);
    return value;
}

/// An amount as the codec writes it: a whole one as a JSON integer where amounts are plain.
pj::OrderedTree AmountOnWire(float f, bool plain)
{
    const double value = WireNumber(f);
    // Below 9.0e15 a double still holds every whole number exactly, so the integer equals the
    // amount. With `plain` set, 20.0f becomes the integer 20 and 2.5f stays 2.5; without it both
    // stay floating-point.
    if (plain && std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 9.0e15)
        return static_cast<long long>(value);
    return value;
}

}  // namespace

eng::Result<TimeApiResponse> ReadTimeApiResponse(std::string_view body)
{
    return ReadTyped<TimeWire, TimeApiResponse>(body, [](const TimeWire& w) {
        return TimeApiResponse{w.time.value, w.totalTimer.value, w.gameId.value, w.type.value};
    });
}

eng::Result<DrawResultResponse> ReadDrawResultResponse(std::string_view body)
{
    return ReadTyped<DrawResultResponseWire, DrawResultResponse>(body, [](const DrawResultResponseWire& w) {
        DrawResultResponse r;
        r.success = w.success;
        // The values are matched by position, so this order must follow the field order of the
        // public record; two swapped texts would still compile.
        for (const DrawResultWire& d : w.data)
            r.data.push_back({d.drawno.value, d.color.value, d.joker.value, d.type.value, d.booster.value,
                              d.randomvalue.value, d.timeopen.value, d.timeclose.value, d._id.value});
        return r;
    });
}

eng::Result<CreateBetBody> ReadCreateBetBody(std::string_view body)
{
    return ReadTyped<CreateBetBodyWire, CreateBetBody>(body, [](const CreateBetBodyWire& w) {
        // The wire record has no timeid, so the result is built without one.
        CreateBetBody b{w.userId.value, w.adminId.value, w.gameId.value, w.totalBet.value, {}, std::nullopt};
        for (const SimpleDrawWire& d : w.draws) b.draws.push_back({d.drawno.value, d.drawqty.value, d.drawtotal.value, d.label.value});
        return b;
    });
}

// Writes the bet in the layout its codec asks for. Keys keep the order in which they are assigned
// here, so moving a line changes the text that is sent.
std::string WriteCreateBetBody(const CreateBetBody& body, const LineCodec& codec)
{
    pj::OrderedTree j;
    j["userId"] = body.userId;
    j["adminId"] = body.adminId;
    j["gameId"] = body.gameId;
    // The key is left out altogether when there is no timeid, rather than written as null.
    if (body.timeid) j["timeid"] = *body.timeid;
    j["totalBet"] = body.totalBet;
    // Made a list up front, so a body without draws is written with [] and not null.
    j["draws"] = pj::OrderedTree::array();
    const bool whole = codec.shape == LineShape::Integer;
    for (const auto& d : body.draws) {
        pj::OrderedTree e;
        // Where the codec wants numbers, a drawno that cannot be read as an integer, such as "KH",
        // is still sent, as text.
        const auto number = codec.numericDrawno ? pj::ParseInteger(d.drawno) : std::nullopt;
        if (number)
            e["drawno"] = *number;
        else
            e["drawno"] = d.drawno;
        if (whole) {
            // llround takes halves away from zero, so 2.5 is sent as 3. Quantity and total are
            // rounded separately, and this shape carries no label.
            e[codec.qtyKey] = std::llround(static_cast<double>(d.drawqty));
            e["drawtotal"] = std::llround(static_cast<double>(d.drawtotal));
        } else {
            e[codec.qtyKey] = AmountOnWire(d.drawqty, codec.plainAmounts);
            e["drawtotal"] = AmountOnWire(d.drawtotal, codec.plainAmounts);
            e["label"] = d.label;
        }
        j["draws"].push_back(std::move(e));
    }
    return pj::Dump(j);
}

std::string WriteClaimBody(const ClaimBody& body)
{
    pj::OrderedTree j;
    j["ticketid"] = body.ticketid;
    j["id"] = body.id;
    return pj::Dump(j);
}

eng::Result<float> ReadBalance(std::string_view body)
{
    return ReadObject<float>(body, [](const json& j) {
        const json* v = Member(j, "balance");
        // Numbers are turned into text first, so a numeric balance and one written with digit
        // grouping take the same path.
        const std::string text = v ? TokenText(*v) : std::string("0");
        const auto value = platform::ParseGroupedNumber(text);
        // A balance that is missing or cannot be read gives 0 and not an error; the Result fails
        // when the body itself cannot be parsed as an object.
        return value ? static_cast<float>(*value) : 0.0f;
    });
}

eng::Result<std::string> ReadDeviceCheck(std::string_view body)
{
    return ReadObject<std::string>(body, [](const json& j) {
        (void)TokenBool(j, "status");
        // A reply without a deviceId succeeds with an empty text, so the caller has to test for
        // that.
        return TokenString(j, "deviceId");
    });
}

eng::Result<NextDrawReply> ReadNextDraw(std::string_view body)
{
    return ReadObject<NextDrawReply>(body, [](const json& j) {
        NextDrawReply r;
        // Further entries are ignored. Without a first entry the reply still succeeds, with
        // hasData left as it was built, so callers must look at that flag before the times.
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
            // The text covers the whole list, while the fields below come from its first entry
            // alone.
            r.dataText = j.at("data").dump();
            r.entryIsObject = first->is_object();
            r.drawno = TokenString(*first, "drawno");
            const json* booster = Member(*first, "booster");
            // A booster sent as the text "2" leaves r.booster at its default; boosterText on the
            // next line keeps "2" in either form.
            if (booster && booster->is_number_integer()) r.booster = booster->get<std::int64_t>();
            r.boosterText = TokenOptString(*first, "booster");
            r.boosterIsOne = r.booster == 1;
            if (r.entryIsObject) {
                r.drawId = TokenString(*first, "_id");
                r.timeopen = TokenString(*first, "timeopen");
                r.timeclose = TokenString(*first, "timeclose");
            }
        }
        return r;
    });
}

eng::Result<CreateBetReply> ReadCreateBetReply(std::string_view body, TicketDataShape shape)
{
    return ReadObject<CreateBetReply>(body, [shape](const json& j) {
        CreateBetReply r;
        if (const json* ticket = Member(j, "ticketData")) {
            // The caller names the expected shape, and the other one is an error. A missing or
            // null ticketData is not: it returns a reply without a ticket.
            if (shape == TicketDataShape::Array) {
                if (!ticket->is_array()) throw BadField(fmt::format("key 'ticketData': expected a list, found {}", ticket->type_name()));
                // An empty list is valid but carries no ticket, and the flag guards the access to
                // element 0.
                r.hasTicketData = !ticket->empty();
                if (r.hasTicketData) r.ticketid = TokenString((*ticket)[0], "ticketid");
            } else {
                if (!ticket->is_object()) throw BadField(fmt::format("key 'ticketData': expected an object, found {}", ticket->type_name()));
                r.hasTicketData = true;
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
            // A row without a drawtotal counts as 0, but one with an unreadable total fails the
            // whole reply. WireNumber keeps a total of 0.1 from turning into 0.10000000149 when
            // widened.
            for (const auto& e : *draws) r.drawData.push_back({TokenString(e, "drawno"), WireNumber(TokenFloat(e, "drawtotal", 0.0f))});
        }
        return r;
    });
}

eng::Result<MessageReply> ReadMessageReply(std::string_view body)
{
    return ReadObject<MessageReply>(body, [](const json& j) {
        // The message stays optional, so a reply without one differs from a reply with an empty
        // one.
        return MessageReply{TokenBool(j, "success"), TokenOptString(j, "message")};
    });
}

eng::Result<TempWinReply> ReadTempWin(std::string_view body)
{
    return ReadObject<TempWinReply>(body, [](const json& j) {
        // A missing amount is read as 0, while an amount that is present but not numeric fails the
        // reply, so 0 never stands for unreadable text.
        return TempWinReply{TokenBool(j, "success"), TokenFloat(j, "winamount", 0), TokenFloat(j, "playamount", 0)};
    });
}

eng::Result<DrawBalanceReply> ReadDrawBalance(std::string_view body)
{
    return ReadObject<DrawBalanceReply>(body, [](const json& j) {
        DrawBalanceReply r;
        r.success = TokenBool(j, "success");
        // Here `data` is a single object. If a list arrives, Member finds no keys in it and the
        // three texts come out empty, without an error.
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
        // A refusal, a missing `data` or one that is no list returns with `accepted` unset, which
        // callers can tell from an accepted but empty list.
        if (!TokenBool(j, "success") || !data || !data->is_array()) return r;
        r.accepted = true;
        // This describes the list as received: one holding nothing but zero quantities is not
        // empty, yet leaves `kept` without entries.
        r.empty = data->empty();
        for (const auto& e : *data) {
            // An unreadable quantity throws and fails the whole reply, whereas a missing one reads
            // as 0 and just drops its row below.
            const long long qty = TokenInt(e, "sumDrawQty");
            std::string drawno = TokenString(e, "drawno");
            if (qty > 0 && !drawno.empty()) {
                // Clamped before narrowing, so 3000000000 becomes 2147483647 instead of wrapping
                // to a negative count.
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
        // The fields are read whatever `success` says, so a refused reply may still carry ticket
        // texts; without `data` they keep their defaults.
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
