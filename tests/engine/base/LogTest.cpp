/*
 * Logs at two levels while a capture is alive, then looks for the formatted text and for the
 * absence of Info lines.
 */
#include "engine/base/Log.h"

#include <gtest/gtest.h>

TEST(Log, CaptureSeesLinesWithTheirLevel) {
  engine::LogCapture capture;
  engine::Log::Warning("Assign Road Data");
  engine::Log::Error("{} of {}", 3, "levels");
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "Assign Road Data"));
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "3 of levels"));
  EXPECT_EQ(capture.Count(engine::LogLevel::Info), 0);
}
