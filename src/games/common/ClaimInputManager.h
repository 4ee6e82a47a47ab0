#pragma once
// The claim field of a printer-mode game screen: a ticket id typed, or sent by a hand-held
// scanner (the id, then Enter), is claimed on Enter in the field or with the claim button. The
// field is the screen's scan field: a scanner's burst goes to it without a click, while digits
// typed at a person's pace bet. After each claim it is emptied and gives the focus up, so the
// keyboard bets again.

#include <string>

#include "engine/Behaviour.h"
#include "engine/Controls.h"
#include "engine/Handle.h"

namespace eng {
class Props;
}

namespace Common {

class ClaimInputManager : public eng::Behaviour {
public:
    static constexpr const char* kTypeName = "ClaimInputManager";

    /// Screen data: "claimInputField" and "claimButton", paths of the field and its button.
    void Read(const eng::Props& props);
    void Start() override;

    /// Claims `scannedText` through the screen's ApiHandler, then empties the field and clears its focus.
    void OnBarcodeScanned(const std::string& scannedText);

    eng::Handle<eng::InputField> claimInputField;
    eng::Handle<eng::Button> claimButton;

private:
    std::string m_fieldPath;
    std::string m_buttonPath;
};

}  // namespace Common
