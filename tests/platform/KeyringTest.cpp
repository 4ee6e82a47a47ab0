// Runs inside a private D-Bus session with gnome-keyring (see with-keyring.sh).
#include "platform/Credentials.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace platform {
namespace {

// Pumps until the completion has run (bounded: a stuck secret service fails the test).
template <class Flag>
bool PumpUntil(ICredentials& c, const Flag& done)
{
    // The steady clock keeps the limit right even if the system time changes during the wait.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done() && std::chrono::steady_clock::now() < until) {
        c.Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Asks once more, so a completion that ran in the last Pump counts even if the time is up.
    return done();
}

// Flattens three layers: whether the callback ran, whether the lookup failed, and whether a secret
// exists. Only a successful lookup without a secret gives nullopt; the other failures become a
// text in angle brackets, which then shows up in the failed comparison.
std::optional<std::string> Lookup(ICredentials& c, const std::string& account)
{
    std::optional<Result<std::optional<std::string>>> out;
    c.Lookup(account, [&](Result<std::optional<std::string>> r) { out.emplace(std::move(r)); });
    EXPECT_TRUE(PumpUntil(c, [&] { return out.has_value(); }));
    if (!out)
        return std::string("<no answer>");
    EXPECT_TRUE(*out) << out->error();
    return *out ? out->value() : std::string("<") + out->error() + ">";
}

// Hands start a completion to pass on to Store or Clear, then pumps until it has run, so one
// helper turns both calls into blocking ones.
Result<void> Call(ICredentials& c, const std::function<void(ICredentials::Done)>& start)
{
    std::optional<Result<void>> out;
    start([&](Result<void> r) { out.emplace(std::move(r)); });
    if (!PumpUntil(c, [&] { return out.has_value(); }))
        return Error{"no answer"};
    return *out;
}

TEST(Keyring, StoresAndReadsThroughGnomeKeyring)
{
    ASSERT_NE(std::getenv("DBUS_SESSION_BUS_ADDRESS"), nullptr) << "run through with-keyring.sh";
    SecretCredentials c;
    // A non-ASCII letter in UTF-8, a space and a quote check that the secret comes back byte for
    // byte.
    const std::string secret = "p\xC3\xA4ss w\"rd";

    Result<void> stored = Call(c, [&](ICredentials::Done d) { c.Store("retailer-1", secret, std::move(d)); });
    ASSERT_TRUE(stored) << stored.error();
    EXPECT_EQ(Lookup(c, "retailer-1"), secret);
    EXPECT_EQ(Lookup(c, "retailer-2"), std::nullopt) << "secrets are kept per account";

    ASSERT_TRUE(Call(c, [&](ICredentials::Done d) { c.Store("retailer-1", "second", std::move(d)); }));
    EXPECT_EQ(Lookup(c, "retailer-1"), "second") << "storing again replaces the secret";

    ASSERT_TRUE(Call(c, [&](ICredentials::Done d) { c.Clear("retailer-1", std::move(d)); }));
    EXPECT_EQ(Lookup(c, "retailer-1"), std::nullopt);
    EXPECT_TRUE(Call(c, [&](ICredentials::Done d) { c.Clear("retailer-1", std::move(d)); }))
        << "clearing an absent secret succeeds";
}

// Run with KEYRING=none: a Secret Service with no keyring, where storing would need a dialog.
TEST(KeyringWithoutKeyring, NothingWaitsOnAPromptAndTheReasonSaysWhy)
{
    ASSERT_NE(std::getenv("DBUS_SESSION_BUS_ADDRESS"), nullptr) << "run through with-keyring.sh";
    SecretCredentials c;
    const auto start = std::chrono::steady_clock::now();
    Result<void> stored = Call(c, [&](ICredentials::Done d) { c.Store("retailer-1", "secret", std::move(d)); });
    ASSERT_FALSE(stored);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(stored.error().rfind("unavailable", 0), 0u) << stored.error();
    EXPECT_NE(stored.error().find("prompt"), std::string::npos) << stored.error();

    std::optional<Result<std::optional<std::string>>> found;
    c.Lookup("retailer-1", [&](Result<std::optional<std::string>> r) { found.emplace(std::move(r)); });
    ASSERT_TRUE(PumpUntil(c, [&] { return found.has_value(); }));
    // A failed lookup and a successful one without a secret are both acceptable. The error is
    // tested first because value may be read only after success.
    EXPECT_TRUE(!*found || !found->value()) << "nothing was stored, so nothing can be found";
    EXPECT_TRUE(Call(c, [&](ICredentials::Done d) { c.Clear("retailer-1", std::move(d)); }));
    // Covers all three calls and is far below the 30 seconds PumpUntil allows, so an operation
    // that sat waiting for a dialog fails here.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

}  // namespace
}  // namespace platform
