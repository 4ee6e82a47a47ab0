// The keyboard at the counter, on every game screen in printer mode: digits typed at a person's
// pace bet and Enter sells, with no click anywhere first; a scanner's burst (the id's characters a
// few milliseconds apart, then Enter), or an id typed after a click into the claim field, claims
// and never bets; and another window taking the focus leaves the board as it was, while a
// minimised window pauses.
#include <SDL.h>

#include <string>

#include <gtest/gtest.h>

#include "games/common/ApiHandler.h"
#include "games/common/BetManager.h"
#include "render/InputMapper.h"
#include "support/EveryGame.h"
#include "support/GameScreen.h"

namespace {

constexpr const char* kClaimPath = "/api/app/claim";
constexpr const char* kSalePath = "/api/app/createbet";
constexpr double kScanGap = 0.004;  // a hand-held scanner's pace
constexpr double kPersonGap = 0.2;  // a quick retailer's

struct Counter {
    explicit Counter(const games_test::Game& game)
        : screen(game.screen, game.registerAll, {.load = false, .screenText = games_test::ScreenInMode(game.screen, false)})
    {
        server.answer = [&game, this](const platform::HttpRequest& r) {
            sent.push_back(r);
            if (r.url.find("/api/app/gettimer") != std::string::npos)
                return games_test::TimerReply(40, game.clockTimer);
            if (r.url.find("/api/app/getBalance") != std::string::npos) return platform::FakeHttp::Ok(R"({"balance":1000})");
            return platform::FakeHttp::Ok(R"({"success":true,"nextrdraw":[{"_id":"draw-1"}]})");
        };
        Common::GameServices().http = &server;
        screen.engine->AddSystem(eng::Stage::Pumps, [this](eng::Engine&) { server.Pump(); });
        screen.Open();
        screen.StepSeconds(1);
    }
    ~Counter() { Common::GameServices().http = nullptr; }
    Counter(const Counter&) = delete;
    Counter& operator=(const Counter&) = delete;

    /// Types `text`, one character every `gap` seconds of the stepped clock, then lets a frame run.
    void TypeAtPace(const std::string& text, double gap)
    {
        for (const char c : text) {
            screen.Input().Type(std::string(1, c));
            screen.engine->StepFor(gap, gap);
        }
        screen.Step(3);
    }
    void Enter()
    {
        screen.Input().Press(eng::Key::Enter);
        screen.StepSeconds(0.5);
    }
    std::size_t Sent(const std::string& path) const
    {
        std::size_t n = 0;
        for (const auto& r : sent)
            if (r.url.find(path) != std::string::npos && r.url.find("claimtemp") == std::string::npos) ++n;
        return n;
    }
    std::string LastBody(const std::string& path) const
    {
        for (auto it = sent.rbegin(); it != sent.rend(); ++it)
            if (it->url.find(path) != std::string::npos) return it->body;
        return {};
    }
    float Staked() const
    {
        const Common::BetManager* bets = Common::BetManager::Instance();
        return bets ? bets->GetTotalBetAmount() : 0.0F;
    }
    bool Keyboard() const
    {
        const Common::BetManager* bets = Common::BetManager::Instance();
        return bets && bets->useKeyboard;
    }
    eng::InputField* ClaimField() const
    {
        eng::InputField* field = screen.Input().ScanField();
        return field && field->Object().ActiveInHierarchy() ? field : nullptr;
    }

    games_test::Responder server;
    std::vector<platform::HttpRequest> sent;
    mutable games_test::GameScreen screen;
};

class CounterKeys : public ::testing::TestWithParam<games_test::Game> {};

TEST_P(CounterKeys, APersonsDigitsBetAndEnterSellsWhileAScannersBurstClaims)
{
    Counter c(GetParam());
    eng::InputField* field = c.ClaimField();
    ASSERT_NE(field, nullptr) << "printer mode shows a claim field";
    EXPECT_EQ(c.screen.Input().FocusedField(), nullptr) << "the claim field took the focus when the game opened";

    // A scanner's burst with no click first: the field claims it, and nothing is staked or sold.
    c.TypeAtPace("4081726354", kScanGap);
    c.Enter();
    ASSERT_EQ(c.Sent(kClaimPath), 1u);
    EXPECT_NE(c.LastBody(kClaimPath).find("4081726354"), std::string::npos) << c.LastBody(kClaimPath);
    EXPECT_FLOAT_EQ(c.Staked(), 0);
    EXPECT_EQ(c.Sent(kSalePath), 0u);
    EXPECT_EQ(field->Text(), "");
    EXPECT_EQ(c.screen.Input().FocusedField(), nullptr) << "the field kept the focus after the claim";

    // The same digits at a person's pace bet where the game takes keys, and go nowhere else.
    c.TypeAtPace("37", kPersonGap);
    EXPECT_EQ(field->Text(), "");
    EXPECT_EQ(c.Sent(kClaimPath), 1u);
    if (c.Keyboard()) {
        EXPECT_GT(c.Staked(), 0) << "a person's digits placed no chip";
        c.Enter();
        EXPECT_EQ(c.Sent(kClaimPath), 1u);
        EXPECT_GE(c.Sent(kSalePath), 1u) << "Enter sold nothing";
    }

    // Typed after a click into the field, an id is the field's, at any pace (once the first
    // claim's popup, which covers the field for 2 s, has gone).
    c.screen.StepSeconds(2.5);
    c.screen.Input().Click(field->Object().WorldRect().Center());
    c.screen.Step();
    c.TypeAtPace("T-55", kPersonGap);
    EXPECT_EQ(field->Text(), "T-55");
    c.Enter();
    ASSERT_EQ(c.Sent(kClaimPath), 2u);
    EXPECT_NE(c.LastBody(kClaimPath).find("T-55"), std::string::npos);
}

TEST_P(CounterKeys, AnotherWindowTakingTheFocusLeavesTheBoardAMinimisedOnePauses)
{
    Counter c(GetParam());
    Common::BetManager* bets = Common::BetManager::Instance();
    ASSERT_NE(bets, nullptr);
    bets->PlaceBetOnNumber(0);
    c.screen.Step();
    const float staked = c.Staked();
    ASSERT_GT(staked, 0);

    render::InputMapper window(*c.screen.engine);
    const auto windowEvent = [&](SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = static_cast<Uint8>(id);
        window.Handle(e);
    };
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    c.screen.StepSeconds(3);
    EXPECT_FALSE(c.screen.engine->Paused());
    EXPECT_FLOAT_EQ(c.Staked(), staked) << "the board was cleared while a notification had the focus";
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    c.screen.StepSeconds(1);
    EXPECT_FLOAT_EQ(c.Staked(), staked);

    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    c.screen.Step();
    EXPECT_TRUE(c.screen.engine->Paused());
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    c.screen.Step();
    EXPECT_FALSE(c.screen.engine->Paused());
}

INSTANTIATE_TEST_SUITE_P(EveryGame, CounterKeys, ::testing::ValuesIn(games_test::kGames),
                         [](const ::testing::TestParamInfo<games_test::Game>& p) { return std::string(p.param.screen); });

}  // namespace
