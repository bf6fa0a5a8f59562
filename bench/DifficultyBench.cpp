// The difficulty curve of the cannon levels: each level of the catalogue played headless from
// its start tap to its outcome by the average-person bot (bot::PlayerLimits::Average) on 20
// seeds, and once by the perfect bot. Per level it prints the average bot's wins and the median
// seconds of its won plays (from the start tap to the outcome), and the perfect bot's outcome;
// then the headline figures:
//
//   average_bot_win_rate_first3   the average bot's wins over the first three levels' plays
//   average_bot_win_rate_last3    the same over the last three
//   average_bot_level_seconds_median_first / _last   the first and the last level's median won play
//   perfect_bot_win_rate          the levels the perfect bot won, as a part of all
//
// Each play is a process of its own (a fork, before anything is booted in it), four at a time,
// so that the plays run side by side and none inherits another's engine.
//
//   bench_DifficultyBench [--levels level_08,level_09] [--seeds 20] [--jobs 4]

#include "common/GameBoot.h"
#include "assembly/TemplateRoot.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Screen.h"
#include "game/bot/AutoplayBot.h"
#include "progression/GalleryConfiguration.h"
#include "progression/GalleryModule.h"
#include "support/TestEngine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using nalo::bot::AutoplayBot;
using nalo::bot::BotEvent;
using nalo::bot::PlayerLimits;

// Far more game time than a level takes, menus included.
constexpr int kFramesPerPlay = 60 * 150;

struct Play {
  std::string level;
  bool average = true;
  uint64_t seed = 0;
  // Filled in by the child:
  bool won = false;
  double seconds = 0;
};

// Runs `work` in a child process and gives back what it returned (the child's whole output).
struct Child {
  pid_t pid = -1;
  int pipe = -1;
};

Child Start(const std::function<std::string()>& work) {
  int ends[2];
  if (::pipe(ends) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(ends[0]);
    const std::string out = work();
    size_t written = 0;
    while (written < out.size()) {
      const ssize_t n = ::write(ends[1], out.data() + written, out.size() - written);
      if (n <= 0) break;
      written += static_cast<size_t>(n);
    }
    ::close(ends[1]);
    std::_Exit(0);
  }
  ::close(ends[1]);
  if (pid < 0) {
    ::close(ends[0]);
    return {};
  }
  return {pid, ends[0]};
}

std::string Finish(const Child& child) {
  std::string out;
  if (child.pipe < 0) return out;
  char buffer[4096];
  for (ssize_t n; (n = ::read(child.pipe, buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<size_t>(n));
  ::close(child.pipe);
  int status = 0;
  ::waitpid(child.pid, &status, 0);
  return out;
}

// A booted game on the build's assets, as a fresh data folder has it.
struct Game {
  Game() : booted(bench_support::BootGame(t, "DifficultyBench")) {}
  testing_support::TestEngine t;
  bool booted;
};

// The cannon levels of the catalogue, which come first (the runner levels after them have a
// benchmark of their own), one ID a line.
std::string CannonLevels() {
  Game game;
  std::string ids;
  if (!game.booted) return ids;
  for (const std::string& id : bench_support::CatalogueLevels("level_")) ids += id + "\n";
  return ids;
}

// One play of the level from its start tap to the outcome: "won seconds", or nothing when it
// was not decided.
std::string PlayOnce(const Play& play) {
  engine::Random::Seed(play.seed);
  Game game;
  if (!game.booted || nalo::NaloTemplate::Gallery() == nullptr) return {};
  nalo::NaloTemplate::Gallery()->SetActiveLevel(play.level);
  AutoplayBot bot(game.t.Input(), {.levels = 1,
                                   .player = play.average ? PlayerLimits::Average() : PlayerLimits::Perfect(),
                                   .seed = play.seed});
  std::string result;
  bot.onEvent = [&](const BotEvent& e) {
    if (e.kind == BotEvent::Kind::Outcome && result.empty() && !e.timedOut) {
      result = std::to_string(e.won ? 1 : 0) + " " + std::to_string(e.levelSeconds);
    }
  };
  for (int frame = 0; frame < kFramesPerPlay && result.empty() && !bot.Done(); ++frame) {
    bot.BeforeFrame();
    game.t.Step();
    bot.AfterFrame();
  }
  return result;
}

void RunAll(std::vector<Play>& plays, int jobs) {
  std::map<pid_t, std::pair<Child, size_t>> running;
  size_t next = 0;
  while (next < plays.size() || !running.empty()) {
    while (next < plays.size() && static_cast<int>(running.size()) < jobs) {
      const Play play = plays[next];
      const Child child = Start([play] { return PlayOnce(play); });
      if (child.pid > 0) running[child.pid] = {child, next};
      ++next;
    }
    if (running.empty()) continue;
    // The first child to end; its output is small enough to wait in the pipe.
    int status = 0;
    const pid_t ended = ::waitpid(-1, &status, WNOHANG);
    if (ended <= 0) {
      ::usleep(2000);
      continue;
    }
    auto it = running.find(ended);
    if (it == running.end()) continue;
    std::string out;
    char buffer[256];
    for (ssize_t n; (n = ::read(it->second.first.pipe, buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<size_t>(n));
    ::close(it->second.first.pipe);
    Play& play = plays[it->second.second];
    std::istringstream in(out);
    int won = 0;
    if (in >> won >> play.seconds) play.won = won == 1;
    running.erase(it);
  }
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t half = values.size() / 2;
  return values.size() % 2 == 1 ? values[half] : (values[half - 1] + values[half]) / 2;
}

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::istringstream in(text);
  for (std::string part; std::getline(in, part, separator);) {
    if (!part.empty()) parts.push_back(part);
  }
  return parts;
}

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetConsoleLevel(engine::LogLevel::Error);
  std::vector<std::string> levels;
  int seeds = 20;
  int jobs = 4;
  for (int i = 1; i + 1 < argc; ++i) {
    const std::string flag = argv[i];
    if (flag == "--levels") levels = Split(argv[++i], ',');
    if (flag == "--seeds") seeds = std::max(1, std::atoi(argv[++i]));
    if (flag == "--jobs") jobs = std::clamp(std::atoi(argv[++i]), 1, 6);
  }
  if (levels.empty()) levels = Split(Finish(Start(CannonLevels)), '\n');
  if (levels.empty()) {
    std::fprintf(stderr, "DifficultyBench: the catalogue has no cannon level.\n");
    return 1;
  }

  std::vector<Play> plays;
  for (const std::string& level : levels) {
    for (int seed = 1; seed <= seeds; ++seed) plays.push_back({.level = level, .average = true, .seed = static_cast<uint64_t>(seed)});
    plays.push_back({.level = level, .average = false, .seed = 1});
  }
  RunAll(plays, jobs);

  struct Row {
    int wins = 0;
    int played = 0;
    std::vector<double> seconds;
    bool perfectWon = false;
    double perfectSeconds = 0;
  };
  std::vector<Row> rows(levels.size());
  for (size_t i = 0; i < levels.size(); ++i) {
    for (const Play& play : plays) {
      if (play.level != levels[i]) continue;
      Row& row = rows[i];
      if (!play.average) {
        row.perfectWon = play.won;
        row.perfectSeconds = play.seconds;
        continue;
      }
      ++row.played;
      if (!play.won) continue;
      ++row.wins;
      row.seconds.push_back(play.seconds);
    }
    const Row& row = rows[i];
    std::printf("%s: average bot won %d of %d (%.2f) in a median of %.1f s; perfect bot %s in %.1f s\n", levels[i].c_str(), row.wins,
                row.played, static_cast<double>(row.wins) / std::max(1, row.played), Median(row.seconds),
                row.perfectWon ? "won" : "LOST", row.perfectSeconds);
  }
  const auto rate = [&rows](size_t from, size_t to) {
    int wins = 0, played = 0;
    for (size_t i = from; i < to; ++i) {
      wins += rows[i].wins;
      played += rows[i].played;
    }
    return static_cast<double>(wins) / std::max(1, played);
  };
  const size_t three = std::min<size_t>(3, rows.size());
  int perfectWins = 0;
  for (const Row& row : rows) perfectWins += row.perfectWon ? 1 : 0;
  std::printf("average_bot_win_rate_first3: %.2f\n", rate(0, three));
  std::printf("average_bot_win_rate_last3: %.2f\n", rate(rows.size() - three, rows.size()));
  std::printf("average_bot_level_seconds_median_first: %.1f\n", Median(rows.front().seconds));
  std::printf("average_bot_level_seconds_median_last: %.1f\n", Median(rows.back().seconds));
  std::printf("perfect_bot_win_rate: %.2f\n", static_cast<double>(perfectWins) / static_cast<double>(rows.size()));
  return 0;
}
