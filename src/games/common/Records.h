#pragma once
// The records and replies of the requests every game sends. Field names are the JSON keys,
// spelled as the server spells them; fields are in declaration order, which is the key order of
// a written body. Every parser catches its own failure and returns the parser's message.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Result.h"

namespace Common {

struct TimeApiResponse {
    std::string time;        ///< seconds left, as text
    float totalTimer = 0;    ///< draw length in seconds
    std::string gameId;
    std::string type;
};

struct DrawResult {
    std::string drawno;
    std::string color;
    std::string joker;
    std::string type;
    int booster = 0;
    int randomvalue = 0;
    std::string timeopen;
    std::string timeclose;
    std::string id;  ///< `_id`: the server's name of the draw ("" when absent)
};

struct DrawResultResponse {
    bool success = false;
    std::vector<DrawResult> data;  ///< newest first
};

struct SimpleDraw {
    std::string drawno;   ///< the position's draw number
    float drawqty = 0;
    float drawtotal = 0;  ///< points staked
    std::string label;
};

/// How one position's stake is written as lines.
enum class LineShape {
    One,      ///< one line: drawno = the key, drawqty 1, drawtotal = stake, label = the stake's text
    Split,    ///< the key is "a-b-…": one line per number, each the stake / count, label = the key
    Integer,  ///< one line of whole points: drawqty = drawtotal = the stake, no label key
};

/// The wire form of a game's lines.
struct LineCodec {
    LineShape shape = LineShape::One;
    std::string qtyKey = "drawqty";  ///< the key the quantity is written under ("qty" in some bodies)
    bool numericDrawno = false;      ///< a draw number that is a whole number goes out as a JSON number
    bool plainAmounts = false;       ///< whole amounts go out without a fraction (50, not 50.0)
};

struct CreateBetBody {
    std::string userId;
    std::string adminId;
    std::string gameId;
    std::string totalBet;
    std::vector<SimpleDraw> draws;
    std::optional<std::string> timeid;  ///< written after `gameId` when present
};

struct ClaimBody {
    std::string ticketid;
    std::string id;  ///< the user id
};

struct PreviousBetData {
    std::string drawno;
    int sumDrawQty = 0;
};

// Typed-record readers: the top level must be an object; absent keys keep their defaults; a
// null reads as absent; a number arriving for a text field keeps its text, numeric text arriving
// for a number field is read as that number; any other mistyped value fails the record.
eng::Result<TimeApiResponse> ReadTimeApiResponse(std::string_view body);
eng::Result<DrawResultResponse> ReadDrawResultResponse(std::string_view body);
eng::Result<CreateBetBody> ReadCreateBetBody(std::string_view body);

/// The create-bet body: userId, adminId, gameId, [timeid,] totalBet, draws; each draw as the
/// codec spells it (the two amounts as JSON numbers, whole numbers for integer lines).
std::string WriteCreateBetBody(const CreateBetBody& body, const LineCodec& codec = {});
/// The claim body {"ticketid", "id"}.
std::string WriteClaimBody(const ClaimBody& body);

// Token-tree replies: each reads the keys its request names.

/// `balance` taken as text whatever its type ("0" when missing) and read as a float; 0 when not a number.
eng::Result<float> ReadBalance(std::string_view body);

/// `deviceId` as text, empty when missing (`status` is read and not used).
eng::Result<std::string> ReadDeviceCheck(std::string_view body);

struct NextDrawReply {
    bool hasData = false;  ///< `data` is an array with at least one element
    std::string timeopen;
    std::string timeclose;
};
eng::Result<NextDrawReply> ReadNextDraw(std::string_view body);

struct WinResultReply {
    bool hasData = false;       ///< `data` is a non-empty array
    std::string dataText;       ///< `data` as JSON text, when it is a non-empty array
    bool entryIsObject = false; ///< `data[0]` is an object
    std::string drawno;         ///< `data[0].drawno` as text
    bool boosterIsOne = false;  ///< `data[0].booster` present and the integer 1
    std::optional<long long> booster;  ///< `data[0].booster` when it is an integer
    std::optional<std::string> boosterText;  ///< `data[0].booster` as text, when present
    std::string drawId;     ///< `data[0]._id` as text ("" when absent): the server's name of the draw
    std::string timeopen;   ///< `data[0].timeopen` as text
    std::string timeclose;  ///< `data[0].timeclose` as text
};
eng::Result<WinResultReply> ReadWinResult(std::string_view body);

struct CreateBetReply {
    std::string ticketid;  ///< `ticketData.ticketid` (or `ticketData[0].ticketid`) as text; empty when missing
    bool hasTicketData = false;  ///< `ticketData` is present (a list: with a first element)
};
/// Where the create-bet reply keeps its ticket.
enum class TicketDataShape { Object, Array };
/// Fails when `ticketData` is present and not of the given shape.
eng::Result<CreateBetReply> ReadCreateBetReply(std::string_view body, TicketDataShape shape = TicketDataShape::Object);

struct PrintTicketReply {
    bool success = false;
    bool hasTicket = false;  ///< `ticketData[0]` exists
    std::string drawtime;
    std::string ticketTime;
    std::string playpoints;
    struct DrawItem {
        std::string drawno;
        double drawtotal = 0;  ///< points as the server wrote them (a split share keeps every digit)
    };
    std::vector<DrawItem> drawData;  ///< reprint only
};
eng::Result<PrintTicketReply> ReadPrintTicket(std::string_view body);

struct MessageReply {
    bool success = false;
    std::optional<std::string> message;
};
/// The claim and claim-of-temporary-win replies: `success` (missing = false) and `message`.
eng::Result<MessageReply> ReadMessageReply(std::string_view body);

struct TempWinReply {
    bool success = false;
    float winamount = 0;
    float playamount = 0;
};
eng::Result<TempWinReply> ReadTempWin(std::string_view body);

struct DrawBalanceReply {
    bool success = false;
    std::string timeopen;
    std::string timeclose;
    std::string drawno;
};
eng::Result<DrawBalanceReply> ReadDrawBalance(std::string_view body);

struct PreviousBetsReply {
    bool accepted = false;                  ///< `success` true and `data` an array
    bool empty = false;                     ///< the array has no elements
    std::vector<PreviousBetData> kept;      ///< elements with sumDrawQty above 0 and a drawno
};
eng::Result<PreviousBetsReply> ReadPreviousBets(std::string_view body);

struct TicketDetailsReply {
    bool success = false;
    std::optional<std::string> message;
    std::string ticketId;
    std::string playPoints;
    std::string winPoints;
    std::string drawno;
};
eng::Result<TicketDetailsReply> ReadTicketDetails(std::string_view body);

}  // namespace Common
