// The Kestimo screen beyond the twelve-card game: the welcome line, the temporary-win line, the
// wheel's badge pictures from booster 2 on, the backing shape behind the strip's badges, tickets
// on the shared 16-card generator (aces printed, each ticket its own cards), the Kestimo report,
// the second close button and the sprite loop behind the wheel.
#include <gtest/gtest.h>

#include "games/kestimo/Kestimo.h"
#include "services/CardTicket.h"
#include "support/CardWheel.h"
#include "support/GameScreen.h"

namespace {

using games_test::GameScreen;
using namespace games_test::cardwheel;
using services::CardStake;

// The query is left open by the closing wildcard, so one pattern answers a print request for
// whichever ticket id it carries.
constexpr const char* kPrintTicket = "*/api/app/printticket?*";

struct Screen : GameScreen {
    // Loading is held back with load = false so that the user name is already in the store when
    // Open() runs. A null username leaves the key unset, which is how a screen without a signed-in
    // retailer is made. A non-empty screenText supplies the screen's JSON, as the wheel background
    // test does.
    explicit Screen(const char* username = "counter1", std::string screenText = {})
        : GameScreen("Kestimo", Feyvarn12_Kestimo::RegisterAll, games_test::Options{.load = false, .screenText = std::move(screenText)})
    {
        if (username) {
            store.SetString("username", username);
            (void)store.Save();
        }
        Open();
    }
    Corvane::BarcodeGenerator& Generator() const { return *At<Corvane::BarcodeGenerator>("Printer"); }
    // Reads the stakes from the ticket items the generator holds at the time of the call, not from
    // the printed pages, so after several tickets use PagePrinted to tell them apart.
    std::vector<CardStake> Printed() const { return services::StakedCards(Generator().ticketItems); }
    // Matches a whole text of the page, not a part of one: "Points: 5" does not match "Points:
    // 50". The at() call throws when the page does not exist, so assert the page count first.
    bool PagePrinted(std::size_t page, const std::string& text) const
    {
        const auto texts = printer.Pages().at(page).Texts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    // Brings the screen to a state that takes bets before selling: a balance, 45 seconds on a
    // 90-second draw, then the chip and the card it is laid on. This overload hides the base
    // class's Sell, so the last call must name GameScreen.
    void Sell(const std::string& id, const std::string& card, const std::string& chip, const std::string& points)
    {
        Reply("*/api/app/getBalance?*", R"({"balance":1000})");
        Timer("45", 90);
        Click("Canvas/Chips/Bet" + chip);
        Click("Canvas/Board/Card_" + card);
        GameScreen::Sell(id, points);
    }
};

TEST(Kestimo, TheWelcomeLineNamesTheSignedInRetailerAndEachTemporaryWinRequestIsPrecededByItsLine)
{
    // The temporary screen is destroyed at the end of this statement, so two screens do not live
    // side by side when the next one is built.
    EXPECT_EQ(Screen("retailer7").Text("Canvas/Header/Welcome"), "Welcome retailer7");
    Screen s(nullptr);
    EXPECT_EQ(s.Text("Canvas/Header/Welcome"), "Welcome ");
    // Opening the screen must be enough to log this line, at error level: no draw is run and no
    // reply is given here.
    EXPECT_TRUE(s.log.Contains(Log::Level::Error, "❌ AMT."));
}

TEST(KestimoWheel, TheFirstBadgePictureIsBoosterTwosAndThePoseIsInformation)
{
    struct Case {
        const char* booster;
        const char* badge;  ///< empty: none
    };
    // The booster is pasted into the JSON as written, so 2 arrives as a number and the quoted 5 as
    // a string; both must find their picture. An empty or non-numeric string, and a value outside
    // the pictured range such as 6, must hide the badge.
    const Case cases[] = {{"2", "badge_2x"}, {"3", "badge_3x"}, {"\"5\"", "badge_5x"}, {"6", ""},
                          {"1", ""},         {"0", ""},         {"\"\"", ""},         {"\"x\"", ""}};
    for (const Case& c : cases) {
        // A fresh screen for each case keeps a badge shown by one booster from carrying over into
        // the next.
        Screen s;
        s.DrawToZero(std::string(R"({"data":[{"drawno":"QS","booster":)") + c.booster + "}]}", 90);
        s.StepSeconds(3.5);
        // The card name must be up first. Otherwise a hidden badge could simply mean that the draw
        // had not finished, and the cases without a picture would pass for the wrong reason.
        ASSERT_TRUE(s.Active(kCardName)) << c.booster;
        EXPECT_EQ(s.Active(kBadge), *c.badge != '\0') << c.booster;
        if (*c.badge) {
            EXPECT_EQ(s.At<eng::Image>(kBadge)->sprite, std::string("pictures/kestimo/") + c.badge + ".svg") << c.booster;
        }
    }
    Screen s;
    s.Reply("*/api/app/lastresults?*", R"({"success":true,"data":[{"drawno":"QS","booster":0}]})");
    // The code QS splits into its rank for the outer ring, Q, and its suit for the inner ring, S.
    // The second check pins the level: the same words must not appear as an error.
    EXPECT_TRUE(s.log.Contains(Log::Level::Info, "Wheel angles set - Outer: Q, Inner: S"));
    EXPECT_FALSE(s.log.Contains(Log::Level::Error, "Wheel angles set"));
}

TEST(KestimoStrip, ABadgesBackingShowsExactlyWithTheBadge)
{
    Screen s;
    s.Reply("*/api/app/lastresults?*", R"({"success":true,"data":[{"drawno":"KD","booster":3,"timeopen":"10:30","timeclose":"PM"},)"
                                       R"({"drawno":"QH","booster":1,"timeopen":"10:28","timeclose":"PM"},)"
                                       R"({"drawno":"JS","booster":7,"timeopen":"10:27","timeclose":"PM"}]})");
    const auto cards = Feyvarn12_Kestimo::GameHistoryHandler::Instance()->Cards();
    // Stops the test on a wrong count, since the loop below indexes shown[] by card and has only
    // three entries.
    ASSERT_EQ(cards.size(), 3u);
    const bool shown[] = {true, false, false};  // booster 3; booster 1; booster 7 has no picture
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const eng::SceneObject& card = cards[i]->Object();
        EXPECT_EQ(card.Find("Booster")->ActiveSelf(), shown[i]) << i;
        // Badge and backing are held to the same flag, so a backing left behind an absent badge
        // fails as surely as a missing one.
        EXPECT_EQ(card.Find("BoosterBackground")->ActiveSelf(), shown[i]) << i;
    }
}

TEST(KestimoPrinter, EachGroupedTicketPrintsOnlyItsOwnCards)
{
    Screen s;
    s.Sell("T1", "QS", "10", "10");
    s.Sell("T2", "KD", "5", "5");
    // One page for each sale, in selling order: T1 is page 0 and T2 is page 1.
    ASSERT_EQ(s.printer.Pages().size(), 2u);
    EXPECT_TRUE(s.PagePrinted(0, "QS"));
    EXPECT_TRUE(s.PagePrinted(1, "KD"));
    EXPECT_FALSE(s.PagePrinted(1, "QS")) << "the second ticket shows only its own card";
    EXPECT_TRUE(s.PagePrinted(1, "Points: 5"));
    EXPECT_TRUE(s.log.Contains("========== KESTIMO TICKET =========="));
}

TEST(KestimoPrinter, AReprintPrintsAnAceAndLeavesOffUnknownCodesAndTheReportIsKestimos)
{
    Screen s;
    Feyvarn12_Kestimo::ApiHandler::Instance()->OnReprintButtonClicked("T7");
    // One known ace and one unknown code share the reply. Only the ace reaches the ticket, with
    // its numeric drawtotal 10 turned into the text "10"; ZZ is dropped and logged, and does not
    // stop the rest from printing.
    s.Reply(kPrintTicket, Screen::PrintTicketReply("T7", "20", R"([{"drawno":"AC","drawtotal":10},{"drawno":"ZZ","drawtotal":10}])"));
    s.Step(2);
    EXPECT_EQ(s.Printed(), (std::vector<CardStake>{{"AC", "10"}}));
    EXPECT_FALSE(s.log.Contains("⚠️ Unknown drawno received: AC"));
    EXPECT_TRUE(s.log.Contains("⚠️ Unknown drawno received: ZZ"));

    auto* panel = Feyvarn12_Kestimo::InfoPanel::Instance();
    ASSERT_TRUE(panel && panel->printReport);
    EXPECT_TRUE(panel->printReport({"Shop 1", "2026-12-01", "2026-12-27", "100", "40", "10", "5", "55"}, {}));
    s.Step(2);
    // The reprinted ticket took page 0, so the report is page 1 and its third text names the game.
    ASSERT_EQ(s.printer.Pages().size(), 2u);
    EXPECT_EQ(s.printer.Pages()[1].Texts().at(2), "Game Name       : Feyvarn 12 - Kestimo");
}

TEST(KestimoScreen, BothCloseButtonsLeadToTheLobby)
{
    for (const char* close : {"Canvas/Header/CloseButton", "Canvas/Commands/LobbyButton"}) {
        // The click leaves this screen for the lobby, so each button needs a screen of its own.
        Screen s;
        s.Reply("*/api/app/getBalance?*", R"({"balance":1000})");  // the loader goes
        s.Click(close);
        s.Step(2);
        EXPECT_EQ(s.engine->ActiveScreenName(), "MainMenu") << close;
    }
}

// A one-object screen: the animation sits on the same object as the image it drives and finds it
// by the name Rays. The sprite "start" differs from every frame used below, which makes an
// untouched picture recognisable.
constexpr const char* kLoop = R"({"objects":[{"name":"Rays","components":[{"type":"Image","props":{"sprite":"start"}},
  {"type":"Kestimo.WheelBackgroundAnim","props":{"targetImage":"Rays","sprites":%SPRITES%,"interval":0.2}}]}]})";

std::string LoopScreen(const std::string& sprites)
{
    std::string s = kLoop;
    // The 9 is the length of the placeholder %SPRITES%. Change both together, or parts of the
    // placeholder stay in the JSON.
    s.replace(s.find("%SPRITES%"), 9, sprites);
    return s;
}

TEST(KestimoWheelBackground, TheLoopShowsEachFrameInTurnAndGoesOnAfterAPauseWithTheNextFrame)
{
    Screen s("counter1", LoopScreen(R"(["a","b","c"])"));
    eng::Image& rays = *s.At<eng::Image>("Rays");
    EXPECT_EQ(rays.sprite, "a") << "the first frame at once";
    // Three steps of one interval each: the third wraps from the last frame back to the first.
    const char* expected[] = {"b", "c", "a"};
    for (const char* frame : expected) {
        s.StepSeconds(0.2);
        EXPECT_EQ(rays.sprite, frame);
    }
    s.StepSeconds(0.2);
    ASSERT_EQ(rays.sprite, "b");
    rays.Object().SetActive(false);
    s.StepSeconds(0.7);
    EXPECT_EQ(rays.sprite, "b") << "a paused loop keeps its last frame";
    // A single step is enough for c to appear, so coming back does not wait out another 0.2-second
    // interval, nor does it restart the loop at a.
    rays.Object().SetActive(true);
    s.Step();
    EXPECT_EQ(rays.sprite, "c") << "the frame after the last one shown, at once";

    Screen one("counter1", LoopScreen(R"(["only"])"));
    // Half a second covers more than two intervals, so a loop of one frame has had time to wrap
    // onto itself.
    one.StepSeconds(0.5);
    EXPECT_EQ(one.At<eng::Image>("Rays")->sprite, "only");
    Screen none("counter1", LoopScreen("[]"));
    none.StepSeconds(0.5);
    EXPECT_EQ(none.At<eng::Image>("Rays")->sprite, "start") << "no frames: the picture stays";
}

}  // namespace
