/*
 * Brings two ways of entering a ticket id, submitting the field and clicking the button, to one
 * claim call on the screen's ApiHandler. Start uses the paths stored by Read, so Read has to run
 * first.
 */
#include "games/common/ClaimInputManager.h"

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "games/common/ApiHandler.h"

namespace Common {

void ClaimInputManager::Read(const eng::Props& props)
{
    m_fieldPath = props.Get<std::string>("claimInputField", "");
    m_buttonPath = props.Get<std::string>("claimButton", "");
}

void ClaimInputManager::Start()
{
    claimInputField = Find<eng::InputField>(m_fieldPath);
    claimButton = Find<eng::Button>(m_buttonPath);
    if (eng::InputField* field = claimInputField.Get()) {
        eng::Input::Of(Eng()).SetScanField(field);
        field->onSubmit.AddListener(*this, [this](const std::string& text) { OnBarcodeScanned(text); });
    }
    if (eng::Button* button = claimButton.Get()) {
        button->onClick.AddListener(*this, [this] {
            // Fetched again at each click, because the handle may have become empty since Start;
            // an empty id is then passed on.
            const eng::InputField* field = claimInputField.Get();
            OnBarcodeScanned(field ? field->Text() : std::string{});
        });
    }
}

void ClaimInputManager::OnBarcodeScanned(const std::string& scannedText)
{
    Log::Info("📷 Barcode scanned: {}", scannedText);
    if (ApiHandler* api = ApiHandler::Instance()) api->OnClaimButtonClicked(scannedText);
    // Runs even without an ApiHandler, so a refused id doesn't stay in front of the next one.
    if (eng::InputField* field = claimInputField.Get()) {
        field->SetText("");
        field->DeactivateInputField();
    }
}

}  // namespace Common
