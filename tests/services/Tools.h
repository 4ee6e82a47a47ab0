#pragma once
// Command-line tools the printing tests read their output with (zbarimg, pdftotext, pdftoppm).

#include <cstdio>
#include <filesystem>
#include <string>

namespace services::test {

/// Runs `command` through the shell and returns what it printed (standard error too, unless
/// `withErrors` is false).
inline std::string Output(const std::string& command, bool withErrors = true)
{
    std::string text;
    if (FILE* out = popen((command + (withErrors ? " 2>&1" : " 2>/dev/null")).c_str(), "r")) {
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, out) != nullptr)
            text += buffer;
        pclose(out);
    }
    return text;
}

inline std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

/// The Code 128 texts zbarimg reads from a picture, one "CODE-128:<text>" line each.
inline std::string DecodeBarcodes(const std::filesystem::path& picture)
{
    return Output("zbarimg --quiet -Scode128.enable " + Quoted(picture), false);
}

/// The PDF's text as pdftotext lays it out.
inline std::string PdfText(const std::filesystem::path& pdf) { return Output("pdftotext -layout " + Quoted(pdf) + " -"); }

/// The first page of `pdf` as a PNG at `dpi`; returns the picture's path.
inline std::filesystem::path PdfToPng(const std::filesystem::path& pdf, const std::filesystem::path& folder, int dpi = 300)
{
    const std::filesystem::path prefix = folder / "page";
    Output("pdftoppm -png -singlefile -r " + std::to_string(dpi) + " " + Quoted(pdf) + " " + Quoted(prefix));
    return prefix.string() + ".png";
}

}  // namespace services::test
