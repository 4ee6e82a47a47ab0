#pragma once
// The lobby's totals panel: the signed-in user's total play, win and end points for a range of
// dates, fetched for today when the panel first shows and for the range of its two date pickers
// when its view button is pressed; one of the two calendars is open at a time. Only the reply
// to the latest request is shown; a fetch that fails says so on the labels instead of showing
// zeros that look like data.

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "engine/Behaviour.h"
#include "engine/Controls.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

namespace eng {
class Props;
}

namespace Corvane {

class MenuInfoPanel final : public eng::Behaviour {
public:
    /// The server root of the "ApiConfig" asset, taken on Awake ("" when the asset is missing).
    std::string m_BaseUrl;
    eng::Handle<eng::Label> TotalPlayPoints;
    eng::Handle<eng::Label> TotalWinPoints;
    eng::Handle<eng::Label> TotalEndPoints;
    eng::Handle<eng::Button> m_ViewButton;
    /// The range's two pickers: one calendar is open at a time (the other closes as one opens).
    eng::Handle<eng::DatePicker> m_FromPicker;
    eng::Handle<eng::DatePicker> m_ToPicker;
    /// Optional: names the range of the numbers shown, or why there are none.
    eng::Handle<eng::Label> m_StatusText;
    /// The last range asked for with the view button, "yyyy-MM-dd".
    std::string menuStartDate;
    std::string menuEndDate;

    std::string m_TotalsPath = "/api/app/totalsinfo";

    /// Screen data: the paths of the labels and the button (below the panel's object).
    void Read(const eng::Props& props);
    void Awake() override;
    void Start() override;

    /// The view button: fetches the totals for the range the two date pickers hold.
    void FetchInfo();
    /// Fetches and shows the totals for from..to ("yyyy-MM-dd" each).
    eng::Routine FetchTotals(std::string from, std::string to);

private:
    enum class Outcome { Missing, Failed };
    void ShowTotals(std::string_view play, std::string_view win, std::string_view end);
    void ShowNone(Outcome outcome, std::string_view status);
    void SetStatus(std::string_view text);

    /// Counts the fetches started; a reply belongs to the newest only when its number is this.
    std::uint64_t m_latest = 0;
    struct Paths {
        std::string play = "TotalPlayPoints";
        std::string win = "TotalWinPoints";
        std::string end = "TotalEndPoints";
        std::string view = "ViewButton";
        std::string from = "FromDate";
        std::string to = "ToDate";
        std::string status = "Status";
    } m_paths;
};

/// What a totals label shows after its prefix: the value with exactly two decimals, read as an
/// exact decimal whatever the device's number format; "0.00" for an absent, empty or non-number text.
std::string ShownTotal(std::string_view value);

}  // namespace Corvane
