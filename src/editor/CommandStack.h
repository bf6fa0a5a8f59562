#pragma once
// CommandStack: every edit of a level document is a command on this stack, so that each can be
// undone and redone. A command is a list of changes, each replacing what one JSON pointer names
// (a key of an object, or an entry of a list) with another value, or adding or removing it.
//
// Continuous edits (a gizmo dragged over many frames, a number dragged in the inspector) give
// the same `mergeKey` on every step: a step that follows a command with that key joins it, so
// one drag is one undo.

#include "editor/LevelDocument.h"

#include <optional>
#include <string>
#include <vector>

namespace nalo::editor {

struct Change {
  Pointer at;
  std::optional<Document> before;  // nothing: `at` did not exist (an added key or list entry)
  std::optional<Document> after;   // nothing: `at` is removed
};

struct Command {
  std::string label;  // what the designer sees in the Edit menu ("Move 'gate-1'")
  std::vector<Change> changes;
  std::string mergeKey;  // empty: never merges
};

class CommandStack {
 public:
  // Applies the command to the document and records it; the redo list is dropped.
  void Do(Document& document, Command command);
  // False when there is nothing to undo (or redo).
  bool Undo(Document& document);
  bool Redo(Document& document);
  // Ends merging: the next command starts an undo step of its own even with the same key.
  void Seal() { sealed_ = true; }

  [[nodiscard]] bool canUndo() const { return !done_.empty(); }
  [[nodiscard]] bool canRedo() const { return !undone_.empty(); }
  [[nodiscard]] const std::string* nextUndoLabel() const { return done_.empty() ? nullptr : &done_.back().label; }
  [[nodiscard]] const std::string* nextRedoLabel() const { return undone_.empty() ? nullptr : &undone_.back().label; }
  // Commands done since the stack was created or marked clean (undo counts back).
  [[nodiscard]] bool isClean() const { return static_cast<long>(done_.size()) == cleanAt_; }
  void MarkClean() { cleanAt_ = static_cast<long>(done_.size()); }

 private:
  std::vector<Command> done_;
  std::vector<Command> undone_;
  long cleanAt_ = 0;  // -1: the clean state was undone past and then replaced
  bool sealed_ = true;
};

// Sets, adds or removes what `at` names. A list entry is inserted when `value` is given and
// `insert` is true, replaced when `insert` is false, and erased when no value is given.
void ApplyAt(Document& document, const Pointer& at, const std::optional<Document>& value, bool insert);

}  // namespace nalo::editor
