// The command stack under the editor's undo: changes of keys and list entries walk back and
// forth exactly, merged drags are one step, and "saved" follows the stack.

#include "editor/CommandStack.h"

#include <gtest/gtest.h>

namespace editor_test {
namespace {

using nalo::editor::Change;
using nalo::editor::Command;
using nalo::editor::CommandStack;
using nalo::editor::Document;
using nalo::editor::Pointer;

TEST(CommandStack, AddedReplacedAndRemovedValuesUndoAndRedoExactly) {
  Document document = Document::parse(R"({"objects": [{"id": "a"}, {"id": "b", "position": [1, 2, 3]}]})");
  const Document original = document;
  CommandStack stack;
  stack.Do(document, {.label = "insert", .changes = {{.at = Pointer("/objects/1"), .after = Document{{"id", "new"}}}}});
  stack.Do(document, {.label = "replace", .changes = {{.at = Pointer("/objects/0"), .before = Document{{"id", "a"}}, .after = Document{{"id", "A"}}}}});
  stack.Do(document, {.label = "remove key", .changes = {{.at = Pointer("/objects/2/position"), .before = Document::array({1, 2, 3})}}});
  stack.Do(document, {.label = "remove entry", .changes = {{.at = Pointer("/objects/1"), .before = Document{{"id", "new"}}}}});
  EXPECT_EQ(document, Document::parse(R"({"objects": [{"id": "A"}, {"id": "b"}]})"));
  while (stack.Undo(document)) {
  }
  EXPECT_EQ(document, original);
  while (stack.Redo(document)) {
  }
  EXPECT_EQ(document, Document::parse(R"({"objects": [{"id": "A"}, {"id": "b"}]})"));
}

TEST(CommandStack, ADragMergesIntoOneStepUntilSealedAndSavedFollowsTheStack) {
  Document document = Document::parse(R"({"x": 0})");
  CommandStack stack;
  const auto set = [&](int value) {
    stack.Do(document, {.label = "x", .changes = {{.at = Pointer("/x"), .before = document["x"], .after = Document(value)}}, .mergeKey = "x"});
  };
  set(1);
  set(2);
  set(3);
  EXPECT_EQ(document["x"], 3);
  stack.Undo(document);
  EXPECT_EQ(document["x"], 0) << "one drag, one undo";
  EXPECT_FALSE(stack.canUndo());

  stack.Redo(document);
  stack.MarkClean();
  set(4);  // after saving, a drag starts a step of its own: undo goes back to what was saved
  EXPECT_FALSE(stack.isClean());
  stack.Undo(document);
  EXPECT_EQ(document["x"], 3);
  EXPECT_TRUE(stack.isClean());
  stack.Undo(document);
  set(5);  // the saved state can no longer be reached
  EXPECT_FALSE(stack.isClean());
  stack.Undo(document);
  EXPECT_FALSE(stack.isClean());
}

}  // namespace
}  // namespace editor_test
