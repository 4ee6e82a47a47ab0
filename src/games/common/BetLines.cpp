#include "games/common/BetLines.h"

#include <cmath>

#include "games/common/Text.h"

namespace Common {

std::vector<std::string> LabelNumbers(const std::string& label)
{
    std::vector<std::string> numbers;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = label.find('-', start);
        std::string piece = label.substr(start, end == std::string::npos ? std::string::npos : end - start);
        const auto first = piece.find_first_not_of(" \t");
        const auto last = piece.find_last_not_of(" \t");
        if (first != std::string::npos) numbers.push_back(piece.substr(first, last - first + 1));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return numbers;
}

std::vector<SimpleDraw> EncodeLines(const LineCodec& codec, const std::string& key, float stake)
{
    switch (codec.shape) {
    case LineShape::Split: {
        const std::vector<std::string> numbers = LabelNumbers(key);
        std::vector<SimpleDraw> lines;
        if (numbers.empty()) return lines;
        // Shares in whole cents that add up to the stake: the first numbers take the odd cents
        // (10 on three numbers is 3.34, 3.33, 3.33), so the lines and the ticket sum to what was staked.
        const auto count = static_cast<long long>(numbers.size());
        const long long cents = std::llround(static_cast<double>(stake) * 100.0);
        const long long base = cents / count;
        long long odd = cents % count;
        for (const std::string& n : numbers) {
            const long long mine = base + (odd > 0 ? 1 : 0);
            if (odd > 0) --odd;
            if (mine <= 0) continue;  // a number whose share is no cent is not staked at all
            const auto share = static_cast<float>(static_cast<double>(mine) / 100.0);
            lines.push_back({n, share, share, key});
        }
        return lines;
    }
    case LineShape::Integer: {
        const auto whole = static_cast<float>(std::llround(static_cast<double>(stake)));
        return {{key, whole, whole, {}}};
    }
    case LineShape::One: break;
    }
    return {{key, 1.0f, stake, PlainNumber(stake)}};
}

std::map<std::string, double> StakesPerNumber(const std::vector<SimpleDraw>& lines)
{
    std::map<std::string, double> stakes;
    for (const SimpleDraw& line : lines) stakes[line.drawno] += static_cast<double>(line.drawtotal);
    return stakes;
}

}  // namespace Common
