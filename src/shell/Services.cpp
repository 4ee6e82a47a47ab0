/*
 * Keeps a single Services record, built on the first call and handed out by reference, which a
 * scope can swap out and later restore.
 */
#include "shell/Services.h"

#include <utility>

namespace shell {

Services& ShellServices()
{
    static Services services;
    return services;
}

ScopedServices::ScopedServices(Services services) : m_previous(std::exchange(ShellServices(), std::move(services))) {}

ScopedServices::~ScopedServices() { ShellServices() = std::move(m_previous); }

std::string LocalDeviceId()
{
    const auto& source = ShellServices().deviceId;
    return source ? source() : std::string();
}

}  // namespace shell
