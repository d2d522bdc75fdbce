#include "program_run.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <stdexcept>

#include "child_process.h"
#include "process_status.h"
#include "screen_watch.h"

namespace dezuzo::bench {

namespace {

constexpr int kFrameTimeoutMs = 30000;

long long MonotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

std::runtime_error Failure(const std::string& what, const std::string& errorLog) {
  const std::string text = FileText(errorLog);
  return std::runtime_error(text.empty() ? what : what + "; its standard error:\n" + text);
}

// The moment of the first frame in nanoseconds, or 0 when none came in time or the probe's
// descriptor closed, that is, the program ended.
long long WaitForFirstFrame(int report, ScreenWatch* screen) {
  const long long deadline = MonotonicNs() + kFrameTimeoutMs * 1000000LL;
  for (long long now = MonotonicNs(); now < deadline; now = MonotonicNs()) {
    // Under a screen the probe is not there, and a program's own use of descriptor 3 is no sign.
    pollfd waits[2] = {{screen == nullptr ? report : -1, POLLIN, 0},
                       {screen != nullptr ? screen->fd() : -1, POLLIN, 0}};
    const int ready = poll(waits, 2, static_cast<int>((deadline - now) / 1000000) + 1);
    if (ready < 0 && errno != EINTR) return 0;
    if (screen != nullptr && screen->DrawnSinceArm()) return MonotonicNs();
    if (screen == nullptr && (waits[0].revents & (POLLIN | POLLHUP)) != 0) {
      const std::string line = ReadLine(report, 0);
      return line.empty() ? 0 : std::stoll(line);
    }
  }
  return 0;
}

}  // namespace

RunResult RunToFirstFrame(const std::vector<std::string>& argv,
                          const std::vector<std::string>& environment, ScreenWatch* screen,
                          const std::string& errorLog) {
  if (screen != nullptr) screen->Arm();
  const long long started = MonotonicNs();
  const Child child = StartChild(argv, environment, errorLog);
  const long long frame = WaitForFirstFrame(child.report, screen);
  close(child.report);
  // Read while the program still lives: a process that has ended has no memory figures.
  const std::string status =
      frame != 0 ? FileText("/proc/" + std::to_string(child.pid) + "/status") : std::string();
  const int ended = StopChild(child.pid, SIGKILL);
  if (frame == 0) throw Failure(argv[0] + " showed no first frame", errorLog);
  if (!WIFSIGNALED(ended) || WTERMSIG(ended) != SIGKILL) {
    throw Failure(argv[0] + " ended by itself at its first frame", errorLog);
  }
  RunResult result;
  result.startUpMs = static_cast<double>(frame - started) / 1e6;
  result.peakMemoryMiB = PeakMemoryMiB(status);
  return result;
}

}  // namespace dezuzo::bench
