#ifndef DEZUZO_BENCH_BENCH_PIPE_H
#define DEZUZO_BENCH_BENCH_PIPE_H

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace dezuzo::bench {

// Tells the benchmark that the moment it measures has come: writes the moment, in nanoseconds
// of CLOCK_MONOTONIC, on a line of its own to the file descriptor named by DEZUZO_BENCH_FD and
// waits there until the benchmark, having read the process's memory figures, ends it. Returns
// at once where no benchmark listens (under callgrind, which counts the instructions).
inline void TellTheBenchmark() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const char* fd = std::getenv("DEZUZO_BENCH_FD");
  if (fd == nullptr) return;
  const long long nanoseconds = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
  char line[32];
  const int length = std::snprintf(line, sizeof line, "%lld\n", nanoseconds);
  [[maybe_unused]] const ssize_t written = write(std::atoi(fd), line, length);
  for (;;) pause();
}

}  // namespace dezuzo::bench

#endif  // DEZUZO_BENCH_BENCH_PIPE_H
