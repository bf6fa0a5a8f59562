#include "app/BrowserLoop.h"

#include <emscripten.h>

#include <chrono>
#include <memory>

namespace nalo {
namespace {

// A headless run (the bot from the page's query) plays as fast as it can yet leaves the page
// time to answer: it runs frames for this long in each animation frame.
constexpr auto kHeadlessBudget = std::chrono::milliseconds(12);

struct Loop {
  BrowserRun run;
  bool first = true;
};

void Step(void* arg) {
  auto* loop = static_cast<Loop*>(arg);
  const auto start = std::chrono::steady_clock::now();
  bool more = loop->run.frame();
  while (more && loop->run.headless && std::chrono::steady_clock::now() - start < kHeadlessBudget) more = loop->run.frame();
  if (loop->first) {
    loop->first = false;
    EM_ASM({ if (Module.onFirstFrame) Module.onFirstFrame(); });
  }
  if (more) return;
  emscripten_cancel_main_loop();
  const int status = loop->run.finish();
  delete loop;
  EM_ASM({ if (Module.onRunEnd) Module.onRunEnd($0); }, status);
}

}  // namespace

void RunInBrowser(BrowserRun run) {
  auto loop = std::make_unique<Loop>();
  loop->run = std::move(run);
  // 0 frames a second: the browser's animation frames pace the loop; this returns at once.
  emscripten_set_main_loop_arg(&Step, loop.release(), 0, 0);
}

}  // namespace nalo
