#include <gtest/gtest.h>

#include <string_view>

#include "platform/LazyLibrary.h"

namespace {

TEST(LazyLibrary, CallsAFunctionOfALibraryTheProgramDoesNotLink)
{
    const platform::LazyLibrary curl("libcurl.so.4");
    const auto version = curl.Function<const char* (*)()>("curl_version");
    EXPECT_TRUE(std::string_view(version()).starts_with("libcurl/"));
}

// The program would not have started without a library it linked: a library or a function that
// is missing when first used stops it with the name in the log, rather than calling through null.
TEST(LazyLibraryDeathTest, AMissingLibraryOrFunctionStopsTheProgramNamingIt)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(platform::LazyLibrary("libterminal-no-such-library.so.9"),
                 "libterminal-no-such-library.so.9 cannot be loaded");
    EXPECT_DEATH((void)platform::LazyLibrary("libcurl.so.4").Function<void (*)()>("curl_no_such_function"),
                 "has no function curl_no_such_function");
}

}  // namespace
