#ifndef DEZUZO_BENCH_PROGRAM_RUN_H
#define DEZUZO_BENCH_PROGRAM_RUN_H

#include <string>
#include <vector>

namespace dezuzo::bench {

class ScreenWatch;

// One start of a program, from just before it is spawned to its first frame.
struct RunResult {
  double startUpMs = 0;      // process start to the first frame of its window
  double peakMemoryMiB = 0;  // the process's own peak resident memory (VmHWM) at that frame
};

// Starts the program (argv, with exactly the given environment, its standard error going to
// the file errorLog) and ends it once its first frame is there. Without a screen the program
// carries the first-frame probe, which writes the moment of its first frame to descriptor 3;
// with one, the first frame is the first drawing that X server records. Throws
// std::runtime_error, with what the program wrote to standard error, when no frame comes in
// time or the program ends by itself before.
RunResult RunToFirstFrame(const std::vector<std::string>& argv,
                          const std::vector<std::string>& environment, ScreenWatch* screen,
                          const std::string& errorLog);

}  // namespace dezuzo::bench

#endif  // DEZUZO_BENCH_PROGRAM_RUN_H
