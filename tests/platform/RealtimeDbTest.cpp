// The realtime database's streaming form: the event-stream parser and the mirror of the value
// that its "put" and "patch" events keep.

#include <gtest/gtest.h>

#include "platform/RealtimeDb.h"

namespace {

using platform::RealtimeMirror;
using platform::SseParser;
using Json = nlohmann::json;

TEST(SseParser, SplitsEventsOnBlankLinesWhateverTheLineEnds)
{
    struct Case {
        const char* what;
        std::vector<std::string> chunks;
        std::vector<std::pair<std::string, std::string>> events;
    };
    // In the split CRLF case, taking the late \n as a second line end would make a blank line and
    // close the event before its data arrived. The other cases fix that an event without a name is
    // a "message", that data lines join with a newline, and that the space after the colon is
    // optional.
    const Case cases[] = {
        {"LF", {"event: put\ndata: {\"a\":1}\n\n"}, {{"put", "{\"a\":1}"}}},
        {"CRLF split across chunks", {"event: put\r", "\ndata: 1\r\n", "\r\n"}, {{"put", "1"}}},
        {"CR", {"event: patch\rdata: 2\r\r"}, {{"patch", "2"}}},
        {"two data lines", {"data: a\ndata: b\n\n"}, {{"message", "a\nb"}}},
        {"comment and unknown field", {": hello\nid: 7\nevent: put\ndata:x\n\n"}, {{"put", "x"}}},
        {"no data: no event", {"event: put\n\n"}, {}},
        {"one byte at a time", {"e", "v", "ent:keep-alive\nda", "ta: null\n", "\n"}, {{"keep-alive", "null"}}},
        {"unfinished", {"event: put\ndata: 1\n"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SseParser parser;
        // Events of all chunks are gathered in one list, so the case checks their order and
        // content, not which Feed returned them.
        std::vector<std::pair<std::string, std::string>> got;
        for (const auto& chunk : c.chunks)
            for (const auto& e : parser.Feed(chunk))
                got.emplace_back(e.type, e.data);
        EXPECT_EQ(got, c.events);
    }
}

TEST(SseParser, ALineWithoutEndBreaksTheStream)
{
    SseParser parser;
    // One character over the limit, with no line end. The later well-formed event yields nothing,
    // because a broken parser does not recover.
    EXPECT_TRUE(parser.Feed(std::string(SseParser::kMaxLine + 1, 'x')).empty());
    EXPECT_TRUE(parser.Broken());
    EXPECT_TRUE(parser.Feed("\n\ndata: 1\n\n").empty());
}

TEST(RealtimeMirror, PutAndPatchKeepTheValueAtTheLocation)
{
    struct Step {
        const char* type;
        const char* data;
        std::optional<Json> value;  // after the step
    };
    // One mirror runs through all steps, so each builds on the one before. The put at /a/b creates
    // the missing object a; the patch at /a then sets c to 3 and removes b by its null, leaving
    // {"a":{"c":3}}. Deleting c empties a and then the root, so no value is left.
    const Step steps[] = {
        {"put", R"({"path":"/","data":0})", Json(0)},
        {"put", R"({"path":"/","data":1})", Json(1)},
        {"keep-alive", "null", Json(1)},
        {"put", R"({"path":"/","data":null})", std::nullopt},
        {"put", R"({"path":"/a/b","data":2})", Json{{"a", {{"b", 2}}}}},
        {"patch", R"({"path":"/a","data":{"c":3,"b":null}})", Json{{"a", {{"c", 3}}}}},
        {"put", R"({"path":"/a/c","data":null})", std::nullopt},  // an emptied object goes too
        {"patch", R"({"path":"/","data":{"x":"y"}})", Json{{"x", "y"}}},
    };
    RealtimeMirror mirror;
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string(step.type) + " " + step.data);
        const auto outcome = mirror.Apply({step.type, step.data});
        EXPECT_FALSE(outcome.error);
        EXPECT_EQ(mirror.Value(), step.value);
    }
}

TEST(RealtimeMirror, CancelsAndUnreadableEventsAreErrors)
{
    // Besides the two events that end access, these are text that is no JSON, a put without a
    // path, a path that is not a string, and a patch whose data is not an object.
    const std::pair<const char*, const char*> cases[] = {
        {"cancel", "\"Permission denied\""}, {"auth_revoked", "\"token\""}, {"put", "not json"},
        {"put", R"({"data":1})"},           {"put", R"({"path":7,"data":1})"}, {"patch", R"({"path":"/","data":5})"},
    };
    for (const auto& [type, data] : cases) {
        // A fresh mirror holding 0 for each case, so one bad event cannot hide the effect of
        // another.
        RealtimeMirror mirror;
        mirror.Apply({"put", R"({"path":"/","data":0})"});
        const auto outcome = mirror.Apply({type, data});
        EXPECT_TRUE(outcome.error) << type << " " << data;
        EXPECT_EQ(mirror.Value(), Json(0));  // the value stays as it was
    }
}

}  // namespace
