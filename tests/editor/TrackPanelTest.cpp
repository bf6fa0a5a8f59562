// The track generators' build operations from the editor: each one stores the track in the
// level's document as one undoable command.

#include "EditorFixture.h"

#include "engine/scene/GameObject.h"
#include "track/RoadGenerator.h"

namespace editor_test {
namespace {

class TrackPanel : public EditorFixture {
 protected:
  TrackPanel() : EditorFixture("track_01") {}

  // Syncs and looks the generator up again at each call, because an operation or an undo can
  // rebuild the scene and replace the object. The result should not be kept across such a step.
  // TrackEntry must hold a value, which the test asserts first.
  nalo::RoadGenerator& Road() {
    Sync();
    return *session->LiveEntry(*session->TrackEntry())->GetComponent<nalo::RoadGenerator>();
  }
};

TEST_F(TrackPanel, AnOperationStoresTheTrackAsOneCommandThatUndoes) {
  ASSERT_TRUE(session->TrackEntry());
  const std::string original = session->level().Text();
  // A count, not a reference to the parts, so it stays valid through the rebuilds.
  const size_t parts = Road().roadParts.size();
  std::string error;
  ASSERT_TRUE(session->RunTrack("road", "add", error)) << error;
  EXPECT_EQ(Road().roadParts.size(), parts + 1) << "the rebuilt scene reads the stored track";
  EXPECT_NE(session->level().Text(), original);
  EXPECT_EQ(*session->commands().nextUndoLabel(), "Track: road add");

  session->Undo();
  EXPECT_EQ(session->level().Text(), original);
  EXPECT_EQ(Road().roadParts.size(), parts);

  // An unknown operation and an unknown generator are both refused. The undone "add" can still be
  // redone afterwards, which a newly stored command would have prevented.
  EXPECT_FALSE(session->RunTrack("road", "shuffle", error));
  EXPECT_NE(error.find("nothing to run for 'shuffle'"), std::string::npos) << error;
  EXPECT_FALSE(session->RunTrack("bridge", "add", error));
  EXPECT_EQ(*session->commands().nextRedoLabel(), "Track: road add") << "refused operations leave the stack alone";
}

TEST_F(TrackPanel, ALevelWithoutAGeneratedRoadHasNoTrackToRunOn) {
  std::string error;
  // Opened on the shipped file itself, which is fine as nothing is saved.
  auto other = nalo::editor::EditorSession::Open(editor->engine(), ShippedLevel("level_01"), nullptr, error);
  // The && keeps Sync from being called on a session that did not open.
  ASSERT_TRUE(other && other->Sync(error)) << error;
  EXPECT_FALSE(other->TrackEntry());
  EXPECT_FALSE(other->RunTrack("road", "generate", error));
  EXPECT_EQ(error, "the level has no road generator");
}

}  // namespace
}  // namespace editor_test
