/*
 * Copies the build kind from the shell's services when the object wakes.
 */
#include "shell/DeviceCheck.h"

#include "engine/Log.h"
#include "shell/Services.h"

void DeviceCheck::Awake()
{
    isMobile = shell::ShellServices().isMobileBuild;
    Log::Info("Is Mobile Device: {}", isMobile ? "True" : "False");
}
