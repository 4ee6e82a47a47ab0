#pragma once
// A scratch folder of this test process: CTest runs tests of one program in parallel processes,
// so fixtures never share files.

#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

namespace render::test {

/// Removes the folders handed out when the test program ends.
struct ScratchCleanup {
    std::set<std::filesystem::path> dirs;
    ~ScratchCleanup()
    {
        std::error_code ec;
        for (const auto& d : dirs)
            std::filesystem::remove_all(d, ec);
    }
};

inline std::filesystem::path ScratchDir(const std::string& name)
{
    static ScratchCleanup cleanup;
    auto dir = std::filesystem::path(testing::TempDir()) / (name + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    cleanup.dirs.insert(dir);
    return dir;
}

}  // namespace render::test
