// The roulette screen as it ships (assets/screens/Quenmar.json with its wheel clips): the reveal
// at zero and its settle, a draw with no usable result, the take-win popup of points mode, the
// wheel zoom and the enlarged table, the keys and the win pulse.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "games/quenmar/Quenmar.h"
#include "games/quenmar/Reveal.h"
#include "games/quenmar/Strip.h"
#include "support/GameScreen.h"

namespace {

constexpr const char* kWinResult = "*/api/app/winresult?*";
constexpr const char* kTempWin = "*/api/app/tempwinamount?*";
constexpr const char* kMessage = "Canvas/MessageBar/Text";
constexpr const char* kWheel = "Canvas/Wheel";
constexpr double kReveal = 7.0;  // the clips' length

struct Screen : games_test::GameScreen {
    /// `printer`: the screen's printer flag; `dropClip`: a reveal clip the wheel's data lacks.
    explicit Screen(bool printerMode = true, const std::string& dropClip = "")
        : GameScreen("Quenmar", Quenmar::RegisterAll, {.mobile = false, .load = false})
    {
        nlohmann::json clips = nlohmann::json::parse(std::ifstream(std::filesystem::path(TERMINAL_ASSETS_DIR) / "clips" / "quenmar_wheel.json"));
        if (!dropClip.empty()) clips["clips"].erase(dropClip);
        std::filesystem::create_directories(assets / "clips");
        std::ofstream(assets / "clips" / "quenmar_wheel.json") << clips.dump();
        const auto file = assets / "screens" / "Quenmar.json";
        nlohmann::json screen = nlohmann::json::parse(std::ifstream(file));
        for (auto& object : screen["objects"])
            if (object["name"] == "Game") object["components"][0]["props"]["isPrinterEnabled"] = printerMode;
        std::ofstream(file) << screen.dump();
        Open();
        Reply("*/api/app/getBalance?*", R"({"balance":1000})");
        Reply("*/api/app/lastresults?*", R"({"success":true,"data":[{"drawno":"5"}]})");
        if (auto* field = At<eng::InputField>("Canvas/Claim/Field")) field->DeactivateInputField();
    }

    Quenmar::UIManager& Ui() const { return *Quenmar::UIManager::Instance(); }
    Quenmar::TorveskRoulleteController& Wheel() const { return *Quenmar::TorveskRoulleteController::Instance(); }
    float WheelScale() const { return At(kWheel)->Rect().scale.x; }

    /// Runs the draw from 5 s left to just past zero, answering the result window with `winResult`
    /// (empty: the request fails) and the temporary win `win`.
    void DrawEndsOn(const std::string& winResult, float win = 0)
    {
        Timer("5", 60);
        StepSeconds(1.3);
        if (winResult.empty()) http.Queue(kWinResult, platform::HttpResponse::Failure("Couldn't connect to server"));
        else http.Queue(kWinResult, platform::FakeHttp::Ok(R"({"data":[{"drawno":")" + winResult + R"("}]})"));
        http.Queue(kTempWin, platform::FakeHttp::Ok(R"({"success":true,"winamount":)" + std::to_string(win) + R"(,"playamount":0})"));
        StepSeconds(4.5);  // zero, and the half second of the zoom
    }
};

TEST(QuenmarWheel, ADrawnNumberTurnsTheWheelOntoItAndTheSettleGivesTheControlsBack)
{
    Screen s;
    const auto timers = s.Count("*/api/app/gettimer?*");
    const auto results = s.Count("*/api/app/lastresults?*");
    s.DrawEndsOn("17");
    ASSERT_TRUE(s.Wheel().Player()->Playing());
    EXPECT_EQ(s.Wheel().Player()->Current(), "17");
    // Printer mode after the close: nothing on the board, so a demo draw.
    EXPECT_EQ(s.Text("Canvas/DemoGame"), "Demo Game");
    EXPECT_EQ(s.Text(kMessage), "This is Demo Game.");
    EXPECT_TRUE(s.Active("Canvas/WheelBackdrop"));
    EXPECT_NEAR(s.WheelScale(), 1.85F, 0.01F);
    EXPECT_FALSE(s.Interactable("Canvas/Table/MBet_17"));
    EXPECT_FALSE(s.Interactable("Canvas/Chips/Low/Bet10"));

    s.StepSeconds(kReveal);
    EXPECT_FALSE(s.Wheel().Player()->Playing());
    EXPECT_TRUE(s.Interactable("Canvas/Table/MBet_17"));
    EXPECT_TRUE(s.Interactable("Canvas/Commands/BetButton"));
    EXPECT_TRUE(s.Ui().WinGlowing("MBet_17"));
    EXPECT_TRUE(s.Wheel().targetAnimation.empty());
    EXPECT_TRUE(s.log.Contains("Exe Playing wheel end sound"));
    // The strip is asked again, and the clock meets the server's once in the draw.
    EXPECT_EQ(s.Count("*/api/app/lastresults?*"), results + 1);
    EXPECT_EQ(s.Count("*/api/app/gettimer?*"), timers + 1);
    // A second later the wheel goes back to its place.
    s.StepSeconds(1.6);
    EXPECT_FALSE(s.Active("Canvas/WheelBackdrop"));
    EXPECT_NEAR(s.WheelScale(), 0.95F, 0.01F);
}

TEST(QuenmarWheel, ADrawWithoutAUsableResultSettlesAndNeverShowsThePreviousNumber)
{
    // The strip's newest result (5) is the last usable one; none of these draws may show it again.
    // A number whose clip is missing is still the drawn number: its box lights.
    const struct {
        const char* name;
        const char* result;
        const char* dropClip;
        const char* line;
        bool drawnLights;
    } cases[] = {
        {"no answer", "", "", "Target animation name is empty. Cannot play animation.", false},
        {"not a number of the wheel", "abc", "", "Target animation name is empty. Cannot play animation.", false},
        {"a clip the wheel lacks", "17", "17", "The wheel has no clip '17': the draw settles without its reveal.", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Screen s(true, c.dropClip);
        const auto before = s.At("Canvas/Wheel/Rotor")->Rect().rotation;
        s.DrawEndsOn(c.result);
        EXPECT_TRUE(s.log.Contains(c.line));
        EXPECT_FALSE(s.Wheel().Player()->Playing());
        EXPECT_EQ(s.At("Canvas/Wheel/Rotor")->Rect().rotation, before);
        EXPECT_TRUE(s.Interactable("Canvas/Table/MBet_5"));
        EXPECT_TRUE(s.Interactable("Canvas/Commands/BetButton"));
        EXPECT_FALSE(s.Ui().WinGlowing("MBet_5"));
        EXPECT_EQ(s.Ui().WinGlowing("MBet_17"), c.drawnLights);
        s.StepSeconds(1.6);
        EXPECT_FALSE(s.Active("Canvas/WheelBackdrop"));
    }
}

TEST(QuenmarWheel, APointsWinOffersItsPopupAfterTheSettleUnlessTakeCameFirst)
{
    for (const bool take : {false, true}) {
        SCOPED_TRACE(take ? "Take within the wait" : "no Take");
        Screen s(false);
        s.Reply(kTempWin, R"({"success":true,"winamount":0,"playamount":0})");  // the start-up check
        s.DrawEndsOn("00", 40);
        EXPECT_EQ(s.Wheel().Player()->Current(), "00");
        s.StepSeconds(kReveal);
        EXPECT_EQ(s.Text(kMessage), "Congratulations!!! You Win.");
        EXPECT_TRUE(s.Ui().WinGlowing("LBet_00"));
        EXPECT_TRUE(s.Interactable("Canvas/Commands/TakeButton"));
        const auto balances = s.Count("*/api/app/getdrawbalance?*");
        s.StepSeconds(1.0);
        EXPECT_FALSE(s.Active("Canvas/TakeWinPopup"));
        if (take) {
            s.Click("Canvas/Commands/TakeButton");
            EXPECT_EQ(s.Text(kMessage), "You can either make a Bet or Press BETOK Button.");
        }
        s.StepSeconds(1.0);
        EXPECT_EQ(s.Active("Canvas/TakeWinPopup"), !take);
        EXPECT_EQ(s.Count("*/api/app/getdrawbalance?*"), balances + (take ? 0 : 1));
    }
}

TEST(QuenmarWheel, AnUntakenWinHoldsTheNextReveal)
{
    Screen s(false);
    s.Reply(kTempWin, R"({"success":true,"winamount":0,"playamount":0})");
    s.DrawEndsOn("17", 40);
    s.StepSeconds(kReveal + 2);
    ASSERT_TRUE(s.Interactable("Canvas/Commands/TakeButton"));
    const auto timers = s.Count("*/api/app/gettimer?*");
    s.DrawEndsOn("8", 0);
    EXPECT_TRUE(s.log.Contains("NO ROTATION FOR THIS TIME!"));
    EXPECT_FALSE(s.Wheel().Player()->Playing());
    EXPECT_TRUE(s.Active("Canvas/Commands/BetButton"));
    EXPECT_FALSE(s.Active("Canvas/Commands/RebetButton"));
    // The unrevealed draw still meets the server's clock.
    EXPECT_EQ(s.Count("*/api/app/gettimer?*"), timers + 1);
}

TEST(QuenmarWheel, TheZoomSettingGatesTheWheelZoomAndTheBigTable)
{
    {
        // Setting on: the big table returns first at zero, then the wheel zooms in.
        Screen s;
        s.Click("Canvas/TableControls/ScaleTable");
        s.StepSeconds(0.6);
        ASSERT_TRUE(s.Ui().isTableScaled);
        EXPECT_FALSE(s.Active(kWheel));
        EXPECT_NEAR(s.At("Canvas/Table")->Rect().scale.x, 1.07F, 0.01F);
        s.DrawEndsOn("3");
        EXPECT_FALSE(s.Ui().isTableScaled);
        EXPECT_TRUE(s.Active(kWheel));
        EXPECT_NEAR(s.At("Canvas/Table")->Rect().scale.x, 1.0F, 0.01F);
        EXPECT_NEAR(s.WheelScale(), 1.85F, 0.01F);
        // Printer mode has no Take: the table's return does not bring it.
        EXPECT_FALSE(s.Active("Canvas/Commands/TakeButton"));
    }
    Screen s;
    s.Click("Canvas/TableControls/ZoomButton");
    EXPECT_EQ(s.Text("Canvas/TableControls/ZoomButton/Text"), "Wheel Zoom: OFF");
    EXPECT_FALSE(s.At<eng::Image>("Canvas/TableControls/ScaleTable")->enabled);
    s.Click("Canvas/TableControls/ScaleTable");
    s.StepSeconds(0.6);
    EXPECT_FALSE(s.Ui().isTableScaled);
    s.DrawEndsOn("3");
    EXPECT_TRUE(s.Wheel().Player()->Playing());
    EXPECT_FALSE(s.Active("Canvas/WheelBackdrop"));
    EXPECT_NEAR(s.WheelScale(), 0.95F, 0.01F);
}

TEST(QuenmarWheel, TheResultsReplyPosesTheWheelOnItsNewestNumber)
{
    Screen s;  // the strip's newest result is 5
    auto& rotor = s.At("Canvas/Wheel/Rotor")->Rect();
    const float shown = rotor.rotation;
    EXPECT_NE(shown, 0.0F);
    ASSERT_TRUE(s.Wheel().Player()->Pose("D5", 0));
    EXPECT_EQ(rotor.rotation, shown);
    // Double zero is carried as 37.
    s.Wheel().SetInitialAnim(37);
    const float doubleZero = rotor.rotation;
    ASSERT_TRUE(s.Wheel().Player()->Pose("D00", 0));
    EXPECT_EQ(rotor.rotation, doubleZero);
    EXPECT_NE(doubleZero, shown);
}

TEST(QuenmarKeys, EnterBetsOrRebetsSpaceTakesEscapeLeaves)
{
    Screen s;
    s.Timer("50", 60);
    auto& ui = s.Ui();
    // Bet hidden, Rebet shown: Enter rebets (nothing stored: only the warning).
    ui.ActiveReBet();
    s.Input().Press(eng::Key::Enter);
    s.Step();
    EXPECT_TRUE(s.log.Contains("No previous bets found for rebetting!"));
    // Both unusable: Enter does nothing.
    ui.SetButtonInteractable(false);
    const auto creates = s.Count("*/api/app/createbet");
    s.Input().Press(eng::Key::Enter);
    s.Step();
    EXPECT_EQ(s.Count("*/api/app/createbet"), creates);
    // Escape on an enabled close button goes back to the lobby.
    s.Input().Press(eng::Key::Escape);
    s.Step(3);
    EXPECT_NE(s.engine->TryFind("MenuRoot"), nullptr);
}

TEST(QuenmarWinGlow, TheDrawnNumbersBoxPulsesAndAnUnknownNumberLightsNothing)
{
    Screen s;
    auto& ui = s.Ui();
    auto* box = s.At<eng::Image>("Canvas/Table/MBet_17/Highlight");
    ui.SetWinGlow("17");
    float low = 1, high = 0;
    for (int i = 0; i < 30; ++i) {
        s.Step();
        low = std::min(low, box->Alpha());
        high = std::max(high, box->Alpha());
    }
    EXPECT_LT(low, 0.2F);
    EXPECT_GT(high, 0.8F);
    ui.ResetAllWinGlows();
    s.Step();
    EXPECT_EQ(box->Alpha(), 0.0F);
    ui.SetWinGlow("99");
    EXPECT_TRUE(s.log.Contains("No button found for number 99 in available prefixes."));
    EXPECT_FALSE(ui.WinGlowing("MBet_99"));
}

TEST(QuenmarStrip, EveryResultGetsACardInItsWheelColourAndInReplyOrder)
{
    const eng::Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, black = eng::Color::Black(), white = eng::Color::White();
    for (const bool printer : {true, false}) {
        SCOPED_TRACE(printer ? "printer mode" : "points mode");
        Screen s(printer);
        const eng::Color plain = printer ? black : white;
        Common::ApiHandler::Instance()->FetchLastDrawResults();
        s.Reply("*/api/app/lastresults?*",
                R"({"success":true,"data":[{"drawno":"0"},{"drawno":"00"},{"drawno":""},{"drawno":"1"},{"drawno":"2"},)"
                R"({"drawno":"37"},{"drawno":"x"}]})");
        s.Step();
        const auto cards = Common::GameHistoryHandler::Instance()->Cards();
        const std::vector<std::pair<std::string, eng::Color>> expected{
            {"0", green}, {"00", green}, {"1", red}, {"2", plain}, {"37", plain}, {"x", plain}};
        ASSERT_EQ(cards.size(), expected.size());
        for (std::size_t i = 0; i < cards.size(); ++i) {
            SCOPED_TRACE(expected[i].first);
            EXPECT_EQ(cards[i]->m_Result->text, expected[i].first);
            // A black number of the wheel, like anything that is no number of it, has the mode's plain colour.
            EXPECT_EQ(cards[i]->m_Result->color, expected[i].second);
        }
        // A refused reply leaves the cards.
        Common::ApiHandler::Instance()->FetchLastDrawResults();
        s.Reply("*/api/app/lastresults?*", R"({"success":false,"data":[]})");
        s.Step();
        EXPECT_EQ(Common::GameHistoryHandler::Instance()->Cards().size(), expected.size());
    }
}

}  // namespace
