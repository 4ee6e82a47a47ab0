// The animal screen's controller: the print toggle, the cancel of the day's newest ticket with
// what its popup says, and the results strip's cards with the animal and the booster as text.
#include <gtest/gtest.h>

#include "Fixture.h"

namespace trevasso2_test {
namespace {

// Two presses bring the toggle back to its starting state, with flag and picture checked together
// after each. The closing count shows that neither press asked for the ticket history, which is
// the cancel button's request.
TEST(Trevasso2Screen, ThePrintToggleFlipsAndShowsItsState)
{
    Fixture f;
    EXPECT_TRUE(f.Ui().isPrintON);
    f.Click("Canvas/Commands/PrintButton");
    EXPECT_FALSE(f.Ui().isPrintON);
    EXPECT_EQ(f.At<eng::Image>("Canvas/Commands/PrintButton")->sprite, "pictures/trevasso2/print_off.svg");
    f.Click("Canvas/Commands/PrintButton");
    EXPECT_TRUE(f.Ui().isPrintON);
    EXPECT_EQ(f.At<eng::Image>("Canvas/Commands/PrintButton")->sprite, "pictures/trevasso2/print_on.svg");
    EXPECT_EQ(f.Count("*/api/app/gamehistory?*"), 0u);
}

constexpr const char* kHistory = "*/api/app/gamehistory?*";
constexpr const char* kCancel = "*/api/app/cancelticket";

// Builds a successful history reply from comma-separated ids, kept in the order given, so the
// first id stands for the newest ticket. An empty string gives an empty data list, which is a
// valid answer with no tickets. Each ticket has 20 played, the stake the popup quotes.
std::string History(const std::string& ids)
{
    std::string items;
    std::size_t start = 0;
    while (start < ids.size()) {
        const auto comma = ids.find(',', start);
        const std::string id = ids.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        items += (items.empty() ? "" : ",") + std::string(R"({"ticketId":")") + id + R"(","gameId":"trevasso2","played":20})";
        // Without a further comma the start moves to the end and the loop stops. For "T7,T6" it
        // goes 0, 3, 5.
        start = comma == std::string::npos ? ids.size() : comma + 1;
    }
    return R"({"success":true,"message":"","data":[)" + items + "]}";
}

// Each case runs the same path on a fresh screen: press, history reply, then either a question
// with a confirm button or a final message straight away. Only a confirmed question sends the
// cancel request, and every path ends in a message that closes by itself.
TEST(Trevasso2Screen, CancelTicketAsksAboutTheNewestTicketOfTodayThenSaysHowItWent)
{
    const struct {
        const char* what;
        // Not the same as History(""), which is answered properly but lists no ticket.
        std::string history;           // empty: the history request fails
        std::optional<platform::HttpResponse> cancel;  // none: nothing is asked or sent
        const char* popup;
    } cases[] = {
        {"cancelled", History("T7,T6"), platform::FakeHttp::Ok(R"({"success":true,"message":"done"})"), "Ticket T7 cancelled successfully"},
        {"refused", History("T7"), platform::FakeHttp::Ok(R"({"success":false,"message":"Ticket already cancelled"})"),
         "Ticket already cancelled"},
        {"never sent", History("T7"), platform::HttpResponse::Failure("Couldn't connect to server"),
         "Failed to cancel ticket. Please try again."},
        {"no ticket today", History(""), std::nullopt, "No Game History Found!"},
        {"no history", "", std::nullopt, "The server did not answer. No ticket was cancelled."},
        {"unreadable history", "<html>", std::nullopt, "The ticket history could not be read. No ticket was cancelled."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        f.Click("Canvas/Commands/CancelTicketButton");
        // The press alone sends the history request; its reply is queued afterwards and arrives
        // during the next steps.
        const auto asked = f.http.RequestsMatching(kHistory);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_NE(asked[0].url.find("id=user-1&startDate="), std::string::npos) << asked[0].url;
        EXPECT_NE(asked[0].url.find("&gameId=trevasso2&limit=10"), std::string::npos) << asked[0].url;
        if (c.history.empty()) f.http.Queue(kHistory, platform::HttpResponse::FromStatus(500, "down"));
        else f.http.Queue(kHistory, platform::FakeHttp::Ok(c.history));
        f.Step(2);
        EXPECT_TRUE(f.Active("Canvas/CancelPopup"));
        // The confirm button shows only when there is a ticket to ask about.
        EXPECT_EQ(f.Active("Canvas/CancelPopup/ConfirmButton"), c.cancel.has_value());
        if (c.cancel) {
            // One press asks first, naming the ticket and its stake; the popup waits for the answer.
            EXPECT_EQ(f.Text("Canvas/CancelPopup/Text"), "Cancel ticket T7 of 20 points?");
            // Longer than the 2.1 s after which a final message is gone, so this proves the
            // question does not time out.
            f.StepSeconds(3);
            EXPECT_TRUE(f.Active("Canvas/CancelPopup/ConfirmButton"));
            EXPECT_EQ(f.Count(kCancel), 0u);
            // Counted before confirming, so requests made while the screen started are left out of
            // the comparison below.
            const auto balances = f.Count("*/api/app/getBalance?*");
            f.Click("Canvas/CancelPopup/ConfirmButton");
            const auto sent = f.http.RequestsMatching(kCancel);
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_NE(sent[0].body.find("ticketid=T7"), std::string::npos) << sent[0].body;
            f.http.Queue(kCancel, *c.cancel);
            f.Step(2);
            EXPECT_FALSE(f.Active("Canvas/CancelPopup/ConfirmButton"));
            // Only an accepted cancel asks for the balance again; a refusal or a failed request
            // leaves the count as it was.
            EXPECT_EQ(f.Count("*/api/app/getBalance?*") > balances, std::string(c.what) == "cancelled");
        } else {
            EXPECT_EQ(f.Count(kCancel), 0u);
        }
        EXPECT_TRUE(f.Active("Canvas/CancelPopup"));
        EXPECT_EQ(f.Text("Canvas/CancelPopup/Text"), c.popup);
        f.StepSeconds(2.1);
        EXPECT_FALSE(f.Active("Canvas/CancelPopup"));
    }
}

// Keep closes the popup at once, without a frame passing, and no cancel request follows in the
// next 3 s.
TEST(Trevasso2Screen, KeepLeavesTheNewestTicketUncancelled)
{
    Fixture f;
    f.Click("Canvas/Commands/CancelTicketButton");
    f.http.Queue(kHistory, platform::FakeHttp::Ok(History("T7")));
    f.Step(2);
    f.Click("Canvas/CancelPopup/KeepButton");
    EXPECT_FALSE(f.Active("Canvas/CancelPopup"));
    f.StepSeconds(3);
    EXPECT_EQ(f.Count(kCancel), 0u);
    // The next press asks again, about the newest ticket then.
    f.Click("Canvas/Commands/CancelTicketButton");
    // T8 now leads the list, so the question must come from this reply and not from the T7 kept
    // before.
    f.http.Queue(kHistory, platform::FakeHttp::Ok(History("T8,T7")));
    f.Step(2);
    EXPECT_EQ(f.Text("Canvas/CancelPopup/Text"), "Cancel ticket T8 of 20 points?");
}

// Boosters 0 and 1 both read "0x"; 3 reads "x3". The cards follow the order of the reply, and a
// number with no animal, here 13, still gets its card.
TEST(Trevasso2Screen, TheStripShowsEachAnimalWithItsBoosterAsText)
{
    EXPECT_EQ(Trevasso2::BoosterText(0), "0x");
    EXPECT_EQ(Trevasso2::BoosterText(1), "0x");
    EXPECT_EQ(Trevasso2::BoosterText(3), "x3");
    Fixture f;
    f.Reply("*/api/app/lastresults?*", R"({"success":true,"data":[{"drawno":"4","booster":3,"timeopen":"10:30","timeclose":"PM"},)"
                                       R"({"drawno":"11","booster":1},{"drawno":"13","booster":0}]})");
    f.Step();
    const auto cards = Trevasso2::GameHistoryHandler::Instance()->Cards();
    ASSERT_EQ(cards.size(), 3u);
    const struct {
        const char* number;
        const char* booster;
        const char* picture;  // "": none
    } expected[] = {{"4", "x3", "pictures/trevasso2/animal_sparrow2.svg"}, {"11", "0x", "pictures/trevasso2/animal_monkey.svg"}, {"13", "0x", ""}};
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const eng::SceneObject& card = cards[i]->Object();
        EXPECT_EQ(card.TryFind<eng::Label>("Result")->text, expected[i].number);
        EXPECT_EQ(card.TryFind<eng::Label>("BoosterText")->text, expected[i].booster);
        const auto* animal = card.TryFind<eng::Image>("Animal");
        // For 13 the image is switched off while the number and booster texts stay filled in.
        EXPECT_EQ(animal->enabled, expected[i].picture[0] != '\0') << expected[i].number;
        if (expected[i].picture[0] != '\0') {
            EXPECT_EQ(animal->sprite, expected[i].picture);
        }
    }
    // The time is the reply's timeopen and timeclose joined by a space.
    EXPECT_EQ(cards[0]->Object().TryFind<eng::Label>("Time")->text, "10:30 PM");
}

}  // namespace
}  // namespace trevasso2_test
