// Every game screen survives every shape of reply: error statuses, answers cut short, bodies that
// do not parse, JSON whose values have the wrong type (null for an object, text for a number,
// numbers out of every range) and texts of 100 KB in the members screens show (a draw time, a message, an id:
// the screen is drawn throughout, and no frame may take longer than its budget). One test per
// game, mode and shape, so none runs long under the
// sanitizers: every request but the timer and the balance gets the shape, so a whole draw runs
// through bets, close, result, zero and settle while every button of the screen is pressed now and
// then. A crash, a sanitizer report or an exception escaping a handler ends the test; after the
// draw the clock must still be running and the loader gone, and a screen opened while every
// request fails, the timer's and the balance's too, must not stay behind its loader.
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "games/common/ApiHandler.h"
#include "render/SceneRenderer.h"
#include "render/SoftRenderer.h"
#include "render/Viewport.h"
#include "support/EveryGame.h"
#include "support/GameScreen.h"

namespace {

using games_test::Game;
using games_test::kGames;
using games_test::Responder;
using games_test::TimerReply;

struct Shape {
    const char* name;
    /// The replies, given in turn.
    std::vector<platform::HttpResponse> replies;
    /// The screen is drawn now and then, each frame within kFrameBudget.
    bool drawn = false;
};

using games_test::Ok;

// Drawn small in software under the sanitizers, a game frame takes a few tens of milliseconds; a
// text laid out whole takes minutes.
constexpr std::chrono::milliseconds kFrameBudget{750};

/// Replies of which every other one holds a 100 KB text of times and words in one of the members
/// a screen shows (a draw's times, its number, a message, a ticket's id and time); the others
/// hold short texts there, so the screen also gets answers it can use.
std::vector<platform::HttpResponse> LongTexts()
{
    std::string huge = "\"";
    while (huge.size() < 100'000) huge += "2025-01-01 10:00:00 PM Draw ";
    huge += '"';
    const char* const members[] = {"timeopen", "timeclose", "drawno", "message", "ticketid", "drawtime", "result"};
    std::vector<platform::HttpResponse> replies;
    for (const char* member : members) {
        const auto text = [&](const char* m) { return m == member ? huge : std::string(R"("10:00 PM")"); };
        replies.push_back(Ok(R"({"success":true,"message":)" + text("message") + R"(,"data":[{"drawno":)" + text("drawno") +
                             R"(,"timeopen":)" + text("timeopen") + R"(,"timeclose":)" + text("timeclose") +
                             R"(,"drawtime":)" + text("drawtime") + R"(,"result":)" + text("result") +
                             R"(,"ticketid":)" + text("ticketid") + R"(}],"ticketData":[{"ticketid":)" + text("ticketid") +
                             R"(,"drawtime":)" + text("drawtime") + R"(}]})"));
        replies.push_back(Ok(R"({"success":true,"message":"10:00 PM","data":[{"drawno":"1","timeopen":"10:00 PM","timeclose":"10:05 PM"}]})"));
    }
    return replies;
}

std::vector<Shape> Shapes()
{
    platform::HttpResponse cut = platform::HttpResponse::Failure("transfer closed with 40 bytes remaining to read");
    cut.status = 200;
    cut.body = R"({"success":true,"ticketData":{"tick)";
    cut.outcomeUnknown = true;
    return {
        {"error status with a JSON error", {platform::HttpResponse::FromStatus(500, R"({"success":false,"message":"Injected fault"})")}},
        {"cut short", {cut}},
        {"malformed", {Ok(R"({"success":true,"message":"cut)")}},
        {"null members", {Ok(R"({"success":true,"message":null,"data":null,"ticketData":null,"drawData":null,"result":null})")}},
        {"wrong member types",
         {Ok(R"({"success":true,"data":[{"drawno":null,"booster":"x","timeopen":5,"timeclose":[],"ticketId":{},"ticketid":[],"played":"x","status":"x","drawtotal":"abc","sumDrawQty":"x","winamount":"x","label":7,"result":{}}],"ticketData":[{"ticketid":[],"playpoints":{},"drawtime":5}],"drawData":[{"drawno":[],"drawtotal":"x"}]})")}},
        {"huge and negative numbers",
         {Ok(R"({"success":true,"balance":-1e308,"winamount":1e39,"data":[{"drawno":"99999999999999999999999","booster":-9223372036854775808,"sumDrawQty":1e300,"played":-1,"drawtotal":1e39,"randomvalue":4294967296}],"ticketData":[{"ticketid":"-1"}],"drawData":[{"drawno":"-7","drawtotal":-5}]})")}},
        {"long texts", LongTexts(), true},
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

/// The screen drawn as the window would draw it, small and in software; the longest draw after the
/// first (which makes the pictures) is kept.
struct Drawing {
    static constexpr int kWidth = 480;
    static constexpr int kHeight = 270;
    render::test::SoftRenderer soft{kWidth, kHeight};
    render::SceneRenderer renderer{soft.renderer, TERMINAL_ASSETS_DIR};
    std::chrono::steady_clock::duration longest{};

    void Draw(eng::Engine& engine, bool first)
    {
        const auto started = std::chrono::steady_clock::now();
        soft.Clear(0, 0, 0);
        renderer.Draw(engine, render::Letterbox(kWidth, kHeight));
        if (!first) longest = std::max(longest, std::chrono::steady_clock::now() - started);
    }
};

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
    std::size_t given = 0;
    server.answer = [&](const platform::HttpRequest& r) {
        const platform::HttpResponse& next = shape.replies[given++ % shape.replies.size()];
        if (everything && opened) return next;
        if (r.url.find("/api/app/gettimer") != std::string::npos) return TimerReply(timerLeft, game.clockTimer);
        if (r.url.find("/api/app/getBalance") != std::string::npos) return Ok(R"({"balance":1000})");
        return next;
    };
    Common::GameServices().http = &server;
    s.engine->AddSystem(eng::Stage::Pumps, [&server](eng::Engine&) { server.Pump(); });
    s.Open();
    opened = true;
    SCOPED_TRACE(std::string(points ? "points mode, " : "printer mode, ") + shape.name + (everything ? ", everywhere" : ""));
    if (everything) s.Open();
    // A draw and the start of the next: bets, close, result, zero and settle, with presses
    // throughout; each shape meets the draw at another point of its clock.
    std::optional<Drawing> drawing;
    if (shape.drawn && !everything) drawing.emplace();
    constexpr double kDt = 0.25;
    double elapsed = 66.0 * static_cast<double>(phase);
    for (int tick = 0; tick < 260; ++tick) {
        if (s.engine->ActiveScreenName() != game.screen && s.engine->PendingScreenName().empty()) s.Open();
        if (tick % 8 == 0) PressEveryButton(*s.engine);
        timerLeft = 60 - std::fmod(elapsed + 35, 60);
        s.engine->StepFor(kDt, kDt);
        elapsed += kDt;
        if (drawing && tick % 20 == 0) drawing->Draw(*s.engine, tick == 0);
    }
    if (drawing) {
        EXPECT_LT(drawing->longest, kFrameBudget) << "the longest frame drawn";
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
