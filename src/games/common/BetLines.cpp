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
        // One unrounded share for every covered number: whichever of them is drawn, the position
        // pays the same multiple of its stake (whole cents would pay the first numbers more).
        const float share = numbers.empty() ? 0.0f : stake / static_cast<float>(numbers.size());
        if (!(share > 0)) return lines;  // no points: the server takes no line without any
        for (const std::string& n : numbers) lines.push_back({n, share, share, key});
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
