// Every game screen survives every shape of reply: error statuses, answers cut short, bodies that
// do not parse, and JSON whose values have the wrong type (null for an object, text for a number,
// numbers out of every range). One test per game, mode and shape, so none runs long under the
// sanitizers: every request but the timer and the balance gets the shape, so a whole draw runs
// through bets, close, result, zero and settle while every button of the screen is pressed now and
// then. A crash, a sanitizer report or an exception escaping a handler ends the test; after the
// draw the clock must still be running and the loader gone, and a screen opened while every
// request fails, the timer's and the balance's too, must not stay behind its loader.
#include <cctype>
#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "games/common/ApiHandler.h"
#include "support/EveryGame.h"
#include "support/GameScreen.h"

namespace {

using games_test::Game;
using games_test::kGames;
using games_test::Responder;
using games_test::TimerReply;

struct Shape {
    const char* name;
    platform::HttpResponse reply;
};

using games_test::Ok;

std::vector<Shape> Shapes()
{
    platform::HttpResponse cut = platform::HttpResponse::Failure("transfer closed with 40 bytes remaining to read");
    cut.status = 200;
    cut.body = R"({"success":true,"ticketData":{"tick)";
    cut.outcomeUnknown = true;
    return {
        {"error status with a JSON error", platform::HttpResponse::FromStatus(500, R"({"success":false,"message":"Injected fault"})")},
        {"cut short", cut},
        {"malformed", Ok(R"({"success":true,"message":"cut)")},
        {"null members", Ok(R"({"success":true,"message":null,"data":null,"ticketData":null,"drawData":null,"result":null})")},
        {"wrong member types",
         Ok(R"({"success":true,"data":[{"drawno":null,"booster":"x","timeopen":5,"timeclose":[],"ticketId":{},"ticketid":[],"played":"x","status":"x","drawtotal":"abc","sumDrawQty":"x","winamount":"x","label":7,"result":{}}],"ticketData":[{"ticketid":[],"playpoints":{},"drawtime":5}],"drawData":[{"drawno":[],"drawtotal":"x"}]})")},
        {"huge and negative numbers",
         Ok(R"({"success":true,"balance":-1e308,"winamount":1e39,"data":[{"drawno":"99999999999999999999999","booster":-9223372036854775808,"sumDrawQty":1e300,"played":-1,"drawtotal":1e39,"randomvalue":4294967296}],"ticketData":[{"ticketid":"-1"}],"drawData":[{"drawno":"-7","drawtotal":-5}]})")},
    };
}

/// Presses every shown, enabled button of the screen once, but those that leave it.
void PressEveryButton(eng::Engine& engine)
{
    std::vector<eng::Button*> buttons;
    engine.ForEachObject([&buttons](eng::SceneObject& o) {
        if (!o.ActiveInHierarchy()) return false;
        if (auto* b = o.GetComponent<eng::Button>(); b && b->interactable && !games_test::LeavesTheScreen(o.Name())) buttons.push_back(b);
        return true;
    });
    std::vector<eng::Handle<eng::Button>> handles(buttons.begin(), buttons.end());
    for (auto& h : handles)
        if (eng::Button* b = h.Get(); b && b->interactable && b->Object().ActiveInHierarchy()) b->Click();
}

/// The shape of a test: one of Shapes(), or Shapes().size() for the first shape on every request.
using Case = std::tuple<Game, bool, std::size_t>;

class ReplyShapes : public ::testing::TestWithParam<Case> {};

TEST_P(ReplyShapes, NoReplyCrashesOrStopsTheScreen)
{
    const Game& game = std::get<0>(GetParam());
    const bool points = std::get<1>(GetParam());
    const std::size_t phase = std::get<2>(GetParam());
    // The sweep repeats the screen's messages thousands of times: they go to no console.
    games_test::GameScreen s(game.screen, game.registerAll,
                             {.load = false, .screenText = games_test::ScreenInMode(game.screen, points), .quietLog = true});
    Responder server;
    double timerLeft = 25;
    const std::vector<Shape> shapes = Shapes();
    // Last, the first shape for every request: a screen opened then must not stay behind its loader.
    const bool everything = phase == shapes.size();
    const Shape& shape = shapes[everything ? 0 : phase];
    bool opened = false;  // the timer and the balance answer until the screen has opened once
    server.answer = [&](const platform::HttpRequest& r) {
        if (everything && opened) return shape.reply;
        if (r.url.find("/api/app/gettimer") != std::string::npos) return TimerReply(timerLeft, game.clockTimer);
        if (r.url.find("/api/app/getBalance") != std::string::npos) return Ok(R"({"balance":1000})");
        return shape.reply;
    };
    Common::GameServices().http = &server;
    s.engine->AddSystem(eng::Stage::Pumps, [&server](eng::Engine&) { server.Pump(); });
    s.Open();
    opened = true;
    SCOPED_TRACE(std::string(points ? "points mode, " : "printer mode, ") + shape.name + (everything ? ", everywhere" : ""));
    if (everything) s.Open();
    // A draw and the start of the next: bets, close, result, zero and settle, with presses
    // throughout; each shape meets the draw at another point of its clock.
    constexpr double kDt = 0.25;
    double elapsed = 66.0 * static_cast<double>(phase);
    for (int tick = 0; tick < 260; ++tick) {
        if (s.engine->ActiveScreenName() != game.screen && s.engine->PendingScreenName().empty()) s.Open();
        if (tick % 8 == 0) PressEveryButton(*s.engine);
        timerLeft = 60 - std::fmod(elapsed + 35, 60);
        s.engine->StepFor(kDt, kDt);
        elapsed += kDt;
    }
    if (s.engine->ActiveScreenName() != game.screen) s.Open();
    s.engine->StepFor(1, kDt);
    const Common::ApiHandler* api = Common::ApiHandler::Instance();
    ASSERT_NE(api, nullptr);
    if (!everything) {
        EXPECT_TRUE(api->cycle.Running()) << "the draw clock stopped";
    }
    const eng::SceneObject* loader = api->Loader.Get();
    EXPECT_FALSE(loader && loader->ActiveInHierarchy()) << "the loader holds the screen";
}

/// "cut short" as "CutShort", for a test's name.
std::string TestName(const std::string& words)
{
    std::string name;
    bool upper = true;
    for (const char c : words) {
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            upper = true;
        } else {
            name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
            upper = false;
        }
    }
    return name;
}

std::string CaseName(const ::testing::TestParamInfo<Case>& p)
{
    const auto& [game, points, phase] = p.param;
    const std::vector<Shape> shapes = Shapes();
    return std::string(game.screen) + (points ? "_Points_" : "_Printer_") +
           (phase == shapes.size() ? "Everywhere" : TestName(shapes[phase].name));
}

INSTANTIATE_TEST_SUITE_P(EveryGame, ReplyShapes,
                         ::testing::Combine(::testing::ValuesIn(kGames), ::testing::Bool(),
                                            ::testing::Range<std::size_t>(0, Shapes().size() + 1)),
                         CaseName);

}  // namespace
