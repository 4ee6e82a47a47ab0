// In printer mode the win a screen shows at a draw's settle is that draw's own, on every game: a
// draw whose temporary-win reply carries a win shows it, and the next draw, whose reply carries
// none (or is refused, or never comes), shows Win 0 with no win message and no win sound,
// whatever the first draw left behind.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "games/common/SoundManager.h"
#include "games/common/UIManager.h"
#include "support/EveryGame.h"
#include "support/GameScreen.h"

namespace {

using games_test::Game;

constexpr double kFirstEnd = 20;   // the first draw ends this long after the screen opens
constexpr double kSettled = 20;    // every reveal has settled this long after its zero
constexpr const char* kWin = "25";

/// What a screen shows of a win at the moment it is asked.
struct WinShown {
    std::string label;        // the Win label
    std::string popupLabel;   // the win label of the take-win popup
    bool message = false;     // a shown label announces a win
    bool sound = false;       // the win sound played since the last look
};

bool HasNonZeroDigit(const std::string& text)
{
    return std::any_of(text.begin(), text.end(), [](char c) { return c >= '1' && c <= '9'; });
}

WinShown Look(games_test::GameScreen& s)
{
    WinShown shown;
    if (const Common::UIManager* ui = Common::UIManager::Instance()) {
        if (const eng::Label* l = ui->m_TotalWinAmount.Get()) shown.label = l->text;
        if (const eng::Label* l = ui->m_TotalWinAmount_Popup.Get()) shown.popupLabel = l->text;
    }
    s.engine->ForEachObject([&shown](eng::SceneObject& o) {
        if (!o.ActiveInHierarchy()) return false;
        if (const auto* l = o.GetComponent<eng::Label>(); l && l->text.find("You Win") != std::string::npos) shown.message = true;
        return true;
    });
    const Common::SoundManager* sound = Common::SoundManager::Instance();
    const std::string clip = sound ? sound->ClipOf(Common::SoundManager::kWin) : std::string{};
    const auto& calls = s.audio.Calls();
    shown.sound = !clip.empty() && std::find(calls.begin(), calls.end(), "PlayEffect " + clip) != calls.end();
    s.audio.ClearCalls();
    return shown;
}

/// What the server answers the later draw's temporary-win request.
struct LaterReply {
    const char* name;
    platform::HttpResponse reply;
};

std::vector<LaterReply> LaterReplies()
{
    return {
        {"no win", platform::FakeHttp::Ok(R"({"success":true,"winamount":0,"playamount":0})")},
        {"refused", platform::FakeHttp::Ok(R"({"success":false})")},
        {"failed", platform::HttpResponse::FromStatus(500, R"({"success":false,"message":"down"})")},
    };
}

class DrawWin : public ::testing::TestWithParam<Game> {};

TEST_P(DrawWin, ALaterDrawShowsItsOwnWinNotAnEarlierOnes)
{
    const Game& game = GetParam();
    for (const LaterReply& later : LaterReplies()) {
        SCOPED_TRACE(std::string("the later draw's temporary win: ") + later.name);
        games_test::GameScreen s(game.screen, game.registerAll,
                                 {.load = false, .screenText = games_test::ScreenInMode(game.screen, false), .quietLog = true});
        games_test::Responder server;
        const int length = game.drawSeconds;
        double now = 0;  // seconds since the screen opened, the server's clock
        const auto secondsLeft = [&] { return now < kFirstEnd ? kFirstEnd - now : length - std::fmod(now - kFirstEnd, length); };
        bool askedForTheWin = false;  // the first draw's temporary win was asked for after its close
        server.answer = [&](const platform::HttpRequest& r) {
            const auto is = [&r](const char* path) { return r.url.find(path) != std::string::npos; };
            if (is("/api/app/gettimer")) return games_test::TimerReply(secondsLeft(), game.clockTimer, length);
            if (is("/api/app/getBalance")) return platform::FakeHttp::Ok(R"({"balance":1000})");
            if (is("/api/app/winresult"))
                return platform::FakeHttp::Ok(fmt::format(R"({{"success":true,"data":[{{"drawno":"{}","booster":1}}]}})", game.result));
            if (is("/api/app/tempwinamount")) {
                // The first draw won: the server names that win from its close to its end.
                if (now < kFirstEnd && secondsLeft() < 10) {
                    askedForTheWin = true;
                    return platform::FakeHttp::Ok(fmt::format(R"({{"success":true,"winamount":{},"playamount":10}})", kWin));
                }
                return now < kFirstEnd ? platform::FakeHttp::Ok(R"({"success":true,"winamount":0,"playamount":0})") : later.reply;
            }
            return platform::HttpResponse::FromStatus(500, R"({"success":false,"message":"not in this test"})");
        };
        Common::GameServices().http = &server;
        s.engine->AddSystem(eng::Stage::Pumps, [&server](eng::Engine&) { server.Pump(); });
        s.Open();
        const auto runUntil = [&](double t) {
            constexpr double kDt = 0.1;
            while (now < t) {
                s.engine->StepFor(kDt, kDt);
                now += kDt;
            }
        };

        runUntil(kFirstEnd + kSettled);
        const WinShown first = Look(s);
        // The lottery asks for no temporary win at a draw in printer mode, and so shows none.
        if (askedForTheWin) {
            EXPECT_TRUE(first.label.find(kWin) != std::string::npos || first.message || first.sound)
                << "the winning draw shows no win, so the later draw proves nothing: label \"" << first.label << "\"";
        }

        runUntil(kFirstEnd + length + kSettled);
        const WinShown shown = Look(s);
        EXPECT_FALSE(HasNonZeroDigit(shown.label)) << "Win label \"" << shown.label << "\"";
        EXPECT_FALSE(HasNonZeroDigit(shown.popupLabel)) << "popup win label \"" << shown.popupLabel << "\"";
        EXPECT_FALSE(shown.message) << "a win message is shown";
        EXPECT_FALSE(shown.sound) << "the win sound played";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryGame, DrawWin, ::testing::ValuesIn(games_test::kGames),
                         [](const ::testing::TestParamInfo<Game>& p) { return std::string(p.param.screen); });

}  // namespace
