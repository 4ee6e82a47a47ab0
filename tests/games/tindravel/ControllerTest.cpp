// The lottery screen's own pieces: the switch to the number lottery's screen (by name on a desktop
// screen, by the paired screen's name otherwise; a missing or empty name leaves the screen open),
// the marquee's slide on the stepped clock (drawn anew a bounded number of times a second), the
// side tables of the mobile layout, the claim-field layouts, no key that sells, the printer's
// game name and the click of the board's commands.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include "Fixture.h"

namespace tindravel_test {
namespace {

// Parses the screen from the source tree anew on each call, so a test can change its copy without
// touching another's. A missing or malformed file throws in the parse and fails the test there.
nlohmann::json ProgramScreen()
{
    std::ifstream in(std::filesystem::path(TERMINAL_SOURCE_DIR) / "assets/screens/Tindravel.json");
    return nlohmann::json::parse(in);
}

/// The props of the component of type "Tindravel.<type>" on the object `object` of the screen.
nlohmann::json& PropsOf(nlohmann::json& screen, const std::string& object, const std::string& type)
{
    // The loops bind by reference because the result must point into the caller's document: a copy
    // here would drop the props a test writes. The first component that matches wins.
    for (auto& o : screen["objects"])
        if (o["name"] == object)
            for (auto& c : o["components"])
                if (c["type"] == "Tindravel." + type) return c["props"];
    // ADD_FAILURE marks the test as failed but does not stop it, so there must still be something
    // to return. The static null outlives the call, which keeps the reference valid.
    ADD_FAILURE() << type << " not on " << object;
    static nlohmann::json none;
    return none;
}

// The document is turned into text at this call, so props have to be changed before it; later
// edits to `screen` do not reach the game.
games_test::Options ScreenOptions(const nlohmann::json& screen) { return {.screenText = screen.dump()}; }

void Register(eng::Registry& r) { Tindravel::RegisterAll(r); }

/// The balance answered, so the loader that covers the screen at its opening is gone.
void Ready(games_test::GameScreen& f) { f.Reply("*/api/app/getBalance?*", R"({"balance":"1000"})"); }

void WriteScreen(const games_test::GameScreen& f, const std::string& name)
{
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before any click can ask for the screen.
    std::ofstream(f.assets / "screens" / (name + ".json")) << R"({"objects":[{"name":"Root"}]})";
}

TEST(TindravelController, TheSwitchOpensTheNumberLotteryOfThisScreen)
{
    struct Case {
        const char* screen;
        bool isExe;
        const char* ombrelScene;
        const char* opens;  ///< the screen open afterwards
        const char* logged;
    };
    // With `isExe` the configured name is opened as it stands. Without it the ending of the
    // current screen decides: "Tindravel_M" leads to "Ombrel_M", while plain "Tindravel" has no
    // ending and stays open.
    const Case cases[] = {
        {"Tindravel", true, "Ombrel", "Ombrel", ""},
        {"Tindravel_M", true, "OmbrelDesk", "OmbrelDesk", ""},
        {"Tindravel_M", false, "Ombrel", "Ombrel_M", "Current Scene: Tindravel_M"},
        {"Tindravel_T", false, "Ombrel", "Ombrel_T", "Current Scene: Tindravel_T"},
        {"Tindravel", false, "Ombrel", "Tindravel", "Current Scene: Tindravel"},
        {"Tindravel", true, "", "Tindravel", "Scene name is empty or null!"},
        {"Tindravel", true, "Nowhere", "Tindravel", "Screen \"Nowhere\" does not exist"},
    };
    for (const Case& c : cases) {
        nlohmann::json screen = ProgramScreen();
        PropsOf(screen, "Game", "TindravelController").update({{"isExe", c.isExe}, {"ombrelSceneName", c.ombrelScene}});
        games_test::GameScreen f(c.screen, Register, ScreenOptions(screen));
        Ready(f);
        // "Nowhere" is left out on purpose, so the last case meets a name with no screen file
        // behind it.
        for (const char* name : {"Ombrel", "Ombrel_M", "Ombrel_T", "OmbrelDesk"}) WriteScreen(f, name);
        // A stake is laid before leaving, otherwise the check that no bet was created would hold
        // trivially.
        f.Click("Canvas/Board/Card_1");
        f.Click("Canvas/Marquee/OmbrelButton");
        f.Step(2);
        EXPECT_EQ(f.engine->ActiveScreenName(), c.opens) << c.screen << " " << c.isExe << " " << c.ombrelScene;
        EXPECT_TRUE(f.log.Contains(c.logged)) << c.logged;
        EXPECT_EQ(f.Count("*/api/app/createbetnew"), 0U) << "the stake on the board is not sold by leaving";
    }
}

TEST(TindravelController, ItsCloseButtonLeavesForTheLobbyWhenItHasOne)
{
    nlohmann::json screen = ProgramScreen();
    // An existing button of the screen is lent to the controller as its close button; the path
    // must name an object in the screen file.
    PropsOf(screen, "Game", "TindravelController")["closeButton"] = "Canvas/Header/InfoButton";
    games_test::GameScreen f("Tindravel", Register, ScreenOptions(screen));
    Ready(f);
    f.Click("Canvas/Header/InfoButton");
    f.Step(2);
    EXPECT_EQ(f.engine->ActiveScreenName(), "MainMenu");
}

TEST(TindravelMarquee, ATrackSlidesFromItsStartToItsEndAndStartsAgain)
{
    Tindravel::MarqueeTrack track;  // 100 units a second from 300 to -300
    track.Reset();
    double t = 0;
    float lowest = track.x;
    // `before` is taken again after each pass, so a rise in x can only be the jump back to the
    // start. The break comes before `lowest` is updated, which leaves it at the last place before
    // the jump. The 10 s bound ends the loop if the track never wraps.
    for (float before = track.x; t < 10; before = track.x) {
        track.Advance(1.0 / 60.0);
        t += 1.0 / 60.0;
        if (track.x > before) break;
        lowest = track.x;
    }
    // 6 s to cross from 300 to -300; the frame after it the box is back at its start.
    EXPECT_NEAR(t, 6.0 + 1.0 / 60.0, 1.5 / 60.0);
    // One frame moves the track 100 / 60, about 1.67 units, so the last place before the jump may
    // miss -300 by that much.
    EXPECT_NEAR(lowest, -300.0F, 100.0F / 60.0F + 0.01F);  // within a frame of its end
    EXPECT_EQ(track.x, 300.0F);
    // The values are speed, start, end and x. Either track must stay at 10, although half a second
    // at speed 100 would otherwise carry it 50 units.
    const std::pair<Tindravel::MarqueeTrack, float> still[] = {
        {{0, 300, -300, 10}, 10},      // no speed
        {{100, -300, 300, 10}, 10},    // a start left of its end
    };
    // The pair is bound by value because Advance changes the track and the array is const.
    for (auto [stopped, x] : still) {
        stopped.Advance(0.5);
        EXPECT_EQ(stopped.x, x);
    }
}

TEST(TindravelMarquee, TheBoxFollowsItsTrackAFewTimesASecond)
{
    Fixture f;
    auto& ui = f.Ui();
    const eng::SceneObject* box = f.engine->TryFind<eng::SceneObject>("Canvas/Marquee/Band/Box");
    ASSERT_NE(box, nullptr);
    const float start = ui.marquee.start;
    const float end = ui.marquee.end;
    ASSERT_GT(start, end);
    EXPECT_FLOAT_EQ(box->Rect().anchoredPosition.x, start);
    // The distance the track covers between two moves of the box, and so the furthest the box may
    // be from it.
    const float step = ui.marquee.speed / Tindravel::UIManager::kMarqueeMovesPerSecond;
    std::set<float> drawn;
    bool wrapped = false;
    // Enough frames for one whole crossing and half a second more, so the jump back falls inside
    // the loop. For 600 units at 100 a second that is 360 + 30 = 390 frames.
    const int frames = static_cast<int>(std::ceil((start - end) / ui.marquee.speed * 60)) + 30;
    for (int i = 0; i < frames; ++i) {
        const float before = box->Rect().anchoredPosition.x;
        f.Step();
        const float x = box->Rect().anchoredPosition.x;
        // A move to the right is the wrap and is not recorded. The set keeps a place once however
        // many frames the box rests there, so its size counts distinct places rather than frames.
        if (x > before) wrapped = true;
        else drawn.insert(x);
        EXPECT_LE(std::abs(x - ui.marquee.x), step + 0.01F) << i;
        EXPECT_GE(x, end - step) << i;
    }
    EXPECT_TRUE(wrapped) << "the box went back to its start";
    // A few places a second, not one a frame: the band is not drawn anew every frame.
    const double moves = frames / 60.0 * static_cast<double>(Tindravel::UIManager::kMarqueeMovesPerSecond);
    // The upper bound would break if the box moved every frame, the lower one if it hardly moved
    // at all. The slack of 2 covers the moves at either edge of the run.
    EXPECT_LE(static_cast<double>(drawn.size()), moves + 2);
    EXPECT_GE(static_cast<double>(drawn.size()), moves / 2);
    ui.SetMessage("Draw at noon");
    EXPECT_EQ(f.Text("Canvas/Marquee/Band/Box/Text"), "Draw at noon");
    ui.ResetPosition();
    EXPECT_FLOAT_EQ(box->Rect().anchoredPosition.x, start);
}

TEST(TindravelLayout, TheMobileTablesAndTheClaimFieldLayouts)
{
    for (const bool mobile : {true, false}) {
        nlohmann::json screen = ProgramScreen();
        // The component is added to the screen's document before loading, with the reveal and the
        // chips serving as its two side tables. The mobile flag widens them to 1.2 in x only; y
        // stays at 1.
        for (auto& o : screen["objects"])
            if (o["name"] == "Game")
                o["components"].push_back({{"type", "Tindravel.MobileUI"},
                                           {"props", {{"isMobile", mobile}, {"m_LeftTable", "Canvas/Reveal"}, {"m_RightTable", "Canvas/Chips"}}}});
        games_test::GameScreen f("Tindravel", Register, ScreenOptions(screen));
        for (const char* table : {"Canvas/Reveal", "Canvas/Chips"}) {
            const eng::SceneObject* o = f.At(table);
            EXPECT_FLOAT_EQ(o->Rect().scale.x, mobile ? 1.2F : 1.0F) << table;
            EXPECT_FLOAT_EQ(o->Rect().scale.y, 1.0F) << table;
        }
    }
    // Both builds are applied to one running screen in turn, so the desktop one also has to undo
    // what the mobile one hid and showed.
    Fixture f;
    f.Ui().MobileBuild();
    EXPECT_TRUE(f.Active("Canvas/Header/AllClaimButton"));
    EXPECT_FALSE(f.Active("Canvas/Claim/Field"));
    EXPECT_FALSE(f.Active("Canvas/Claim/ClaimButton"));
    f.Ui().DesktopBuild();
    EXPECT_FALSE(f.Active("Canvas/Header/AllClaimButton"));
    EXPECT_TRUE(f.Active("Canvas/Claim/Field"));
    EXPECT_TRUE(f.engine->TryFind<eng::InputField>("Canvas/Claim/Field")->interactable);
    EXPECT_TRUE(f.Active("Canvas/Claim/ClaimButton"));
}

TEST(TindravelLayout, TheClaimFieldAndClaimFollowTheModeWhateverTheBuild)
{
    // All four pairs of build and mode are run, and the expectations use `points` alone: a mobile
    // screen in printer mode still shows the claim field and its button.
    for (const bool mobile : {false, true})
        for (const bool points : {false, true}) {
            SCOPED_TRACE(::testing::Message() << (mobile ? "mobile" : "desktop") << (points ? " points" : " printer"));
            games_test::GameScreen f("Tindravel", Register, {.mobile = mobile, .screenText = games_test::ScreenInMode("Tindravel", points)});
            EXPECT_EQ(f.Active("Canvas/Claim/Field"), !points);
            EXPECT_EQ(f.Active("Canvas/Claim/ClaimButton"), !points);
            EXPECT_EQ(f.Active("Canvas/Commands/TakeButton"), points);
        }
}

TEST(TindravelScreen, EnterSellsNothingAndTheCommandsClick)
{
    Fixture f(true);  // points mode: no claim field takes the Enter key
    f.Card(5);
    f.Input().Press(eng::Key::Enter);
    f.Step(2);
    EXPECT_EQ(f.Count("*/api/app/nextdrawnew?*"), 0U);
    // The stake must survive as well: an Enter that cleared the board without a sale would pass
    // the request count alone.
    EXPECT_EQ(f.At(5).betAmount, 10.0F);
    const auto clicks = [&f] {
        const auto& calls = f.audio.Calls();
        return std::count(calls.begin(), calls.end(), "PlayEffect sounds/click.wav");
    };
    for (const char* command : {"Canvas/Commands/ClearButton", "Canvas/Commands/RebetButton", "Canvas/Commands/TakeButton"}) {
        // Counted afresh for each command, so the sounds of earlier clicks do not matter and
        // exactly one new click sound is required.
        const auto before = clicks();
        f.Click(command);
        EXPECT_EQ(clicks(), before + 1) << command;
    }
}

TEST(TindravelScreen, F6SellsWhereTheBetButtonNamesIt)
{
    for (const bool points : {false, true}) {
        SCOPED_TRACE(points ? "points mode: \"Bet\"" : "printer mode: \"Buy(F6)\"");
        Fixture f(points);
        // Timer and stake are the same in both runs, which leaves the mode as the only reason for
        // the key to ask for the next draw or not.
        f.Timer("40", 60);
        f.Card(5);
        f.Input().Press(eng::Key::F6);
        f.Step(2);
        EXPECT_EQ(f.Count("*/api/app/nextdrawnew?*"), points ? 0U : 1U);
    }
}

TEST(TindravelPrinter, TheGameNameIsFixedWhenThePrinterStarts)
{
    for (const bool pravonne : {false, true}) {
        nlohmann::json screen = ProgramScreen();
        // The flag goes into the document before the screen loads, since the name is already
        // expected to be set when the printer is first looked at.
        PropsOf(screen, "Printer", "BarcodeGenerator_Sornabel")["isPravonne"] = pravonne;
        games_test::GameScreen f("Tindravel", Register, ScreenOptions(screen));
        auto* printer = Tindravel::BarcodeGenerator_Sornabel::Instance();
        ASSERT_NE(printer, nullptr);
        EXPECT_EQ(printer->gameName, pravonne ? "Pravonne" : "Tindravel");
        EXPECT_TRUE(f.log.Contains("Print Button not assigned."));
        // Called directly, as the log has just confirmed that the printer has no button assigned.
        printer->PrintTicket();
        f.Step(2);
        // An assertion that stops the test, because back() on an empty list of pages is undefined.
        ASSERT_FALSE(f.printer.Pages().empty());
        const auto texts = f.printer.Pages().back().Texts();
        EXPECT_EQ(texts.front(), std::string("Game Name: ") + (pravonne ? "Pravonne" : "Tindravel"));
    }
}

}  // namespace
}  // namespace tindravel_test
