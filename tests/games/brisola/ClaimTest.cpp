// Claims in printer mode: a typed or scanned ticket id goes to the server on Enter or with the
// claim button, the answer shows in its popup for 2 s, and the field gives the keyboard back.
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "ScreenFixture.h"

namespace brisola_test {
namespace {

constexpr const char* kClaim = "*/api/app/claim";
constexpr const char* kField = "Canvas/Claim/Field";

struct Claiming : ScreenFixture {
    Claiming()
    {
        Reply("*/api/app/getBalance?*", R"({"balance":1000})");
        Timer("50");
    }
    eng::InputField& Field() const { return *At<eng::InputField>(kField); }
    /// What a scanner sends: the id, then Enter.
    void Scan(const std::string& id)
    {
        Input().Type(id);
        Input().Press(eng::Key::Enter);
        Step();
    }
};

TEST(BrisolaClaim, AScanReachesTheUnfocusedFieldAndTheFieldGivesTheFocusBackAfterIt)
{
    Claiming f;
    ASSERT_TRUE(f.Active(kField));
    EXPECT_FALSE(f.Field().IsFocused());  // the keyboard bets until a scan arrives
    f.Scan("T-1001");
    ASSERT_EQ(f.Count(kClaim), 1u);
    EXPECT_EQ(f.http.RequestsMatching(kClaim).at(0).body, R"({"ticketid":"T-1001","id":"user-1"})");
    EXPECT_EQ(f.Field().Text(), "");
    EXPECT_FALSE(f.Field().IsFocused());
    // Enter in the field claims; it never sends the board's stakes as a bet.
    EXPECT_EQ(f.Count("*/api/app/createbet"), 0u);

    // The button claims what was typed.
    f.Input().Type("T-1002");
    f.Step();
    f.Click("Canvas/Claim/ClaimButton");
    ASSERT_EQ(f.Count(kClaim), 2u);
    EXPECT_EQ(f.http.RequestsMatching(kClaim).at(1).body, R"({"ticketid":"T-1002","id":"user-1"})");
}

TEST(BrisolaClaim, EachOutcomeShowsInItsPopupForTwoSeconds)
{
    struct Case {
        const char* name;
        const char* id;
        platform::HttpResponse reply;
        bool win;
        const char* text;
    };
    const Case cases[] = {
        {"won", "T-1", platform::FakeHttp::Ok(R"({"success":true,"message":"Claimed 90 points"})"), true, "Claimed 90 points"},
        {"success without message", "T-1", platform::FakeHttp::Ok(R"({"success":true})"), true, "Ticket T-1 claimed."},
        {"refused", "T-1", platform::FakeHttp::Ok(R"({"success":false,"message":"Ticket already claimed"})"), false,
         "Ticket already claimed"},
        {"no answer", "T-1", platform::HttpResponse::Failure("Couldn't connect to server"), false,
         "The server did not answer. The ticket was not claimed."},
        {"empty id", "", {}, false, "Please enter a valid ticket ID and make sure you're logged in."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Claiming f;
        f.Ui().m_TotalWinAmount->text = "40";
        const bool sent = *c.id != '\0';
        if (sent) f.Scan(c.id);
        else f.Click("Canvas/Claim/ClaimButton");  // an empty field's claim: a scanner never sends a bare Enter
        EXPECT_EQ(f.Count(kClaim), sent ? 1u : 0u);
        if (sent) {
            f.http.Queue(kClaim, c.reply);
            f.Step();
        }
        const std::string shown = c.win ? "Canvas/WinClaimPopup" : "Canvas/NoWinPopup";
        const std::string other = c.win ? "Canvas/NoWinPopup" : "Canvas/WinClaimPopup";
        EXPECT_TRUE(f.Active(shown));
        EXPECT_FALSE(f.Active(other));
        EXPECT_EQ(f.Text(shown + "/Panel/Text"), c.text);
        // Only an answer of the server clears the win label and asks the balance again.
        const bool answered = sent && c.reply.error.empty();
        EXPECT_EQ(f.Text("Canvas/Totals/WinValue"), answered ? "0" : "40");
        const auto balances = f.Count("*/api/app/getBalance?*");
        const auto histories = f.Count("*/api/app/gamehistory?*");
        f.StepSeconds(2.1);
        EXPECT_FALSE(f.Active(shown));
        // The hide refreshes the balance and the ticket history: the signed-in user's of today,
        // though the info panel was never opened.
        EXPECT_GT(f.Count("*/api/app/getBalance?*"), balances);
        EXPECT_GT(f.Count("*/api/app/gamehistory?*"), histories);
        const std::string history = f.http.RequestsMatching("*/api/app/gamehistory?*").back().url;
        EXPECT_TRUE(std::regex_search(history, std::regex(R"(\?id=user-1&startDate=(\d{4}-\d\d-\d\d)&endDate=\1&)")))
            << history;
    }
}

TEST(BrisolaClaim, ASecondPopupKeepsItsOwnTwoSeconds)
{
    // The first popup's hide is due 2 s after it showed; a second showing 1.5 s later must stay its
    // own 2 s, not vanish half a second after it appeared.
    for (const bool win : {true, false}) {
        SCOPED_TRACE(win ? "win popup" : "no-win popup");
        Claiming f;
        const auto reply = win ? R"({"success":true,"message":"Claimed 90 points"})" : R"({"success":false,"message":"No win"})";
        const std::string popup = win ? "Canvas/WinClaimPopup" : "Canvas/NoWinPopup";
        f.Scan("T-1");
        f.Reply(kClaim, reply);
        ASSERT_TRUE(f.Active(popup));
        f.StepSeconds(1.5);
        f.Scan("T-2");
        f.Reply(kClaim, reply);
        f.StepSeconds(1.0);
        EXPECT_TRUE(f.Active(popup));
        f.StepSeconds(1.1);
        EXPECT_FALSE(f.Active(popup));
    }
}

TEST(BrisolaClaim, PointsModeHasTakeInsteadOfTheClaimField)
{
    {
        Claiming f;
        EXPECT_FALSE(f.Active("Canvas/Commands/TakeButton"));
    }
    ScreenFixture points({.mobile = true});
    EXPECT_FALSE(points.Active(kField));
    EXPECT_FALSE(points.Active("Canvas/Claim/ClaimButton"));
    EXPECT_TRUE(points.Active("Canvas/Commands/TakeButton"));
    // A hidden field keeps no focus, so Enter still sends a bet.
    EXPECT_EQ(points.Input().FocusedField(), nullptr);
}

}  // namespace
}  // namespace brisola_test
