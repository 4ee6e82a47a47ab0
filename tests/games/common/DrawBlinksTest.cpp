// A reveal's start ends the blinks of the draw before: on every game whose settle blinks the
// winning position (or, on Hestran, the winner's ring), two draws in a row leave only the second
// one's result blinking, and nothing blinks while the second draw is being revealed.
#include <algorithm>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "games/common/Reveal.h"
#include "support/EveryGame.h"
#include "support/GameScreen.h"

namespace {

using games_test::GameScreen;

/// Steps until `done` holds, for at most `seconds`; answers whether it came to hold.
bool StepUntil(GameScreen& s, double seconds, const std::function<bool()>& done)
{
    for (double t = 0; t < seconds && !done(); t += games_test::kFrame) s.Step();
    return done();
}

TEST(DrawBlinks, ARevealsStartEndsTheBlinksOfTheDrawBefore)
{
    int blinking = 0;
    for (const games_test::Game& g : games_test::kGames) {
        SCOPED_TRACE(g.screen);
        GameScreen s(g.screen, g.registerAll, games_test::Options{});
        const Common::GameProfile& profile = Common::ApiHandler::Instance()->Profile();
        // Hestran's winner blinks on its own ring; the others blink through the settle.
        const bool ownBlink = std::string(g.screen) == "Hestran";
        const bool settleBlinks = std::ranges::find(profile.settle, Common::SettleStep::WinGlow) != profile.settle.end();
        if (!(settleBlinks || ownBlink) || !Common::Reveal::Instance()) continue;
        ++blinking;
        const auto blinks = [ownBlink] {
            return ownBlink ? Hestran::WinAnimation::Instance()->Blinking() : Common::UIManager::Instance()->isWinSpriteChanged;
        };
        const auto revealing = [] { return Common::Reveal::Instance()->Playing(); };
        const bool clock = g.clockTimer || profile.timeReading != Common::TimeReading::Seconds;
        s.Reply("*/api/app/getBalance?*", R"({"balance":1000})");
        for (int draw = 0; draw < 2; ++draw) {
            Common::ApiHandler::Instance()->GetTimer();
            s.Timer(clock ? "00:05" : "5", g.drawSeconds);
            const std::size_t asked = s.Count("*/api/app/winresult?*");
            ASSERT_TRUE(StepUntil(s, 4, [&] { return s.Count("*/api/app/winresult?*") > asked; }));
            s.Reply("*/api/app/winresult?*", std::string(R"({"success":true,"data":[{"drawno":")") + g.result + R"(","booster":1}]})");
            s.http.Queue("*/api/app/tempwinamount?*", platform::FakeHttp::Ok(R"({"success":true,"winamount":0,"playamount":0})"));
            ASSERT_TRUE(StepUntil(s, 5, revealing));
            if (draw == 1) {
                EXPECT_FALSE(blinks()) << "the last draw's result blinks no more";
            }
            ASSERT_TRUE(StepUntil(s, 40, [&] { return !revealing() && blinks(); })) << "draw " << draw << " blinks its result";
        }
    }
    EXPECT_GT(blinking, 0) << "the profiles name the games that blink";
}

}  // namespace
