// The login screen against a scripted transport: the sign-in and sign-out routines, the stored
// keys, remember-me, the messages shown, the overlay timing, keys, and the sign-out on quit.

#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "ShellWorld.h"
#include "shell/UserLoginManager.h"
#include "engine/Input.h"
#include "shell/QuitWork.h"

namespace {

using platform::FakeHttp;
using platform::HttpResponse;
using shelltest::ShellWorld;

// Object paths from the root of the screen file down to the named object. They must match the
// names there exactly, because the helpers of the world look up fields, labels and buttons by
// them. The loading overlay hangs directly under the canvas, outside the panel.
constexpr const char* kUser = "Canvas/Panel/UserName";
constexpr const char* kPassword = "Canvas/Panel/Password";
constexpr const char* kRemember = "Canvas/Panel/RememberMe";
constexpr const char* kLogin = "Canvas/Panel/LoginButton";
constexpr const char* kLogout = "Canvas/Panel/LogoutButton";
constexpr const char* kMessage = "Canvas/Panel/MessageText";
constexpr const char* kLoading = "Canvas/Loading";

constexpr const char* kLoginUrl = "http://api.test/api/app/login";
// The reply carries two lists on purpose: "games" holds a decoy named Ignored, and
// "approvedGameList" holds the two games that must end up in the store. Adjacent raw strings join
// without a space or line break, so this is one compact line of JSON.
constexpr const char* kGrantedBody =
    R"({"message":"Login successful","success":true,"_id":"u-77","adminId":"a-9",)"
    R"("games":[{"gameName":"Ignored"}],)"
    R"("approvedGameList":[{"_id":"g1","gameIndex":1,"gameName":"Brisola","nodigit":1,"gameId":"bri"},)"
    R"({"_id":"g5","gameIndex":5,"gameName":"Yarvo","nodigit":2,"gameId":"yar"}]})";
// The two approved entries of the granted reply, wrapped in an object under "games". Tests compare
// it as text, so key order and the absence of spaces matter: a change to an entry in the reply has
// to be repeated here.
constexpr const char* kStoredGames =
    R"({"games":[{"_id":"g1","gameIndex":1,"gameName":"Brisola","nodigit":1,"gameId":"bri"},)"
    R"({"_id":"g5","gameIndex":5,"gameName":"Yarvo","nodigit":2,"gameId":"yar"}]})";

// GoogleTest builds a new fixture object for each test, so every test starts with its own world
// and store, and with the login screen already open when its body begins.
class LoginScreen : public ::testing::Test {
protected:
    // Writes both fields directly, without focus or key events. The keyboard path has its own
    // test, which goes through the input object instead.
    void Type(const std::string& user, const std::string& password)
    {
        world.FieldAt(kUser).SetText(user);
        world.FieldAt(kPassword).SetText(password);
    }
    // Runs a whole sign-in. The reply is queued before the click so that the request finds it
    // waiting, and the 0.1 s afterwards is enough for the answer to be handled and, on success,
    // for the lobby to open. The toggle is set on each call, so leaving out the last argument also
    // switches remember-me off.
    void SignIn(const std::string& user, const std::string& password, HttpResponse reply, bool remember = false)
    {
        Type(user, password);
        world.Get<eng::Toggle>(kRemember)->SetIsOn(remember);
        world.http.Queue(kLoginUrl, std::move(reply));
        world.Click(kLogin);
        world.StepFor(0.1);
    }
    std::string Message() const { return world.LabelAt(kMessage).text; }

    ShellWorld world;
    void SetUp() override { world.Open("Login"); }
};

// The state of a first opening with nothing stored: blank fields, toggle off, empty message line.
// The build lines in the log are those of the default, non-mobile world; the mobile test checks
// the opposite value.
TEST_F(LoginScreen, OpensWithEmptyFieldsAndSendsNothing)
{
    EXPECT_EQ(world.FieldAt(kUser).Text(), "");
    EXPECT_FALSE(world.Get<eng::Toggle>(kRemember)->IsOn());
    EXPECT_EQ(Message(), "");
    EXPECT_EQ(world.engine->Time().TargetFrameRate(), 60);
    EXPECT_TRUE(world.log.Contains("Is EXE Build: True"));
    EXPECT_TRUE(world.log.Contains("Is Mobile Device: False"));
    // Three seconds without input would give a delayed or automatic sign-in time to show up as a
    // request.
    world.StepFor(3);
    EXPECT_TRUE(world.http.Requests().empty());
}

// The inputs are chosen for their edges. A user name of three spaces counts as filled in and is
// sent untrimmed, and the quote inside the password must arrive escaped as \" in the body. The
// body is compared as a whole, which also fixes the order of its four keys.
TEST_F(LoginScreen, SendsTheTypedTextsInOrderAndNeverLogsThePassword)
{
    SignIn("   ", "s3cr\"et pw", FakeHttp::Ok(kGrantedBody));
    const auto sent = world.http.RequestsMatching(kLoginUrl);
    ASSERT_EQ(sent.size(), 1u);
    const auto& request = sent[0];
    EXPECT_EQ(request.url, kLoginUrl);
    EXPECT_EQ(request.contentType, "application/json");
    EXPECT_EQ(request.body,
              R"({"username":"   ","password":"s3cr\"et pw","deviceId":"DEV-LOCAL","userDevice":"Exe"})");
    // The logged copy of the body has no password key at all, rather than a masked value; the
    // other three keys keep their order.
    EXPECT_TRUE(world.log.Contains(R"(Login Request Body: {"username":"   ","deviceId":"DEV-LOCAL","userDevice":"Exe"})"));
    // The search uses only the part of the password before its quote, so it finds the password in
    // a log line whether it was written raw or escaped.
    for (const auto& line : world.log.Lines())
        EXPECT_EQ(line.text.find("s3cr"), std::string::npos) << line.text;
}

// A plain TEST instead of the fixture, because the mobile option has to be set before the world is
// built and the fixture builds its world with the defaults.
TEST(LoginScreenMobile, TheMobileBuildSendsApk)
{
    shelltest::WorldOptions options;
    options.mobile = true;
    ShellWorld world(options);
    world.Open("Login");
    world.FieldAt(kUser).SetText("retailer1");
    world.FieldAt(kPassword).SetText("pw");
    world.Click(kLogin);
    // No frame is stepped and no reply is queued: the request is already recorded when Click
    // returns, and its body is all this test needs. The ASSERT protects the index in the next
    // check.
    ASSERT_EQ(world.http.Requests().size(), 1u);
    EXPECT_NE(world.http.Requests()[0].body.find(R"("userDevice":"Apk")"), std::string::npos);
    EXPECT_TRUE(world.log.Contains("Is EXE Build: False"));
}

TEST_F(LoginScreen, EachReplyShowsItsMessageAndStoresOnlyOnSuccess)
{
    // Being signed in and having the game list replaced are separate expectations. A readable 200
    // reply rewrites the list even when it refuses the user, while an error status or an
    // unreadable body leaves the old list in place.
    struct Case {
        const char* what;
        HttpResponse reply;
        const char* shown;  ///< nullptr: the lobby replaces the screen in the frame of the reply
        bool signedIn;
        bool gamesReplaced;
    };
    const std::string refused = R"({"message":"Account blocked","success":false,"approvedGameList":[]})";
    // The table fixes where the message line gets its text. A message in a JSON body wins, even
    // with status 401; a missing or empty one becomes "Login failed". With no body at all the
    // transport's own error is shown, and a plain-text body is shown as it is. Both connection
    // failures share one fixed sentence, and a 200 reply that cannot be parsed has its own.
    const Case cases[] = {
        {"granted", FakeHttp::Ok(kGrantedBody), nullptr, true, true},
        {"refused with a message", FakeHttp::Ok(refused), "Account blocked", false, true},
        {"refused without a message", FakeHttp::Ok(R"({"success":false})"), "Login failed", false, true},
        {"401 with a message", HttpResponse::FromStatus(401, R"({"message":"Invalid username or password","success":false})"),
         "Invalid username or password", false, false},
        {"401 with an empty message", HttpResponse::FromStatus(401, R"({"message":"","success":false})"), "Login failed",
         false, false},
        {"401 without a body", HttpResponse::FromStatus(401, ""), "The requested URL returned error: 401", false, false},
        {"500 with plain text", HttpResponse::FromStatus(500, "Internal Server Error"), "Internal Server Error", false,
         false},
        {"refused connection", HttpResponse::Failure("Failed to connect to 127.0.0.1 port 9 after 6 ms: Couldn't connect to server"),
         "The server cannot be reached.", false, false},
        {"connect timeout", HttpResponse::Failure("Connection timed out after 10001 milliseconds"),
         "The server cannot be reached.", false, false},
        {"200 that is not JSON", FakeHttp::Ok("<html>"), "Error: the server's reply could not be read.", false, false},
    };
    // All cases share one world, so each pass first undoes what the one before may have left: the
    // granted case stores a user and ends in the lobby.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // "old" is a marker that no reply produces. Any other value after the sign-in therefore
        // means the list was written, including the empty list of the refused cases.
        world.store.SetString("games_json", "old");
        world.store.DeleteKey("user_id");
        (void)world.store.Save();
        // Opening the screen again brings the test back from the lobby and discards the message of
        // the previous case.
        world.Open("Login");
        SignIn("retailer1", "pw", c.reply);
        // After a granted sign-in the label has gone together with the login screen, so there is
        // no message to read.
        if (c.shown) {
            EXPECT_EQ(Message(), c.shown);
        }
        // The client's own words about a failure go to the log, whatever the line says.
        if (!c.reply.ok) {
            EXPECT_TRUE(world.log.Contains(Log::Level::Error, c.reply.error)) << c.reply.error;
        }
        // The presence of the user id stands for being signed in. It was deleted at the start of
        // the pass, so finding it here means this reply stored it.
        EXPECT_EQ(world.store.HasKey("user_id"), c.signedIn);
        EXPECT_EQ(world.store.GetString("games_json") != "old", c.gamesReplaced);
        world.StepFor(0.1);
        EXPECT_EQ(world.Screen(), c.signedIn ? "MainMenu" : "Login");
    }
}

// Follows one granted reply into the store. The user name comes from the typed field, since the
// reply holds none, while both ids come from the reply. The list is the approved one, without the
// decoy.
TEST_F(LoginScreen, ASuccessStoresTheUserAndTheApprovedListThenOpensTheLobby)
{
    SignIn("retailer1", "pw", FakeHttp::Ok(kGrantedBody));
    EXPECT_EQ(world.store.GetString("user_id"), "u-77");
    EXPECT_EQ(world.store.GetString("admin_id"), "a-9");
    EXPECT_EQ(world.store.GetString("username"), "retailer1");
    EXPECT_EQ(world.store.GetString("games_json"), kStoredGames);
    // The default of -1 tells a stored 0 apart from a missing key: signing in with the toggle off
    // writes the value explicitly.
    EXPECT_EQ(world.store.GetInt("remember_me", -1), 0);
    world.store.Restart();  // everything above was saved, not only pending
    EXPECT_EQ(world.store.GetString("games_json"), kStoredGames);
    EXPECT_TRUE(world.log.Contains("Approved Games Count: 2"));
    // "Game 2" is the position in the list counted from one; gameIndex 5 is the number the reply
    // gives that game. The second entry is checked because the two numbers differ there.
    EXPECT_TRUE(world.log.Contains("Game 2: Yarvo (gameId: yar, gameIndex: 5, nodigit: 2)"));
    EXPECT_TRUE(world.log.Contains("Loading MainMenu scene..."));
    EXPECT_EQ(world.Screen(), "MainMenu");
}

// A granted reply without the approved list still signs the user in. The store then gets an empty
// list in the usual wrapper instead of a missing key or blank text, so readers of the key still
// find valid JSON.
TEST_F(LoginScreen, AReplyWithoutAListStoresAnEmptyOne)
{
    SignIn("retailer1", "pw", FakeHttp::Ok(R"({"success":true,"_id":"u-1","adminId":"a-1"})"));
    EXPECT_EQ(world.store.GetString("games_json"), R"({"games":[]})");
    EXPECT_TRUE(world.log.Contains("Approved Games List is empty."));
}

TEST_F(LoginScreen, EmptyFieldsAndNoNetworkSendNothing)
{
    // One empty field is enough to stop the sign-in, whichever it is; the third pair covers both
    // at once.
    const std::pair<const char*, const char*> empties[] = {{"", "pw"}, {"retailer1", ""}, {"", ""}};
    for (const auto& [user, password] : empties) {
        Type(user, password);
        world.Click(kLogin);
        EXPECT_EQ(Message(), "Username or password cannot be empty");
    }
    // Both fields are filled before the network goes away, so the check for empty fields passes
    // and the message can only come from the network check.
    Type("retailer1", "pw");
    world.reachability.Set(false);
    world.Click(kLogin);
    EXPECT_EQ(Message(), "No Internet Connection!");
    EXPECT_TRUE(world.log.Contains(Log::Level::Error, "No internet"));
    // Waits long enough for a late request or a screen change to appear. The final check covers
    // the whole test, so none of the four clicks may have sent anything.
    world.StepFor(3);
    EXPECT_EQ(world.Screen(), "Login");
    EXPECT_TRUE(world.http.Requests().empty());
}

// The overlay runs on its own timer. The two checks, at 1.45 s and 1.55 s, bracket the 1.5 s
// limit, and the request still in flight at the end proves that no reply caused the overlay to
// hide.
TEST_F(LoginScreen, TheOverlayHidesAfterOneAndAHalfSecondsWhateverTheReply)
{
    Type("retailer1", "pw");
    world.Click(kLogin);  // no reply is ever queued
    EXPECT_TRUE(world.Shown(kLoading));
    EXPECT_EQ(Message(), "Logging in...");
    world.StepFor(1.45);
    EXPECT_TRUE(world.Shown(kLoading));
    world.StepFor(0.1);
    EXPECT_FALSE(world.Shown(kLoading));
    EXPECT_EQ(world.http.InFlight(), 1u);
}

// Drives the form by keyboard alone. Typed text goes to the field that has the focus, so the body
// sent at the end shows that each Tab moved the focus before the next text was typed.
TEST_F(LoginScreen, TabSwapsTheTwoFieldsAndEnterSubmits)
{
    auto& input = eng::Input::Of(*world.engine);
    auto& user = world.FieldAt(kUser);
    auto& password = world.FieldAt(kPassword);
    // With no field focused, Tab must not pick one. A key press is acted on when the next frame
    // runs, so each Press in this test is followed by a Frame before the focus is checked.
    input.Press(eng::Key::Tab);
    world.Frame();
    EXPECT_EQ(input.FocusedField(), nullptr);

    user.ActivateInputField();
    input.Type("retailer1");
    input.Press(eng::Key::Tab);
    world.Frame();
    EXPECT_EQ(input.FocusedField(), &password);
    input.Type("pw");
    // The second Tab goes from the password back to the user name, so the two fields form a ring;
    // the third Tab repeats the first move.
    input.Press(eng::Key::Tab);
    world.Frame();
    EXPECT_EQ(input.FocusedField(), &user);
    input.Press(eng::Key::Tab);
    world.Frame();
    EXPECT_EQ(input.FocusedField(), &password);

    // Enter is pressed while the password field has the focus, and no button is clicked: the key
    // alone sends the request, within a single frame.
    input.Press(eng::Key::Enter);
    world.Frame();
    ASSERT_EQ(world.http.Requests().size(), 1u);
    EXPECT_NE(world.http.Requests()[0].body.find(R"("username":"retailer1","password":"pw")"), std::string::npos);
}

TEST_F(LoginScreen, ASignInWhileTheLobbyIsActiveStoresButLoadsNothing)
{
    // A lobby screen that carries the login manager itself.
    std::ifstream in(std::filesystem::path(TERMINAL_ASSETS_DIR) / "screens" / "Login.json");
    // The extra parentheses around the first iterator are needed. Without them the line would
    // declare a function named login instead of building a string from the file.
    const std::string login((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    shelltest::WorldOptions options;
    // The login layout is registered under the lobby's name, so the active screen is already
    // called MainMenu when the sign-in succeeds. This local world is used throughout; the
    // fixture's own world stays untouched.
    options.screens = {{"MainMenu", login}};
    ShellWorld lobby(options);
    lobby.Open("MainMenu");
    lobby.FieldAt(kUser).SetText("retailer1");
    lobby.FieldAt(kPassword).SetText("pw");
    lobby.http.Queue(kLoginUrl, FakeHttp::Ok(kGrantedBody));
    lobby.Click(kLogin);
    lobby.StepFor(0.2);
    EXPECT_EQ(lobby.store.GetString("user_id"), "u-77");
    // The user is stored as usual, but no load is logged or pending because the target screen is
    // already active. Since the screen stays, the message line survives and shows who is signed
    // in.
    EXPECT_FALSE(lobby.log.Contains("Loading MainMenu scene..."));
    EXPECT_EQ(lobby.engine->PendingScreenName(), "");
    EXPECT_EQ(lobby.LabelAt(kMessage).text, "Logged in as retailer1");
}

// The store of a new world has no user id, so sign-out ends with a message before any request is
// built.
TEST_F(LoginScreen, LogoutWithoutAUserSendsNothing)
{
    world.Click(kLogout);
    EXPECT_EQ(Message(), "No user is logged in.");
    world.StepFor(1);
    EXPECT_TRUE(world.http.Requests().empty());
}

TEST_F(LoginScreen, LogoutOutcomes)
{
    // `cleared` tells whether the four user keys must be gone, which happens only when the server
    // confirms. `logged` is checked separately because the log can give a cause that the message
    // line leaves out, as in the last two cases.
    struct Case {
        const char* what;
        HttpResponse reply;
        bool cleared;
        const char* shown;
        const char* logged;
    };
    // The sign-out reply reports its result in "status", where the sign-in reply uses "success". A
    // refusal puts the server's message after a prefix; without a message the line ends in a full
    // stop, while the log keeps its prefix with nothing after it. Unreadable replies and transport
    // errors share one message but log different causes.
    const Case cases[] = {
        {"done", FakeHttp::Ok(R"({"message":"Logged out","status":true})"), true, "You have been logged out.",
         "Logout successful."},
        {"refused", FakeHttp::Ok(R"({"message":"No session","status":false})"), false, "Logout failed: No session",
         "Logout failed on server: No session"},
        {"refused without a message", FakeHttp::Ok(R"({"status":false})"), false, "Logout failed.",
         "Logout failed on server: "},
        {"not JSON", FakeHttp::Ok("<html>"), false, "Logout failed. Please try again.", "Error parsing logout response"},
        {"transport", HttpResponse::FromStatus(503, ""), false, "Logout failed. Please try again.",
         "Logout failed: The requested URL returned error: 503"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The user is stored anew in each pass because the first case clears the keys. The id
        // holds a space and an ampersand to test the encoding of the address: unescaped, "&x"
        // would begin a second query parameter.
        world.StoreSignedInUser("u 1&x", "retailer1");
        world.store.SetString("user_role", "seller");
        world.store.SetString("games_json", "kept");
        world.store.SetInt("remember_me", 1);
        world.http.Queue("*logout*", c.reply);
        world.Click(kLogout);
        // Read before any frame is stepped, so this is the text shown while the request is still
        // waiting. The outcome replaces it after the step below.
        EXPECT_EQ(Message(), "Logging out...");
        world.StepFor(0.1);
        // Requests pile up over the passes in the shared world, so the latest one is taken. "u
        // 1&x" has become "u%201%26x".
        EXPECT_EQ(world.http.Requests().back().url, "http://api.test/api/app/logout?id=u%201%26x");
        EXPECT_EQ(Message(), c.shown);
        EXPECT_TRUE(world.log.Contains(c.logged));
        for (const char* key : {"user_id", "admin_id", "username", "user_role"})
            EXPECT_EQ(world.store.HasKey(key), !c.cleared) << key;
        // The game list and the remember-me choice do not belong to the keys that sign-out clears;
        // both stay in every case, including a confirmed one.
        EXPECT_EQ(world.store.GetString("games_json"), "kept");
        EXPECT_EQ(world.store.GetInt("remember_me", -1), 1);
    }
}

// Remember-me through a sign-in, a sign-out and the next opening of the screen.
TEST_F(LoginScreen, RememberMeKeepsOrForgetsTheTypedPair)
{
    // The order matters. Both passes share one world, and the first leaves a remembered user name
    // and password behind. The second pass therefore also proves that a sign-in with the toggle
    // off deletes an earlier pair, not merely that it saves none.
    for (const bool remember : {true, false}) {
        SCOPED_TRACE(remember ? "remember on" : "remember off");
        const std::size_t loginsBefore = world.Sent(kLoginUrl);
        world.Open("Login");
        SignIn("retailer1", "counter-one", FakeHttp::Ok(kGrantedBody), remember);
        world.StepFor(0.1);
        EXPECT_EQ(world.store.GetInt("remember_me", -1), remember ? 1 : 0);
        EXPECT_EQ(world.store.HasKey("saved_username"), remember);
        EXPECT_EQ(world.credentials.Peek("saved_password").has_value(), remember);
        EXPECT_FALSE(world.store.HasKey("saved_password"));  // never in the store

        // Clearing the log limits the later checks to the opening and the sign-out that follow,
        // without lines from the sign-in above.
        world.log.Clear();
        world.Open("Login");
        // The user name is there as soon as the screen opens, since it comes from the store. The
        // password field is read only after one more frame.
        EXPECT_EQ(world.FieldAt(kUser).Text(), remember ? "retailer1" : "");
        world.Frame();  // the secret arrives from the credential storage
        EXPECT_EQ(world.FieldAt(kPassword).Text(), remember ? "counter-one" : "");
        EXPECT_EQ(world.Get<eng::Toggle>(kRemember)->IsOn(), remember);
        EXPECT_EQ(world.log.Contains("Loaded saved credentials."), remember);

        world.http.Queue("*logout*", FakeHttp::Ok(R"({"status":true})"));
        world.Click(kLogout);
        world.StepFor(0.1);
        // Sign-out ends the session but does not touch a remembered pair: it is still there after
        // the first pass, and so is the setting itself.
        EXPECT_EQ(world.store.HasKey("saved_username"), remember);
        EXPECT_EQ(world.credentials.Peek("saved_password").has_value(), remember);
        EXPECT_EQ(world.store.GetInt("remember_me", -1), remember ? 1 : 0);
        EXPECT_EQ(world.log.Contains("Deleted saved credentials since Remember Me is OFF."), !remember);
        EXPECT_EQ(world.Sent(kLoginUrl), loginsBefore + 1);  // the opening sent nothing
    }
}

// Losing the secure storage costs only the password. The user name is still remembered, the
// sign-in goes through, and the password is not written to the log instead.
TEST_F(LoginScreen, WithoutSecureStorageThePasswordIsNotRememberedAndOneWarningSaysSo)
{
    world.credentials.SetAvailable(false);
    SignIn("retailer1", "counter-one", FakeHttp::Ok(kGrantedBody), true);
    world.StepFor(0.2);
    EXPECT_EQ(world.store.GetString("saved_username"), "retailer1");
    EXPECT_FALSE(world.credentials.Peek("saved_password"));
    EXPECT_EQ(world.log.Count("the password is not remembered"), 1u);

    // With the log cleared the count starts from zero, so the second check for one warning means
    // that opening the screen warns once on its own, in addition to the warning at sign-in.
    world.log.Clear();
    world.Open("Login");
    world.StepFor(0.1);
    EXPECT_EQ(world.FieldAt(kUser).Text(), "retailer1");
    EXPECT_EQ(world.FieldAt(kPassword).Text(), "");
    EXPECT_EQ(world.log.Count("the password is not remembered"), 1u);
    for (const auto& line : world.log.Lines())
        EXPECT_EQ(line.text.find("counter-one"), std::string::npos) << line.text;
}

// Remember me where no secure storage answers: the message line says the password will not be
// remembered, both when the retailer switches it on and when the screen opens with it on.
TEST(LoginStorage, RememberMeWithoutSecureStorageSaysSoOnTheLine)
{
    constexpr const char* kLine = "Canvas/Panel/MessageText";
    for (const bool available : {false, true}) {
        SCOPED_TRACE(available ? "storage answers" : "no storage");
        ShellWorld world;
        world.credentials.SetAvailable(available);
        world.Open("Login");
        world.StepFor(0.1);
        // Missing storage alone is no reason for a message; the line stays empty as long as
        // remember-me is off.
        EXPECT_EQ(world.LabelAt(kLine).text, "");
        world.Get<eng::Toggle>(kRemember)->SetIsOn(true);  // as a click does: listeners are told
        world.StepFor(0.1);
        EXPECT_EQ(world.LabelAt(kLine).text, available ? "" : Corvane::UserLoginManager::kNotRemembered);

        // Writes the stored state by hand, without a sign-in, so that the next opening finds
        // remember-me on. No password is stored in either pass: with a storage that answers, the
        // line still stays empty, so the warning depends on the storage and not on a missing
        // password.
        world.store.SetInt("remember_me", 1);
        world.store.SetString("saved_username", "retailer1");
        world.Open("Login");
        world.StepFor(0.1);
        EXPECT_TRUE(world.Get<eng::Toggle>(kRemember)->IsOn());
        EXPECT_EQ(world.LabelAt(kLine).text, available ? "" : Corvane::UserLoginManager::kNotRemembered);
    }
}

TEST_F(LoginScreen, QuittingWithRememberMeOffSignsOutAndWaitsForTheReply)
{
    world.StoreSignedInUser("u-5");
    world.store.SetInt("remember_me", 0);
    // The reply is held back for 30 pumps, so it is still outstanding when Quit returns and there
    // is something for the quit to wait for.
    world.http.Queue("*logout?id=u-5", FakeHttp::Ok(R"({"status":true})"), {.afterPumps = 30});
    world.engine->Quit();
    EXPECT_TRUE(world.log.Contains("Application is quitting. Logging out user_id: u-5"));
    EXPECT_TRUE(shell::QuitWork::Pending());
    const double before = world.engine->Time().RealTime();
    // The callback runs the frames while FinishQuit waits; without them the reply would not
    // arrive. The wait must end with the reply, well before the two-second limit that the next
    // test checks.
    shell::FinishQuit(*world.engine, [&] { world.Frame(); });
    EXPECT_FALSE(shell::QuitWork::Pending());
    EXPECT_LT(world.engine->Time().RealTime() - before, 1.0);
    // The confirmed sign-out still clears the user, as it does from the button; only the message
    // is left out.
    EXPECT_FALSE(world.store.HasKey("user_id"));
    EXPECT_NE(Message(), "You have been logged out.");  // quitting shows nothing
}

// No reply is queued, so only the time limit can end the wait. The window of 0.05 s either side of
// two seconds leaves room for whole frames, and the single request shows that nothing is sent
// again while waiting.
TEST_F(LoginScreen, AQuitGivesAnUnansweredSignOutTwoSecondsAtMost)
{
    world.StoreSignedInUser("u-5");
    world.engine->Quit();
    const double before = world.engine->Time().RealTime();
    shell::FinishQuit(*world.engine, [&] { world.Frame(); });
    const double waited = world.engine->Time().RealTime() - before;
    EXPECT_GE(waited, 1.95);
    EXPECT_LE(waited, 2.05);
    EXPECT_EQ(world.Sent("*logout*"), 1u);
}

// Each pass leaves one reason not to sign out: on the login screen remember-me is on, and in the
// lobby it is off but the screen is a different one. Signing out on quit therefore needs both the
// login screen and the setting off.
TEST(LoginQuit, NobodyIsSignedOutWithRememberMeOnOrFromAnotherScreen)
{
    for (const bool fromLobby : {false, true}) {
        ShellWorld world;
        world.Open(fromLobby ? "MainMenu" : "Login");
        world.StoreSignedInUser();
        world.store.SetInt("remember_me", fromLobby ? 0 : 1);
        world.engine->Quit();
        shell::FinishQuit(*world.engine, [&] { world.Frame(); });
        EXPECT_EQ(world.Sent("*logout*"), 0u);
        EXPECT_TRUE(world.store.HasKey("user_id"));
    }
}

}  // namespace
