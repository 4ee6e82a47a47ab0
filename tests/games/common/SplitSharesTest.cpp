// A stake on a position that covers several numbers pays the same multiple whichever of them is
// drawn: every covered number gets the same share, the shares make the stake as the server reads
// the body, and the ticket prints figures that add up to it. One table over every game whose
// profile splits its lines, with the positions of the game's own screen.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "games/common/BetLines.h"
#include "games/common/Text.h"
#include "games/families/roulette/Labels.h"
#include "support/EveryGame.h"
#include "support/GameScreen.h"

namespace {

using Families::Roulette::LabelOf;
using Families::Roulette::NumberText;

using games_test::Game;
using games_test::kGames;

/// The games whose lines split a position's stake over the numbers it covers.
std::vector<Game> SplitGames()
{
    std::vector<Game> games;
    for (const Game& g : kGames)
        if (g.profile().lines.shape == Common::LineShape::Split) games.push_back(g);
    return games;
}

struct Position {
    std::string path;  ///< the scene path of the position's object
    std::vector<float> numbers;
};

void CollectPositions(const nlohmann::json& object, const std::string& parent, std::vector<Position>& out)
{
    const std::string path = parent.empty() ? object.value("name", "") : parent + "/" + object.value("name", "");
    if (const auto components = object.find("components"); components != object.end() && components->is_array())
        for (const auto& c : *components)
            if (c.contains("props") && c["props"].contains("BetValues"))
                out.push_back({path, c["props"]["BetValues"].get<std::vector<float>>()});
    if (const auto children = object.find("children"); children != object.end() && children->is_array())
        for (const auto& child : *children) CollectPositions(child, path, out);
}

/// Every position of the game's screen that covers numbers, in the file's order.
std::vector<Position> Positions(const std::string& screen)
{
    std::ifstream in(std::string(TERMINAL_ASSETS_DIR) + "/screens/" + screen + ".json");
    const auto file = nlohmann::json::parse(in);
    std::vector<Position> positions;
    for (const auto& object : file["objects"]) CollectPositions(object, "", positions);
    positions.erase(std::remove_if(positions.begin(), positions.end(), [](const Position& p) { return p.numbers.empty(); }),
                    positions.end());
    return positions;
}

long long Cents(double amount) { return std::llround(amount * 100); }

/// The sum of a ticket's printed figures.
double SumOfFigures(const std::vector<std::pair<std::string, std::string>>& items)
{
    double sum = 0;
    for (const auto& [number, figure] : items) sum += std::stod(figure);
    return sum;
}

TEST(SplitShares, EveryCoveredNumberTakesTheSameShareAndTheSentSharesAndPrintedFiguresMakeTheStake)
{
    const double stakes[] = {1, 5, 7, 10, 50, 100, 1000, 5000};
    const auto games = SplitGames();
    ASSERT_FALSE(games.empty());
    for (const Game& g : games) {
        const Common::LineCodec& codec = g.profile().lines;
        const auto positions = Positions(g.screen);
        ASSERT_TRUE(std::any_of(positions.begin(), positions.end(), [](const Position& p) { return p.numbers.size() > 1; }))
            << g.screen;
        for (const Position& p : positions) {
            const std::string label = LabelOf(p.numbers);
            for (const double stake : stakes) {
                SCOPED_TRACE(std::string(g.screen) + " " + p.path + " " + Common::PlainNumber(stake));
                const auto lines = Common::EncodeLines(codec, label, static_cast<float>(stake));
                ASSERT_EQ(lines.size(), p.numbers.size());
                for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].drawno, NumberText(p.numbers[i]));

                // What the server reads: one share for every number, every digit of the unrounded
                // share, and shares that make the stake.
                const Common::CreateBetBody body{"u", "a", "g", Common::PlainNumber(stake), lines, std::nullopt};
                const auto sent = nlohmann::json::parse(Common::WriteCreateBetBody(body, codec));
                const double share = sent["draws"][0]["drawtotal"].get<double>();
                EXPECT_EQ(static_cast<float>(share), static_cast<float>(stake) / static_cast<float>(p.numbers.size()));
                double sum = 0;
                for (const auto& line : sent["draws"]) {
                    EXPECT_EQ(line["drawtotal"].get<double>(), share);
                    EXPECT_EQ(line[codec.qtyKey].get<double>(), share);
                    EXPECT_EQ(line["label"], label);
                    sum += line["drawtotal"].get<double>();
                }
                EXPECT_NEAR(sum, stake, stake * 1e-6);
                EXPECT_EQ(Cents(sum), Cents(stake));

                // What the ticket prints: the same figure on every number, adding up to the stake.
                const auto items = Families::Roulette::TicketItems(Common::StakesPerNumber(lines));
                ASSERT_EQ(items.size(), p.numbers.size());
                for (const auto& item : items) EXPECT_EQ(item.second, items[0].second);
                EXPECT_EQ(Cents(SumOfFigures(items)), Cents(stake));
            }
        }
    }
}

TEST(SplitShares, ATicketStakingEveryPositionPrintsFiguresThatAddUpToItsTotal)
{
    const double chips[] = {1, 5, 10, 50, 100, 500, 1000, 5000};
    for (const Game& g : SplitGames()) {
        SCOPED_TRACE(g.screen);
        std::vector<Common::SimpleDraw> lines;
        double total = 0;
        std::size_t i = 0;
        for (const Position& p : Positions(g.screen)) {
            const double stake = chips[i++ % std::size(chips)];
            for (Common::SimpleDraw& line : Common::EncodeLines(g.profile().lines, LabelOf(p.numbers), static_cast<float>(stake)))
                lines.push_back(std::move(line));
            total += stake;
        }
        const auto items = Families::Roulette::TicketItems(Common::StakesPerNumber(lines));
        EXPECT_EQ(Cents(SumOfFigures(items)), Cents(total));
    }
}

/// The ticket page's items: the number and figure pairs of its rows, in print order.
std::vector<std::pair<std::string, std::string>> PrintedItems(const std::vector<std::string>& texts)
{
    std::vector<std::pair<std::string, std::string>> items;
    auto row = std::find(texts.begin(), texts.end(), "Item  Point  Item  Point");
    if (row == texts.end()) return items;
    for (++row; row != texts.end() && row->find("----") == std::string::npos; ++row) {
        std::istringstream words(*row);
        std::string number, figure;
        while (words >> number >> figure) items.emplace_back(number, figure);
    }
    return items;
}

TEST(SplitShares, ASoldTicketPrintsTheSameFigureOnEveryNumberOfAPositionAndFiguresThatMakeTheStake)
{
    for (const Game& g : SplitGames()) {
        SCOPED_TRACE(g.screen);
        // Ten on the position covering the most numbers, one chip on a number it does not cover.
        const auto positions = Positions(g.screen);
        const Position wide = *std::max_element(positions.begin(), positions.end(), [](const Position& a, const Position& b) {
            return a.numbers.size() < b.numbers.size();
        });
        const auto single = std::find_if(positions.begin(), positions.end(), [&](const Position& p) {
            return p.numbers.size() == 1 && std::find(wide.numbers.begin(), wide.numbers.end(), p.numbers[0]) == wide.numbers.end();
        });
        ASSERT_NE(single, positions.end());

        games_test::GameScreen s(g.screen, g.registerAll, {.screenText = games_test::ScreenInMode(g.screen, false), .quietLog = true});
        s.Reply("*/api/app/getBalance?*", R"({"balance":"10000"})");
        s.Timer("40", 60);
        s.StepSeconds(2.0);
        const double chip = static_cast<double>(g.profile().defaultChip);
        for (double staked = 0; staked < 10; staked += chip) s.Click(wide.path);
        s.Click(single->path);
        s.Click("Canvas/Commands/BetButton");
        const auto body = nlohmann::json::parse(s.LastBody("*/api/app/createbet"));
        const std::string totalBet = body["totalBet"];
        s.Reply("*/api/app/createbet", R"({"success":true,"ticketData":{"ticketid":"4711"}})");
        s.Reply("*/api/app/printticket?*", games_test::GameScreen::PrintTicketReply("4711", totalBet));
        s.Step(2);

        ASSERT_EQ(s.printer.Pages().size(), 1u);
        const auto texts = s.printer.Pages()[0].Texts();
        const auto items = PrintedItems({texts.begin(), texts.end()});
        ASSERT_EQ(items.size(), wide.numbers.size() + 1);
        const std::string share = Families::Roulette::TicketPointsText(10.0f / static_cast<float>(wide.numbers.size()));
        for (const auto& [number, figure] : items)
            if (number != NumberText(single->numbers[0])) {
                EXPECT_EQ(figure, share) << number;
            }
        EXPECT_EQ(Cents(SumOfFigures(items)), Cents(10 + chip));
        EXPECT_EQ(Cents(std::stod(totalBet)), Cents(10 + chip));
    }
}

}  // namespace
