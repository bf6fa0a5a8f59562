#pragma once
// The editor's panels, drawn with Dear ImGui each frame: the menu bar (save, undo, redo,
// play-test, snapping), the hierarchy of the level's objects, the inspector of the selected
// one, the palette of the game's prefabs and the check panel.

#include "editor/EditorSession.h"
#include "editor/EditorView.h"

#include <optional>
#include <string>
#include <vector>

namespace nalo::editor {

struct PanelState {
  std::optional<size_t> selected;
  Snapping snapping;
  bool playWithBot = false;
  std::vector<std::string> prefabs;   // the palette: every prefab of the assets folder
  std::vector<std::string> problems;  // the last check
  bool checked = false;
  std::string status;                 // the last message (saved, refused, ...)
  bool quit = false;
};

// The prefabs a designer can place, relative to the assets folder, sorted.
[[nodiscard]] std::vector<std::string> ListPrefabs(const std::filesystem::path& assets);

void DrawPanels(EditorSession& session, EditorView& view, PanelState& state);

// The window's keys: Ctrl+S, Ctrl+Z, Ctrl+Y (or Ctrl+Shift+Z), Delete, F5 (play / stop), Escape (stop).
void HandleKeys(EditorSession& session, PanelState& state);

}  // namespace nalo::editor
