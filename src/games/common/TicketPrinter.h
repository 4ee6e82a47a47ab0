#pragma once
// The ticket and report printer of a game screen (printer mode only). The request client fills it
// with the ticket of a sale or a reprint and asks it to print; it turns the ticket id into a
// barcode picture, prints the game's ticket page (a layout over the services' ticket pieces) and
// prints the info panel's account report. A ticket that does not print is never silent: the
// screen shows which tickets were not printed and why, with a Reprint button that prints them
// again from the server's record, until each has printed.
//
// Each game's printer is a thin subclass naming its page: DigitTicketPrinter for the digit games.

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/Controls.h"
#include "engine/Handle.h"
#include "engine/Singleton.h"
#include "games/common/Bindings.h"
#include "services/DigitTicket.h"
#include "services/ReportPage.h"
#include "services/TicketPrinter.h"

namespace eng {
class Props;
}

namespace Common {

class TicketPrinter : public eng::ScreenSingleton<TicketPrinter> {
public:
    static constexpr const char* kTypeName = "TicketPrinter";

    void Read(const eng::Props& props);
    void Awake() override;
    void Start() override;

    /// Sets `terminal` from the store's `username` ("" when missing), `ticketId` from
    /// `barcodeText`, the date to today, and prints the ticket of `barcodeText`.
    void PrintTicket();
    /// The barcode of `text` and its PNG file, then the ticket page (one job of one page).
    void GenerateAndPrintBarcode(const std::string& text);
    /// Prints the account report of the info panel (preview block logged first; success is
    /// logged only once the printer reports the job completed); `done` gets the outcome.
    void PrintReportSummary(const services::ReportSummaryData& summary, services::TicketPrinter::Done done = {});
    /// Replaces the stakes of the ticket to print: points per draw number, already summed.
    virtual void SetStakes(const std::map<std::string, double>& stakes) = 0;
    /// Adds ticket `ticketId` to the not-printed notice (with why), which has the Reprint button.
    void ShowNotPrinted(const std::string& ticketId, const std::string& why);

    std::string barcodeText = "1234567890";
    /// The report page's title line (a game's own name where its report says so).
    std::string reportTitle = services::kReportTitle;
    std::string gameName;       ///< screen value: the game's own title
    std::string terminal;
    std::string gameId;         ///< screen value
    std::string currentDate;    ///< "dd/MM/yyyy", set at every print
    std::string drawTime = "12:02PM";
    std::string ticketTime = "12:01:31PM";
    std::string totalPoint = "60";
    std::string ticketId = "0529837594";
    services::BarcodeBlock barcode;

    /// Optional button that prints the current ticket again.
    eng::Handle<eng::Button> printButton;
    /// The not-printed notice, its text and its Reprint button (optional).
    eng::Handle<eng::SceneObject> m_PrintFailed;
    eng::Handle<eng::Label> m_PrintFailedText;
    eng::Handle<eng::Button> m_ReprintButton;

    /// The tickets the notice is about, oldest first (empty while every ticket printed).
    const std::vector<std::string>& NotPrintedTickets() const { return m_notPrinted; }

protected:
    /// The ticket page with copies of the values it prints (it may be laid out on another thread).
    virtual services::TicketPrinter::TicketPage TicketPage() const = 0;
    /// Resets what a print starts from (the digit games zero their per-digit stakes).
    virtual void BeforePrint() {}
    /// The margins of the page TicketPage() gave last (asked right after it).
    virtual platform::PageMargins TicketMargins() const { return {}; }
    /// The account report's layout (by default the fixed one under `reportTitle`).
    virtual services::TicketPrinter::ReportPage ReportLayout() const;

private:
    void OnPrinted(const std::string& id, eng::Result<void> outcome);
    void OnReprintClicked();
    void ShowNotice();

    BoundPaths m_paths;
    std::vector<std::string> m_notPrinted;
    std::string m_notPrintedWhy;  ///< why the newest of them did not print
};

/// The digit games' ticket page: ten positions 0..9, two staked digits to a line.
class DigitTicketPrinter : public TicketPrinter {
public:
    void Read(const eng::Props& props);
    void Start() override;

    /// Rewrites the grid from the ten per-digit stakes (a game with other items writes its own).
    virtual void UpdateTicketItems();
    /// Zeroes every digit, adds each digit's points (truncated) and rewrites the grid.
    void SetStakes(const std::map<std::string, double>& stakes) override;

    int textLeftOffset = 50;
    int textTopOffset = 30;
    int textFontSize = 14;
    float textLineSpacing = 20;
    /// Stake on digit 0..9 of the ticket being printed (m_BetValue0 ... m_BetValue9).
    std::array<int, 10> m_BetValue{};
    services::TicketItems ticketItems;

protected:
    services::TicketPrinter::TicketPage TicketPage() const override;
    void BeforePrint() override { m_BetValue = {}; }
    /// The page's header, layout and barcode values (its items are the digit grid).
    services::DigitTicket TicketFields() const;
};

}  // namespace Common
