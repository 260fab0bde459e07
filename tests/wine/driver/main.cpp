// The Windows-side test driver: runs the program under test and follows the script of
// steps on its command line. Exit code 0 when every step held, 1 on a failed step, 2 on
// a script it cannot read.
#include <cstdio>
#include <cstring>

#include "steps.h"

namespace {

void PrintUsage() {
  std::printf("usage: driver.exe STEP [ARGUMENT...] ...\nsteps:\n");
  for (const Step* step = KnownSteps(); step->name; ++step)
    std::printf("  %-15s %s\n", step->name, step->help);
}

const Step* FindStep(const char* name) {
  for (const Step* step = KnownSteps(); step->name; ++step)
    if (std::strcmp(step->name, name) == 0) return step;
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  if (argc < 2 || std::strcmp(argv[1], "--help") == 0) {
    PrintUsage();
    return argc < 2 ? 2 : 0;
  }
  // Read the whole script first, so a typing error fails before anything starts.
  struct Planned {
    const Step* step;
    std::vector<std::string> arguments;
  };
  std::vector<Planned> plan;
  for (int i = 1; i < argc;) {
    const Step* step = FindStep(argv[i]);
    if (!step) {
      std::printf("unknown step: %s\n", argv[i]);
      PrintUsage();
      return 2;
    }
    if (argc - i - 1 < step->argumentCount) {
      std::printf("step %s needs %d argument(s)\n", step->name, step->argumentCount);
      return 2;
    }
    char** first = argv + i + 1;
    plan.push_back({step, std::vector<std::string>(first, first + step->argumentCount)});
    i += 1 + step->argumentCount;
  }
  Session session;
  int status = 0;
  for (const Planned& planned : plan) {
    if (!planned.step->run(session, planned.arguments)) {
      status = 1;
      break;
    }
  }
  if (status == 0 && StubRunning(session.stub)) {
    std::printf("FAIL: the program still runs after the last step\n");
    status = 1;
  }
  EndStub(session.stub);
  std::printf(status == 0 ? "PASS\n" : "driver: stopped at the failed step\n");
  return status;
}
