/*
 * Runs a printing trial from one button: Read takes the control paths, Start resolves them and
 * hooks the button, and Print writes the sample text to a file, then hands the same text to the
 * printer. m_printing spans the time from handing over the job to its outcome and turns away
 * further presses meanwhile. Results go to the log and, through Show, to the status label.
 */
#include "services/WindowsPrinter.h"

#include <fstream>

#include "engine/Log.h"
#include "engine/Registry.h"
#include "services/Printing.h"

namespace Corvane {
namespace {

constexpr const char* kSampleTerminal = "TERMINAL-01";

}  // namespace

std::string WindowsPrinter::SampleText(const std::string& terminalName)
{
    std::string t;
    t += "=========================\n";
    t += "    For Amusement Only      ";
    t += "      Quarrydale             \n";
    t += "=========================\n\n";
    t += "Game Name: Feyvarn 12\n";
    t += "Terminal: " + terminalName + "\n";
    t += "Game ID: 7J3GH6ARAZCA\n";
    t += "Draw Time: 12:02PM\n";
    t += "Ticket Time: 12:01:31PM\n";
    t += "Total Point: 60\n";
    t += "Ticket ID: 0529837594\n\n";
    t += "------------------------\n";
    t += "Item  Point  Item  Point\n";
    t += " JH     5     JS     5\n";
    t += " JD     5     JC     5\n";
    t += " QH     5     QS     5\n";
    t += " QD     5     QC     5\n";
    t += " KH     5     KS     5\n";
    t += " KD     5     KC     5\n\n";
    t += "BARCODE\n";
    t += "------------------------\n";
    return t;
}

void WindowsPrinter::Read(const eng::Props& props)
{
    m_buttonPath = props.Get<std::string>("printButton", m_buttonPath);
    m_statusPath = props.Get<std::string>("statusText", m_statusPath);
}

void WindowsPrinter::Start()
{
    printButton = Find<eng::Button>(m_buttonPath);
    // TryFind rather than Find, because the label is optional; without it Show does nothing.
    statusText = TryFind<eng::Label>(m_statusPath);
    if (auto* b = printButton.Get())
        b->onClick.AddListener(*this, [this] { Print(); });
}

void WindowsPrinter::Show(const std::string& text)
{
    if (auto* l = statusText.Get())
        l->text = text;
}

void WindowsPrinter::Print()
{
    Log::Info("PRINT Button Clicked!");
    // The flag is raised only after the file is written and a printer found, so an early return
    // below leaves the button usable.
    if (m_printing) {
        Log::Warning("The sample ticket is still printing");
        return;
    }
    const std::string text = SampleText(kSampleTerminal);
    const std::filesystem::path file = services::DataFolder() / "print.txt";
    {
        // The inner braces close the file before the job starts. The job carries the text itself,
        // not the path of this file.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) {
            Log::Error("Print Error: cannot write {}", file.string());
            Show("Print Error: cannot write " + file.string());
            return;
        }
    }
    platform::IPrinter* printer = services::Printer();
    if (printer == nullptr) {
        Log::Error("Print Error: no printer");
        Show("Print Error: no printer");
        return;
    }
    // Set before the job is handed over, so that an outcome delivered within the Print call would
    // still have the last word on the flag.
    m_printing = true;
    Show("Printing...");
    platform::PrintJob job;
    job.title = "print.txt";
    job.plainText = text;
    printer->Print(std::move(job), [this, life = LifeToken()](eng::Result<void> outcome) {
        // Tested before any member is touched, as the outcome may arrive when this object no
        // longer exists.
        if (life.expired())
            return;
        m_printing = false;
        if (outcome) {
            Log::Info("Printed Successfully!");
            Show("Printed Successfully!");
        } else {
            Log::Error("Print Error: {}", outcome.error());
            Show("Print Error: " + outcome.error());
        }
    });
}

}  // namespace Corvane
