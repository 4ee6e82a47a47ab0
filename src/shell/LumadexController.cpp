/*
 * Drives the visibility of one screen object from a remote integer. Start hides the object, asks
 * the database client whether it can be used and, on a good answer, subscribes to the key; the
 * reports then go to OnRemoteValueChanged. The steps are chained by callbacks, so Start returns
 * without waiting for the database.
 */
#include "shell/LumadexController.h"

#include <optional>
#include <string_view>

#include "engine/Log.h"
#include "platform/Json.h"
#include "platform/RealtimeDb.h"
#include "shell/Services.h"

void LumadexController::Read(const eng::Props& props) { m_targetPath = props.Get<std::string>("targetObject", m_targetPath); }

void LumadexController::Start()
{
    // Looked up first, because SafeDisable works on this handle.
    targetObject = m_targetPath.empty() ? nullptr : Find<eng::SceneObject>(m_targetPath);
    // 1. Hidden before anything is known.
    SafeDisable();
    // 2.
    Log::Info("Lumadex: verifying database dependencies...");
    platform::IRealtimeDb* db = shell::ShellServices().realtimeDb;
    if (db == nullptr) {
        Log::Error("❌ Lumadex is not ready (no database client); the object defaults to hidden.");
        SafeDisable();
        return;
    }
    db->CheckDependencies(*this, [this](const std::string& answer) {
        // Any text other than exactly "available" counts as not ready and is logged as the reason.
        lumadexReady = answer == "available";
        // 3.
        if (lumadexReady) {
            StartListening();
        } else {
            Log::Error("❌ Lumadex is not ready ({}); the object defaults to hidden.", answer);
            SafeDisable();
        }
    });
}

void LumadexController::SafeDisable()
{
    if (auto* target = targetObject.Get())
        target->SetActive(false);
}

void LumadexController::StartListening()
{
    platform::IRealtimeDb* db = shell::ShellServices().realtimeDb;
    // Tested again because this method is public and can be called without the check in Start.
    if (db == nullptr)
        return;
    Log::Info("Lumadex: listening to \"{}\"", kKey);
    db->Subscribe(kKey, *this, [this](const platform::RealtimeReport& report) { OnRemoteValueChanged(report); });
}

void LumadexController::OnRemoteValueChanged(const platform::RealtimeReport& report)
{
    if (report.error) {
        Log::Error("❌ Lumadex database error: {}", *report.error);
        SafeDisable();
        return;
    }
    if (!report.value) {
        Log::Warning("⚠ remoteButtonState key missing! Setting default OFF");
        SafeDisable();
        return;
    }
    const std::string text = report.ValueText();
    const auto value = platform::json::ParseInteger(text);
    // Unreadable text leaves the last state in force, unlike an error or a missing key, which hide
    // the object. If 0 has shown it, a following "abc" keeps it shown.
    if (!value) {
        Log::Warning("⚠ remoteButtonState is not an integer: {}; the object stays as it is", text);
        return;
    }
    const bool shown = *value == 0;
    Log::Info("remoteButtonState = {} → {}", *value, shown ? "shown" : "hidden");
    if (auto* target = targetObject.Get())
        target->SetActive(shown);
}
