/*
 * Applies commands to a level document and moves them between a done and an undone list. Do, Undo
 * and Redo all go through ApplyChange, which picks the side of each change to write, and ApplyAt,
 * which edits the JSON. The clean mark is a length of the done list.
 */
#include "editor/CommandStack.h"

#include <cassert>

namespace nalo::editor {
namespace {

void ApplyChange(Document& document, const Change& change, bool forward) {
  const std::optional<Document>& value = forward ? change.after : change.before;
  // A list entry that exists on one side only is inserted or erased; one on both is replaced.
  const bool insert = !(change.before && change.after);
  ApplyAt(document, change.at, value, insert);
}

}  // namespace

void ApplyAt(Document& document, const Pointer& at, const std::optional<Document>& value, bool insert) {
  Document& parent = document[at.parent_pointer()];
  const std::string& key = at.back();
  if (parent.is_array()) {
    // "-" means the end: in a list of 3 it gives index 3, an append.
    const size_t index = key == "-" ? parent.size() : std::stoul(key);
    if (!value) {
      assert(index < parent.size());
      parent.erase(index);
    } else if (insert) {
      assert(index <= parent.size());
      parent.insert(parent.begin() + static_cast<long>(index), *value);
    } else {
      parent[index] = *value;
    }
    return;
  }
  if (!value) {
    parent.erase(key);
    return;
  }
  parent[key] = *value;
}

void CommandStack::Do(Document& document, Command command) {
  for (const Change& change : command.changes) ApplyChange(document, change, true);
  undone_.clear();
  // The clean state lay among the dropped redo commands: marked at 5, undone to 3, it can't be
  // reached again.
  if (cleanAt_ > static_cast<long>(done_.size())) cleanAt_ = -1;
  // Joining the command that ends at the clean mark would change the document while isClean()
  // stayed true.
  const bool merges = !sealed_ && !command.mergeKey.empty() && !done_.empty() && done_.back().mergeKey == command.mergeKey &&
                      static_cast<long>(done_.size()) != cleanAt_;
  sealed_ = false;
  if (!merges) {
    done_.push_back(std::move(command));
    return;
  }
  // The merged command keeps the first step's "before" and takes the latest "after".
  Command& last = done_.back();
  // Steps 1 to 2 and 2 to 3 on one pointer become 1 to 3.
  for (Change& change : command.changes) {
    bool found = false;
    for (Change& earlier : last.changes) {
      if (earlier.at == change.at) {
        earlier.after = std::move(change.after);
        found = true;
      }
    }
    if (!found) last.changes.push_back(std::move(change));
  }
}

bool CommandStack::Undo(Document& document) {
  if (done_.empty()) return false;
  Command command = std::move(done_.back());
  done_.pop_back();
  // Backwards, because a later change's list index may depend on an earlier insertion or removal.
  for (auto it = command.changes.rbegin(); it != command.changes.rend(); ++it) ApplyChange(document, *it, false);
  undone_.push_back(std::move(command));
  sealed_ = true;
  return true;
}

bool CommandStack::Redo(Document& document) {
  if (undone_.empty()) return false;
  Command command = std::move(undone_.back());
  undone_.pop_back();
  for (const Change& change : command.changes) ApplyChange(document, change, true);
  done_.push_back(std::move(command));
  sealed_ = true;
  return true;
}

}  // namespace nalo::editor
