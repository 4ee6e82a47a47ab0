/*
 * Answers questions about the machine from environment variables and small system files.
 * Environment access goes through an EnvLookup passed in, and an empty value counts as unset. The
 * device identifier and the route check both read their files through ReadFile, while the folders
 * are built from one home directory found first.
 */
#include "platform/Device.h"

#include <openssl/evp.h>

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace platform {
namespace {

std::optional<std::string> ReadFile(const std::filesystem::path& path)
{
    // Reads until the stream ends instead of asking for a size, since files under /proc report a
    // size of zero. An empty file gives an empty string, not nothing.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string_view Trim(std::string_view s)
{
    // The result is a view into the caller's text, so it must not outlive that text.
    while (!s.empty() && (s.front() == ' ' || s.front() == '\n' || s.front() == '\t' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\n' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

std::filesystem::path Home(const EnvLookup& env)
{
    if (auto home = env("HOME"); home && !home->empty())
        return *home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir)
        return pw->pw_dir;
    return std::filesystem::temp_directory_path();
}

std::filesystem::path Folder(const EnvLookup& env, const char* overrideName, const char* xdg,
                             const std::filesystem::path& fallbackBase)
{
    // The override is taken as it is, while the other two get kAppName appended:
    // TERMINAL_DATA_DIR=/srv/t gives /srv/t, but XDG_DATA_HOME=/srv gives /srv/terminal. A
    // relative XDG value falls through to the fallback.
    if (auto v = env(overrideName); v && !v->empty())
        return *v;
    if (auto v = env(xdg); v && !v->empty() && std::filesystem::path(*v).is_absolute())
        return std::filesystem::path(*v) / kAppName;
    return fallbackBase / kAppName;
}

}  // namespace

std::optional<std::string> ProcessEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    if (value == nullptr)
        return std::nullopt;
    return std::string(value);
}

std::string HashDeviceId(std::string_view machineId, std::string_view salt)
{
    // Changing the salt, the order or the trimming would give every machine a new identifier.
    std::string input(salt);
    input += Trim(machineId);
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(input.data(), input.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1)
        return {};
    static const char* const hex = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2u);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first, so byte 0xa7 becomes "a7" and the 32-byte digest becomes 64 characters.
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 0x0f];
    }
    return out;
}

Result<std::string> DeviceId(const DeviceIdSource& source)
{
    // Calling an empty std::function would throw, so a source without a lookup goes straight to
    // the files.
    if (source.env) {
        if (auto forced = source.env("TERMINAL_DEVICE_ID"); forced && !forced->empty())
            return *forced;
    }
    for (const auto& file : {source.machineIdFile, source.fallbackMachineIdFile}) {
        std::optional<std::string> id = ReadFile(file);
        // A file holding only white space counts as missing, and the next one is tried.
        if (id && !Trim(*id).empty())
            return HashDeviceId(*id, source.salt);
    }
    return Error{"no machine id in " + source.machineIdFile.string() + " or " + source.fallbackMachineIdFile.string()};
}

bool RouteReachability::IsReachable()
{
    std::optional<std::string> table = ReadFile(m_table);
    return table && HasUsableRoute(*table);
}

bool RouteReachability::HasUsableRoute(std::string_view table)
{
    constexpr unsigned long kRouteUp = 0x0001;  // RTF_UP
    bool header = true;
    while (!table.empty()) {
        const std::size_t end = table.find('\n');
        std::string_view line = table.substr(0, end);
        // A last line without a newline is still examined: the rest of the table becomes empty,
        // which ends the loop after it.
        table = end == std::string_view::npos ? std::string_view() : table.substr(end + 1);
        if (header) {  // "Iface Destination Gateway Flags ..."
            header = false;
            continue;
        }
        std::istringstream fields{std::string(line)};
        std::string iface, destination, gateway, flags;
        if (!(fields >> iface >> destination >> gateway >> flags))
            continue;
        if (iface == "lo")
            continue;
        char* stop = nullptr;
        // The flags are hexadecimal without a prefix: "0003" has the up bit set, "0002" does not.
        // A field with any other character left over is skipped.
        const unsigned long bits = std::strtoul(flags.c_str(), &stop, 16);
        if (stop == flags.c_str() || *stop != '\0')
            continue;
        if (bits & kRouteUp)
            return true;
    }
    return false;
}

Folders Folders::FromEnvironment(const EnvLookup& env)
{
    const std::filesystem::path home = Home(env);
    Folders f;
    f.data = Folder(env, "TERMINAL_DATA_DIR", "XDG_DATA_HOME", home / ".local" / "share");
    f.cache = Folder(env, "TERMINAL_CACHE_DIR", "XDG_CACHE_HOME", home / ".cache");
    f.config = Folder(env, "TERMINAL_CONFIG_DIR", "XDG_CONFIG_HOME", home / ".config");
    if (auto v = env("TERMINAL_ASSETS_DIR"); v && !v->empty())
        f.streamingAssets = *v;
    else
        f.streamingAssets = TERMINAL_ASSETS_DIR;
    return f;
}

std::optional<std::filesystem::path> ExecutablePath()
{
    // With an error code, a failed read gives nothing instead of throwing.
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return std::nullopt;
    return self;
}

std::string SafeFileName(std::string_view name)
{
    constexpr std::size_t kMaxBytes = 120;
    std::string out;
    out.reserve(std::min(name.size(), kMaxBytes));
    // Works on bytes, so a two-byte UTF-8 letter becomes "__". Different names can meet: "a/b" and
    // "a b" both give "a_b".
    for (char c : name.substr(0, kMaxBytes)) {
        const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                          c == '-' || c == '_';
        out += keep ? c : '_';
    }
    if (out.empty())
        return "_";
    // Only the first dot matters here: "../a" has become ".._a" and ends as "_._a".
    if (out.front() == '.')
        out.front() = '_';
    return out;
}

}  // namespace platform
