#pragma once
// The printer test of the test screen: one button prints a fixed sample ticket as plain text on
// the default printer. Success is logged only once the spooler reports the job completed; a
// failure is logged and shown with its reason.

#include <string>

#include "engine/Behaviour.h"
#include "engine/Controls.h"
#include "engine/Handle.h"

namespace eng {
class Props;
}

namespace Corvane {

class WindowsPrinter final : public eng::Behaviour {
public:
    eng::Handle<eng::Button> printButton;
    /// Optional: shows what the last print came to.
    eng::Handle<eng::Label> statusText;

    /// Screen data: "printButton" and "statusText", paths.
    void Read(const eng::Props& props);
    void Start() override;
    /// The print action of the button.
    void Print();

    /// The sample ticket, line feeds only.
    static std::string SampleText(const std::string& terminalName);

private:
    void Show(const std::string& text);
    std::string m_buttonPath = "PrintButton";
    std::string m_statusPath = "Status";
    bool m_printing = false;
};

}  // namespace Corvane
