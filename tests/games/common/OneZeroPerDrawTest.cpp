// A draw reaches zero once on every game, in both modes. A draw whose result request fails settles
// at once on most games, and the settle's timer request can be answered while the server's draw
// still has its last instant left ("0.02", or "00:00" where the timer reads minutes). That reply
// must not count down to a second zero: the countdown never shows zero again, bets do not close
// again and the settle's request is the only one the draw's end sends.
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "games/common/ApiHandler.h"
#include "games/common/UIManager.h"
#include "support/EveryGame.h"
#include "support/GameScreen.h"

namespace {

using games_test::Game;

struct Case {
    Game game;
    bool points;
};

std::vector<Case> Cases()
{
    std::vector<Case> cases;
    for (const Game& game : games_test::kGames)
        for (const bool points : {false, true}) cases.push_back({game, points});
    return cases;
}

class OneZeroPerDraw : public ::testing::TestWithParam<Case> {};

TEST_P(OneZeroPerDraw, ATimerReplyOfTheDrawJustEndedNeverBringsASecondZero)
{
    const Case& c = GetParam();
    games_test::GameScreen s(c.game.screen, c.game.registerAll, {.screenText = games_test::ScreenInMode(c.game.screen, c.points), .quietLog = true});
    Common::ApiHandler* api = Common::ApiHandler::Instance();
    ASSERT_NE(api, nullptr);
    const Common::GameProfile& profile = api->Profile();
    ASSERT_FALSE(profile.timerLabels.empty());
    const bool clock = c.game.clockTimer || profile.timeReading != Common::TimeReading::Seconds;
    // The timer's text for `seconds` left, as this game reads it.
    const auto timer = [clock](double seconds) {
        if (!clock) return fmt::format("{}", seconds);
        const auto whole = static_cast<int>(std::lround(seconds));
        return fmt::format("{:02}:{:02}", whole / 60, whole % 60);
    };
    // What the first countdown label reads in a draw's last seconds, down to its zero step.
    std::set<std::string> closing{profile.timerLabels[0].zeroText};
    for (int tenths = 0; tenths <= 110; ++tenths) closing.insert(api->cycle.FormatTime(tenths / 10.0, 0));
    const auto label = [] { return Common::UIManager::Instance() ? Common::UIManager::Instance()->TimerText(0) : std::string{}; };

    s.Reply("*/api/app/getBalance?*", R"({"balance":1000})");
    s.Timer(timer(50), 60);
    s.http.Queue("*/api/app/winresult?*", platform::HttpResponse::FromStatus(500, "down"), {.repeat = true});
    api->GetTimer();
    s.Timer(timer(5), 60);
    const std::size_t timers = s.Count("*/api/app/gettimer?*");
    s.StepSeconds(5 - profile.zeroAt + games_test::kFrame / 2);
    ASSERT_TRUE(closing.contains(label())) << "the draw reached zero: " << label();
    const std::size_t closes = s.log.Count("No Autoo Called");
    s.Step();
    // A game whose settle waits for its reveal asks later; the same request is made here at the
    // zero, where it meets the same reply.
    const bool settledAtOnce = s.Count("*/api/app/gettimer?*") > timers;
    if (!settledAtOnce) api->GetTimer();
    s.Timer(timer(0.02), 60);
    int closingFrames = closing.contains(label());  // a reply read as zero ends its draw in its own frame
    s.http.Queue("*/api/app/gettimer?*", platform::FakeHttp::Ok(R"({"time":")" + timer(48) + R"(","totalTimer":60})"), {.repeat = true});
    for (int frame = 0; frame < 12 * 60; ++frame) {
        s.Step();
        closingFrames += closing.contains(label());
    }
    EXPECT_EQ(closingFrames, 0) << "the countdown ran down to zero again";
    EXPECT_EQ(s.log.Count("No Autoo Called"), closes) << "bets closed again";
    if (settledAtOnce) {
        EXPECT_EQ(s.Count("*/api/app/gettimer?*"), timers + 1) << "the draw settled again";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryGame, OneZeroPerDraw, ::testing::ValuesIn(Cases()), [](const ::testing::TestParamInfo<Case>& p) {
    return std::string(p.param.game.screen) + (p.param.points ? "Points" : "Printer");
});

}  // namespace
