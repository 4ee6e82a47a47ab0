/*
 * Checks how Url turns raw text into addresses and form bodies. A parameterized suite feeds single
 * characters and mixed strings to Escape, and the plain tests then look for the same percent
 * escapes in what Build, Append, Format and FormBody return. The checks compare whole strings, so
 * a changed separator, parameter order or hex case fails them.
 */
#include "platform/Url.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

struct EscapeCase {
    std::string_view input;
    std::string_view escaped;
};

// GoogleTest finds this by argument-dependent lookup and uses it to show a failing case; going
// through std::string prints control bytes as escapes.
void PrintTo(const EscapeCase& c, std::ostream* os) { *os << testing::PrintToString(std::string(c.input)); }

class UrlEscape : public testing::TestWithParam<EscapeCase> {};

TEST_P(UrlEscape, EncodesEverythingOutsideTheUnreservedSet)
{
    EXPECT_EQ(Url::Escape(GetParam().input), GetParam().escaped);
}

// The view over "\0\n" needs its explicit length, because a plain literal would end at the zero
// byte and test nothing. The two UTF-8 bytes C3 A9 are escaped one by one.
INSTANTIATE_TEST_SUITE_P(Cases, UrlEscape,
                         testing::Values(EscapeCase{"&", "%26"}, EscapeCase{"=", "%3D"}, EscapeCase{" ", "%20"},
                                         EscapeCase{"/", "%2F"}, EscapeCase{"\xC3\xA9", "%C3%A9"},
                                         EscapeCase{"+?#%", "%2B%3F%23%25"},
                                         EscapeCase{"AZaz09-._~", "AZaz09-._~"},
                                         EscapeCase{"a&b=c d", "a%26b%3Dc%20d"},
                                         EscapeCase{std::string_view("\0\n", 2), "%00%0A"}, EscapeCase{"", ""}));

TEST(UrlBuild, JoinsRootPathAndEscapedPairs)
{
    EXPECT_EQ(Url::Build("https://api.example.test", "/api/app/logout", {{"id", "a&b=c d"}}),
              "https://api.example.test/api/app/logout?id=a%26b%3Dc%20d");
    EXPECT_EQ(Url::Build("http://h", "/api/app/printticket", {{"ticketid", "T 1"}, {"id", "u/2"}}),
              "http://h/api/app/printticket?ticketid=T%201&id=u%2F2");
    // A path that already carries a query continues it.
    EXPECT_EQ(Url::Build("http://h", "/x?limit=10", {{"gameId", "g"}}), "http://h/x?limit=10&gameId=g");
    EXPECT_EQ(Url::Build("http://h", "/api/app/totalsinfo"), "http://h/api/app/totalsinfo");
}

TEST(UrlBuild, KeepsTheRootAsGivenSoATrailingSlashDoubles)
{
    // Append escapes just its last argument: "?id=" passes through as written while "u 1" becomes
    // "u%201".
    EXPECT_EQ(Url::Append("http://h/", "/api/app/getBalance?id=", "u 1"), "http://h//api/app/getBalance?id=u%201");
    EXPECT_EQ(Url::Append("http://h", "/api/app/getBalance?id=", "u1"), "http://h/api/app/getBalance?id=u1");
    EXPECT_EQ(Url::Build("", "/api/app/login"), "/api/app/login");  // no root: the address stays rootless
}

TEST(UrlFormat, EscapesEachValueIntoItsPlaceholder)
{
    // An "&" or "=" inside a value turns into %26 or %3D, so "a&1" cannot end its parameter and
    // begin another.
    EXPECT_EQ(Url::Format("http://h", "/api/app/lastresults?adminId={0}&gameId={1}&limit=10", {"a&1", "g=2"}),
              "http://h/api/app/lastresults?adminId=a%261&gameId=g%3D2&limit=10");
    EXPECT_EQ(Url::Format("http://h", "/api/app/winresult?gameId={0}&adminId={1}", {"G", "A"}),
              "http://h/api/app/winresult?gameId=G&adminId=A");
    // Placeholders name their value, so order and repetition follow the pattern.
    EXPECT_EQ(Url::Format("", "{1}/{0}/{1}", {"x", "y z"}), "y%20z/x/y%20z");
    // A value that looks like a placeholder is escaped, never expanded again.
    EXPECT_EQ(Url::Format("", "/p/{0}/{1}", {"{1}", "b"}), "/p/%7B1%7D/b");
    // Placeholders without a value and other braces stay as written.
    EXPECT_EQ(Url::Format("", "/p/{2}/{x}/{}/{", {"a"}), "/p/{2}/{x}/{}/{");
}

TEST(UrlFormBody, EscapesKeysAndValues)
{
    EXPECT_EQ(Url::FormBody({{"ticketid", "T&1"}, {"id", "\xC3\xA9 ="}}), "ticketid=T%261&id=%C3%A9%20%3D");
    EXPECT_EQ(Url::FormBody({}), "");
}

}  // namespace
}  // namespace platform
