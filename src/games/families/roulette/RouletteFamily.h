#pragma once
// What the games built on the roulette's request client share with it: the info panel's default
// game id and the request client's handling of a balance that cannot be fetched.

#include <functional>

#include "games/common/ApiHandler.h"
#include "games/common/InfoPanel.h"

namespace Families::Roulette {

/// The info panel's values of the family: "laolzgoK" until the screen gives its game id.
Common::InfoPanelProfile InfoProfile();

class ApiHandler : public Common::ApiHandler {
public:
    using Common::ApiHandler::ApiHandler;

protected:
    /// The mirror keeps what it had (a 0 would read as an empty account and refuse every chip);
    /// the balance label says "Unavailable" and a notice asks to check the connection.
    void OnBalanceFailed(const std::function<void(float)>& onBalanceReceived) override;
};

}  // namespace Families::Roulette
