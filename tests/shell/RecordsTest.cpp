/*
 * Pins down how the shell's JSON readers and writers turn server bodies into records and records
 * into text, with no engine or network involved. The readers shown here give back a result that is
 * tested as a bool before it is dereferenced; the tests print its error() when a good body is
 * refused. Bodies go in as text, except for the status list, which takes JSON that is already
 * parsed. Written texts are compared character by character, so key order, spacing and escaping
 * are part of what is fixed. The table-driven tests stream the body on a mismatch, which names the
 * failing row.
 */
#include "shell/Records.h"

#include <gtest/gtest.h>

namespace {

using shell::GameInfo;

TEST(LoginReply, ReadsTheApprovedListAndKeepsDefaultsForAbsentKeys)
{
    // The unknown key "extra" must not fail the read, and the "games" entry is a decoy: the size
    // of 2 below shows that the records come from "approvedGameList" alone.
    const auto reply = shell::ReadLoginResponse(R"({
        "message": "ok", "success": true, "_id": "u1", "adminId": "a1", "extra": {"x": 1},
        "games": [{"gameName": "Ignored"}],
        "approvedGameList": [
            {"_id": "g1", "gameIndex": 2, "gameName": "Brisola", "nodigit": 1, "gameId": "bri"},
            {"gameName": "Yarvo", "gameIndex": 7, "gameId": null}
        ]})");
    // Has to be an ASSERT: the lines below dereference the reply, which holds no record when the
    // read failed.
    ASSERT_TRUE(reply) << reply.error();
    EXPECT_TRUE(reply->success);
    EXPECT_EQ(reply->_id, "u1");
    EXPECT_EQ(reply->adminId, "a1");
    ASSERT_EQ(reply->approvedGameList.size(), 2u);
    EXPECT_EQ(reply->approvedGameList[0].gameId, "bri");
    EXPECT_EQ(reply->approvedGameList[0].nodigit, 1);
    EXPECT_EQ(reply->approvedGameList[1].gameIndex, 7);
    // A null gameId and an absent _id both end as the empty text, so a caller can't tell the two
    // apart.
    EXPECT_EQ(reply->approvedGameList[1].gameId, "");
    EXPECT_EQ(reply->approvedGameList[1]._id, "");

    // A null message reads like an absent one, and an absent success reads as false, so an almost
    // empty object is still a readable reply.
    const auto bare = shell::ReadLoginResponse(R"({"message": null})");
    ASSERT_TRUE(bare);
    EXPECT_FALSE(bare->success);
    EXPECT_EQ(bare->message, "");
    EXPECT_TRUE(bare->approvedGameList.empty());
}

TEST(LoginReply, RefusesBodiesThatAreNoObjectOrMistyped)
{
    // The first four bodies are no JSON object at the top. The others hold a wrong type: text for
    // a bool, an object for the list, a number for a game, text for gameIndex. The last one lacks
    // its closing brace. One mistyped member refuses the whole body instead of falling back to a
    // default.
    for (const char* body : {"", "Internal Server Error", "[1]", "\"text\"", R"({"success": "yes"})",
                             R"({"approvedGameList": {"gameName": "x"}})", R"({"approvedGameList": [3]})",
                             R"({"approvedGameList": [{"gameIndex": "7"}]})", R"({"success": true)"})
        EXPECT_FALSE(shell::ReadLoginResponse(body)) << body;
}

// The body goes before the transport error. A readable reply gives its message, or "Login failed"
// when that is empty or absent; any other non-empty body is shown as it came; the error text is
// used when the body is empty. So ["no"], valid JSON but no object, is shown raw.
TEST(LoginReply, FailureTextFollowsTheOrderOfChoice)
{
    struct Case {
        const char* error;
        const char* body;
        const char* shown;
    };
    const Case cases[] = {
        {"Couldn't connect to server", "", "Couldn't connect to server"},
        {"The requested URL returned error: 401", R"({"success":false,"message":"Invalid credentials"})",
         "Invalid credentials"},
        {"The requested URL returned error: 401", R"({"success":false,"message":""})", "Login failed"},
        {"The requested URL returned error: 401", R"({"success":false})", "Login failed"},
        {"The requested URL returned error: 500", "Internal Server Error", "Internal Server Error"},
        {"The requested URL returned error: 500", "[\"no\"]", "[\"no\"]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shell::LoginFailureText(c.error, c.body), c.shown) << c.body;
}

TEST(LoginReply, RefusedTextIsTheMessageOrLoginFailed)
{
    // A default-built reply has an empty message, the same state a body without that key leaves.
    shell::LoginResponse reply;
    EXPECT_EQ(shell::LoginRefusedText(reply), "Login failed");
    reply.message = "Account blocked";
    EXPECT_EQ(shell::LoginRefusedText(reply), "Account blocked");
}

TEST(LoginBody, KeepsTheOrderAndTheTypedTextsAndEscapesThem)
{
    // The name of three spaces must arrive as typed, so nothing is trimmed, while the quote and
    // the backslash in the password are escaped.
    EXPECT_EQ(shell::WriteLoginBody("   ", "p\"w\\", "dev-1", "Exe"),
              R"({"username":"   ","password":"p\"w\\","deviceId":"dev-1","userDevice":"Exe"})");
    EXPECT_EQ(shell::WriteLoginBody("Jürgen", "x", "d", "Apk"),
              "{\"username\":\"J\xc3\xbcrgen\",\"password\":\"x\",\"deviceId\":\"d\",\"userDevice\":\"Apk\"}");
    // The variant for the log takes no password at all, so none can reach the log through it.
    const auto logged = shell::WriteLoginBodyForLog("retailer", "dev-1", "Exe");
    EXPECT_EQ(logged, R"({"username":"retailer","deviceId":"dev-1","userDevice":"Exe"})");
}

TEST(GameList, WritesTheCompactStoredFormAndReadsItBack)
{
    // The initialisers follow the field order _id, gameIndex, gameName, nodigit, gameId. The
    // second game has zeros and an empty id to show that such values are written out and not
    // skipped.
    const std::vector<GameInfo> games{{"g1", 2, "Brisola", 1, "bri"}, {"g2", 0, "Lott\"ery", 0, ""}};
    const auto text = shell::WriteGameListWrapper(games);
    EXPECT_EQ(text, R"({"games":[{"_id":"g1","gameIndex":2,"gameName":"Brisola","nodigit":1,"gameId":"bri"},)"
                    R"({"_id":"g2","gameIndex":0,"gameName":"Lott\"ery","nodigit":0,"gameId":""}]})");
    // Reading back must undo the escaping, which the quote inside "Lott"ery" proves.
    const auto back = shell::ReadGameListWrapper(text);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->games.size(), 2u);
    EXPECT_EQ(back->games[1].gameName, "Lott\"ery");
    // No games gives an empty array, not null or a missing key.
    EXPECT_EQ(shell::WriteGameListWrapper({}), R"({"games":[]})");
}

TEST(Balance, ReadsNumberTextAndAbsentBalances)
{
    // success and balance are compared only in rows where ok is true; in the others they are mere
    // fillers.
    struct Case {
        const char* body;
        bool ok;
        bool success;
        int balance;
    };
    // Fractions are cut toward zero: "12.5" gives 12 and -12.5 gives -12. Commas in text count as
    // thousands marks, so "1,234,567.75" gives 1234567, but "1.234,5" is refused and not guessed
    // at. An absent or null balance is 0. A success given as text refuses the body.
    const Case cases[] = {
        {R"({"success":true,"balance":0})", true, true, 0},
        {R"({"success":true,"balance":1520})", true, true, 1520},
        {R"({"success":true,"balance":"1520"})", true, true, 1520},
        {R"({"success":true,"balance":-40})", true, true, -40},
        {R"({"success":true})", true, true, 0},
        {R"({"success":false})", true, false, 0},
        {R"({"success":true,"balance":"12.5"})", true, true, 12},
        {R"({"success":true,"balance":"1,234,567.75"})", true, true, 1234567},
        {R"({"success":true,"balance":"1.234,5"})", false, false, 0},
        {R"({"success":true,"balance":-12.5})", true, true, -12},
        {R"({"success":true,"balance":null})", true, true, 0},
        {R"({"success":true,"balance":"many"})", false, false, 0},
        {R"({"success":true,"balance":[1]})", false, false, 0},
        {R"({"success":"true","balance":1})", false, false, 0},
        {"balance", false, false, 0},
    };
    for (const auto& c : cases) {
        const auto reply = shell::ReadBalanceResponse(c.body);
        ASSERT_EQ(bool(reply), c.ok) << c.body;
        if (!c.ok)
            continue;
        EXPECT_EQ(reply->success, c.success) << c.body;
        EXPECT_EQ(reply->balance, c.balance) << c.body;
    }
}

TEST(DeviceCheck, ReadsTheDeviceIdKeyByKey)
{
    struct Case {
        const char* body;
        bool ok;
        const char* deviceId;
    };
    // status is read more loosely here than success is in the other replies: 1 and "true" pass,
    // and so does leaving it out, but null or some other word refuses the body. Its value doesn't
    // affect the id: a false status still gives one. A null or absent deviceId is the empty text,
    // which counts as a good read.
    const Case cases[] = {
        {R"({"status":true,"deviceId":""})", true, ""},
        {R"({"status":true})", true, ""},
        {R"({"status":false,"deviceId":null})", true, ""},
        {R"({"deviceId":"DEV-1"})", true, "DEV-1"},
        {R"({"status":1,"deviceId":"other"})", true, "other"},
        {R"({"status":"true","deviceId":"other"})", true, "other"},
        {R"({"status":"sometimes","deviceId":"other"})", false, ""},
        {R"({"status":null,"deviceId":"other"})", false, ""},
        {R"([{"deviceId":"other"}])", false, ""},
        {"<html>", false, ""},
    };
    for (const auto& c : cases) {
        const auto id = shell::ReadDeviceCheckDeviceId(c.body);
        ASSERT_EQ(bool(id), c.ok) << c.body;
        if (c.ok)
            EXPECT_EQ(*id, c.deviceId) << c.body;
        else
            EXPECT_NE(id.error(), "") << c.body;
    }
}

TEST(StatusResponse, ReadsEveryElementOfTheArgumentList)
{
    // The null element still counts and gives a record with defaults, hence the size of 3.
    const auto list = shell::ReadStatusResponseList(
        nlohmann::json::parse(R"([{"isLoggedIn":true,"deviceId":"d1","error":""},{"deviceId":null},null])"));
    ASSERT_TRUE(list) << list.error();
    ASSERT_EQ(list->size(), 3u);
    EXPECT_TRUE((*list)[0].isLoggedIn);
    EXPECT_EQ((*list)[0].deviceId, "d1");
    EXPECT_EQ((*list)[1].deviceId, "");
    EXPECT_TRUE(shell::ReadStatusResponseList(nlohmann::json::array())->empty());
    // Refused are an element that is no object, a bare object instead of a list, a mistyped
    // member, a wrapped list followed by a second argument, and a list wrapped twice.
    for (const char* bad : {"[\"x\"]", R"({"deviceId":"d"})", R"([{"isLoggedIn":"no"}])", R"([[{"deviceId":"d"}],{}])",
                            R"([["x"]])", R"([[[{"deviceId":"d"}]]])"})
        EXPECT_FALSE(shell::ReadStatusResponseList(nlohmann::json::parse(bad))) << bad;
}

TEST(StatusResponse, TheListMayArriveAsTheOneArgument)
{
    // One level of wrapping is taken off when the sole argument is itself a list; "[[]]" therefore
    // reads as an empty list and not as one bad element.
    const auto wrapped = shell::ReadStatusResponseList(nlohmann::json::parse(R"([[{"deviceId":"d1"},{"deviceId":"d2"}]])"));
    ASSERT_TRUE(wrapped) << wrapped.error();
    ASSERT_EQ(wrapped->size(), 2u);
    EXPECT_EQ((*wrapped)[0].deviceId, "d1");
    EXPECT_TRUE(shell::ReadStatusResponseList(nlohmann::json::parse("[[]]"))->empty());
}

TEST(UserIdPayload, HoldsTheTwoMembersInOrder)
{
    // The ampersand stays as it is, and an empty device id is still written as a member.
    EXPECT_EQ(platform::json::Dump(shell::UserIdPayload("u&1", "")), R"({"userId":"u&1","deviceId":""})");
}

}  // namespace
