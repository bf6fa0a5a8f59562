#pragma once
// LevelScore: what a won cannon level reports to the level catalogue. Its score is the coins
// the score blocks added to the coin counter during the level (the coins shown at its end for
// this level), kept on the StateManager; the gallery shows it as the level's highscore.

namespace nalo::LevelScore {

// Adds coins that a score block showed to the level's score.
void Add(int coins);
// Submits the level's score for the active level (GalleryModule::SubmitScore), which marks it
// passed and opens the next one.
void SubmitWonLevel();

}  // namespace nalo::LevelScore
