/*
 * Draws the editor's panels and turns clicks, drags and keys into calls on the session. DrawPanels
 * runs the menu bar and then the windows, and HandleKeys is a separate call; both go through Play
 * and Save, so a key and its menu item act alike. Widgets are filled from the level document again
 * on each frame, and a change goes back as a session edit. What must outlive a frame, such as the
 * selection and the status line, sits in PanelState. The selection is an index into the level's
 * objects, not a reference to one.
 */
#include "editor/EditorPanels.h"

#include "editor/TrackOperations.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <SDL_scancode.h>
#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <functional>

namespace nalo::editor {
namespace {

// Height kept free at the top for the menu bar; the windows are laid out below it.
constexpr float kMenuHeight = 22.f;

// Name "Gate" with id "gate-1" at index 3 gives "Gate  #gate-1##3". ImGui hides what follows "##"
// but counts it in the widget's identity, so two objects with the same text stay separate nodes.
std::string Label(const Document& entry, size_t index) {
  std::string label;
  if (entry.contains("name") && entry["name"].is_string()) label = entry["name"].get<std::string>();
  if (entry.contains("id") && entry["id"].is_string()) label += (label.empty() ? "" : "  #") + entry["id"].get<std::string>();
  // The second stem takes off the inner extension: BallGate.prefab.json, then BallGate.prefab,
  // then BallGate.
  if (label.empty() && entry.contains("prefab") && entry["prefab"].is_string()) {
    label = std::filesystem::path(entry["prefab"].get<std::string>()).stem().stem().string();
  }
  return (label.empty() ? "object" : label) + "##" + std::to_string(index);
}

// One switch for both directions. When StartPlay refuses, the session stays in editing and the
// reason goes to the status line.
void Play(EditorSession& session, PanelState& state) {
  std::string error;
  if (session.playing()) {
    session.StopPlay();
    state.status = "Play-test stopped; the level is as it was.";
  } else if (!session.StartPlay(state.playWithBot, error)) {
    state.status = "The level cannot be played: " + error;
  } else {
    state.status = state.playWithBot ? "Play-testing with the bot (F5 or Escape stops)." : "Play-testing (F5 or Escape stops).";
  }
}

// Problems do not stop a save. The check runs whether or not the write succeeded, so the list
// describes the level in memory.
void Save(EditorSession& session, PanelState& state) {
  std::string error;
  state.status = session.Save(error) ? "Saved " + session.file().string() + "." : "Not saved: " + error;
  state.problems = session.Check();
  state.checked = true;
}

void MenuBar(EditorSession& session, PanelState& state) {
  if (!ImGui::BeginMainMenuBar()) return;
  if (ImGui::BeginMenu("File")) {
    if (ImGui::MenuItem("Save", "Ctrl+S")) Save(session, state);
    if (ImGui::MenuItem("Quit")) state.quit = true;
    ImGui::EndMenu();
  }
  if (ImGui::BeginMenu("Edit")) {
    const std::string undo = "Undo " + (session.commands().nextUndoLabel() ? *session.commands().nextUndoLabel() : "");
    const std::string redo = "Redo " + (session.commands().nextRedoLabel() ? *session.commands().nextRedoLabel() : "");
    // With nothing to undo, the item is drawn greyed out and cannot be clicked.
    if (ImGui::MenuItem(undo.c_str(), "Ctrl+Z", false, session.commands().canUndo())) session.Undo();
    if (ImGui::MenuItem(redo.c_str(), "Ctrl+Y", false, session.commands().canRedo())) session.Redo();
    ImGui::EndMenu();
  }
  if (ImGui::BeginMenu("Snap")) {
    ImGui::Checkbox("to lanes", &state.snapping.lanes);
    ImGui::SliderInt("lanes", &state.snapping.laneCount, 1, 6);
    ImGui::Checkbox("to the grid", &state.snapping.grid);
    ImGui::DragFloat("grid", &state.snapping.gridStep, 0.05f, 0.05f, 10.f);
    ImGui::DragFloat("angle", &state.snapping.angleStep, 1.f, 1.f, 90.f);
    ImGui::EndMenu();
  }
  ImGui::Separator();
  if (ImGui::MenuItem(session.playing() ? "Stop (F5)" : "Play (F5)")) Play(session, state);
  ImGui::Checkbox("bot", &state.playWithBot);
  ImGui::Separator();
  ImGui::TextUnformatted(session.sceneName().c_str());
  if (session.hasUnsavedEdits()) ImGui::TextUnformatted("(edited)");
  ImGui::EndMainMenuBar();
}

// Draws the tree by recursion: `children` scans the whole list for entries with the given parent,
// so an entry is reached only through its parent's node. The scans make the cost grow faster than
// the number of objects.
void Hierarchy(EditorSession& session, PanelState& state) {
  const Document& objects = session.level().objects();
  // Entries placed under another by "parent" are shown under it.
  std::function<void(const std::string&)> children = [&](const std::string& parentId) {
    for (size_t i = 0; i < objects.size(); ++i) {
      const Document& entry = objects[i];
      // The parent is read as a Document, not as a string, so a value of another type compares
      // unequal instead of throwing.
      if (!entry.is_object() || entry.value("parent", Document("")) != parentId) continue;
      const std::string id = entry.value("id", Document("")).is_string() ? entry.value("id", std::string()) : std::string();
      // An entry without an id must not count as a parent: children("") would start again at the
      // top level and never end.
      const bool hasChildren = !id.empty() && std::any_of(objects.begin(), objects.end(), [&](const Document& other) {
        return other.is_object() && other.value("parent", Document("")) == id;
      });
      ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_DefaultOpen | ImGuiTreeNodeFlags_SpanAvailWidth;
      if (!hasChildren) flags |= ImGuiTreeNodeFlags_Leaf;
      if (state.selected == i) flags |= ImGuiTreeNodeFlags_Selected;
      const bool open = ImGui::TreeNodeEx(Label(entry, i).c_str(), flags);
      // This asks about the last item drawn, so it has to follow TreeNodeEx directly.
      if (ImGui::IsItemClicked()) state.selected = i;
      if (open) {
        if (hasChildren) children(id);
        // Each open node needs its pop. A leaf reports itself open too, so it is popped here
        // without having recursed.
        ImGui::TreePop();
      }
    }
  };
  // An entry without a parent reads as "", so this call draws the top level.
  children("");
}

// A drag makes an edit on each frame the value changes. They are passed as mergeable, and
// SealMerging on release closes the run so that the next drag starts a new one. The speed is per
// pixel: 20 pixels add 20 to a rotation but 1 to a position (20 * 0.05).
void PlacementRow(EditorSession& session, size_t index, Placement what, const char* label) {
  glm::vec3 value = session.PlacementOf(index, what);
  if (ImGui::DragFloat3(label, &value.x, what == Placement::Rotation ? 1.f : 0.05f)) session.Place(index, what, value, true);
  if (ImGui::IsItemDeactivated()) session.SealMerging();
}

// One field's widget, by the kind its field table gives; true with `value` changed on an edit.
bool FieldWidget(const FieldRow& row, Document& value) {
  // The path in the document is unique to the field, so equal field names in different components
  // do not clash. The "##" hides it, as Inspector draws the name itself.
  const std::string id = "##" + row.at.to_string();
  using engine::FieldKind;
  switch (row.kind) {
    case FieldKind::Bool: {
      // A value of another type shows as unticked and is replaced only once the box is clicked.
      bool b = value.is_boolean() && value.get<bool>();
      if (!ImGui::Checkbox(id.c_str(), &b)) return false;
      value = b;
      return true;
    }
    case FieldKind::Integer: {
      // A fraction is cut for display, 2.7 showing as 2, but the document keeps it until the field
      // is dragged.
      int i = value.is_number() ? value.get<int>() : 0;
      if (!ImGui::DragInt(id.c_str(), &i)) return false;
      value = i;
      return true;
    }
    case FieldKind::Number: {
      float f = value.is_number() ? value.get<float>() : 0.f;
      if (!ImGui::DragFloat(id.c_str(), &f, 0.05f)) return false;
      value = f;
      return true;
    }
    case FieldKind::Enum: {
      // A value that is not a string is shown as its JSON, so it stays visible before a choice
      // replaces it.
      const std::string current = value.is_string() ? value.get<std::string>() : value.dump();
      bool changed = false;
      if (ImGui::BeginCombo(id.c_str(), current.c_str())) {
        for (const std::string& choice : row.choices) {
          if (ImGui::Selectable(choice.c_str(), choice == current)) {
            // Picking the current choice counts as an edit too. SetValue drops it when the level
            // already writes that value, and writes it out when the level has none there yet.
            value = choice;
            changed = true;
          }
        }
        ImGui::EndCombo();
      }
      return changed;
    }
    case FieldKind::Colour:
      // A colour of three parts is shown with alpha 1 and written back with four after an edit. An
      // array of another length goes to the JSON box at the end.
      if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        float c[4] = {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(), value.size() == 4 ? value[3].get<float>() : 1.f};
        if (!ImGui::ColorEdit4(id.c_str(), c)) return false;
        value = Document::array({c[0], c[1], c[2], c[3]});
        return true;
      }
      break;
    case FieldKind::Vector:
    case FieldKind::Rotation:
      // The array keeps its length, so a rotation of four numbers stays four and each part is
      // dragged by itself. Other shapes go to the JSON box.
      if (value.is_array() && value.size() >= 2 && value.size() <= 4 &&
          std::all_of(value.begin(), value.end(), [](const Document& v) { return v.is_number(); })) {
        float v[4] = {};
        for (size_t i = 0; i < value.size(); ++i) v[i] = value[i].get<float>();
        if (!ImGui::DragScalarN(id.c_str(), ImGuiDataType_Float, v, static_cast<int>(value.size()), 0.05f)) return false;
        for (size_t i = 0; i < value.size(); ++i) value[i] = v[i];
        return true;
      }
      break;
    case FieldKind::Text: {
      std::string text = value.is_string() ? value.get<std::string>() : "";
      // `text` is filled again on each frame, but ImGui keeps its own buffer while the box is
      // active, so typing is not lost. Only Enter makes it an edit.
      if (!ImGui::InputText(id.c_str(), &text, ImGuiInputTextFlags_EnterReturnsTrue)) return false;
      value = text;
      return true;
    }
    default: break;
  }
  // References, assets, lists and structures: their JSON, as the level file writes it.
  std::string text = OneLine(value);
  if (!ImGui::InputText(id.c_str(), &text, ImGuiInputTextFlags_EnterReturnsTrue)) return false;
  // Exceptions are off, so bad JSON comes back as discarded and the old value stays. A text has to
  // be typed with its quotes here: a bare gate is refused, "gate" is taken.
  Document parsed = Document::parse(text, nullptr, false);
  if (parsed.is_discarded()) return false;
  value = std::move(parsed);
  return true;
}

// The selected index can outlast its object, for instance when adding the last one is undone, so
// it is checked against the current count before use.
void Inspector(EditorSession& session, PanelState& state) {
  if (!state.selected || *state.selected >= session.level().objects().size()) {
    ImGui::TextUnformatted("Select an object in the hierarchy or the view.");
    return;
  }
  const size_t index = *state.selected;
  const Document& entry = session.level().objects()[index];
  if (entry.contains("prefab")) ImGui::Text("instance of %s", OneLine(entry["prefab"]).c_str());
  // Index 3 gives /objects/3, and the name is then edited at /objects/3/name.
  const Pointer at = Pointer("/objects") / index;
  std::string name = entry.contains("name") && entry["name"].is_string() ? entry["name"].get<std::string>() : "";
  if (ImGui::InputText("name", &name, ImGuiInputTextFlags_EnterReturnsTrue)) session.SetValue(at / "name", name, "Rename");
  // A missing or non-boolean "active" shows as ticked; only an explicit false clears the box.
  bool active = !entry.contains("active") || !entry["active"].is_boolean() || entry["active"].get<bool>();
  if (ImGui::Checkbox("active", &active)) session.SetValue(at / "active", active, active ? "Activate" : "Deactivate");
  PlacementRow(session, index, Placement::Position, "position");
  PlacementRow(session, index, Placement::Rotation, "rotation");
  PlacementRow(session, index, Placement::Scale, "scale");
  if (ImGui::Button("Remove object")) {
    session.RemoveEntry(index);
    // After the removal this index means the next entry, so the selection is dropped and the rest
    // of the panel waits for the next frame.
    state.selected.reset();
    return;
  }
  // These rows are fetched once per frame, so an edit made in the loop shows its effect on the
  // next one.
  const std::vector<ComponentRows> components = session.Inspect(index);
  for (size_t c = 0; c < components.size(); ++c) {
    const ComponentRows& component = components[c];
    if (component.fields.empty()) continue;
    const std::string title = (component.objectPath.empty() ? "" : component.objectPath + " / ") + component.type;
    // Objects inside an instance start folded: a prefab may hold many.
    const ImGuiTreeNodeFlags flags = component.objectPath.empty() ? ImGuiTreeNodeFlags_DefaultOpen : 0;
    // The component's number keeps two headings of the same type apart.
    if (!ImGui::CollapsingHeader((title + "##" + std::to_string(c)).c_str(), flags)) continue;
    for (const FieldRow& row : component.fields) {
      // The widget works on a copy; the document changes only through SetValue.
      Document value = row.value;
      // A negative width is measured from the right edge: 140 pixels stay free for the name and
      // the reset button.
      ImGui::PushItemWidth(-140);
      // The field's path is the merge key, so the steps of one drag can join while edits of
      // different fields stay apart.
      if (FieldWidget(row, value)) session.SetValue(row.at, std::move(value), "Set " + row.name, row.at.to_string());
      // Like IsItemClicked, this looks at the last item, so nothing may be drawn between it and
      // the widget.
      if (ImGui::IsItemDeactivated()) session.SealMerging();
      ImGui::PopItemWidth();
      ImGui::SameLine();
      ImGui::TextUnformatted((row.name + (row.written ? " *" : "")).c_str());
      if (row.written) {
        ImGui::SameLine();
        // Reset takes the value out of the level document instead of writing a default into it.
        if (ImGui::SmallButton(("reset##" + row.at.to_string()).c_str())) session.ResetValue(row.at, "Reset " + row.name);
      }
    }
  }
}

void Palette(EditorSession& session, EditorView& view, PanelState& state) {
  ImGui::TextUnformatted("Click to place on the road, where the view looks.");
  for (const std::string& prefab : state.prefabs) {
    const std::string name = std::filesystem::path(prefab).stem().stem().string();
    // The width of -1 fills the panel. The path after "##" separates prefabs that share a file
    // name in different folders.
    if (!ImGui::Button((name + "##" + prefab).c_str(), {-1, 0})) continue;
    const glm::vec3 at = SnapPosition({0.f, 0.f, view.target().z}, state.snapping, RoadWidth(session.level()));
    // A name containing "Gate", with that capital, is centred at x 0 whatever the snapping gives;
    // height is 0 for each prefab. The returned index selects the new object, so the inspector
    // shows it next.
    state.selected = session.AddPrefab(prefab, {name.find("Gate") != std::string::npos ? 0.f : at.x, 0.f, at.z});
  }
}

// The generators' build operations, for a level whose road is generated.
void TrackPanel(EditorSession& session, PanelState& state) {
  for (std::string_view generator : kTrackGenerators) {
    ImGui::Text("%-8s", std::string(generator).c_str());
    for (std::string_view operation : kTrackOperations) {
      ImGui::SameLine();
      // Operation names repeat in each row, so the generator's name is needed to tell the buttons
      // apart.
      if (!ImGui::SmallButton((std::string(operation) + "##" + std::string(generator)).c_str())) continue;
      std::string error;
      state.status = session.RunTrack(generator, operation, error)
                         ? "Track: " + std::string(generator) + " " + std::string(operation) + " done (Ctrl+Z undoes it)."
                         : "Track: " + error;
    }
  }
  ImGui::TextUnformatted("While the road's autoRefresh is set, each edit of the track updates it.");
}

// The status line shown here is also set by saving, playing and the track panel. The problem list
// is that of the last check or save; later edits do not refresh it.
void CheckPanel(EditorSession& session, PanelState& state) {
  if (ImGui::Button("Check the level")) {
    state.problems = session.Check();
    state.checked = true;
  }
  ImGui::SameLine();
  ImGui::TextUnformatted(state.status.c_str());
  // Before a first check, an empty list must not read as "no problems".
  if (!state.checked) return;
  if (state.problems.empty()) ImGui::TextColored({0.5f, 0.9f, 0.5f, 1}, "No problems: the level can be played.");
  // The "%s" keeps a percent sign in a problem's text from being read as a format.
  for (const std::string& problem : state.problems) ImGui::TextColored({1, 0.6f, 0.4f, 1}, "%s", problem.c_str());
}

}  // namespace

// When the folder is missing or a step fails, the error code ends the loop and what was found so
// far is returned.
std::vector<std::string> ListPrefabs(const std::filesystem::path& assets) {
  std::vector<std::string> prefabs;
  std::error_code error;
  for (auto it = std::filesystem::recursive_directory_iterator(assets / "prefabs", error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    // ".prefab.json" has 12 characters, so the size test asks for a name in front of it. Depth 0
    // is the prefabs folder itself.
    const std::string name = it->path().filename().string();
    // The game's own prefabs, by folder (prefabs/game, ...); the demo scenes' stay out.
    if (name.size() > 12 && name.ends_with(".prefab.json") && it.depth() > 0) {
      prefabs.push_back(std::filesystem::relative(it->path(), assets).generic_string());
    }
  }
  // Directory order is unspecified; sorting keeps the palette the same from run to run.
  std::sort(prefabs.begin(), prefabs.end());
  return prefabs;
}

// The positions and sizes are first defaults: with FirstUseEver, a window the user has moved keeps
// its place. At 1600 by 900, `side` is 360 (0.28 * 1600 is 448, over the limit), 748 of height
// remains between menu and check panel, and the inspector is 450 wide from x 1150.
void DrawPanels(EditorSession& session, EditorView& view, PanelState& state) {
  MenuBar(session, state);
  const ImVec2 size = ImGui::GetIO().DisplaySize;
  const float side = std::min(360.f, size.x * 0.28f);
  const float bottom = 130.f;
  ImGui::SetNextWindowPos({0, kMenuHeight}, ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize({side, (size.y - kMenuHeight - bottom) * 0.55f}, ImGuiCond_FirstUseEver);
  if (ImGui::Begin("Hierarchy")) Hierarchy(session, state);
  // End is called whatever Begin returned, as ImGui requires; a folded window only skips its
  // contents.
  ImGui::End();
  ImGui::SetNextWindowPos({0, kMenuHeight + (size.y - kMenuHeight - bottom) * 0.55f}, ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize({side, (size.y - kMenuHeight - bottom) * 0.45f}, ImGuiCond_FirstUseEver);
  if (ImGui::Begin("Palette")) Palette(session, view, state);
  ImGui::End();
  ImGui::SetNextWindowPos({size.x - side * 1.25f, kMenuHeight}, ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize({side * 1.25f, size.y - kMenuHeight - bottom}, ImGuiCond_FirstUseEver);
  if (ImGui::Begin("Inspector")) Inspector(session, state);
  ImGui::End();
  // The answer comes from the live scene, so the panel is there only while that scene has a road
  // generator.
  if (session.TrackEntry()) {
    ImGui::SetNextWindowPos({side + 10, kMenuHeight + 10}, ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Track", nullptr, ImGuiWindowFlags_AlwaysAutoResize)) TrackPanel(session, state);
    ImGui::End();
  }
  ImGui::SetNextWindowPos({0, size.y - bottom}, ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize({size.x, bottom}, ImGuiCond_FirstUseEver);
  if (ImGui::Begin("Check")) CheckPanel(session, state);
  ImGui::End();
}

void HandleKeys(EditorSession& session, PanelState& state) {
  const ImGuiIO& io = ImGui::GetIO();
  // False turns off key repeat: holding F5 must not flip between playing and editing.
  if (ImGui::IsKeyPressed(SDL_SCANCODE_F5, false)) Play(session, state);
  // During play the editing keys are left alone, so only the two stop keys act on the session.
  if (session.playing()) {
    if (ImGui::IsKeyPressed(SDL_SCANCODE_ESCAPE, false)) Play(session, state);
    return;
  }
  // While a text box has the keyboard, Delete and Ctrl+Z belong to the text. F5 is tested above
  // and works even then.
  if (io.WantTextInput) return;
  if (io.KeyCtrl && ImGui::IsKeyPressed(SDL_SCANCODE_S, false)) Save(session, state);
  if (io.KeyCtrl && ImGui::IsKeyPressed(SDL_SCANCODE_Z, false)) io.KeyShift ? session.Redo() : session.Undo();
  if (io.KeyCtrl && ImGui::IsKeyPressed(SDL_SCANCODE_Y, false)) session.Redo();
  if (state.selected && ImGui::IsKeyPressed(SDL_SCANCODE_DELETE, false)) {
    session.RemoveEntry(*state.selected);
    state.selected.reset();
  }
}

}  // namespace nalo::editor
