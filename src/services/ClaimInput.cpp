/*
 * Watches an input field until it holds an id of kIdLength characters, then waits, shows the id in
 * a label and empties the field for the next one. Read stores the paths, Start resolves them and
 * subscribes, and hasTriggeredClaim keeps one full entry from starting the routine twice.
 */
#include "services/ClaimInput.h"

#include "engine/Log.h"
#include "engine/Registry.h"

namespace Corvane {
namespace {

/// Characters, not bytes: a field limit counts characters too.
std::size_t Characters(const std::string& utf8)
{
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so "é" counts as 1 although
    // it takes two bytes.
    std::size_t n = 0;
    for (const char c : utf8)
        n += (static_cast<unsigned char>(c) & 0xC0U) != 0x80U ? 1 : 0;
    return n;
}

}  // namespace

void ClaimInput::Read(const eng::Props& props)
{
    m_fieldPath = props.Get<std::string>("barcodeInputField", "");
    m_scannedPath = props.Get<std::string>("scannedText", "");
}

void ClaimInput::Start()
{
    Log::Info("🎯 ClaimInput initialized");
    barcodeInputField = m_fieldPath.empty() ? GetComponent<eng::InputField>() : Find<eng::InputField>(m_fieldPath);
    if (!m_scannedPath.empty())
        scannedText = Find<eng::Label>(m_scannedPath);
    auto* field = barcodeInputField.Get();
    if (!field)
        return;
    field->characterLimit = kIdLength;
    field->onValueChanged.AddListener(*this, [this](const std::string& value) { OnValueChanged(value); });
}

void ClaimInput::OnValueChanged(const std::string& value)
{
    Log::Info("✏️ onValueChanged: {}", value);
    const std::size_t length = Characters(value);
    if (length == kIdLength && !hasTriggeredClaim) {
        hasTriggeredClaim = true;
        Log::Info("✅ Triggering claim for: {}", value);
        StartRoutine(ClearAfterDelay(value));
    } else if (length < kIdLength) {
        hasTriggeredClaim = false;
    }
}

// Takes the text by value because the routine outlives the caller's reference. Both handles are
// resolved after the wait, as their objects may be gone by then.
eng::Routine ClaimInput::ClearAfterDelay(std::string barcode)
{
    co_await eng::WaitSeconds(kClearDelay);
    Log::Info("🚀 Attempting to claim ticket with barcode: {}", barcode);
    if (auto* label = scannedText.Get())
        label->text = "Scanned: " + barcode;
    auto* field = barcodeInputField.Get();
    if (!field)
        co_return;
    field->SetText("");
    hasTriggeredClaim = false;
    field->ActivateInputField();
}

}  // namespace Corvane
