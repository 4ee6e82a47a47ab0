#pragma once
// The scan field beside the ticket printer: a hand-held scanner types a ticket id into it like a
// keyboard (digits as text, then Enter). Once ten characters have arrived the id is logged, and a
// tenth of a second later the field is emptied and takes the focus again for the next scan. It
// sends nothing; claims go through each game's own claim field. On the test screen a label shows
// the last id scanned, so the person testing the scanner sees what it read.

#include <string>

#include "engine/Behaviour.h"
#include "engine/Controls.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

namespace eng {
class Props;
}

namespace Corvane {

class ClaimInput final : public eng::Behaviour {
public:
    static constexpr std::size_t kIdLength = 10;
    static constexpr double kClearDelay = 0.1;

    eng::Handle<eng::InputField> barcodeInputField;
    /// Optional: shows "Scanned: <id>" for the last complete id.
    eng::Handle<eng::Label> scannedText;
    /// True from the moment a complete id is seen until the field is cleared (or shortened).
    bool hasTriggeredClaim = false;

    /// Screen data: "barcodeInputField", the field's path ("" the own object); "scannedText", the
    /// optional label of the last id.
    void Read(const eng::Props& props);
    void Start() override;

    /// Called with the field's text after every change.
    void OnValueChanged(const std::string& value);

private:
    eng::Routine ClearAfterDelay(std::string barcode);
    std::string m_fieldPath;
    std::string m_scannedPath;
};

}  // namespace Corvane
