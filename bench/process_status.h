#ifndef DEZUZO_BENCH_PROCESS_STATUS_H
#define DEZUZO_BENCH_PROCESS_STATUS_H

#include <string>

namespace dezuzo::bench {

// The process's own peak resident memory from the text of /proc/PID/status (its VmHWM line),
// in MiB. Unlike a child's ru_maxrss it holds none of the spawning process's pages. Throws
// std::runtime_error where the text has no such line, as for a process that has ended.
double PeakMemoryMiB(const std::string& status);

}  // namespace dezuzo::bench

#endif  // DEZUZO_BENCH_PROCESS_STATUS_H
