#pragma once
// The Dolvanti screen file as the program ships it, in printer or points mode.

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>

namespace dolvanti_test {

/// The text of assets/screens/Dolvanti.json with `isPrinterEnabled` set to !points.
inline std::string ScreenText(bool points)
{
    std::ifstream in(std::string(TERMINAL_ASSETS_DIR) + "/screens/Dolvanti.json");
    std::stringstream text;
    text << in.rdbuf();
    auto screen = nlohmann::json::parse(text.str());
    for (auto& o : screen["objects"])
        if (o["name"] == "Game")
            for (auto& c : o["components"])
                if (c["type"] == "Dolvanti.ApiHandler") c["props"]["isPrinterEnabled"] = !points;
    return screen.dump();
}

}  // namespace dolvanti_test
