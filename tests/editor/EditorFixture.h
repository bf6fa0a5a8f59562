/*
 * Starts an editor on a manual clock, copies one shipped level into a temporary folder and opens a
 * session on the copy, so saving does not touch the shipped file. A test edits through the session
 * and calls Sync before it reads the rebuilt scene; PlayFrames moves a play-test forward.
 */
#pragma once
// A headless editor on the game's assets, with a copy of a shipped level to edit and save.

#include "editor/EditorEngine.h"
#include "editor/EditorSession.h"
#include "engine/base/Clock.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace editor_test {

inline std::filesystem::path ShippedLevel(const std::string& name) {
  return std::filesystem::path(NALO_TEST_ASSETS_DIR) / "scenes" / (name + ".scene.json");
}

class EditorFixture : public ::testing::Test {
 protected:
  explicit EditorFixture(const std::string& level = "level_01") {
    std::string error;
    editor = nalo::editor::EditorEngine::Start({.assets = NALO_TEST_ASSETS_DIR, .manualClock = true}, error);
    EXPECT_TRUE(editor) << error;
    file = folder.Path() / (level + ".scene.json");
    std::filesystem::copy_file(ShippedLevel(level), file);
    session = nalo::editor::EditorSession::Open(editor->engine(), file, &editor->input(), error);
    EXPECT_TRUE(session) << error;
    Sync();
  }

  void Sync() {
    std::string error;
    EXPECT_TRUE(session->Sync(error)) << error;
  }

  // Time moves only by these steps of 1/60 s, so 240 frames are four seconds of play however fast
  // the machine runs.
  void PlayFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
      editor->clock()->Advance(1.0 / 60.0);
      session->PlayFrame();
    }
  }

  // Members are destroyed in reverse order: the session goes before the editor whose engine and
  // input it was given, and the folder goes last.
  testing_support::TempDir folder;
  std::filesystem::path file;
  std::unique_ptr<nalo::editor::EditorEngine> editor;
  std::unique_ptr<nalo::editor::EditorSession> session;
};

}  // namespace editor_test
