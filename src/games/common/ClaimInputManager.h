#pragma once
// The claim field of a printer-mode game screen: a ticket id typed, or sent by a hand-held
// scanner (the id, then Enter), is claimed on Enter in the field or with the claim button. The
// field is emptied and takes the focus again after each claim, ready for the next scan.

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

    /// Claims `scannedText` through the screen's ApiHandler, then empties and focuses the field.
    void OnBarcodeScanned(const std::string& scannedText);

    eng::Handle<eng::InputField> claimInputField;
    eng::Handle<eng::Button> claimButton;

private:
    std::string m_fieldPath;
    std::string m_buttonPath;
};

}  // namespace Common
