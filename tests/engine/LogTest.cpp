#include "engine/Log.h"

#include <gtest/gtest.h>

namespace {

TEST(LogQuiet, KeepsLinesOffTheConsoleButCapturesStillHoldThem)
{
    Log::Capture capture;
    testing::internal::CaptureStderr();
    {
        Log::Quiet outer;
        {
            Log::Quiet inner;
            Log::Warning("said while quiet, twice over");
        }
        Log::Info("said while still quiet");
    }
    Log::Error("said aloud again");
    const std::string console = testing::internal::GetCapturedStderr();

    EXPECT_EQ(console.find("quiet"), std::string::npos) << console;
    EXPECT_NE(console.find("said aloud again"), std::string::npos) << console;
    EXPECT_TRUE(capture.Contains(Log::Level::Warning, "said while quiet, twice over"));
    EXPECT_TRUE(capture.Contains(Log::Level::Info, "said while still quiet"));
}

}  // namespace
