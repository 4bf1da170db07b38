/*
 * Checks that log lines reach the file and the in-memory capture only while logging is on. The
 * path is set first, then switching on recreates the file. Path and switch are global, so both
 * tests end by turning logging off and restoring the default path, which an empty string selects.
 */
#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/log.h"
#include "support/temp_folder.h"

namespace {

TEST(Log, OffDropsLinesAndOnWritesThemToAFreshFile) {
    kvtest::TempFolder dir;
    const std::string path = dir.Write("game.log", "left over from the last run\n");
    sys::SetLogPath(path);
    EXPECT_FALSE(sys::LoggingOn());
    sys::LogLine("dropped while off");

    sys::SetLogging(true);
    EXPECT_TRUE(sys::LoggingOn());
    EXPECT_EQ(dir.Read("game.log"), "") << "starting the log recreates the file and writes nothing of its own";
    sys::LogLine("Loading image: Media/car.png");
    EXPECT_EQ(dir.Read("game.log"), "Loading image: Media/car.png\n") << "each line reaches the file at once";
    sys::SetLogging(false);
    sys::LogLine("dropped again");
    EXPECT_EQ(dir.Read("game.log"), "Loading image: Media/car.png\n");
    EXPECT_EQ(sys::LogCapture(), "Loading image: Media/car.png\n");

    sys::SetLogPath("");
    EXPECT_EQ(sys::LogPath(), io::ExecutablePath() + ".log");
}

TEST(Log, UnwritableLogFileStillLogsToCapture) {
    kvtest::TempFolder dir;
    // The parent folders do not exist, so the file cannot be opened; the capture must work without
    // it.
    sys::SetLogPath(dir.Path("missing/folder/game.log"));
    sys::SetLogging(true);
    sys::LogLine("still here");
    EXPECT_EQ(sys::LogCapture(), "still here\n");
    sys::SetLogging(false);
    sys::SetLogPath("");
}

} // namespace
