/*
 * Turns draw results into cards on the strip of last results. ShowResults replaces the strip's
 * content with the draws of a good reply, while SetCard colours the number on a single card, going
 * from number to colour name and from there to the text colour.
 */
#include "games/quenmar/Strip.h"

#include <set>

#include "engine/Log.h"
#include "games/common/ApiHandler.h"
#include "platform/Json.h"

namespace Quenmar {

namespace {
const std::set<long long> kRedNumbers{1, 3, 5, 7, 9, 12, 14, 16, 18, 19, 21, 23, 25, 27, 30, 32, 34, 36};
}  // namespace

std::string GetNumberColor(const std::string& result)
{
    const auto n = platform::json::ParseInteger(result);
    // Text that is no integer ends here; "37" passes and is dropped by the range check below.
    if (!n) return {};
    if (*n == 0) return "green";
    if (*n < 1 || *n > 36) return {};
    return kRedNumbers.count(*n) ? "red" : "black";
}

eng::Color CardTextColour(const std::string& colourName, bool printerMode)
{
    if (colourName == "red") return {1.0F, 0.0F, 0.0F, 1.0F};
    if (colourName == "green") return {0.0F, 1.0F, 0.0F, 1.0F};
    return printerMode ? eng::Color::Black() : eng::Color::White();
}

void HistoryBase::SetCard(const std::string& drawNo, const std::string& timeText, int booster,
                          const std::optional<std::string>& picture)
{
    Common::HistoryBase::SetCard(drawNo, timeText, booster, picture);
    const Common::ApiHandler* api = Common::ApiHandler::Instance();
    // Set after the base has filled the card, so this colour is written last. Without an API
    // handler, printer mode is assumed.
    if (eng::Label* result = m_Result.Get()) result->color = CardTextColour(GetNumberColor(drawNo), !api || api->isPrinterEnabled);
}

bool GameHistoryHandler::ShowResults(const Common::DrawResultResponse& reply)
{
    if (!reply.success || reply.data.empty()) return false;
    // Cleared only once the reply has passed the check, so a failed one cannot wipe the strip.
    ClearAllData();
    for (const Common::DrawResult& draw : reply.data) {
        if (draw.drawno.empty()) continue;
        AddHistoryItem(draw.drawno, {}, {}, 0);
        Log::Info("History Draw -> DrawNo: {}", draw.drawno);
    }
    return true;
}

}  // namespace Quenmar
