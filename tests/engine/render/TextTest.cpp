// Texts drawn into textures with the configured font, without a window.

#include "engine/render/TextRasterizer.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>

namespace render_test {
namespace {

using engine::TextRasterizer;
using engine::TextStyle;

// Texts are compared by pointer: the same text and style must give back the very same texture,
// while one more character must give another.
TEST(Text, IsDrawnWhiteOnClearAndSharedUntilItChanges) {
  const TextStyle style{.pixelSize = 32};
  const auto hello = TextRasterizer::Render("Hello", style);
  ASSERT_TRUE(hello);
  EXPECT_EQ(TextRasterizer::Render("Hello", style), hello);
  EXPECT_NE(TextRasterizer::Render("Hello!", style), hello);
  int covered = 0;
  for (const engine::Rgba8& p : hello->image().pixels()) {
    // Colour is full white even where nothing is drawn (3 * 255 = 765), so the shape of the
    // letters lies in alpha alone, which is what the count below reads.
    EXPECT_EQ(p.r + p.g + p.b, 3 * 255);
    covered += p.a > 128 ? 1 : 0;
  }
  EXPECT_GT(covered, 50);
  EXPECT_EQ(TextRasterizer::Render("", style), nullptr);
}

TEST(Text, MeasuresLinesAndSizes) {
  const TextStyle small{.pixelSize = 20}, large{.pixelSize = 40};
  const glm::ivec2 one = TextRasterizer::Measure("Coins", small);
  const glm::ivec2 two = TextRasterizer::Measure("Coins\nCoins", small);
  EXPECT_GT(one.x, 0);
  EXPECT_EQ(two.x, one.x);
  EXPECT_NEAR(two.y, one.y + TextRasterizer::LineHeight(small), 2);
  // Doubling the pixel size should double the width, give or take a few pixels.
  EXPECT_NEAR(TextRasterizer::Measure("Coins", large).x, 2 * one.x, 3);
  // Wrapping breaks a long line into several no wider than asked.
  const glm::ivec2 wrapped = TextRasterizer::Measure("one two three four five", {.pixelSize = 20, .wrapWidth = 80});
  EXPECT_LE(wrapped.x, 80);
  EXPECT_GE(wrapped.y, 3 * TextRasterizer::LineHeight(small) - 2);
}

TEST(Text, AFontThatCannotBeOpenedIsLoggedOnceAndDrawsNothing) {
  engine::LogCapture log;
  // The font path is shared by all callers, so it is kept here and put back before the last check.
  const auto standard = TextRasterizer::defaultFontPath();
  TextRasterizer::SetDefaultFontPath("/nonexistent/Missing.ttf");
  EXPECT_EQ(TextRasterizer::Render("Lost", {}), nullptr);
  EXPECT_EQ(TextRasterizer::Render("Found?", {}), nullptr);
  EXPECT_EQ(TextRasterizer::Measure("Lost", {}), glm::ivec2(0));
  TextRasterizer::SetDefaultFontPath(standard);
  // Three calls met the missing font, yet one error line is expected, so a text drawn each frame
  // does not flood the log.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("The font '/nonexistent/Missing.ttf' cannot be opened"));
  // The earlier failure must not stick once a good path is set.
  EXPECT_TRUE(TextRasterizer::Render("Back", {}));
}

}  // namespace
}  // namespace render_test
