/*
 * Connects the sign-in controls in Start, restores what a remembered sign-in left behind, and then
 * lets clicks and submitted fields start coroutines that wait for the server. The key-value store
 * is the shared state: LoginUser writes user_id, and both logout and quit take that key as the
 * mark of a signed-in user. Of the remembered pair, the user name goes into that store and the
 * password into the secure credential storage. That storage answers through callbacks that can
 * outlive the screen, so they capture a handle or the shared warning flag, not a bare pointer.
 * Read has to run before Start, which looks the controls up by its paths.
 */
#include "shell/UserLoginManager.h"

#include <memory>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "platform/Credentials.h"
#include "platform/Http.h"
#include "platform/Store.h"
#include "platform/Url.h"
#include "shell/ApiConfig.h"
#include "shell/LoadingOverlay.h"
#include "shell/NetworkConnectivity.h"
#include "shell/QuitWork.h"
#include "shell/Records.h"
#include "shell/Requests.h"
#include "shell/Services.h"
#include "shell/SignInReturn.h"
#include "shell/SocketIOManager.h"

namespace Corvane {
namespace {

constexpr const char* kUnreadableReply = "Error: the server's reply could not be read.";

}  // namespace

namespace {

// May return null, which is logged here, so callers test the pointer but need not report it. Code
// for which a missing store is no error reads ShellServices().store directly, as OnApplicationQuit
// does.
platform::IStore* Store()
{
    platform::IStore* store = shell::ShellServices().store;
    if (!store)
        Log::Error("No key-value store: the signed-in user cannot be kept.");
    return store;
}

// A failed save is logged and not passed on; callers carry on as they would after a good one.
void SaveStore(platform::IStore& store)
{
    if (auto saved = store.Save(); !saved)
        Log::Error("Saving the key-value store failed: {}", saved.error());
}

}  // namespace

// Each current value doubles as the default, so a property missing from the screen data leaves the
// path from the header in force.
void UserLoginManager::Read(const eng::Props& props)
{
    m_paths.userName = props.Get<std::string>("m_userName", m_paths.userName);
    m_paths.password = props.Get<std::string>("m_password", m_paths.password);
    m_paths.rememberMe = props.Get<std::string>("m_RememberMe", m_paths.rememberMe);
    m_paths.loginButton = props.Get<std::string>("m_LoginButton", m_paths.loginButton);
    m_paths.logoutButton = props.Get<std::string>("m_LogoutButton", m_paths.logoutButton);
    m_paths.closeButton = props.Get<std::string>("m_CloseButton", m_paths.closeButton);
    m_paths.messageText = props.Get<std::string>("m_MessageText", m_paths.messageText);
    m_paths.loadingObject = props.Get<std::string>("m_LoadingObject", m_paths.loadingObject);
    m_MainMenuSceneName = props.Get<std::string>("m_MainMenuSceneName", m_MainMenuSceneName);
}

void UserLoginManager::Start()
{
    m_userName = Find<eng::InputField>(m_paths.userName);
    m_password = Find<eng::InputField>(m_paths.password);
    m_RememberMe = Find<eng::Toggle>(m_paths.rememberMe);
    m_LoginButton = Find<eng::Button>(m_paths.loginButton);
    m_LogoutButton = Find<eng::Button>(m_paths.logoutButton);
    m_CloseButton = Find<eng::Button>(m_paths.closeButton);
    m_MessageText = Find<eng::Label>(m_paths.messageText);
    m_LoadingObject = TryFind<eng::SceneObject>(m_paths.loadingObject);

    // Sign-in and sign-out addresses are both built on m_BaseUrl, which starts out empty, so this
    // comes before any button is connected.
    ApiConfig::TakeRoot(m_BaseUrl, true);

    // 1. Frame cap and no screen sleep, for the rest of the process.
    Eng().Time().SetTargetFrameRate(60);
    if (const auto& awake = shell::ShellServices().keepScreenAwake)
        awake();

    // 2.
    CheckDevice();

    // 3.
    if (auto* close = m_CloseButton.Get())
        close->onClick.AddListener(*this, [this] { Eng().Quit(); });
    ShowMessage("");
    // Sent back here by a clash: the line says why instead of staying blank.
    if (std::string why = shell::SignInReturn::Of(Eng()).TakeReason(); !why.empty())
        ShowMessage(why);
    if (auto* login = m_LoginButton.Get())
        login->onClick.AddListener(*this, [this] { OnLoginButtonClicked(); });
    if (auto* logout = m_LogoutButton.Get())
        logout->onClick.AddListener(*this, [this] { OnLogoutButtonClicked(); });
    // Submitting either field counts as pressing the login button. A field the screen lacks is
    // skipped.
    for (auto* field : {m_userName.Get(), m_password.Get()})
        if (field)
            field->onSubmit.AddListener(*this, [this](const std::string& text) { OnFieldSubmit(text); });

    // 4.
    if (auto* toggle = m_RememberMe.Get())
        toggle->SetIsOn(false);
    LoadSavedCredentials();
    // Connected only after the saved state is restored. Otherwise switching the toggle on in
    // LoadSavedCredentials could start a second lookup beside the one made there.
    if (auto* toggle = m_RememberMe.Get())
        toggle->onValueChanged.AddListener(*this, [this](bool on) {
            if (on)
                CheckPasswordStorage();
        });
}

void UserLoginManager::CheckDevice()
{
    // LoginUser turns this into the device kind it sends: isMobileBuild true gives isExeBuild
    // false and so "Apk", anything else gives "Exe".
    isExeBuild = !shell::ShellServices().isMobileBuild;
    Log::Info("Is EXE Build: {}", isExeBuild ? "True" : "False");
}

// Does nothing unless remember_me is exactly 1, the value LoginUser writes when the toggle was on.
// The user name is filled in at once, the password later by the credential callback.
void UserLoginManager::LoadSavedCredentials()
{
    platform::IStore* store = Store();
    if (!store || store->GetInt("remember_me") != 1)
        return;
    if (auto* field = m_userName.Get())
        field->SetText(store->GetString("saved_username"));
    // Has to precede the lookup: TellPasswordNotRemembered shows its message only while the toggle
    // is on, and with no credential storage it is called straight from LookUpSavedPassword.
    if (auto* toggle = m_RememberMe.Get())
        toggle->SetIsOn(true);
    Log::Info("Loaded saved credentials.");

    LookUpSavedPassword(true);
}

// Only the failure path matters here. With fill false a password that is found is dropped, so
// switching the toggle on never overwrites what is being typed.
void UserLoginManager::CheckPasswordStorage() { LookUpSavedPassword(false); }

void UserLoginManager::LookUpSavedPassword(bool fill)
{
    platform::ICredentials* credentials = shell::ShellServices().credentials;
    if (!credentials) {
        TellPasswordNotRemembered(this, m_warnedCredentials, "no secure credential storage");
        return;
    }
    // The secret arrives a frame or more later; a screen closed by then gets nothing.
    credentials->Lookup(kSavedPasswordAccount, [self = eng::Handle<UserLoginManager>(this), warned = m_warnedCredentials,
                                                fill](eng::Result<std::optional<std::string>> found) {
        // A failed lookup differs from one that finds nothing: an empty optional is a good answer
        // meaning no password is saved, and it leaves the field alone without a warning.
        if (!found) {
            TellPasswordNotRemembered(self, warned, found.error());
            return;
        }
        if (UserLoginManager* manager = self.Get(); fill && manager && *found)
            if (auto* field = manager->m_password.Get())
                field->SetText(**found);
    });
}

// Static, because the screen may be gone when the answer comes. The log warning needs only the
// shared flag; the message line is touched only if the handle still resolves and the toggle is
// still on by then.
void UserLoginManager::TellPasswordNotRemembered(const eng::Handle<UserLoginManager>& self,
                                                 const std::shared_ptr<bool>& warned, const std::string& why)
{
    // The flag limits the log alone. The message line is set on each call, so switching the toggle
    // off and on again shows the words again.
    WarnCredentialsUnavailable(warned, why);
    if (UserLoginManager* manager = self.Get(); manager && manager->m_RememberMe && manager->m_RememberMe->IsOn())
        manager->ShowMessage(kNotRemembered);
}

// Called by LoginUser after an accepted sign-in. A failure reaches the log but not the message
// line, and it does not undo the sign-in.
void UserLoginManager::RememberPassword(const std::string& password)
{
    platform::ICredentials* credentials = shell::ShellServices().credentials;
    if (!credentials) {
        WarnCredentialsUnavailable(m_warnedCredentials, "no secure credential storage");
        return;
    }
    // The outcome usually arrives after the lobby replaced this screen, so it must not need us.
    credentials->Store(kSavedPasswordAccount, password, [warned = m_warnedCredentials](eng::Result<void> done) {
        if (!done)
            WarnCredentialsUnavailable(warned, done.error());
    });
}

void UserLoginManager::ForgetPassword()
{
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test: "unavailable: locked" gives 0 and stays silent, while "storage unavailable" gives npos
    // and is logged.
    if (platform::ICredentials* credentials = shell::ShellServices().credentials)
        credentials->Clear(kSavedPasswordAccount, [](eng::Result<void> done) {
            // An unavailable storage holds no password to forget; any other failure may leave one.
            if (!done && done.error().rfind("unavailable", 0) != 0)
                Log::Warning("⚠ The remembered password could not be removed: {}", done.error());
        });
}

// The flag is a shared_ptr so that a callback holding it can still read and set it after the
// screen is destroyed. A new screen makes its own flag and can warn again.
void UserLoginManager::WarnCredentialsUnavailable(const std::shared_ptr<bool>& warned, const std::string& why)
{
    // The password is never written anywhere else, so saying it once per screen is enough.
    if (*warned)
        return;
    *warned = true;
    Log::Warning("⚠ Secure credential storage unavailable ({}): the password is not remembered.", why);
}

// Tab moves the keyboard between the two text fields and wraps round: user name to password,
// password back to user name. With any other field focused, or none, it does nothing.
void UserLoginManager::Update()
{
    auto& input = eng::Input::Of(Eng());
    if (!input.GetKeyDown(eng::Key::Tab))
        return;
    eng::InputField* focused = input.FocusedField();
    if (focused == nullptr)
        return;
    if (focused == m_userName.Get()) {
        if (auto* next = m_password.Get())
            next->ActivateInputField();
    } else if (focused == m_password.Get()) {
        if (auto* next = m_userName.Get())
            next->ActivateInputField();
    }
}

void UserLoginManager::OnFieldSubmit(const std::string&) { OnLoginButtonClicked(); }

// Checks run from the outside in: connection, then both fields filled. Each failing check leaves
// its own message and starts no request.
void UserLoginManager::OnLoginButtonClicked()
{
    if (!shell::InternetAvailable()) {
        Log::Error("No internet");
        ShowMessage("No Internet Connection!");
        return;
    }
    ShowMessage("");
    // A field missing from the screen counts as empty text, so it ends in the message below and
    // not in a null access.
    const std::string username = m_userName ? m_userName->Text() : std::string();
    const std::string password = m_password ? m_password->Text() : std::string();
    if (username.empty() || password.empty()) {
        ShowMessage("Username or password cannot be empty");
        return;
    }
    // The overlay runs on its own clock: it is asked for 1.5 seconds whether the reply takes 0.2
    // seconds or 10. Only the message line follows the request itself.
    StartRoutine(ShowLoadingForDuration(1.5));
    StartRoutine(LoginUser(username, password));
}

// Does nothing on a screen without the message label, so callers need not check for it.
void UserLoginManager::ShowMessage(const std::string& message)
{
    if (auto* line = m_MessageText.Get())
        line->text = message;
}

eng::Routine UserLoginManager::ShowLoadingForDuration(double duration)
{
    return shell::ShowForDuration(m_LoadingObject, duration);
}

// The strings are taken by value because the coroutine outlives the caller's locals: both are read
// again after the reply, when OnLoginButtonClicked has long returned.
eng::Routine UserLoginManager::LoginUser(std::string username, std::string password)
{
    ShowMessage("Logging in...");
    const std::string deviceId = shell::LocalDeviceId();
    const char* userDevice = isExeBuild ? "Exe" : "Apk";
    // The logged body is built without being given the password; only the body that is sent
    // receives it.
    Log::Info("Login Request Body: {}", shell::WriteLoginBodyForLog(username, deviceId, userDevice));

    const platform::HttpResponse reply = co_await shell::Send(
        platform::HttpRequest::PostJson(m_BaseUrl + loginApiUrl,
                                        shell::WriteLoginBody(username, password, deviceId, userDevice)),
        *this);
    Log::Error("Raw Login Response: {}", reply.body);

    // Covers requests that did not succeed. The text shown is chosen from the plain failure text
    // and the reply body together.
    if (!reply.ok) {
        Log::Error("Login request failed: {}", reply.error);
        ShowMessage(shell::LoginFailureText(platform::PlainFailureText(reply), reply.body));
        co_return;
    }
    Log::Info("Login Response: {}", reply.body);
    const auto response = shell::ReadLoginResponse(reply.body);
    if (!response) {
        // Left at "Logging in..." the line would claim a sign-in still under way.
        Log::Error("❌ Error parsing login response: {}", response.error());
        ShowMessage(kUnreadableReply);
        co_return;
    }
    platform::IStore* store = Store();
    if (!store)
        co_return;

    // A reply that parses can still refuse the sign-in. In that case no user key is written and
    // the screen stays, with the reason on the message line.
    if (response->success) {
        store->SetString("user_id", response->_id);
        store->SetString("admin_id", response->adminId);
        store->SetString("username", username);
        Log::Info("Stored user_id: {}, admin_id: {}, username: {}", response->_id, response->adminId, username);
        // The toggle is read now, after the reply, so a change made while waiting still counts.
        // remember_me also steers later code: at 1 the next Start restores the user name, and
        // quitting does not sign out.
        if (m_RememberMe && m_RememberMe->IsOn()) {
            store->SetInt("remember_me", 1);
            store->SetString("saved_username", username);
            RememberPassword(password);
            Log::Info("Remember Me enabled. Saved credentials.");
        } else {
            store->SetInt("remember_me", 0);
            // Signing in with the toggle off also wipes what an earlier remembered sign-in saved.
            store->DeleteKey("saved_username");
            ForgetPassword();
            Log::Info("Remember Me disabled. Cleared saved credentials.");
        }
        SaveStore(*store);
        // Comes after username is stored, because SetLoggedInState reads that key for its
        // greeting.
        SetLoggedInState(true);
    } else {
        // Left as "Logging in..." the line would claim a sign-in still under way.
        ShowMessage(shell::LoginRefusedText(*response));
    }

    // Reached by accepted and refused replies alike, so the stored list is replaced by whatever
    // this reply carried.
    const std::string gamesJson = shell::WriteGameListWrapper(response->approvedGameList);
    store->DeleteKey("games_json");
    store->SetString("games_json", gamesJson);
    SaveStore(*store);
    Log::Info("Saved Games JSON: {}", gamesJson);
    if (response->approvedGameList.empty()) {
        Log::Info("Approved Games List is empty.");
    } else {
        Log::Info("Approved Games Count: {}", response->approvedGameList.size());
        int position = 0;
        for (const auto& game : response->approvedGameList)
            Log::Info("Game {0}: {1} (gameId: {2}, gameIndex: {3}, nodigit: {4})", ++position, game.gameName,
                      game.gameId, game.gameIndex, game.nodigit);
    }
}

// Changes only what is shown: the message line and, after a sign-in, the screen. The stored keys
// must already be written or cleared by the caller.
void UserLoginManager::SetLoggedInState(bool isLoggedIn)
{
    if (isLoggedIn) {
        platform::IStore* store = shell::ShellServices().store;
        ShowMessage("Logged in as " + (store ? store->GetString("username", "Unknown User") : "Unknown User"));
        Log::Info("User logged in.");
        if (Eng().ActiveScreenName() != "MainMenu") {
            Log::Info("Loading MainMenu scene...");
            Eng().LoadScreen(m_MainMenuSceneName);
        }
    } else {
        ShowMessage("You have been logged out.");
        Log::Info("User logged out.");
    }
}

void UserLoginManager::OnLogoutButtonClicked()
{
    platform::IStore* store = Store();
    if (!store || !store->HasKey("user_id")) {
        ShowMessage("No user is logged in.");
        return;
    }
    // Copied out of the store before the request starts, since a successful logout deletes the
    // key.
    const std::string userId = store->GetString("user_id");
    Log::Info("Manual logout triggered for user_id: {}", userId);
    StartRoutine(LogoutUser(userId, false));
}

// Signs out on the server first and clears local data only once the server confirms. After any
// failure user_id is still stored, so pressing logout again can retry. With isQuitting true the
// message line is left alone and only the log reports the outcome.
eng::Routine UserLoginManager::LogoutUser(std::string userId, bool isQuitting)
{
    // While quitting, the process waits (a bounded time) for this request to end.
    std::unique_ptr<shell::QuitWork> hold = isQuitting ? std::make_unique<shell::QuitWork>() : nullptr;
    if (!isQuitting)
        ShowMessage("Logging out...");
    const platform::HttpResponse reply = co_await shell::Send(
        platform::HttpRequest::Get(platform::Url::Append(m_BaseUrl, logoutApiBaseUrl, userId)), *this);
    // A failed sign-out says so: "Logging out..." left on the line would claim it still under way.
    const auto failed = [this, isQuitting](const std::string& why) {
        if (!isQuitting)
            ShowMessage(why);
    };
    if (!reply.ok) {
        Log::Error("Logout failed: {}", reply.error);
        failed("Logout failed. Please try again.");
        co_return;
    }
    Log::Info("Logout Response: {}", reply.body);
    const auto response = shell::ReadLogoutResponse(reply.body);
    if (!response) {
        Log::Error("❌ Error parsing logout response: {}", response.error());
        failed("Logout failed. Please try again.");
        co_return;
    }
    // The request and the parsing went well, but the server itself said no. Its message is
    // appended when there is one: "busy" is shown as "Logout failed: busy".
    if (!response->status) {
        Log::Warning("Logout failed on server: {}", response->message);
        failed(response->message.empty() ? std::string("Logout failed.") : "Logout failed: " + response->message);
        co_return;
    }
    Log::Info("Logout successful.");
    // Ended only after a confirmed sign-out; a failed one leaves the presence connection as it
    // was. There may be no instance, hence the test.
    if (SocketIOManager* presence = SocketIOManager::Instance())
        presence->EndAfterSignOut();
    ClearUserData();
    if (!isQuitting)
        SetLoggedInState(false);
}

void UserLoginManager::ClearUserData()
{
    platform::IStore* store = Store();
    if (!store)
        return;
    // Without user_id the logout button answers "No user is logged in." and quitting sends
    // nothing. The remember_me key itself stays, so the choice survives the sign-out.
    for (const char* key : {"user_id", "username", "admin_id", "user_role"})
        store->DeleteKey(key);
    if (store->GetInt("remember_me") == 0) {
        store->DeleteKey("saved_username");
        ForgetPassword();
        Log::Info("Deleted saved credentials since Remember Me is OFF.");
    }
    SaveStore(*store);
}

// Signs out on quit only for a user who did not ask to be remembered. With remember_me at 1 the
// user_id stays in the store and no request is sent.
void UserLoginManager::OnApplicationQuit()
{
    platform::IStore* store = shell::ShellServices().store;
    if (!store || store->GetInt("remember_me") != 0 || !store->HasKey("user_id"))
        return;
    const std::string userId = store->GetString("user_id");
    Log::Info("Application is quitting. Logging out user_id: {}", userId);
    StartRoutine(LogoutUser(userId, true));
}

}  // namespace Corvane
