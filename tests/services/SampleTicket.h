#pragma once
// The digit ticket the printing tests print: fixed header texts, the given id and stakes.

#include "services/DigitTicket.h"

#include <string>

namespace services::test {

inline DigitTicket SampleTicket(const std::string& id, const DigitStakes& stakes)
{
    DigitTicket t;
    t.gameName = "Brisola";
    t.terminal = "counter1";
    t.gameId = "BRS01";
    t.currentDate = "27/12/2026";
    t.ticketTime = "12:01:31PM";
    t.drawTime = "12:02PM";
    t.totalPoint = "15";
    t.ticketId = id;
    t.barcodeText = id;
    t.ticketItems = UpdateTicketItems(stakes);
    return t;
}

}  // namespace services::test
