#ifndef DEZUZO_BENCH_PROGRAM_RUN_H
#define DEZUZO_BENCH_PROGRAM_RUN_H

#include <string>
#include <vector>

namespace dezuzo::bench {

// One start of a program, from just before it is spawned to its first frame.
struct RunResult {
  double startUpMs = 0;      // process start to the first frame of the main window
  double peakMemoryMiB = 0;  // the process's peak resident memory
};

// Starts the program with the first-frame probe preloaded and the given variables added to its
// environment ("NAME=value"), its standard error going to the file errorLog, and waits for its
// report and its end. Throws std::runtime_error, with what the program wrote to standard error,
// when it does not report a frame in time or does not end with status 0.
RunResult RunToFirstFrame(const std::string& program, const std::string& probe,
                          const std::vector<std::string>& environment, const std::string& errorLog);

}  // namespace dezuzo::bench

#endif  // DEZUZO_BENCH_PROGRAM_RUN_H
