// Every reply parser of the sign-in, lobby, password panel, player count and presence code on the same input: none may crash,
// hang or leak, and a stored game list that reads back must write the same way again.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "shell/Addresses.h"
#include "shell/PanelRecords.h"
#include "shell/Records.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    (void)shell::ReadLoginResponse(body);
    (void)shell::ReadLogoutResponse(body);
    (void)shell::ReadBalanceResponse(body);
    (void)shell::ReadDeviceCheckDeviceId(body);
    (void)shell::ReadChangePasswordResponse(body);
    (void)shell::ReadActivePlayersResponse(body);
    (void)shell::LoginFailureText("error", body);
    (void)shell::SocketAddressFromRoot(body);
    (void)shell::WebHostFromRoot(body);
    if (auto args = platform::json::ParseTree(body))
        (void)shell::ReadStatusResponseList(*args);
    if (const auto list = shell::ReadGameListWrapper(body)) {
        const std::string once = shell::WriteGameListWrapper(list->games);
        const auto again = shell::ReadGameListWrapper(once);
        if (!again || shell::WriteGameListWrapper(again->games) != once)
            __builtin_trap();
    }
    return 0;
}
