#pragma once
// The ticket and report printer of the card games, written once: the 16-card generator (with its
// print toggle and its grouped edition) and the 12-card one differ only in their card set,
// picture folder, toggle and report titles.
//
// What a game does for each ticket, in this order:
//   generator.BeginTicket(ticketId);                 // every stake back to zero first
//   generator.SetCardPoints("JH", "10"); ...          // each bet line's total, as sent
//   generator.UpdateTicketItems();
//   generator.totalPoint = ...; ticketTime = ...; drawTime = ...;
//   generator.PrintTicket();                          // PrintTicket(TicketCopy::Duplicate) to reprint

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/Controls.h"
#include "engine/Handle.h"
#include "services/CardTicket.h"
#include "services/CardTicketPages.h"
#include "services/ReportPage.h"
#include "services/TicketPrinter.h"

namespace eng {
class Props;
}

namespace Corvane {

enum class TicketCopy { Original, Duplicate };

class CardTicketGenerator : public eng::Behaviour {
public:
    /// How one card game's generator differs from another's.
    struct Profile {
        const services::CardSet* cards = nullptr;
        /// The resource folder of the card pictures, e.g. "16TicketCard/".
        std::string pictureFolder;
        /// Whether the screen may give a print toggle and the grouped edition.
        bool hasToggle = false;
        bool hasGroupedEdition = false;
    };

    /// When present and off, tickets are not printed.
    eng::Handle<eng::Toggle> m_PrintToggle;
    std::string barcodeText = "1234567890";
    std::string gameName = "Feyvarn 12";
    std::string terminal;
    std::string gameId = "7J3GH6ARAZCA";
    /// "dd/MM/yyyy" of the day the last ticket was printed.
    std::string currentDate;
    std::string drawTime = "12:02PM";
    std::string ticketTime = "12:01:31PM";
    std::string totalPoint = "60";
    std::string ticketId = "0529837594";
    services::ClassicLayout classic;
    services::GroupedLayout grouped;
    services::LabelledReport report;
    services::TicketGrid ticketItems;
    bool isNewKestimoTicket = false;

    /// Screen data: the settings above by their names, "m_PrintToggle" as a path.
    void Read(const eng::Props& props);
    void Start() override;

    /// Starts a ticket: every stake back to zero, `id` the ticket to print.
    void BeginTicket(std::string id);
    /// The stake of one card as the game sent it; false for a card this game does not have.
    bool SetCardPoints(std::string_view card, std::string points);
    const std::string& CardPoints(std::string_view card) const { return m_stakes.Get(card); }
    /// Writes the codes and the current stakes into ticketItems; prints nothing.
    void UpdateTicketItems();
    /// Prints the ticket of ticketItems (unless the toggle is off); the stakes are zeroed once
    /// the page is handed to the printer, whatever its outcome.
    void PrintTicket(TicketCopy copy = TicketCopy::Original);
    /// Every stake back to zero; ticketItems keeps its texts until the next UpdateTicketItems.
    void ResetCardPoints();

    /// The page PrintTicket hands to the printer, for a caller that prints it itself (and waits
    /// for the outcome): the header fields and the preview as PrintTicket sets and logs them, the
    /// stakes zeroed once the page holds its copy. The print toggle is not consulted.
    struct TicketJob {
        services::TicketPrinter::TicketPage page;
        platform::PageMargins margins;
    };
    TicketJob TakeTicketJob(TicketCopy copy = TicketCopy::Original);

    const Profile& GetProfile() const { return m_profile; }

protected:
    explicit CardTicketGenerator(Profile profile);
    /// Prints the account report in the labelled layout with `title` (": Feyvarn 16" ...);
    /// `done` gets the outcome.
    void PrintReport(const services::ReportSummaryData& summary, std::string title, services::TicketPrinter::Done done);

private:
    services::CardTicketPage Snapshot(TicketCopy copy) const;

    Profile m_profile;
    services::CardStakes m_stakes;
    std::string m_togglePath;
};

/// The 16-card game's and the grouped-edition card game's printer.
class BarcodeGenerator final : public CardTicketGenerator {
public:
    BarcodeGenerator();
    void PrintReportSummary_Card16(const services::ReportSummaryData& summary, services::TicketPrinter::Done done = {});
    void PrintReportSummary_Kestimo(const services::ReportSummaryData& summary, services::TicketPrinter::Done done = {});
};

/// The 12-card game's printer: classic page only, no toggle.
class BarcodeGenerator_Feyvarn12 final : public CardTicketGenerator {
public:
    BarcodeGenerator_Feyvarn12();
    void PrintReportSummary(const services::ReportSummaryData& summary, services::TicketPrinter::Done done = {});
};

}  // namespace Corvane
