/*
 * Checks how Socket.IO packets inside Engine.IO text messages are decoded and encoded, without any
 * network. Well-formed texts run through one table whose rows give the kind, namespace, event,
 * arguments, message and ack id expected back. Malformed texts run through a second table that
 * expects an error with a text. The open packet and the connect payload have tests of their own,
 * because they fill fields the table does not compare. Encoders are held to exact strings, and
 * events are also fed back through the decoder.
 */
#include "platform/socketio/SocketFrame.h"

#include <gtest/gtest.h>

namespace {

using platform::DecodeSocketFrame;
using platform::SocketFrameKind;
using nlohmann::json;

// Expected values are given by position, so a row spells out everything up to the last field it
// needs; an ack id, for instance, has to follow an explicit empty message. Fields left to their
// defaults are still compared: the row for "2" also asserts namespace "/", no event, no arguments,
// no text and no ack id.
struct DecodeCase {
    const char* name;
    std::string text;
    SocketFrameKind kind;
    std::string nsp = "/";
    std::string event = {};
    // An empty array, not a null value: the two compare unequal in nlohmann::json, so frames
    // without arguments must decode to [].
    json args = json::array();
    std::string message = {};
    std::optional<std::uint64_t> ackId = std::nullopt;
    // GoogleTest finds this by argument-dependent lookup and prints the row's name instead of the
    // raw bytes of the struct.
    friend void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }
};

class DecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTest, ReadsKindNamespaceAndPayload)
{
    const DecodeCase& c = GetParam();
    auto result = DecodeSocketFrame(c.text);
    // ASSERT leaves the test here on failure, so the dereference below is reached only with a
    // decoded frame.
    ASSERT_TRUE(result) << result.error();
    const auto& frame = *result;
    EXPECT_EQ(frame.kind, c.kind);
    EXPECT_EQ(frame.nsp, c.nsp);
    EXPECT_EQ(frame.event, c.event);
    EXPECT_EQ(frame.args, c.args);
    EXPECT_EQ(frame.text, c.message);
    EXPECT_EQ(frame.ackId, c.ackId);
}

// The first digit is the Engine.IO type; after a 4, the second is the Socket.IO type, then come an
// optional namespace ended by a comma, an optional ack id and the JSON. So 42/chat,3["say"] is an
// event in /chat with ack id 3, name "say" and no arguments, while 435[true] is an ack for id 5.
// An event's first array element becomes its name and the rest its arguments. In 451-[...] the 1
// counts attachments, and the placeholder object stays in the arguments.
INSTANTIATE_TEST_SUITE_P(
    Frames, DecodeTest,
    ::testing::Values(
        DecodeCase{"close", "1", SocketFrameKind::Close},
        DecodeCase{"ping", "2", SocketFrameKind::Ping},
        DecodeCase{"probe_ping", "2probe", SocketFrameKind::Ping, "/", "", json::array(), "probe"},
        DecodeCase{"pong", "3", SocketFrameKind::Pong},
        DecodeCase{"noop", "6", SocketFrameKind::Noop},
        DecodeCase{"connect_ack", R"(40{"sid":"abc"})", SocketFrameKind::Connect},
        DecodeCase{"connect_other_namespace", R"(40/admin,{"sid":"x"})", SocketFrameKind::Connect, "/admin"},
        DecodeCase{"namespace_disconnect", "41", SocketFrameKind::Disconnect},
        DecodeCase{"namespace_disconnect_other", "41/admin,", SocketFrameKind::Disconnect, "/admin"},
        DecodeCase{"event_no_args", R"(42["tick"])", SocketFrameKind::Event, "/", "tick"},
        DecodeCase{"event_one_arg", R"(42["statusResponse",[{"deviceId":"d1","isLoggedIn":true}]])",
                   SocketFrameKind::Event, "/", "statusResponse",
                   json::array({json::array({{{"deviceId", "d1"}, {"isLoggedIn", true}}})})},
        DecodeCase{"event_several_args", R"(42["move",1,"two",{"three":3},null,[4.5]])", SocketFrameKind::Event,
                   "/", "move", json::parse(R"([1,"two",{"three":3},null,[4.5]])")},
        DecodeCase{"event_unicode_name", "42[\"\xC3\xA9t\xC3\xA9\",\"\\u00e9\"]", SocketFrameKind::Event, "/",
                   "\xC3\xA9t\xC3\xA9", json::array({"\xC3\xA9"})},
        DecodeCase{"event_with_ack_id", R"(4217["ask",1])", SocketFrameKind::Event, "/", "ask", json::array({1}),
                   "", 17},
        DecodeCase{"event_namespace_and_ack", R"(42/chat,3["say"])", SocketFrameKind::Event, "/chat", "say",
                   json::array(), "", 3},
        DecodeCase{"ack", R"(435[true])", SocketFrameKind::Ack, "/", "", json::array({true}), "", 5},
        DecodeCase{"connect_error_object", R"(44{"message":"not allowed here"})", SocketFrameKind::ConnectError,
                   "/", "", json::array(), "not allowed here"},
        DecodeCase{"connect_error_with_data", R"(44{"message":"bad","data":{"code":7}})",
                   SocketFrameKind::ConnectError, "/", "", json::array(), "bad"},
        DecodeCase{"connect_error_text", R"(44"Invalid namespace")", SocketFrameKind::ConnectError, "/", "",
                   json::array(), "Invalid namespace"},
        DecodeCase{"binary_event", R"(451-["file",{"_placeholder":true,"num":0}])", SocketFrameKind::BinaryEvent,
                   "/", "file", json::parse(R"([{"_placeholder":true,"num":0}])")}),
    [](const auto& p) { return std::string(p.param.name); });

// Pins the unit of both heartbeat values: 25000 on the wire means 25000 milliseconds. The text
// also carries upgrades and maxPayload, so members that are not compared here must not make
// decoding fail.
TEST(SocketFrameOpen, ReadsSessionAndHeartbeat)
{
    auto result = DecodeSocketFrame(
        R"(0{"sid":"lv_VI97HAXpY6yYWAAAC","upgrades":[],"pingInterval":25000,"pingTimeout":20000,"maxPayload":1000000})");
    ASSERT_TRUE(result) << result.error();
    EXPECT_EQ(result->kind, SocketFrameKind::Open);
    EXPECT_EQ(result->open.sid, "lv_VI97HAXpY6yYWAAAC");
    EXPECT_EQ(result->open.pingInterval, std::chrono::milliseconds(25000));
    EXPECT_EQ(result->open.pingTimeout, std::chrono::milliseconds(20000));
}

// The object after 40 must arrive in `data`; the table above only shows that such a frame has no
// arguments or message.
TEST(SocketFrameConnect, KeepsTheAcknowledgementPayload)
{
    auto result = DecodeSocketFrame(R"(40{"sid":"s-1"})");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->data, json({{"sid", "s-1"}}));
}

// Each of these must be refused with a reason instead of being half-read, and none may throw.
class MalformedTest : public ::testing::TestWithParam<std::string> {};

// No explicit no-throw check is needed: GoogleTest catches an exception that escapes the decoder
// and reports the test as failed.
TEST_P(MalformedTest, IsRefusedWithAReason)
{
    auto result = DecodeSocketFrame(GetParam());
    EXPECT_FALSE(result);
    EXPECT_FALSE(result.error().empty());
}

// Heartbeat values must be positive whole numbers in range, so 0, -5, 1.5, "25000" in quotes and
// 99999999999999 are all refused. An event needs a non-empty array that starts with a string and
// has nothing after it. Other rows cover invalid UTF-8, an ack id too large for 64 bits, a
// disconnect with a payload, an ack without an array, and binary events lacking the attachment
// count or its dash. Tests are named by index because the texts contain characters GoogleTest does
// not accept in names.
INSTANTIATE_TEST_SUITE_P(
    Frames, MalformedTest,
    ::testing::Values(
        std::string(), "7", "x42[\"a\"]", "4", "47", "4x",
        // open packets without what the heartbeat needs
        "0", "0{", "0[]", R"(0{"pingInterval":1,"pingTimeout":1})", R"(0{"sid":"","pingInterval":1,"pingTimeout":1})",
        R"(0{"sid":"a","pingTimeout":1})", R"(0{"sid":"a","pingInterval":"25000","pingTimeout":1})",
        R"(0{"sid":"a","pingInterval":-5,"pingTimeout":1})", R"(0{"sid":"a","pingInterval":0,"pingTimeout":1})",
        R"(0{"sid":"a","pingInterval":1.5,"pingTimeout":1})",
        R"(0{"sid":"a","pingInterval":99999999999999,"pingTimeout":1})",
        // events
        "42", "42[", "42[]", "42{}", "42[1,2]", R"(42"name")", R"(42["a"]trailing)", "42[\"\xFF\"]",
        R"(4299999999999999999999["a"])",
        // others
        R"(41{"x":1})", "40[]", "40\"sid\"", "43[1]", "4312", "44[1]", "45[\"a\"]", "451[\"a\"]"),
    [](const auto& p) { return "case" + std::to_string(p.index); });

TEST(SocketFrameEncode, WritesTheWireForms)
{
    EXPECT_EQ(platform::EncodePong(), "3");
    EXPECT_EQ(platform::EncodePong("probe"), "3probe");
    EXPECT_EQ(platform::EncodeConnect(), "40");
    EXPECT_EQ(platform::EncodeConnect(json{{"token", "t"}}), R"(40{"token":"t"})");
    EXPECT_EQ(platform::EncodeNamespaceDisconnect(), "41");
    EXPECT_EQ(platform::EncodeEvent("tick", json::array()), R"(42["tick"])");
    // Plain nlohmann::json keeps object members sorted by key, which is why deviceId comes out
    // first although userId was written first.
    EXPECT_EQ(platform::EncodeEvent("checkStatus", json::array({json{{"userId", "7"}, {"deviceId", "d"}}})),
              R"(42["checkStatus",{"deviceId":"d","userId":"7"}])");
    EXPECT_EQ(platform::EncodeEvent("move", json::array({1, "two", nullptr})), R"(42["move",1,"two",null])");
    // A payload that is not an array is sent as the single argument, whereas an array is spread
    // out behind the event name.
    EXPECT_EQ(platform::EncodeEvent("one", json("single")), R"(42["one","single"])");
    // A payload whose member order is part of the contract goes out as written.
    const auto ordered = nlohmann::ordered_json::array({nlohmann::ordered_json{{"userId", "7"}, {"deviceId", "d"}}});
    EXPECT_EQ(platform::EncodeEvent("checkStatus", ordered), R"(42["checkStatus",{"userId":"7","deviceId":"d"}])");
}

// nlohmann's default dump throws on invalid UTF-8. Here both a stray 0xFF and a cut-off two-byte
// sequence must be replaced, 0xFF by U+FFFD (EF BF BD). Decoding the result shows the whole frame
// became valid text, since the decoder refuses a raw 0xFF.
TEST(SocketFrameEncode, ReplacesInvalidUtf8InsteadOfThrowing)
{
    std::string frame;
    ASSERT_NO_THROW(frame = platform::EncodeEvent("bad\xFF", json::array({std::string("x\xC3")})));
    auto back = DecodeSocketFrame(frame);
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(back->event, "bad\xEF\xBF\xBD");
}

// The lists cover no arguments at all, one empty object that must not be dropped, and a mix of
// escapes, nested arrays and numbers. Arguments that are arrays themselves must keep their nesting
// instead of being merged into the list.
TEST(SocketFrameEncode, EventsSurviveTheRoundTrip)
{
    const json argsList[] = {
        json::array(),
        json::array({json::object()}),
        json::parse(R"([{"userId":"a \"quoted\" \\ value","deviceId":"\u00e9\n"},[1,[2,[3]]],-0.125,1e300,false])"),
    };
    for (const json& args : argsList) {
        auto back = DecodeSocketFrame(platform::EncodeEvent("evt", args));
        ASSERT_TRUE(back) << back.error();
        EXPECT_EQ(back->event, "evt");
        EXPECT_EQ(back->args, args);
    }
}

}  // namespace
