// The lobby's password panel against a scripted transport: the local checks, each outcome of a
// sent change with its colour and button state, and the remembered password after a change.

#include <gtest/gtest.h>

#include "ShellWorld.h"
#include "shell/ChangePasswordManager.h"

namespace {

using Corvane::ChangePasswordManager;
using platform::FakeHttp;
using platform::HttpResponse;
using shelltest::ShellWorld;

// Paths inside the lobby screen. All but the first lie below the panel's Window object; the panel
// itself is what opening and closing shows and hides.
constexpr const char* kPanel = "Canvas/ChangePasswordPanel";
constexpr const char* kOld = "Canvas/ChangePasswordPanel/Window/OldPassword";
constexpr const char* kNew = "Canvas/ChangePasswordPanel/Window/NewPassword";
constexpr const char* kConfirm = "Canvas/ChangePasswordPanel/Window/ConfirmPassword";
constexpr const char* kSend = "Canvas/ChangePasswordPanel/Window/ChangeButton";
constexpr const char* kLine = "Canvas/ChangePasswordPanel/Window/MessageText";
constexpr const char* kUrl = "http://api.test/api/app/changepassword";

// Goes through the header button as a user would. ASSERT_TRUE needs a function that returns void,
// and a failure leaves only this helper: the calling test carries on with its next line.
void OpenPanel(ShellWorld& world)
{
    world.Open("MainMenu");
    world.Click("Canvas/Header/ChangePasswordButton");
    world.Frame();
    ASSERT_TRUE(world.Shown(kPanel));
}

void Fill(ShellWorld& world, const char* oldPass, const char* newPass, const char* confirm)
{
    world.FieldAt(kOld).SetText(oldPass);
    world.FieldAt(kNew).SetText(newPass);
    world.FieldAt(kConfirm).SetText(confirm);
}

// Reads the state of a request from the button: it is switched off while a change is under way, so
// an inactive button means a reply is still awaited.
bool Sending(const ShellWorld& world) { return !world.Get<eng::Button>(kSend)->interactable; }

TEST(PasswordPanel, LocalChecksShowTheirMessageInRedAndSendNothing)
{
    struct Case {
        const char* oldPass;
        const char* newPass;
        const char* confirm;
        bool signedIn;
        const char* shown;
    };
    // The pairs for the mismatch show that the comparison is exact: "Secret" and "secret" differ
    // by case only. Each empty-field case leaves at least one field blank, and one is enough for
    // the refusal.
    const Case cases[] = {
        {"", "", "", true, "All fields are required."},
        {"old", "new", "", true, "All fields are required."},
        {"", "new", "new", true, "All fields are required."},
        {"old", "secret1", "secret2", true, "New Password and Confirm Password do not match."},
        {"old", "Secret", "secret", true, "New Password and Confirm Password do not match."},
        {"old", "new", "new", false, "User not logged in."},
        // Emptiness comes first, even for a user who is not signed in.
        {"old", "", "", false, "All fields are required."},
    };
    for (const auto& c : cases) {
        // The std::string in the middle is needed because two plain character pointers cannot be
        // added; from there on each + appends to a string.
        SCOPED_TRACE(c.shown + std::string(" ") + c.oldPass + "/" + c.newPass + "/" + c.confirm);
        // A new world for each case, so neither a message nor a request from an earlier case can
        // satisfy the checks below.
        ShellWorld world;
        if (c.signedIn)
            world.StoreSignedInUser("u-1");
        OpenPanel(world);
        Fill(world, c.oldPass, c.newPass, c.confirm);
        world.Click(kSend);
        world.StepFor(0.2);
        EXPECT_EQ(world.LabelAt(kLine).text, c.shown);
        EXPECT_EQ(world.LabelAt(kLine).color, ChangePasswordManager::kErrorRed);
        EXPECT_TRUE(world.Shown(kLine));
        // The step before the checks gives a request time to appear. None was sent, so the button
        // must still be active and the user can correct the fields at once.
        EXPECT_EQ(world.Sent(kUrl), 0u);
        EXPECT_FALSE(Sending(world));
    }
}

TEST(PasswordPanel, ASentChangeEndsWithItsOutcomeAndGivesTheButtonBack)
{
    // `cleared` covers all three fields together: only a confirmed change empties them, while
    // after a failure the typed texts stay for another try.
    struct Case {
        const char* what;
        HttpResponse reply;
        bool closeMidway;
        const char* shown;
        eng::Color colour;
        bool cleared;
    };
    // On success the panel shows its own sentence and ignores the server's text, as the reply "ok"
    // shows. A refusal puts "Failed: " before the server's message. For a 500 the body "oops" is
    // not shown; the line takes the transport's error instead, after "Error: ".
    const Case cases[] = {
        {"success", FakeHttp::Ok(R"({"success":true,"message":"Password changed successfully"})"), false,
         "Password changed successfully.", ChangePasswordManager::kSuccessGreen, true},
        {"success, panel closed meanwhile", FakeHttp::Ok(R"({"success":true,"message":"ok"})"), true,
         "Password changed successfully.", ChangePasswordManager::kSuccessGreen, true},
        {"refused", FakeHttp::Ok(R"({"success":false,"message":"Old password is incorrect"})"), false,
         "Failed: Old password is incorrect", ChangePasswordManager::kErrorRed, false},
        {"refused, panel closed meanwhile", FakeHttp::Ok(R"({"success":false,"message":"No"})"), true, "Failed: No",
         ChangePasswordManager::kErrorRed, false},
        {"server error", HttpResponse::FromStatus(500, "oops"), false,
         "Error: The requested URL returned error: 500", ChangePasswordManager::kErrorRed, false},
        {"no connection", HttpResponse::Failure("Failed to connect to 127.0.0.1 port 9 after 6 ms: Couldn't connect to server"),
         true, "The server cannot be reached.", ChangePasswordManager::kErrorRed, false},
        {"not JSON", FakeHttp::Ok("<html>busy</html>"), false, "Error: the server's reply could not be read.",
         ChangePasswordManager::kErrorRed, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ShellWorld world;
        // The quote in the user id, like those in the old password below, must come out escaped in
        // the JSON body.
        world.StoreSignedInUser("u 1\"x");
        OpenPanel(world);
        // No local rule on content or length: a one-character new password is sent as typed.
        Fill(world, "old \"pw\"", "n", "n");
        world.Click(kSend);
        world.Frame();
        // No reply has been queued yet, so the test can look at the state in between: the interim
        // text, the inactive button and exactly one request.
        EXPECT_EQ(world.LabelAt(kLine).text, "Changing password...");
        EXPECT_TRUE(Sending(world));
        const auto sent = world.http.RequestsMatching(kUrl);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].contentType, "application/json");
        EXPECT_EQ(sent[0].body, R"({"id":"u 1\"x","oldpassword":"old \"pw\"","newpassword":"n"})");
        // Closing the panel must not abandon the request. The same checks of text, colour, button
        // and fields then apply to the hidden panel, which has to stay closed when the reply
        // arrives.
        if (c.closeMidway) {
            world.Click("Canvas/ChangePasswordPanel/CloseButton");
            world.Frame();
            EXPECT_FALSE(world.Shown(kPanel));
        }
        world.StepFor(1.0);
        EXPECT_TRUE(Sending(world));  // a slow server keeps the button off: no second request
        // The request has been in flight for over a second; a reply queued now still answers it.
        // This is how the test controls the moment of the outcome.
        world.http.Queue(kUrl, c.reply);
        world.StepFor(0.2);
        EXPECT_EQ(world.LabelAt(kLine).text, c.shown);
        EXPECT_EQ(world.LabelAt(kLine).color, c.colour);
        EXPECT_FALSE(Sending(world));
        EXPECT_EQ(world.FieldAt(kOld).Text().empty(), c.cleared);
        EXPECT_EQ(world.FieldAt(kNew).Text().empty(), c.cleared);
        EXPECT_EQ(world.FieldAt(kConfirm).Text().empty(), c.cleared);
        EXPECT_EQ(world.Shown(kPanel), !c.closeMidway);  // a success does not close the panel
        world.StepFor(3.0);
        EXPECT_EQ(world.LabelAt(kLine).text, c.shown);  // the result stays
    }
}

TEST(PasswordPanel, ASuccessUpdatesTheRememberedPasswordOnlyWhenOneIsRemembered)
{
    struct Case {
        int rememberMe;
        bool success;
        std::optional<std::string> remembered;
    };
    // An empty optional means that no password may be stored at all. The last case guards against
    // a successful change creating an entry for a user who did not ask to be remembered.
    const Case cases[] = {
        {1, true, "new-secret"},
        {1, false, "old-secret"},
        {0, true, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "remember_me " << c.rememberMe << (c.success ? " success" : " refused"));
        ShellWorld world;
        world.StoreSignedInUser("u-1");
        world.store.SetInt("remember_me", c.rememberMe);
        // Only a remembered user gets an old password in the credential storage beforehand. The
        // callback is empty because the outcome of this preparation is checked through Peek at the
        // end.
        if (c.rememberMe == 1)
            world.credentials.Store("saved_password", "old-secret", [](eng::Result<void>) {});
        OpenPanel(world);
        Fill(world, "old-secret", "new-secret", "new-secret");
        world.Click(kSend);
        world.http.Queue(kUrl, FakeHttp::Ok(c.success ? R"({"success":true})" : R"({"success":false,"message":"x"})"));
        world.StepFor(0.3);
        // One comparison covers both questions, whether a password is stored and which one: an
        // empty optional equals only another empty one.
        EXPECT_EQ(world.credentials.Peek("saved_password"), c.remembered);
        EXPECT_FALSE(world.log.Contains("new-secret"));
    }
}

}  // namespace
