/*
 * Loads small widget scenes on a 720 x 1280 screen and checks layout, drawing, hit tests and label
 * text against numbers worked out by hand. Load steps one frame, so layout has run by the time
 * rectangles are read. Rectangles are x, y, width and height with y growing upwards. Drawing tests
 * call Canvas::Draw into a local ScreenDraw and measure its vertices, so no image is rendered.
 * Apart from the scaler test, one canvas unit is one pixel.
 */
#include "UiFixture.h"

#include "engine/base/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiImage.h"

#include <cmath>

namespace ui_test {
namespace {

using engine::Rect;
using engine::RectTransform;

// The area the triangles of a drawing cover, in square pixels.
float DrawnArea(const engine::ScreenDraw& draw) {
  // Half the absolute cross product of two edges is a triangle's area, whichever way it winds. Two
  // halves of a 200 x 200 square give 20000 each, 40000 in all. Overlapping triangles are counted
  // twice. Writing the bound as i + 2 keeps the unsigned arithmetic from wrapping when there are
  // no indices.
  float area = 0;
  const auto v = draw.vertices();
  const auto idx = draw.indices();
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    const glm::vec2 a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
    area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return area;
}

class WidgetsTest : public UiTest {};

TEST_F(WidgetsTest, AnchorsPivotAndSizePlaceARectangleInItsParent) {
  // sizeDelta is added to the distance between the anchors, and the pivot is the point of the
  // child that gets placed. The stretched case is 400 - 20 by 200 - 20. In the top-left case the
  // corner goes from (100, 300) to (110, 290), and a height of 50 puts the bottom at 240.
  struct Case {
    const char* fields;
    Rect expected;
  };
  // The parent is 400 x 200 with its bottom-left at (100, 100).
  const Case cases[] = {
      {R"("anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [100, 50])", {250, 175, 100, 50}},
      {R"("anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-20, -20])", {110, 110, 380, 180}},
      {R"("anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "anchoredPosition": [10, -10], "sizeDelta": [50, 50])",
       {110, 240, 50, 50}},
      {R"("anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0], "sizeDelta": [30, 40])", {470, 100, 30, 40}},
  };
  for (const Case& c : cases) {
    Load(CanvasScene(Widget("Parent", 300, 200, 400, 200, "",
                            std::string(R"({"name": "Child", "components": [{"type": "RectTransform", "fields": {)") +
                                c.fields + "}}]}")));
    // Find searches the active scene only, so this lookup relies on each Load making its new scene
    // the active one.
    EXPECT_EQ(Get<RectTransform>("Child").screenRect(), c.expected) << c.fields;
  }
}

TEST_F(WidgetsTest, ScreenAndLocalPointsConvertBothWaysThroughScale) {
  Load(CanvasScene(Widget("Panel", 300, 300, 200, 100, "")));
  Find("Panel").transform().SetLocalScale({2, 2, 1});
  RectTransform& panel = Get<RectTransform>("Panel");
  // Scaling about the centre (300, 300) doubles 200 x 100 to 400 x 200, so the left edge is 300 -
  // 200 = 100. No frame is stepped after the scale is set, so the rectangle has to follow the
  // transform at once.
  EXPECT_EQ(panel.screenRect(), (Rect{100, 200, 400, 200}));
  // Local points are measured from the pivot in unscaled units: (400 - 300) / 2 = 50 and (350 -
  // 300) / 2 = 25.
  const glm::vec2 local = panel.ScreenToLocal({400, 350});
  EXPECT_FLOAT_EQ(local.x, 50);
  EXPECT_FLOAT_EQ(local.y, 25);
  EXPECT_EQ(panel.LocalToScreen(local), glm::vec2(400, 350));
  EXPECT_EQ(panel.rootCanvas(), &Get<engine::Canvas>("Canvas"));
}

TEST_F(WidgetsTest, ASafeAreaKeepsItsWidgetOffTheNotch) {
  // Set before Load, so that the component finds it in the first frame. The area leaves 40 pixels
  // free at the bottom and 1280 - 40 - 1180 = 60 at the top.
  engine::Screen::SetSafeArea({0, 40, 720, 1180});
  Load(CanvasScene(Widget("Safe", 0, 0, 0, 0, R"({"type": "SafeArea"})")));
  EXPECT_EQ(Get<RectTransform>("Safe").screenRect(), (Rect{0, 40, 720, 1180}));
  // The safe area is global to the process, so it must be cleared or later tests would lay out
  // against it.
  engine::Screen::ClearSafeArea();
}

TEST_F(WidgetsTest, ACanvasScalerMakesTheReferenceWidthSpanTheScreen) {
  Load(R"({"objects": [{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"},
       {"type": "CanvasScaler", "fields": {"referenceResolution": [1080, 1920]}}],
       "children": [{"name": "Bar", "components": [{"type": "RectTransform", "fields":
       {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 150]}}]}]}]})");
  // The scale is 720 / 1080 = 2/3, so the bar's 150 units become 100 pixels, and its zero width
  // delta between stretched anchors spans all 720.
  EXPECT_NEAR(Get<engine::Canvas>("Canvas").scaleFactor(), 720.f / 1080.f, 1e-5f);
  const Rect bar = Get<RectTransform>("Bar").screenRect();
  EXPECT_NEAR(bar.width, 720, 0.01);
  EXPECT_NEAR(bar.height, 100, 0.01);
  EXPECT_NEAR(bar.y + bar.height, 1280, 0.01);
}

TEST_F(WidgetsTest, AGridLayoutPlacesCellsByCellSizeSpacingAndColumnCount) {
  std::string items;
  for (int i = 0; i < 5; ++i) items += (i ? "," : "") + Widget("Item" + std::to_string(i), 0, 0, 10, 10, "");
  Load(CanvasScene(Widget("Grid", 300, 600, 400, 400,
                          R"({"type": "GridLayoutGroup", "fields": {"cellSize": [100, 80], "spacing": [10, 20],
                              "padding": [5, 0, 15, 0], "constraint": "FixedColumnCount", "constraintCount": 3}})",
                          items)));
  // The grid's top-left corner is (100, 800).
  EXPECT_EQ(Get<RectTransform>("Item0").screenRect(), (Rect{105, 705, 100, 80}));
  // Columns are 100 + 10 apart, so the third starts at 105 + 2 * 110 = 325. The first row's top is
  // 800 - 15 = 785 and its bottom 705. Rows are 80 + 20 apart, which puts the second at 605. The
  // items' own 10 x 10 size is replaced by the cell size.
  EXPECT_EQ(Get<RectTransform>("Item2").screenRect(), (Rect{325, 705, 100, 80}));
  EXPECT_EQ(Get<RectTransform>("Item3").screenRect(), (Rect{105, 605, 100, 80}));

  // An item added from code is placed by a forced rebuild, before the next frame.
  Find("Item4").SetActive(false);
  Get<engine::GridLayoutGroup>("Grid").Rebuild();
  // Find also returns inactive objects, which is what lets the item be switched on again by name.
  Find("Item4").SetActive(true);
  Get<engine::GridLayoutGroup>("Grid").Rebuild();
  EXPECT_EQ(Get<RectTransform>("Item4").screenRect(), (Rect{215, 605, 100, 80}));
}

TEST_F(WidgetsTest, HorizontalAndVerticalGroupsStackTheirChildren) {
  const std::string three = Widget("A", 0, 0, 100, 40, "") + "," + Widget("B", 0, 0, 50, 60, "");
  Load(CanvasScene(Widget("Row", 300, 300, 400, 100, R"({"type": "HorizontalLayoutGroup", "fields": {"spacing": 10}})", three) +
                   "," +
                   Widget("Column", 300, 800, 200, 400,
                          R"({"type": "VerticalLayoutGroup", "fields": {"spacing": 5, "fitHeight": true}})",
                          Widget("C", 0, 0, 10, 30, "") + "," + Widget("D", 0, 0, 10, 30, ""))));
  // The row spans y 250 to 350 and its children hang from the top: 350 - 40 = 310 for A and 350 -
  // 60 = 290 for B. B starts at 100 + 100 + 10 = 210.
  EXPECT_EQ(Get<RectTransform>("A").screenRect(), (Rect{100, 310, 100, 40}));
  EXPECT_EQ(Get<RectTransform>("B").screenRect(), (Rect{210, 290, 50, 60}));
  EXPECT_EQ(Get<RectTransform>("D").screenRect().width, 200);
  // The fitted height is 30 + 5 + 30 = 65 and replaces the 400 given in the scene. The column also
  // widens its children from 10 to its own 200.
  EXPECT_FLOAT_EQ(Get<RectTransform>("Column").size().y, 65);
}

TEST_F(WidgetsTest, AFilledImagesAmountChangesTheDrawnArea) {
  struct Case {
    const char* method;
    const char* origin;
  };
  for (const Case c : {Case{"Horizontal", "Left"}, Case{"Horizontal", "Right"}, Case{"Vertical", "Bottom"},
                       Case{"Radial360", "Top"}}) {
    Load(CanvasScene(Widget("Bar", 300, 300, 200, 200,
                            std::string(R"({"type": "Image", "fields": {"type": "Filled", "fillMethod": ")") + c.method +
                                R"(", "fillOrigin": ")" + c.origin + R"("}})")));
    auto& image = Get<engine::UiImage>("Bar");
    // A radial fill sweeps an angle, which covers a share of a square equal to the amount at
    // quarter turns.
    const bool radial = std::string_view(c.method) == "Radial360";
    for (float amount : {0.f, 0.25f, radial ? 0.5f : 0.6f, 1.f}) {
      image.SetFillAmount(amount);
      // Declared inside the loop so that each amount is measured on a drawing of its own. The bar
      // is the only graphic on the canvas, so the total area is the bar's, checked to within 1% of
      // the full square, or 400 square pixels.
      engine::ScreenDraw draw;
      Get<engine::Canvas>("Canvas").Draw(draw);
      EXPECT_NEAR(DrawnArea(draw), 200 * 200 * amount, 200 * 200 * 0.01) << c.method << " " << amount;
    }
  }
}

TEST_F(WidgetsTest, AHorizontalFillGrowsFromItsOrigin) {
  Load(CanvasScene(Widget("Bar", 300, 300, 200, 20, R"({"type": "Image", "fields": {"type": "Filled", "fillAmount": 0.6}})")));
  engine::ScreenDraw draw;
  Get<engine::Canvas>("Canvas").Draw(draw);
  float right = 0;
  for (const auto& v : draw.vertices()) right = std::max(right, v.position.x);
  // The bar's left edge is at 300 - 100 = 200 and 0.6 of its width is 120. The scene names no fill
  // method or origin, so this also fixes the defaults as horizontal from the left. Filling from
  // the right would reach 400.
  EXPECT_FLOAT_EQ(right, 200 + 120);
}

TEST_F(WidgetsTest, AScrollViewClipsItsItemsToTheViewportAndScrollsByDragAndByPosition) {
  std::string tall;
  for (int i = 0; i < 10; ++i) tall += (i ? "," : "") + Widget("Row" + std::to_string(i), 0, 0, 100, 100, R"({"type": "Image"}, {"type": "Button"})");
  const std::string contentRows =
      R"({"id": "content", "name": "Content", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 0]}},
          {"type": "VerticalLayoutGroup", "fields": {"fitHeight": true}}], "children": [)" + tall + "]}";
  // The content is referred to by its id, not its object name. A deceleration rate of 0 keeps the
  // content from coasting after the drag, so the offset checked later is the dragged distance.
  Load(CanvasScene(Widget("Scroll", 300, 500, 200, 300,
                          R"({"type": "Image"}, {"type": "RectMask"}, {"type": "ScrollRect", "fields": {"content": {"ref": "content"}, "decelerationRate": 0}})",
                          contentRows)));
  auto& scroll = Get<engine::ScrollRect>("Scroll");
  const Rect viewport{200, 350, 200, 300};
  EXPECT_EQ(Get<RectTransform>("Scroll").screenRect(), viewport);
  // Ten rows of 100 make 1000 units of content, and the viewport shows 300 of them.
  EXPECT_FLOAT_EQ(scroll.scrollRange(), 700);

  // Items below the viewport are drawn under its clip and cannot be hit there.
  engine::ScreenDraw draw;
  Get<engine::Canvas>("Canvas").Draw(draw);
  int clipped = 0;
  for (const auto& batch : draw.batches()) clipped += batch.clip && *batch.clip == viewport ? 1 : 0;
  EXPECT_GE(clipped, 1);
  // Unscrolled, row i has its bottom at 650 - 100 * (i + 1), so Row4 spans y 150 to 250. The point
  // (300, 200) is inside that row but below the viewport's edge at 350.
  EXPECT_EQ(Get<RectTransform>("Row4").screenRect().y, 150);
  EXPECT_FALSE(scroll.IsPointInViewport({300, 200}));
  EXPECT_NE(engine::EventSystem::Raycast({300, 200}), &Get<engine::UiImage>("Row4"));

  // Dragging up by 150 pixels shows rows further down.
  t.Press({300, 400});
  t.Step();
  t.Drag({300, 400}, {300, 550}, 5);
  t.Release({300, 550});
  t.Step();
  EXPECT_NEAR(Get<RectTransform>("Content").anchoredPosition.y, 150, 0.5);

  // Position 0 is the bottom of the content, an offset of the full 700. Row9 moves from -350 to
  // 350 and Row7 from -150 to 550, which puts them under the two points tested below.
  scroll.SetVerticalNormalizedPosition(0);
  t.Step();
  EXPECT_FLOAT_EQ(Get<RectTransform>("Row9").screenRect().y, viewport.y);
  EXPECT_TRUE(scroll.IsPointInViewport({300, 400}));
  EXPECT_EQ(engine::EventSystem::Raycast({300, 400}), &Get<engine::UiImage>("Row9"));
  EXPECT_EQ(engine::EventSystem::Raycast({300, 600}), &Get<engine::UiImage>("Row7"));
}

TEST_F(WidgetsTest, ALabelWritesANumberWithPrefixAndSuffixIntoItsOwnBuffer) {
  Load(CanvasScene(Widget("Coins", 300, 300, 200, 50, R"({"type": "Label", "fields": {"text": "0000000000000000"}})")));
  auto& label = Get<engine::Label>("Coins");
  label.SetNumber("x", 0);
  // The address is taken after a first write and compared at the end. The later texts, 11 and 8
  // characters long, are shorter than the 16 the label was loaded with, so they fit without a new
  // buffer.
  const char* buffer = label.text().data();
  label.SetNumber("", -1250, " coins");
  EXPECT_EQ(label.text(), "-1250 coins");
  label.SetNumber("Level ", 12);
  // A shorter text after a longer one must leave nothing of the old suffix behind.
  EXPECT_EQ(label.text(), "Level 12");
  EXPECT_EQ(label.text().data(), buffer);
}

TEST_F(WidgetsTest, BestFitShrinksALongLabelToItsRectangle) {
  Load(CanvasScene(Widget("Title", 300, 300, 200, 60,
                          R"({"type": "Label", "fields": {"text": "A rather long title", "fontSize": 60, "bestFit": true}})")));
  auto& label = Get<engine::Label>("Title");
  const Rect r = Get<RectTransform>("Title").screenRect();
  const int size = label.DrawnPixelSize(r);
  // A line height of 0 means there is no font to measure with, so the size checks below would say
  // nothing.
  if (engine::TextRasterizer::LineHeight({}) == 0) GTEST_SKIP() << "no font here";
  EXPECT_LT(size, 60);
  // The rectangle is 200 wide, and one pixel is allowed for rounding in the measured width.
  EXPECT_LE(engine::TextRasterizer::Measure(label.text(), {.pixelSize = size}).x, 201);
}

}  // namespace
}  // namespace ui_test
