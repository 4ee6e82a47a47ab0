/*
 * Builds a small card screen as JSON text and gives tests the means to play on it. Screen()
 * assembles the canvas, game, printer, player and sound objects, and the constructor hands the
 * text to GameScreen together with the game's component types. The parts are tied together by
 * object paths held in the components' properties, so renaming an object means changing the paths
 * that name it. The helpers take a position, which is a card code or a group button's name, and
 * Name() turns it into the object under Canvas/Board.
 */
#include "Fixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "games/feyvarn16/Cards.h"

namespace feyvarn16_test {

namespace {

using nlohmann::json;

// json::array is written out because the JSON library reads a plain brace list of name and value
// pairs as an object, while components has to stay a list.
json Label(const std::string& name, const std::string& text = "")
{
    return {{"name", name}, {"components", json::array({{{"type", "Label"}, {"props", {{"text", text}}}}})}};
}

// Starts without a sprite, so a test that reads an empty path knows that nothing was set.
json Picture(const std::string& name)
{
    return {{"name", name}, {"components", json::array({{{"type", "Image"}, {"props", json::object()}}})}};
}

/// A button at `x`, `y` (so a click lands on it alone), with a label child.
json ButtonAt(const std::string& name, int x, int y, json extra = json::array())
{
    json components = json::array({{{"type", "Image"}, {"props", json::object()}}, {{"type", "Button"}, {"props", json::object()}}});
    for (auto& c : extra) components.push_back(c);
    // Anchors and pivot are zero, so x and y place the corner of a 40 by 40 box from the parent's
    // corner. Buttons in a row must therefore stand at least 40 apart.
    return {{"name", name},
            {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {0, 0}}, {"pivot", {0, 0}}, {"anchoredPosition", {x, y}}, {"size", {40, 40}}}},
            {"components", components},
            {"children", json::array({Label("Text"), {{"name", "Chips"}}})}};
}

std::string Screen()
{
    json board = json::array();
    json betable = json::array();
    int i = 0;
    for (const std::string& code : Feyvarn16::CardCodes()) {
        const std::string name = "Card_" + code;
        // Eight cards to a row, 50 apart: i = 9 stands at x 50, y 150. Groups, chips and commands
        // have rows of their own at 250, 350 and 450, which keeps the buttons from overlapping.
        board.push_back(ButtonAt(name, 50 * (i % 8), 100 + 50 * (i / 8),
                                 json::array({{{"type", "Feyvarn16.BetAmount"}, {"props", {{"chipsParrent", "Chips"}, {"rightClickClears", true}}}}})));
        betable.push_back("Canvas/Board/" + name);
        ++i;
    }
    // Chip5 is the chip in hand at the start, which is why tests can stake 5 without choosing one.
    json bets = {{"useKeyboard", false},
                 {"currentBetButton", "Canvas/Chips/Chip5"},
                 {"chips", json::array({{{"button", "Canvas/Chips/Chip5"}, {"value", 5}},
                                        {{"button", "Canvas/Chips/Chip10"}, {"value", 10}},
                                        {{"button", "Canvas/Chips/Chip100"}, {"value", 100}},
                                        {{"button", "Canvas/Chips/Chip2_5"}, {"value", 2.5}},
                                        {{"button", "Canvas/Chips/Chip0"}, {"value", 0}}})}};
    // More than a column number: the code below takes the first four groups as suits and the rest
    // as ranks, so the order of Groups() matters.
    int g = 0;
    for (const Feyvarn16::GroupInfo& info : Feyvarn16::Groups()) {
        json props = {{"chipsParrent", "Chips"}, {"rightClickClears", true}, {"isSpecialBet", true}, {info.flag, true}};
        board.push_back(ButtonAt(info.buttonName, 50 * g, 250, json::array({{{"type", "Feyvarn16.BetAmount"}, {"props", props}}})));
        betable.push_back(std::string("Canvas/Board/") + info.buttonName);
        json list = json::array();
        const std::string title = info.title;
        for (const std::string& code : Feyvarn16::CardCodes()) {
            const bool rankGroup = g >= 4;
            // Relies on codes of two characters, rank then suit. KH joins All Hearts through its
            // second letter and All Kings through its first.
            const char letter = rankGroup ? code[0] : code[1];
            // "All Hearts" ... "All Aces": the fifth letter is the suit or rank letter.
            if (letter == title[4]) list.push_back("Canvas/Board/Card_" + code);
        }
        // Hearts alone lists its own button, which gives AllHeartBet a stake and a chip label of
        // its own, as the board tests expect.
        if (info.group == Feyvarn16::CardGroup::Hearts) list.push_back(std::string("Canvas/Board/") + info.buttonName);
        bets[info.list] = list;
        ++g;
    }
    json chips = json::array();
    int c = 0;
    for (const char* chip : {"Chip5", "Chip10", "Chip100", "Chip2_5", "Chip0"}) chips.push_back(ButtonAt(chip, 60 * c++, 350));
    json commands = json::array();
    c = 0;
    for (const char* command : {"BetButton", "RebetButton", "DoubleButton", "ClearButton", "TakeButton"})
        commands.push_back(ButtonAt(command, 100 * c++, 450));
    // The loader, the messages and the details start inactive, so a test that finds one active
    // knows that the game showed it.
    json canvas = {{"name", "Canvas"},
                   {"children",
                    json::array({Label("Timer"), Label("Timer2"), Label("Total", "0"), Label("Win", "0"), Label("Balance"),
                                 {{"name", "Loader"}, {"active", false}},
                                 {{"name", "NotEnoughCoins"}, {"active", false}},
                                 {{"name", "TakeWinPopUp"}, {"active", false}},
                                 {{"name", "Details"}, {"active", false}, {"children", json::array({Picture("Rank"), Picture("Suit")})}},
                                 {{"name", "WheelCard"}, {"children", json::array({Picture("Rank"), Picture("Suit")})}},
                                 {{"name", "Board"}, {"children", board}},
                                 {{"name", "Chips"}, {"children", chips}},
                                 {{"name", "Commands"}, {"children", commands}},
                                 {{"name", "Templates"},
                                  {"children", json::array({{{"name", "ChipLabel"},
                                                             {"active", false},
                                                             {"components", json::array({{{"type", "Feyvarn16.ChipsGrand"}, {"props", {{"chipsValueText", "Value"}}}}})},
                                                             {"children", json::array({Label("Value")})}}})}}})}};
    // The paths must name objects of the canvas above. The betable list holds group buttons as
    // well as cards.
    json ui = {{"m_TimerText", "Canvas/Timer"}, {"timerLabels", json::array({"Canvas/Timer2"})}, {"m_TotalBetPlaced", "Canvas/Total"},
               {"m_TotalWinAmount", "Canvas/Win"}, {"m_BetButton", "Canvas/Commands/BetButton"},
               {"m_RebetButton", "Canvas/Commands/RebetButton"}, {"m_DoubleButton", "Canvas/Commands/DoubleButton"},
               {"m_ClearButton", "Canvas/Commands/ClearButton"}, {"m_TakeButton", "Canvas/Commands/TakeButton"},
               {"m_NotEnoughCoins", "Canvas/NotEnoughCoins"}, {"m_TakeWinPopUp", "Canvas/TakeWinPopUp"},
               {"chipsTemplate", "Canvas/Templates/ChipLabel"}, {"m_BetableButtons", betable},
               {"name_A", "cards/A.svg"}, {"name_J", "cards/J.svg"}, {"name_Q", "cards/Q.svg"}, {"name_K", "cards/K.svg"},
               {"type_S", "cards/S.svg"}, {"type_H", "cards/H.svg"}, {"type_D", "cards/D.svg"}, {"type_C", "cards/C.svg"}};
    json api = {{"m_gameId", "feyvarn16"}, {"Loader", "Canvas/Loader"}, {"m_PopUp", "Canvas/Details"},
                {"cardNameImage", "Canvas/Details/Rank"}, {"cardTypeImage", "Canvas/Details/Suit"}};
    json game = {{"name", "Game"},
                 {"components", json::array({{{"type", "Feyvarn16.ApiHandler"}, {"props", api}},
                                             {{"type", "Feyvarn16.UIManager"}, {"props", ui}},
                                             {{"type", "Feyvarn16.BetManager"}, {"props", bets}},
                                             {{"type", "Feyvarn16.Roulette"},
                                              {"props", {{"m_CardName", "Canvas/WheelCard/Rank"}, {"m_CardType", "Canvas/WheelCard/Suit"}}}}})}};
    json printer = {{"name", "Printer"},
                    {"components", json::array({{{"type", "Corvane.BarcodeGenerator"}, {"props", {{"gameName", "Feyvarn 16"}, {"gameId", "feyvarn16"}}}},
                                                {{"type", "Feyvarn16.CardTicketPrinter"}, {"props", {{"gameId", "feyvarn16"}}}}})}};
    json player = {{"name", "PlayerData"}, {"components", json::array({{{"type", "Feyvarn16.PlayerData"}, {"props", {{"m_Coins", "Canvas/Balance"}}}}})}};
    json sound = {{"name", "SoundManager"}, {"components", json::array({{{"type", "Feyvarn16.SoundManager"}, {"props", json::object()}}})}};
    return json{{"values", json::object()}, {"objects", json::array({canvas, game, printer, player, sound})}}.dump();
}

}  // namespace

// The screen text is made before the base class is constructed; Screen() can run this early
// because it is a free function that uses no member of the fixture.
Fixture::Fixture(bool mobileBuild)
    : GameScreen("Feyvarn16", [](eng::Registry& r) { Feyvarn16::RegisterAll(r); }, {.mobile = mobileBuild, .screenText = Screen()})
{
    store.SetString("username", "counter1");
    (void)store.Save();
}

// KH becomes Card_KH, while AllHeartBet keeps its name. Any other text also passes unchanged and
// then leads to a path without an object.
std::string Fixture::Name(const std::string& position)
{
    return Feyvarn16::IsCardCode(position) ? "Card_" + position : position;
}

// Clicks through the pointer input at the button's centre instead of calling the handler. The
// assertion leaves only this function, which must return void for it; the calling test goes on.
void Fixture::RightClick(const std::string& position)
{
    auto* button = At<eng::Button>("Canvas/Board/" + Name(position));
    ASSERT_NE(button, nullptr) << position;
    Input().Click(button->Object().WorldRect().Center(), eng::PointerButton::Right);
    Step();
}

// Needs a position that is on the board, since the component found is dereferenced. Tests also
// write through the reference to set a stake without paying for it.
Feyvarn16::BetAmount& Fixture::Position(const std::string& position) const
{
    return *At<Feyvarn16::BetAmount>("Canvas/Board/" + Name(position));
}

// An empty text means that no chip lies on the position. The text comes from the chip's label, not
// from betAmount, so it also covers a group button's own stake.
std::string Fixture::ChipLabel(const std::string& position) const
{
    const auto* chips = Position(position).currentChips.Get();
    return chips ? chips->Object().GetComponentInChildren<eng::Label>(true)->text : std::string{};
}

// Sets the balance outright rather than adding to it, so a test can fix the exact sum in mid-game.
void Fixture::Coins(float coins)
{
    games_test::ShowMirror(coins);
}

Corvane::BarcodeGenerator& Fixture::Generator() const { return *At<Corvane::BarcodeGenerator>("Printer"); }

}  // namespace feyvarn16_test
