/*
 * Drives the JSON layer with literal texts and checks what comes out, both for typed records and
 * for loosely walked trees. The record types at the top list their members in a macro, and the
 * tests pass those types to ReadRecord, WriteRecord and ToTree. Failures come back as a Result
 * with an error text, so a test asserts the result before it dereferences it. The later tests take
 * untyped trees through the accessors, then check the nesting limit and the number parsers. Tests
 * share types but no state, so their order does not matter.
 */
#include "platform/Json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cctype>

namespace records {

struct DrawResult {
    std::string drawno;
    std::string color;
    int booster = 0;
    std::string timeopen;
    // Lets a test compare a whole record with one EXPECT_EQ, so a field that was read wrongly
    // cannot slip by unchecked.
    bool operator==(const DrawResult&) const = default;
};
TERMINAL_JSON_RECORD(DrawResult, drawno, color, booster, timeopen)

struct DrawResultResponse {
    bool success = false;
    std::vector<DrawResult> data;
};
TERMINAL_JSON_RECORD(DrawResultResponse, success, data)

// Every field has a non-zero default, so "kept the default" and "read a zero" differ.
struct Defaults {
    std::string text = "keep";
    int count = 7;
    float amount = 1.5f;
    bool flag = true;
    // Braces make this a list holding the single value 1, so a null that cleared the list would be
    // noticed.
    std::vector<int> list{1};
    std::optional<std::string> maybe;
    // Starts as a text that is not a number, which also makes it come out quoted when a default
    // record is written.
    platform::json::NumberOrText balance{"none"};
    bool operator==(const Defaults&) const = default;
};
TERMINAL_JSON_RECORD(Defaults, text, count, amount, flag, list, maybe, balance)

struct SimpleDraw {
    std::string drawno;
    float drawqty = 0;
    float drawtotal = 0;
    std::string label;
    bool operator==(const SimpleDraw&) const = default;
};
TERMINAL_JSON_RECORD(SimpleDraw, drawno, drawqty, drawtotal, label)

struct CreateBetBody {
    std::string userId, adminId, gameId, totalBet;
    std::vector<SimpleDraw> draws;
    bool operator==(const CreateBetBody&) const = default;
};
TERMINAL_JSON_RECORD(CreateBetBody, userId, adminId, gameId, totalBet, draws)

struct ResultData {
    std::string timeopen;
    std::string drawno;
    std::int32_t booster = 0;
};
TERMINAL_JSON_RECORD(ResultData, timeopen, drawno, booster)
struct Root {
    std::vector<records::ResultData> ResultData;  // qualified: the member shares the type's name
};
TERMINAL_JSON_RECORD(Root, ResultData)

// Fields kept private, declared inside the class.
class Account {
public:
    const std::string& Name() const { return name; }
    int Level() const { return level; }

private:
    std::string name;
    int level = 1;
    // Placed inside the class so that the reading and writing code can reach the private members.
    // The order given here is the order written: the test reads level before name and gets name
    // first back.
    TERMINAL_JSON_RECORD_INSIDE(Account, name, level)
};

}  // namespace records

namespace platform::json {
namespace {

using records::Defaults;

TEST(JsonRecord, AbsentAndNullKeysKeepDefaultsAndExtraKeysAreIgnored)
{
    // Three ways to supply nothing: no keys, nulls only, and unknown keys only. "Text" and "COUNT"
    // differ from the fields just by case and so count as unknown, and the "text" inside "nested"
    // must not reach the outer field.
    for (const char* text : {"{}", R"({"text":null,"count":null,"amount":null,"flag":null,"list":null,"maybe":null,"balance":null})",
                             R"({"other":1,"Text":"x","COUNT":3,"nested":{"text":"y"}})"}) {
        Result<Defaults> r = ReadRecord<Defaults>(text);
        ASSERT_TRUE(r) << text << ": " << r.error();
        EXPECT_EQ(*r, Defaults{}) << text;
    }
}

TEST(JsonRecord, ReadsPresentValues)
{
    // Each value sent differs from the field's default, for example count 0 against 7, so a field
    // that was skipped shows up as a failure.
    Result<Defaults> r = ReadRecord<Defaults>(
        R"({"text":"","count":0,"amount":2,"flag":false,"list":[3,null,4],"maybe":"m","balance":"120.50"})");
    ASSERT_TRUE(r) << r.error();
    EXPECT_EQ(r->text, "") << "an empty text is a value, not an absence";
    EXPECT_EQ(r->count, 0);
    EXPECT_EQ(r->amount, 2.0f) << "an integer reads into a float field";
    EXPECT_FALSE(r->flag);
    EXPECT_EQ(r->list, (std::vector<int>{3, 0, 4})) << "a null element reads as the element's default";
    EXPECT_EQ(r->maybe, "m");
    // The balance arrived as text and is converted on request. 120.5 has an exact binary form, so
    // plain equality is enough here.
    EXPECT_EQ(r->balance.Number(), 120.5);
}

TEST(JsonRecord, NestedListsOfRecords)
{
    Result<records::DrawResultResponse> r = ReadRecord<records::DrawResultResponse>(
        R"({"success":true,"data":[{"drawno":"7","booster":2,"timeopen":"10:00"},{"drawno":"3","extra":[1]}]})");
    ASSERT_TRUE(r) << r.error();
    EXPECT_TRUE(r->success);
    ASSERT_EQ(r->data.size(), 2u);
    EXPECT_EQ(r->data[0], (records::DrawResult{"7", "", 2, "10:00"}));
    // Booster, color and timeopen are absent from the second element, so they keep their defaults,
    // and its unknown "extra" array is passed over.
    EXPECT_EQ(r->data[1], (records::DrawResult{"3", "", 0, ""}));
}

struct BadCase {
    const char* text;
    const char* mentions;  // the message names the key (or the parser's complaint)
};

// GoogleTest finds this overload through the argument's namespace when it prints a parameter.
// Without it the report would show the struct's raw bytes instead of the JSON text.
void PrintTo(const BadCase& c, std::ostream* os) { *os << testing::PrintToString(std::string(c.text)); }

// Adds nothing to its base. It gives TEST_P a suite name and the GetParam() that hands over one
// BadCase per run.
class JsonRecordRejects : public testing::TestWithParam<BadCase> {};

TEST_P(JsonRecordRejects, AMistypedOrMalformedReplyFailsWithTheMessage)
{
    Result<records::DrawResultResponse> r = ReadRecord<records::DrawResultResponse>(GetParam().text);
    ASSERT_FALSE(r);
    // Looks for a substring, so the parser's longer messages need to match only in the part that a
    // case names.
    EXPECT_NE(r.error().find(GetParam().mentions), std::string::npos) << r.error();
}

// Messages carry the path to the value, with indexes from zero: in [{},{"booster":"2"}] the empty
// record is accepted and the fault is at data[1].booster. 2.5 is refused rather than cut to 2, and
// 4294967296, which is 2^32, is refused rather than wrapped to 0. The last case needs an ordinary
// literal because a raw one would not turn \xff into a byte, and that byte never occurs in UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonRecordRejects,
    testing::Values(BadCase{R"({"success":"true"})", "success: type must be boolean, but is string"},
                    BadCase{R"({"data":{}})", "data: type must be array, but is object"},
                    BadCase{R"({"data":[{"drawno":5}]})", "data[0].drawno: type must be string, but is number"},
                    BadCase{R"({"data":[{},{"booster":"2"}]})", "data[1].booster: type must be integer"},
                    BadCase{R"({"data":[{"booster":2.5}]})", "data[0].booster: type must be integer"},
                    BadCase{R"({"data":[{"booster":4294967296}]})", "data[0].booster: number out of range"},
                    BadCase{R"({"data":[7]})", "data[0]: type must be object, but is number"},
                    BadCase{R"([{"success":true}])", "type must be object, but is array"},
                    BadCase{R"("text")", "type must be object, but is string"},
                    BadCase{"", "parse error"}, BadCase{R"({"success":true)", "parse error"},
                    BadCase{"{\"drawno\":\"\xff\"}", "parse error"}));

TEST(JsonRecord, FloatAndNumberOrTextEdges)
{
    // 1e300 is a valid double, but the largest float is about 3.4e38.
    EXPECT_FALSE(ReadRecord<Defaults>(R"({"amount":1e300})")) << "a float field refuses what a float cannot hold";
    EXPECT_FALSE(ReadRecord<Defaults>(R"({"balance":true})"));
    EXPECT_FALSE(ReadRecord<Defaults>(R"({"balance":[1]})"));

    struct Case {
        const char* text;
        std::string asText;
        std::optional<double> number;
    };
    // The text is kept as sent while Number() interprets it: "120.50" keeps its last zero and
    // still equals 120.5, and " 7 " keeps its spaces but reads as 7. A thousands comma, "inf" and
    // an empty text are accepted as text and give no number.
    for (const Case& c : {Case{R"({"balance":"120.50"})", "120.50", 120.5}, Case{R"({"balance":120.5})", "120.5", 120.5},
                          Case{R"({"balance":120})", "120", 120.0}, Case{R"({"balance":"abc"})", "abc", std::nullopt},
                          Case{R"({"balance":" 7 "})", " 7 ", 7.0}, Case{R"({"balance":"1,000"})", "1,000", std::nullopt},
                          Case{R"({"balance":"inf"})", "inf", std::nullopt}, Case{R"({"balance":""})", "", std::nullopt}}) {
        Result<Defaults> r = ReadRecord<Defaults>(c.text);
        ASSERT_TRUE(r) << c.text << ": " << r.error();
        EXPECT_EQ(r->balance.text, c.asText) << c.text;
        EXPECT_EQ(r->balance.Number(), c.number) << c.text;
    }
}

// A field type with its own reading rule: a digit written as a number or as text.
struct Digit {
    int value = -1;
    // Returns false with a reason in error when the value is refused; the reader puts the path in
    // front, as in "digits[1]: not a digit". Each branch tests the node's type before calling get,
    // because get throws on a node of the wrong type.
    static bool ReadJson(const platform::json::Tree& v, Digit& out, std::string& error)
    {
        // In the text branch, the cast to unsigned char matters because std::isdigit is undefined
        // for negative values, which a plain char can hold. A one-digit text converts by
        // subtracting '0', so "7" gives 7.
        if (v.is_number_integer() && v.get<int>() >= 0 && v.get<int>() <= 9) out.value = v.get<int>();
        else if (v.is_string() && v.get<std::string>().size() == 1 && std::isdigit(static_cast<unsigned char>(v.get<std::string>()[0])))
            out.value = v.get<std::string>()[0] - '0';
        else {
            error = "not a digit";
            return false;
        }
        return true;
    }
};
struct Digits {
    std::vector<Digit> digits;
    Digit first;
};
TERMINAL_JSON_RECORD(Digits, digits, first)

TEST(JsonRecord, AFieldTypeWithItsOwnRuleIsReadByIt)
{
    Result<Digits> r = ReadRecord<Digits>(R"({"digits":[3,"7",null],"first":"0"})");
    ASSERT_TRUE(r) << r.error();
    ASSERT_EQ(r->digits.size(), 3u);
    EXPECT_EQ(r->digits[0].value, 3);
    EXPECT_EQ(r->digits[1].value, 7);
    EXPECT_EQ(r->digits[2].value, -1);  // null keeps the default, as for every field
    EXPECT_EQ(r->first.value, 0);
    // 12 is an integer but lies outside 0 to 9, so it falls through to the refusal. The index in
    // the message is that of the second element, and the absent "first" is no error.
    r = ReadRecord<Digits>(R"({"digits":[3,12]})");
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), "digits[1]: not a digit");
}

TEST(JsonRecord, TheCaseInsensitiveReaderMatchesKeysInAnyCase)
{
    const char* text = R"({"resultdata":[{"TimeOpen":"10:15:00","DRAWNO":"12","Booster":5}],"Success":true})";
    Result<records::Root> exact = ReadRecord<records::Root>(text);
    // Succeeds even though nothing matched, because "resultdata" is just an unknown key to the
    // exact reader.
    ASSERT_TRUE(exact);
    EXPECT_TRUE(exact->ResultData.empty()) << "the exact reader ignores keys of another case";

    // Folding applies at each level: the outer "resultdata" and the keys inside its elements both
    // match.
    Result<records::Root> folded = ReadRecordIgnoreCase<records::Root>(text);
    ASSERT_TRUE(folded) << folded.error();
    ASSERT_EQ(folded->ResultData.size(), 1u);
    EXPECT_EQ(folded->ResultData[0].timeopen, "10:15:00");
    EXPECT_EQ(folded->ResultData[0].drawno, "12");
    EXPECT_EQ(folded->ResultData[0].booster, 5);

    // An exact key wins over a case-folded one.
    Result<records::Root> both =
        ReadRecordIgnoreCase<records::Root>(R"({"ResultData":[{"DrawNo":"1","drawno":"2"}]})");
    ASSERT_TRUE(both);
    EXPECT_EQ(both->ResultData.at(0).drawno, "2");
}

TEST(JsonRecord, PrivateFieldsDeclaredInsideTheClass)
{
    Result<records::Account> a = ReadRecord<records::Account>(R"({"level":3,"name":"ann"})");
    ASSERT_TRUE(a) << a.error();
    EXPECT_EQ(a->Name(), "ann");
    EXPECT_EQ(a->Level(), 3);
    EXPECT_EQ(WriteRecord(*a), R"({"name":"ann","level":3})");
}

TEST(JsonWrite, KeepsDeclarationOrderAndWritesNumbersAsNumbers)
{
    // The float values used here are exact in binary, so the expected text and the comparison
    // after the round trip need no tolerance.
    records::CreateBetBody body{"u1", "a1", "g1", "25", {{"7", 1, 12.75f, "Seven"}, {"0", 2, 10, ""}}};
    // The adjacent literals join into one text without breaks. Whole floats are written with a
    // fraction, 1 as 1.0, while totalBet stays quoted because the field is a string.
    EXPECT_EQ(WriteRecord(body),
              R"({"userId":"u1","adminId":"a1","gameId":"g1","totalBet":"25","draws":[)"
              R"({"drawno":"7","drawqty":1.0,"drawtotal":12.75,"label":"Seven"},)"
              R"({"drawno":"0","drawqty":2.0,"drawtotal":10.0,"label":""}]})");
    Result<records::CreateBetBody> back = ReadRecord<records::CreateBetBody>(WriteRecord(body));
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(*back, body);
}

TEST(JsonWrite, EscapesEveryTextValue)
{
    // The first value holds quotes and a brace that would close its string and start an "admin"
    // member if written unescaped. The space after \x01 also ends that escape, since a hex escape
    // takes in all hex digits that follow.
    records::SimpleDraw draw{"\"}, \"admin\":true", 0, 0, "line\nbreak\\ \x01 \xC3\xA9"};
    const std::string text = WriteRecord(draw);
    EXPECT_EQ(text, R"({"drawno":"\"}, \"admin\":true","drawqty":0.0,"drawtotal":0.0,"label":"line\nbreak\\ \u0001 )"
                    "\xC3\xA9\"}");
    Result<Tree> parsed = ParseObject(text);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->size(), 4u) << "a value can never add a member";

    // Text that is not UTF-8 (a typed field can hold anything) is replaced, never thrown.
    records::SimpleDraw broken{"\xff\xfe", 0, 0, ""};
    EXPECT_NO_THROW((void)WriteRecord(broken));
    // The replaced output must still be valid JSON, not merely be produced without an exception.
    EXPECT_TRUE(ParseObject(WriteRecord(broken)));
}

TEST(JsonWrite, LeavesOutEmptyOptionals)
{
    Defaults d;
    // The empty optional has no key at all, rather than a null one.
    EXPECT_EQ(Dump(ToTree(d)), R"({"text":"keep","count":7,"amount":1.5,"flag":true,"list":[1],"balance":"none"})");
    d.maybe = "m";
    EXPECT_NE(Dump(ToTree(d)).find(R"("maybe":"m")"), std::string::npos);
}

TEST(JsonTree, AccessorsNeverThrowAndFallBack)
{
    // "u" is 2^64 - 1, which fits an unsigned 64-bit integer but not a signed one.
    Result<Tree> tree = ParseTree(R"({"s":"120.50","n":12.75,"i":-3,"u":18446744073709551615,"b":true,
        "z":null,"o":{"deviceId":"d"},"a":[{"timeopen":"t"}],"e":[],"big":1e30,"bad":"x"})");
    ASSERT_TRUE(tree) << tree.error();
    const Tree& t = *tree;

    EXPECT_EQ(Text(t, "s"), "120.50");
    EXPECT_EQ(Text(t, "n"), "12.75");
    EXPECT_EQ(Text(t, "b"), "true");
    EXPECT_EQ(Text(t, "z", "dflt"), "dflt");
    EXPECT_EQ(Text(t, "o", "dflt"), "dflt");
    EXPECT_EQ(Text(t, "missing", "0"), "0");
    // Find and At return a pointer, and the accessors accept a null one. Lookups can therefore be
    // chained without checks in between, and a missing step ends in the fallback.
    EXPECT_EQ(Text(Find(Find(t, "o"), "deviceId")), "d");
    EXPECT_EQ(Text(Find(At(Find(t, "a"), 0), "timeopen")), "t");
    EXPECT_EQ(At(Find(t, "a"), 1), nullptr);
    // An empty array gives null just as a missing one does, so a caller has a single test to make.
    EXPECT_EQ(NonEmptyArray(Find(t, "e")), nullptr);
    EXPECT_NE(NonEmptyArray(Find(t, "a")), nullptr);
    EXPECT_EQ(Find(Find(t, "missing"), "x"), nullptr);
    EXPECT_EQ(Find(At(t, 0), "x"), nullptr) << "At on an object is nothing";

    EXPECT_TRUE(Bool(t, "b"));
    // Together with the next check this shows that the fallback decides: the same text gives false
    // by default and true when true is passed.
    EXPECT_FALSE(Bool(t, "s"));
    EXPECT_TRUE(Bool(t, "s", true)) << "a text is not a bool";

    // The fraction is dropped, so 12.75 gives 12, and the text "120.50" below gives 120 in the
    // same way.
    EXPECT_EQ(Int(t, "n"), 12);
    EXPECT_EQ(Int(t, "s"), 120);
    EXPECT_EQ(Int(t, "i"), -3);
    EXPECT_EQ(Int(t, "u", -1), -1) << "beyond int64: the fallback";
    // 1e30 is far above the int64 limit of about 9.2e18, so it must not be converted.
    EXPECT_EQ(Int(t, "big", -1), -1);
    EXPECT_EQ(Int(t, "bad", -1), -1);
    EXPECT_EQ(Number(t, "s"), 120.5);
    EXPECT_EQ(Number(t, "bad", 4.0), 4.0);
    EXPECT_EQ(Number(t, "z", 4.0), 4.0);

    EXPECT_EQ(Text(FindIgnoreCase(Find(t, "o"), "DEVICEID")), "d");
}

TEST(JsonTree, EveryAccessorOnEveryKindOfNode)
{
    Result<Tree> tree = ParseTree(R"([null,true,1,-1,1.5,"t",[],{},[1],{"k":1}])");
    ASSERT_TRUE(tree);
    // The array holds nulls, scalars and both empty and filled containers, so each accessor also
    // meets nodes it is not meant for. Results are discarded because only the absence of
    // exceptions counts.
    for (const Tree& node : *tree) {
        EXPECT_NO_THROW({
            (void)Find(node, "k");
            (void)FindIgnoreCase(&node, "K");
            (void)At(node, 0);
            (void)Text(&node);
            (void)Bool(&node);
            (void)Int(&node);
            (void)Number(&node);
            (void)Dump(node);
            (void)FromTree<Defaults>(node);
        }) << node.dump();
    }
    // ParseObject insists on an object at the top, while ParseTree takes the same array.
    EXPECT_FALSE(ParseObject("[1]"));
    EXPECT_TRUE(ParseTree("[1]"));
    EXPECT_FALSE(ParseTree("{\"a\":}"));
}

TEST(JsonTree, RefusesNestingDeeperThanAnyReply)
{
    const std::string deep(200000, '[');
    Result<Tree> refused = ParseTree(deep);
    ASSERT_FALSE(refused);
    // The text also lacks its closing brackets, so checking the message proves that depth was the
    // reason for the refusal.
    EXPECT_NE(refused.error().find("nesting deeper"), std::string::npos) << refused.error();
    EXPECT_FALSE(ReadRecord<Defaults>("{\"list\":" + deep));

    // The limit is inclusive: exactly kMaxDepth levels are still accepted.
    EXPECT_TRUE(ParseTree(std::string(kMaxDepth, '[') + std::string(kMaxDepth, ']')));
    // Brackets inside texts, escaped quotes included, are not nesting.
    EXPECT_TRUE(ParseTree("[\"" + std::string(1000, '{') + "\\\"" + std::string(1000, '[') + "\"]"));
}

TEST(JsonNumber, ParsesWholeDecimalTextsOnly)
{
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    // One sign and surrounding spaces are allowed, but the rest must be used up completely, so
    // "12abc" gives nothing rather than 12. 1e999 exceeds the largest double, about 1.8e308, and
    // gives nothing rather than infinity.
    for (const Case& c : {Case{"120.50", 120.5}, Case{"-3", -3.0}, Case{"+2.5", 2.5}, Case{" 1e3 ", 1000.0},
                          Case{"", std::nullopt}, Case{"12abc", std::nullopt}, Case{"0x10", std::nullopt},
                          Case{"nan", std::nullopt}, Case{"1e999", std::nullopt}, Case{"++1", std::nullopt},
                          Case{"+-1", std::nullopt}, Case{"1 2", std::nullopt}})
        EXPECT_EQ(ParseNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(JsonInteger, ParsesWholeIntegerTextsOnly)
{
    struct Case {
        const char* text;
        std::optional<long long> value;
    };
    // Leading zeros and surrounding whitespace are allowed, but a fraction or exponent is not,
    // even where the value is whole, as in "1.0". The twenty nines exceed the largest long long,
    // which has 19 digits on 64-bit types.
    for (const Case& c : {Case{"7", 7}, Case{"-2", -2}, Case{"+3", 3}, Case{" \t10\r\n", 10}, Case{"007", 7},
                          Case{"", std::nullopt}, Case{" ", std::nullopt}, Case{"+", std::nullopt}, Case{"+-1", std::nullopt},
                          Case{"1.0", std::nullopt}, Case{"1e2", std::nullopt}, Case{"12abc", std::nullopt},
                          Case{"1 2", std::nullopt}, Case{"99999999999999999999", std::nullopt}})
        EXPECT_EQ(ParseInteger(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
}  // namespace platform::json
