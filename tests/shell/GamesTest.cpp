// The lobby's game buttons: which are shown for a stored approved list, and which screen a
// click opens on each build kind.

#include <algorithm>
#include <filesystem>
#include <set>

#include <gtest/gtest.h>

#include "ShellWorld.h"
#include "shell/GamesLoadManager.h"

namespace {

using shelltest::EmptyScreen;
using shelltest::ShellWorld;
using shelltest::WorldOptions;

// A lobby with two buttons for one game, a button for a game without a screen, and an overlay.
constexpr const char* kGamesScreen = R"({"objects":[{"name":"Canvas",
  "components":[{"type":"Corvane.GamesLoadManager","props":{
    "m_LoadingObject":"Canvas/Loading", "lotteryUrl":"https://lottery.test/play", "m_LotteryNotice":"Canvas/LotteryNotice",
    "menuButtons":[
      {"gameName":"Brisola","button":"Canvas/BrisolaA","sceneToLoad":"Brisola"},
      {"gameName":"Brisola","button":"Canvas/BrisolaB","sceneToLoad":"Brisola"},
      {"gameName":"Yarvo","button":"Canvas/Yarvo","sceneToLoad":"Yarvo"},
      {"gameName":"Lottery","button":"Canvas/Lottery","sceneToLoad":"Lottery"},
      {"gameName":"Nesquel","button":"Canvas/Nesquel","sceneToLoad":"Nesquel"},
      {"gameName":"Galdrin","button":"Canvas/Galdrin","sceneToLoad":"Galdrin"},
      {"gameName":"Empty","button":"Canvas/Empty","sceneToLoad":""}]}}],
  "children":[
    {"name":"BrisolaA","components":[{"type":"Button"}]},
    {"name":"BrisolaB","components":[{"type":"Button"}]},
    {"name":"Yarvo","components":[{"type":"Button"}]},
    {"name":"Lottery","components":[{"type":"Button"}]},
    {"name":"Nesquel","components":[{"type":"Button"}]},
    {"name":"Galdrin","components":[{"type":"Button"}]},
    {"name":"Empty","components":[{"type":"Button"}]},
    {"name":"LotteryNotice"},
    {"name":"Loading","active":false}]}]})";

// Builds the stored list of approved games. Whether a comma is needed is read from the last
// character: after "[" the entry is the first one and gets none. Two names A and B give
// {"games":[{"gameName":"A","gameId":"x"},{"gameName":"B","gameId":"x"}]}, and no names give an
// empty array. Names go in unescaped, so they must not hold quotes or backslashes.
std::string Games(std::initializer_list<const char*> names)
{
    std::string text = R"({"games":[)";
    for (const char* name : names)
        text += std::string(text.back() == '[' ? "" : ",") + R"({"gameName":")" + name + R"(","gameId":"x"})";
    return text + "]}";
}

// The build made here has a screen for each game except Galdrin, and Yarvo has a second one,
// Yarvo_M, for the mobile kind. Tests below rely on both: Galdrin stands for an approved game that
// cannot be opened, Yarvo for one whose screen depends on the build kind.
WorldOptions Options(bool mobile)
{
    WorldOptions options;
    options.mobile = mobile;
    options.screens = {{"Games", kGamesScreen}, EmptyScreen("Brisola"), EmptyScreen("Yarvo"),
                       EmptyScreen("Yarvo_M"),   EmptyScreen("Lottery"), EmptyScreen("Nesquel")};
    return options;
}

// The approved list has to be in the store before this call, because the tests look at the buttons
// right after it without stepping a frame.
void OpenGames(ShellWorld& world)
{
    world.Open("Login");  // creates the device check, as the first screen does
    world.Open("Games");
}

TEST(GameButtons, ShowExactlyTheApprovedGamesInScreenOrder)
{
    struct Case {
        std::optional<std::string> stored;
        std::vector<const char*> shown;
        int count;
    };
    // The count is of buttons, not of names: Brisola has two, Yarvo one and Unknown none, which
    // makes 3. Names are compared with their case, so "brisola" and "YARVO" match nothing. An
    // empty list, no list and a broken list all hide every button.
    const Case cases[] = {
        {Games({"Yarvo", "Brisola", "Unknown"}), {"BrisolaA", "BrisolaB", "Yarvo"}, 3},
        {Games({"brisola", "YARVO"}), {}, 0},
        {Games({}), {}, 0},
        {std::nullopt, {}, 0},
        {"not json", {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.value_or("(none)"));
        ShellWorld world(Options(false));
        if (c.stored)
            world.store.SetString("games_json", *c.stored);
        OpenGames(world);
        for (const char* name : {"BrisolaA", "BrisolaB", "Yarvo", "Lottery", "Nesquel", "Galdrin", "Empty"}) {
            // The names are compared as string_view because comparing two const char pointers
            // would compare addresses, not text.
            const bool expected = std::find_if(c.shown.begin(), c.shown.end(), [&](const char* s) {
                                      return std::string_view(s) == name;
                                  }) != c.shown.end();
            EXPECT_EQ(world.Shown(std::string("Canvas/") + name), expected) << name;
        }
        EXPECT_TRUE(world.log.Contains(fmt::format("📌 TOTAL ACTIVE GAMES: {}", c.count)));
        // The warning belongs to a missing entry only; text that is stored but cannot be parsed
        // does not bring it.
        EXPECT_EQ(world.log.Contains(Log::Level::Warning, "No saved games found."), !c.stored.has_value());
    }
}

TEST(GameButtons, AClickOpensTheScreenOfTheBuildKind)
{
    struct Case {
        bool mobile;
        const char* button;
        const char* opened;
        const char* logged;  ///< nullptr: no redirect line
    };
    // Only Yarvo changes its screen with the build kind. Both Brisola buttons lead to the same
    // screen, and Nesquel keeps its screen on mobile but also gets a web address there.
    const Case cases[] = {
        {false, "Yarvo", "Yarvo", nullptr},
        {true, "Yarvo", "Yarvo_M", "Redirecting to Yarvo Mobile Scene"},
        {false, "BrisolaA", "Brisola", nullptr},
        {true, "BrisolaB", "Brisola", nullptr},
        {false, "Nesquel", "Nesquel", nullptr},
        {true, "Nesquel", "Nesquel", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mobile ? "mobile " : "desktop ") + c.button);
        // The address is static and outlives each world, so one left by an earlier case or test
        // would break the check for an empty address below.
        DynamicWebURL::CurrentURL.clear();
        WorldOptions options = Options(c.mobile);
        options.root = "https://api.games.test";
        ShellWorld world(options);
        world.store.SetString("games_json", Games({"Brisola", "Yarvo", "Nesquel"}));
        world.StoreSignedInUser("u-1");
        OpenGames(world);
        world.Click(std::string("Canvas/") + c.button);
        // The loading overlay is up as soon as the click returns, while the screen changes only
        // with the next frame.
        EXPECT_TRUE(world.Shown("Canvas/Loading"));
        world.Frame();
        EXPECT_EQ(world.Screen(), c.opened);
        // Looks for the bare prefix, so the cases without a redirect line also fail if a redirect
        // to any other screen is logged.
        EXPECT_EQ(world.log.Contains("Redirecting to "), c.logged != nullptr);
        if (c.logged) {
            EXPECT_TRUE(world.log.Contains(c.logged));
        }
        const bool webGame = c.mobile && std::string_view(c.button) == "Nesquel";
        EXPECT_EQ(DynamicWebURL::CurrentURL,
                  webGame ? "https://games.test/mobile.html?userId=u-1&adminId=a-1&gameId=nesquel" : "");
        // Opening a game's screen starts no outside program, not even for the web game.
        EXPECT_TRUE(world.launcher.Starts().empty());
    }
}

TEST(GameButtons, LotteryOpensTheBrowserAndThenItsScreenOnBothKinds)
{
    // Without a "Lottery" screen in the build the browser still opens and the lobby stays.
    for (const bool mobile : {false, true}) {
        for (const bool hasScreen : {true, false}) {
            SCOPED_TRACE(std::string(mobile ? "mobile" : "desktop") + (hasScreen ? "" : ", no Lottery screen"));
            WorldOptions options = Options(mobile);
            if (!hasScreen)
                std::erase_if(options.screens, [](const auto& screen) { return screen.first == "Lottery"; });
            ShellWorld world(options);
            world.store.SetString("games_json", Games({"Lottery"}));
            OpenGames(world);
            world.Click("Canvas/Lottery");
            world.Frame();
            // An ASSERT, because the next lines index the first start and must not run on an empty
            // list.
            ASSERT_EQ(world.launcher.Starts().size(), 1u);
            EXPECT_EQ(world.launcher.Starts()[0].program, "xdg-open");
            // The address is the lotteryUrl of the screen's JSON and is passed as one argument of
            // its own.
            EXPECT_EQ(world.launcher.Starts()[0].args, std::vector<std::string>{"https://lottery.test/play"});
            EXPECT_EQ(world.Screen(), hasScreen ? "Lottery" : "Games");
        }
    }
}

// Where no browser takes the lottery's address (xdg-open missing, or ending with its own error at
// once) the lobby says so for a few seconds; a browser that opened, or one that ends much later
// with whatever code, says nothing.
TEST(GameButtons, ALotterySiteThatDoesNotOpenIsSaidOnTheLobby)
{
    struct Case {
        const char* what;
        bool startFails;
        int exitCode;        ///< how xdg-open ends (when it starts)
        double endsAfter;    ///< seconds after the click
        bool told;
    };
    // Two things lead to the notice: a start that fails, and an exit with an error soon after the
    // start. The last row ends with code 1 as well, but 30 s after the click, which no longer
    // counts as a failure to open.
    const Case cases[] = {
        {"no xdg-open", true, 0, 0, true},
        {"no browser", false, 3, 0.1, true},
        {"the browser opened", false, 0, 0.1, false},
        {"a browser closed much later", false, 1, 30, false},
    };
    constexpr const char* kNotice = "Canvas/LotteryNotice";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WorldOptions options = Options(false);
        // Without a Lottery screen the click leaves the lobby open, so the notice can be looked
        // at.
        std::erase_if(options.screens, [](const auto& screen) { return screen.first == "Lottery"; });
        ShellWorld world(options);
        world.store.SetString("games_json", Games({"Lottery"}));
        OpenGames(world);
        EXPECT_FALSE(world.Shown(kNotice));
        // Set after the lobby is open and before the click, so that the failing start is the
        // browser's.
        if (c.startFails)
            world.launcher.FailStarts("No such file or directory");
        world.Click("Canvas/Lottery");
        world.Frame();
        // A start that failed has no process, so only the other cases have one to finish.
        if (!c.startFails) {
            ASSERT_EQ(world.launcher.Starts().size(), 1u);
            world.StepFor(c.endsAfter);
            world.launcher.Finish(world.launcher.Starts()[0].pid, c.exitCode);
        }
        // The exit is reported between frames; this frame gives the lobby the chance to notice it
        // and show the notice.
        world.Frame();
        EXPECT_EQ(world.Shown(kNotice), c.told);
        EXPECT_EQ(world.log.Contains(Log::Level::Error, "Opening the lottery site failed"), c.told);
        // The notice takes itself down within 4.1 s. In the other cases this also shows that none
        // turns up late.
        world.StepFor(4.1);
        EXPECT_FALSE(world.Shown(kNotice));
        EXPECT_EQ(world.Screen(), "Games");
    }
}

TEST(GameButtons, AGameWithoutAScreenIsShownButCannotBePressed)
{
    struct Case {
        const char* button;
        bool mobile;
        bool pressable;
    };
    // Pressable means that the game can be opened: its screen is in the build, or it is the
    // lottery, which opens a site. The approved list plays no part here, since all five names are
    // approved in each case.
    const Case cases[] = {
        {"Canvas/BrisolaA", false, true},
        {"Canvas/Yarvo", false, true},
        {"Canvas/Yarvo", true, true},       // its mobile screen exists too
        {"Canvas/Galdrin", false, false},   // no screen in this build
        {"Canvas/Galdrin", true, false},
        {"Canvas/Lottery", false, true},    // opens its site whatever screens there are
        {"Canvas/Empty", false, false},     // names no screen at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.mobile ? " (mobile)" : ""));
        ShellWorld world(Options(c.mobile));
        world.store.SetString("games_json", Games({"Brisola", "Yarvo", "Galdrin", "Lottery", "Empty"}));
        OpenGames(world);
        // Checked first to keep the two rules apart: approval decides whether a button is shown,
        // the screen whether it can be pressed.
        ASSERT_TRUE(world.Shown(c.button));
        EXPECT_EQ(world.Get<eng::Button>(c.button)->interactable, c.pressable);
    }

    // A screen that the build gains later needs no change to the lobby.
    WorldOptions later = Options(false);
    // The same Galdrin button that was off above becomes pressable once a screen of that name is
    // in the build.
    later.screens.push_back(EmptyScreen("Galdrin"));
    ShellWorld world(later);
    world.store.SetString("games_json", Games({"Galdrin"}));
    OpenGames(world);
    EXPECT_TRUE(world.Get<eng::Button>("Canvas/Galdrin")->interactable);
    world.Click("Canvas/Galdrin");
    world.StepFor(0.1);
    EXPECT_EQ(world.Screen(), "Galdrin");
}

TEST(GameButtons, ADisabledGameLeavesTheLobbyAsItIs)
{
    ShellWorld world(Options(false));
    world.store.SetString("games_json", Games({"Galdrin"}));
    OpenGames(world);
    world.Click("Canvas/Galdrin");
    // Half a second is well beyond the single frame that a working button needs to change the
    // screen, so a late change would be seen.
    world.StepFor(0.5);
    EXPECT_FALSE(world.Shown("Canvas/Loading"));
    EXPECT_EQ(world.Screen(), "Games");
}

TEST(WebGameAddress, KeepsThePreviousAddressWithoutAServerRoot)
{
    WorldOptions options = Options(true);
    // With no root there is nothing to derive an address from; the call logs the error and keeps
    // the old address instead of emptying it.
    options.root = std::nullopt;
    ShellWorld world(options);
    DynamicWebURL::CurrentURL = "https://previous.test/mobile.html";
    DynamicWebURL::SetNesquelURL();
    EXPECT_EQ(DynamicWebURL::CurrentURL, "https://previous.test/mobile.html");
    EXPECT_TRUE(world.log.Contains(Log::Level::Error, "ApiConfig not found in Resources"));
}

TEST(RealLobby, HasAButtonForEveryGameOfTheServer)
{
    // The seventeen games the server knows, by the names its login reply gives them.
    const auto all = Games({"Brisola", "Tindravel", "Dolvanti", "Quenmar", "Yarvo", "Feyvarn16", "Trevasso2", "Galdrin",
                            "Ombrel", "Tazvoren", "Hestran", "Trevasso1", "Pellisk", "Morvayne", "Feyvarn12", "Kestimo",
                            "Sornabel"});
    ShellWorld world;
    world.store.SetString("games_json", all);
    world.Open("Login");
    world.Open("MainMenu");
    // The real lobby has one button for each of these names, so a game without a button would
    // bring the total below 17.
    EXPECT_TRUE(world.log.Contains("📌 TOTAL ACTIVE GAMES: 17"));
    EXPECT_TRUE(world.Shown("Canvas/Games/KestimoButton"));
    // Lottery is not in the stored list, so its button stays hidden although the lobby has one.
    EXPECT_FALSE(world.Shown("Canvas/Games/LotteryButton"));
}

TEST(RealLobby, EveryGameHasATileWithItsOwnPictureAndItsName)
{
    // No list is stored here; the tiles are looked up by path, which does not depend on their
    // being shown.
    ShellWorld world;
    world.Open("Login");
    world.Open("MainMenu");
    std::set<std::string> pictures;
    for (const char* game : {"Brisola", "Tindravel", "Dolvanti", "Quenmar", "Yarvo", "Feyvarn16", "Trevasso2", "Galdrin",
                             "Ombrel", "Tazvoren", "Hestran", "Trevasso1", "Pellisk", "Morvayne", "Feyvarn12", "Kestimo",
                             "Sornabel", "Lottery", "Nesquel"}) {
        SCOPED_TRACE(game);
        const std::string tile = std::string("Canvas/Games/") + game + "Button";
        ASSERT_NE(world.Get<eng::Button>(tile), nullptr);
        const auto* art = world.Get<eng::Image>(tile + "/Art");
        ASSERT_NE(art, nullptr);
        // The sprite is a path relative to the assets folder, and a missing picture would
        // otherwise show only on screen.
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(TERMINAL_ASSETS_DIR) / art->sprite))
            << art->sprite;
        // insert reports false in its second member when the path is already in the set, which
        // means that two tiles share a picture.
        EXPECT_TRUE(pictures.insert(art->sprite).second) << "shared picture " << art->sprite;
        EXPECT_EQ(world.LabelAt(tile + "/Text").text, game);
    }
}

}  // namespace
