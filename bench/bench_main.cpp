// The start-up and memory benchmark: starts the game, a bare Qt window and the bare window
// with the game's Japanese fonts in turn, in each locale, on the offscreen platform and on an
// X server of its own, and prints how long each took to its first frame and how much memory
// it held at most. Other builds of the game and programs of other toolkits can join the same
// alternating runs. It fails only when a program does not run, never on a figure.

#include <locale.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "child_process.h"
#include "program_run.h"
#include "screen_watch.h"
#include "server_process.h"
#include "summary.h"

namespace dezuzo::bench {

namespace {

constexpr int kDefaultRuns = 30;
constexpr int kWarmUpRuns = 2;  // per program, not counted: they fill the caches
constexpr double kStartUpGoal = 1.10;
constexpr double kMemoryGoal = 1.05;

struct Program {
  std::string name;
  std::vector<std::string> argv;
  bool qt6 = true;  // can carry the first-frame probe, so it runs offscreen too
  std::vector<double> startUpMs;
  std::vector<double> peakMemoryMiB;
};

struct Options {
  int runs = kDefaultRuns;
  std::vector<std::string> platforms;
  std::vector<std::string> locales;
  std::string probe = DEZUZO_BENCH_PROBE;
  std::vector<Program> programs = {{"game", {DEZUZO_BENCH_GAME}, true, {}, {}},
                                   {"bare", {DEZUZO_BENCH_BARE}, true, {}, {}},
                                   {"bare+fonts", {DEZUZO_BENCH_FONTS}, true, {}, {}}};
};

void PrintUsage() {
  std::fputs(
      "usage: dezuzo_bench [--runs N] [--platform offscreen|xcb]... [--locale LOCALE]...\n"
      "                    [--game PROGRAM] [--bare PROGRAM] [--fonts PROGRAM]\n"
      "                    [--probe LIBRARY] [--program NAME=PROGRAM]... [--peer NAME=COMMAND]...\n"
      "Without --platform it measures on both platforms; xcb runs on an Xvfb of its own.\n"
      "Without --locale it measures in C.UTF-8 and in ja_JP.UTF-8.\n"
      "--program adds another build of the game (a Qt 6 program), --peer a program of any\n"
      "toolkit, which runs on xcb only; both join the same alternating runs.\n",
      stderr);
}

std::vector<std::string> Words(const std::string& command) {
  std::istringstream stream(command);
  std::vector<std::string> words;
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}

bool AddNamed(const std::string& value, bool qt6, Options& options) {
  const std::size_t equals = value.find('=');
  if (equals == 0 || equals == std::string::npos || equals + 1 == value.size()) return false;
  options.programs.push_back(
      {value.substr(0, equals), Words(value.substr(equals + 1)), qt6, {}, {}});
  return true;
}

bool ParseOptions(int argc, char* argv[], Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (i + 1 >= argc) return false;
    const std::string value = argv[++i];
    if (argument == "--runs") {
      options.runs = std::atoi(value.c_str());
      if (options.runs < 1) return false;
    } else if (argument == "--platform") {
      if (value != "offscreen" && value != "xcb") return false;
      options.platforms.push_back(value);
    } else if (argument == "--locale") {
      options.locales.push_back(value);
    } else if (argument == "--game") {
      options.programs[0].argv = {value};
    } else if (argument == "--bare") {
      options.programs[1].argv = {value};
    } else if (argument == "--fonts") {
      options.programs[2].argv = {value};
    } else if (argument == "--probe") {
      options.probe = value;
    } else if (argument == "--program" || argument == "--peer") {
      if (!AddNamed(value, argument == "--program", options)) return false;
    } else {
      return false;
    }
  }
  if (options.platforms.empty()) options.platforms = {"offscreen", "xcb"};
  if (options.locales.empty()) options.locales = {"C.UTF-8", "ja_JP.UTF-8"};
  return true;
}

// A locale that is not installed would silently measure the C locale instead.
void CheckLocale(const std::string& name) {
  const locale_t locale = newlocale(LC_ALL_MASK, name.c_str(), static_cast<locale_t>(nullptr));
  if (locale == static_cast<locale_t>(nullptr)) {
    throw std::runtime_error("the locale " + name + " is not installed");
  }
  freelocale(locale);
}

double Median(const std::vector<double>& sample) { return SpreadOf(sample).median; }

void PrintTable(const std::vector<Program*>& programs) {
  std::printf("  %-16s %-33s %s\n", "", "start-up ms", "peak RSS MiB (VmHWM)");
  std::printf("  %-16s %7s %7s %7s %9s  %7s %7s %7s %9s\n", "", "min", "median", "max", "x game",
              "min", "median", "max", "x game");
  const Program& game = *programs[0];
  for (const Program* program : programs) {
    const Spread time = SpreadOf(program->startUpMs);
    const Spread memory = SpreadOf(program->peakMemoryMiB);
    std::printf("  %-16s %7.1f %7.1f %7.1f %9.3f  %7.1f %7.1f %7.1f %9.3f\n", program->name.c_str(),
                time.min, time.median, time.max, time.median / Median(game.startUpMs), memory.min,
                memory.median, memory.max, memory.median / Median(game.peakMemoryMiB));
  }
}

// Where a ratio lies against its goal, as a figure: the benchmark reports, it never judges.
std::string Verdict(double ratio, double goal) {
  char text[64];
  if (ratio <= goal) return "within";
  std::snprintf(text, sizeof text, "%.1f %% above", (ratio / goal - 1) * 100);
  return text;
}

void PrintGoals(const std::vector<Program*>& programs) {
  const Program& game = *programs[0];
  const Program& bare = *programs[1];
  const Program& fonts = *programs[2];
  const double startUp = Median(game.startUpMs) / Median(bare.startUpMs);
  const double memory = Median(game.peakMemoryMiB) / Median(bare.peakMemoryMiB);
  std::printf(
      "  game/bare of the medians: start-up %.3f (goal at most %.2f: %s), peak RSS %.3f "
      "(goal at most %.2f: %s)\n",
      startUp, kStartUpGoal, Verdict(startUp, kStartUpGoal).c_str(), memory, kMemoryGoal,
      Verdict(memory, kMemoryGoal).c_str());
  std::printf("  bare+fonts/bare, the game's Japanese texts alone: start-up %.3f, peak RSS %.3f\n",
              Median(fonts.startUpMs) / Median(bare.startUpMs),
              Median(fonts.peakMemoryMiB) / Median(bare.peakMemoryMiB));
  for (const Program* program : programs) {
    if (program->qt6) continue;
    const bool faster = Median(game.startUpMs) < Median(program->startUpMs);
    std::printf("  game first to its first frame against %s: %s\n", program->name.c_str(),
                faster ? "yes" : "no");
  }
}

struct Setting {
  std::string platform;
  std::string locale;
  std::vector<std::string> environment;
  ScreenWatch* screen = nullptr;  // on xcb
};

void Measure(const Setting& setting, const Options& options, const std::string& errorLog) {
  std::vector<Program> programs;
  for (const Program& program : options.programs) {
    if (program.qt6 || setting.screen != nullptr) programs.push_back(program);
  }
  std::vector<std::string> probed = setting.environment;
  probed.push_back("LD_PRELOAD=" + options.probe);
  probed.push_back("DEZUZO_FIRST_FRAME_FD=3");
  const std::vector<std::string>& environment =
      setting.screen != nullptr ? setting.environment : probed;
  const auto run = [&](Program& program) {
    return RunToFirstFrame(program.argv, environment, setting.screen, errorLog);
  };

  for (int i = 0; i < kWarmUpRuns; ++i) {
    for (Program& program : programs) run(program);
  }
  const std::size_t count = programs.size();
  for (int round = 0; round < options.runs; ++round) {
    // Each round starts with the next program, so none always runs right after another.
    for (std::size_t step = 0; step < count; ++step) {
      Program& program = programs[(static_cast<std::size_t>(round) + step) % count];
      const RunResult result = run(program);
      program.startUpMs.push_back(result.startUpMs);
      program.peakMemoryMiB.push_back(result.peakMemoryMiB);
    }
  }

  std::printf("%s, %s: %d alternating runs of each program, first frame as %s\n",
              setting.platform.c_str(), setting.locale.c_str(), options.runs,
              setting.screen != nullptr ? "the X server saw it drawn" : "the program painted it");
  std::vector<Program*> rows;
  for (Program& program : programs) rows.push_back(&program);
  PrintTable(rows);
  PrintGoals(rows);
  std::fflush(stdout);
}

// The programs' private runtime folder, which Qt wants, and where the standard error goes.
std::string MakeScratchFolder() {
  char pattern[] = "/tmp/dezuzo-bench-XXXXXX";
  const char* made = mkdtemp(pattern);
  return made != nullptr ? made : "";
}

void RunAll(const Options& options, const std::string& scratch) {
  for (const std::string& locale : options.locales) CheckLocale(locale);
  const std::string errorLog = scratch + "/stderr.txt";
  // Some programs want a session bus: every program finds the same one.
  const ServerProcess bus({"dbus-daemon", "--session", "--nofork", "--print-address=3"},
                          scratch + "/bus.txt");
  for (const std::string& platform : options.platforms) {
    std::unique_ptr<ServerProcess> xvfb;
    std::unique_ptr<ScreenWatch> screen;
    std::vector<std::string> base = {"XDG_RUNTIME_DIR=" + scratch, "QT_QPA_PLATFORM=" + platform,
                                     "DBUS_SESSION_BUS_ADDRESS=" + bus.reported()};
    if (platform == "xcb") {
      // Without -noreset the server resets whenever its last client leaves, and the next
      // program waits for that; the screen watch's connection stays besides.
      xvfb = std::make_unique<ServerProcess>(
          std::vector<std::string>{"Xvfb", "-displayfd", "3", "-noreset", "-nolisten", "tcp",
                                   "-screen", "0", "1280x1024x24"},
          scratch + "/xvfb.txt");
      const std::string display = ":" + xvfb->reported();
      screen = std::make_unique<ScreenWatch>(display);
      base.push_back("DISPLAY=" + display);
    }
    for (const std::string& locale : options.locales) {
      std::vector<std::string> variables = base;
      variables.push_back("LANG=" + locale);
      variables.push_back("LC_ALL=" + locale);
      Measure({platform, locale, WithVariables(variables), screen.get()}, options, errorLog);
    }
  }
}

int Run(const Options& options) {
  const std::string scratch = MakeScratchFolder();
  if (scratch.empty()) {
    std::perror("dezuzo_bench: mkdtemp");
    return EXIT_FAILURE;
  }
  int status = EXIT_SUCCESS;
  try {
    RunAll(options, scratch);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "dezuzo_bench: %s\n", error.what());
    status = EXIT_FAILURE;
  }
  for (const char* file : {"stderr.txt", "bus.txt", "xvfb.txt"}) {
    unlink((scratch + "/" + file).c_str());
  }
  rmdir(scratch.c_str());
  return status;
}

}  // namespace

}  // namespace dezuzo::bench

int main(int argc, char* argv[]) {
  dezuzo::bench::Options options;
  if (!dezuzo::bench::ParseOptions(argc, argv, options)) {
    dezuzo::bench::PrintUsage();
    return EXIT_FAILURE;
  }
  return dezuzo::bench::Run(options);
}
