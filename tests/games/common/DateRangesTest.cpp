// A range of dates is asked for only when it starts on or before its end, in every panel that
// takes one: the lobby's totals, the history and the report views of every game's info panel and
// the statement of every lottery. A range that starts after it ends sends nothing and says why
// where the panel shows its news; the same dates the other way round are asked for.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "games/common/InfoPanel.h"
#include "games/common/UIManager.h"
#include "games/families/lottery/Panels.h"
#include "services/DateSelected.h"
#include "services/RegisterAll.h"
#include "shell/ShellWorld.h"
#include "support/EveryGame.h"
#include "support/GameScreen.h"

namespace {

using namespace std::chrono;

constexpr year_month_day kLate{year{2025}, November, day{20}};
constexpr year_month_day kEarly{year{2025}, November, day{3}};
constexpr const char* kRefusal = "From 2025-11-20 is after To 2025-11-03: choose a From date on or before the To date.";

/// What one press of a panel's view button with a picked range did.
struct Asked {
    std::size_t requests = 0;  ///< requests that name the range's start date
    std::string shown;         ///< the panel's news line
};

/// One panel that takes a range: it opens, then for each range in turn the range is picked and
/// its view button pressed.
struct RangePanel {
    std::string name;
    std::function<std::vector<Asked>()> press;
};

struct Range {
    year_month_day from, to;
};
/// The refused range first, then the same dates the other way round, on the same screen.
constexpr Range kRanges[] = {{kLate, kEarly}, {kEarly, kLate}};

std::size_t RequestsNaming(const platform::FakeHttp& http, const year_month_day& date)
{
    return http.RequestsMatching("*" + eng::FormatDate(date) + "*").size();
}

std::vector<Asked> LobbyTotals()
{
    shelltest::ShellWorld world;
    services::RegisterAll(world.engine->Types());
    world.StoreSignedInUser();
    world.Open("MainMenu");
    world.Click("Canvas/Header/InfoButton");
    world.Frame();
    std::vector<Asked> asked;
    for (const auto& [from, to] : kRanges) {
        world.Get<eng::DatePicker>("Canvas/InfoPanel/Window/FromDate")->SetValue(from);
        world.Get<eng::DatePicker>("Canvas/InfoPanel/Window/ToDate")->SetValue(to);
        world.Click("Canvas/InfoPanel/Window/ViewButton");
        world.Frame();
        asked.push_back({RequestsNaming(world.http, from), world.LabelAt("Canvas/InfoPanel/Window/Status").text});
    }
    return asked;
}

/// The game's screen, its balance answered and its loader gone.
std::unique_ptr<games_test::GameScreen> OpenGame(const games_test::Game& game)
{
    auto f = std::make_unique<games_test::GameScreen>(game.screen, game.registerAll, games_test::Options{.quietLog = true});
    f->http.Queue("*/api/app/getBalance?*", games_test::Ok(R"({"success":true,"balance":"1000"})"));
    f->Step(3);
    // A loader that holds for its own least time covers the screen a little longer.
    for (int frame = 0; frame < 300 && f->Active("Canvas/Loader"); ++frame) f->Step();
    return f;
}

std::vector<Asked> InfoView(const games_test::Game& game, bool report)
{
    auto f = OpenGame(game);
    Common::UIManager::Instance()->InfoButton();
    f->Step(2);
    Common::InfoPanel& panel = *Common::InfoPanel::Instance();
    DateSelected& dates = *DateSelected::Instance();
    if (report) f->Click(panel.m_ResultDetails->Object().Path());
    std::vector<Asked> asked;
    for (const auto& [from, to] : kRanges) {
        if (report) {
            dates.SetReportFromDate(from);
            dates.SetReportToDate(to);
        } else {
            dates.SetHistoryFromDate(from);
            dates.SetHistoryToDate(to);
        }
        f->Click((report ? panel.FetchWithSelectedDateReport : panel.FetchWithSelectedDateHistory)->Object().Path());
        f->Step();
        const eng::SceneObject* mark = (report ? panel.m_ReportNoData : panel.m_HistoryNoData).Get();
        const eng::Label* text = (report ? panel.m_ReportNoDataText : panel.m_HistoryNoDataText).Get();
        asked.push_back({RequestsNaming(f->http, from), mark && mark->ActiveInHierarchy() && text ? text->text : std::string{}});
    }
    return asked;
}

std::vector<Asked> Statement(const games_test::Game& game)
{
    auto f = OpenGame(game);
    f->Click("Canvas/PanelButtons/AccountButton");
    f->Step(2);
    auto* panel = f->At<Families::Lottery::AccountPanel>("Canvas/AccountPanel");
    std::vector<Asked> asked;
    for (const auto& [from, to] : kRanges) {
        DateSelected::Instance()->SetHistoryFromDate(from);
        DateSelected::Instance()->SetHistoryToDate(to);
        f->Click(panel->FetchWithSelectedDate->Object().Path());
        f->Step();
        const bool notice = f->Active("Canvas/BetNotAccepted");
        asked.push_back({RequestsNaming(f->http, from), notice ? f->Text("Canvas/BetNotAccepted/Text") : std::string{}});
    }
    return asked;
}

bool HasStatement(const games_test::Game& game)
{
    games_test::GameScreen f(game.screen, game.registerAll, {.quietLog = true});
    return f.At<Families::Lottery::AccountPanel>("Canvas/AccountPanel") != nullptr;
}

std::vector<RangePanel> EveryRangePanel()
{
    std::vector<RangePanel> panels{{"lobby totals", LobbyTotals}};
    for (const games_test::Game& game : games_test::kGames) {
        for (const bool report : {false, true})
            panels.push_back({std::string(game.screen) + (report ? " report view" : " history view"),
                              [&game, report] { return InfoView(game, report); }});
        if (HasStatement(game)) panels.push_back({std::string(game.screen) + " statement", [&game] { return Statement(game); }});
    }
    return panels;
}

TEST(DateRanges, EveryPanelRefusesARangeThatStartsAfterItEndsAndAsksForOneThatDoesNot)
{
    std::size_t statements = 0;
    for (const RangePanel& panel : EveryRangePanel()) {
        SCOPED_TRACE(panel.name);
        statements += panel.name.ends_with("statement");
        const std::vector<Asked> asked = panel.press();
        ASSERT_EQ(asked.size(), 2U);
        EXPECT_EQ(asked[0].requests, 0U) << "nothing is asked for a range that starts after it ends";
        EXPECT_EQ(asked[0].shown, kRefusal);
        EXPECT_GT(asked[1].requests, 0U) << "the same dates the other way round are asked for";
    }
    EXPECT_GT(statements, 0U) << "the lottery statements are among the panels";
}

}  // namespace
