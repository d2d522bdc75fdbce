// The start-up and memory benchmark: starts the game, a bare Qt window and the bare window
// with the game's Japanese fonts in turn, on the offscreen platform and on an X server of its
// own, and prints how long each took to its first frame and how much memory it held at most.
// It fails only when a program does not run, never on a figure.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "program_run.h"
#include "summary.h"
#include "xvfb_display.h"

namespace dezuzo::bench {

namespace {

constexpr int kDefaultRuns = 30;
constexpr int kWarmUpRuns = 2;  // per program, not counted: they fill the caches
constexpr double kGoalRatio = 1.10;

struct Program {
  const char* name;
  std::string path;
  std::vector<double> startUpMs;
  std::vector<double> peakMemoryMiB;
};

struct Options {
  int runs = kDefaultRuns;
  std::vector<std::string> platforms;
  std::string probe = DEZUZO_BENCH_PROBE;
  std::string game = DEZUZO_BENCH_GAME;
  std::string bare = DEZUZO_BENCH_BARE;
  std::string fonts = DEZUZO_BENCH_FONTS;
};

void PrintUsage() {
  std::fputs(
      "usage: dezuzo_bench [--runs N] [--platform offscreen|xcb]... [--game PROGRAM]\n"
      "                    [--bare PROGRAM] [--fonts PROGRAM] [--probe LIBRARY]\n"
      "Without --platform it measures on both platforms; xcb runs on an Xvfb of its own.\n",
      stderr);
}

bool ParseOptions(int argc, char* argv[], Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    const bool hasValue = i + 1 < argc;
    if (argument == "--runs" && hasValue) {
      options.runs = std::atoi(argv[++i]);
      if (options.runs < 1) return false;
    } else if (argument == "--platform" && hasValue) {
      options.platforms.push_back(argv[++i]);
      if (options.platforms.back() != "offscreen" && options.platforms.back() != "xcb") {
        return false;
      }
    } else if (argument == "--game" && hasValue) {
      options.game = argv[++i];
    } else if (argument == "--bare" && hasValue) {
      options.bare = argv[++i];
    } else if (argument == "--fonts" && hasValue) {
      options.fonts = argv[++i];
    } else if (argument == "--probe" && hasValue) {
      options.probe = argv[++i];
    } else {
      return false;
    }
  }
  if (options.platforms.empty()) options.platforms = {"offscreen", "xcb"};
  return true;
}

double Median(const std::vector<double>& sample) { return SpreadOf(sample).median; }

void PrintRows(const char* measure, const std::vector<Program>& programs,
               std::vector<double> Program::*sample) {
  for (const Program& program : programs) {
    const Spread spread = SpreadOf(program.*sample);
    std::printf("  %-13s %-10s %8.1f %8.1f %8.1f\n", &program == &programs[0] ? measure : "",
                program.name, spread.min, spread.median, spread.max);
  }
}

void MeasurePlatform(const std::string& platform, const Options& options,
                     const std::vector<std::string>& environment, const std::string& errorLog) {
  std::vector<Program> programs = {{"game", options.game, {}, {}},
                                   {"bare", options.bare, {}, {}},
                                   {"bare+fonts", options.fonts, {}, {}}};
  for (int i = 0; i < kWarmUpRuns; ++i) {
    for (const Program& program : programs) {
      RunToFirstFrame(program.path, options.probe, environment, errorLog);
    }
  }
  const std::size_t count = programs.size();
  for (int round = 0; round < options.runs; ++round) {
    // Each round starts with the next program, so none always runs right after another.
    for (std::size_t step = 0; step < count; ++step) {
      Program& program = programs[(static_cast<std::size_t>(round) + step) % count];
      const RunResult result = RunToFirstFrame(program.path, options.probe, environment, errorLog);
      program.startUpMs.push_back(result.startUpMs);
      program.peakMemoryMiB.push_back(result.peakMemoryMiB);
    }
  }

  const Program& game = programs[0];
  const Program& bare = programs[1];
  const Program& fonts = programs[2];
  std::printf("%s: %d alternating runs of each program\n", platform.c_str(), options.runs);
  std::printf("  %-13s %-10s %8s %8s %8s\n", "", "", "min", "median", "max");
  PrintRows("start-up ms", programs, &Program::startUpMs);
  PrintRows("peak RSS MiB", programs, &Program::peakMemoryMiB);
  const double startUp = Median(game.startUpMs) / Median(bare.startUpMs);
  const double memory = Median(game.peakMemoryMiB) / Median(bare.peakMemoryMiB);
  std::printf("  game/bare of the medians: start-up %.3f, memory %.3f (goal at most %.2f: %s)\n",
              startUp, memory, kGoalRatio,
              startUp <= kGoalRatio && memory <= kGoalRatio ? "met" : "missed");
  std::printf("  bare+fonts/bare, the game's Japanese texts alone: start-up %.3f, memory %.3f\n",
              Median(fonts.startUpMs) / Median(bare.startUpMs),
              Median(fonts.peakMemoryMiB) / Median(bare.peakMemoryMiB));
  std::fflush(stdout);
}

// The programs' private runtime folder, which Qt wants, and where their standard error goes.
std::string MakeScratchFolder() {
  char pattern[] = "/tmp/dezuzo-bench-XXXXXX";
  const char* made = mkdtemp(pattern);
  return made != nullptr ? made : "";
}

int Run(const Options& options) {
  const std::string scratch = MakeScratchFolder();
  if (scratch.empty()) {
    std::perror("dezuzo_bench: mkdtemp");
    return EXIT_FAILURE;
  }
  const std::string errorLog = scratch + "/stderr.txt";
  const std::string xvfbLog = scratch + "/xvfb.txt";
  int status = EXIT_SUCCESS;
  try {
    for (const std::string& platform : options.platforms) {
      std::vector<std::string> environment = {"XDG_RUNTIME_DIR=" + scratch,
                                              "QT_QPA_PLATFORM=" + platform};
      std::unique_ptr<XvfbDisplay> display;
      if (platform == "xcb") {
        display = std::make_unique<XvfbDisplay>(xvfbLog);
        environment.push_back("DISPLAY=" + display->name());
      }
      MeasurePlatform(platform, options, environment, errorLog);
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "dezuzo_bench: %s\n", error.what());
    status = EXIT_FAILURE;
  }
  unlink(errorLog.c_str());
  unlink(xvfbLog.c_str());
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
