#ifndef DEZUZO_BENCH_CHILD_PROCESS_H
#define DEZUZO_BENCH_CHILD_PROCESS_H

#include <sys/types.h>

#include <string>
#include <vector>

namespace dezuzo::bench {

// The descriptor on which a child writes the one line it reports (a time, a display number,
// a bus address).
constexpr int kReportFd = 3;

struct Child {
  pid_t pid = 0;
  int report = -1;  // the reading end of the child's kReportFd
};

// Starts argv[0], looked up in PATH, with exactly the given environment ("NAME=value"), its
// standard output and error going to the file errorLog. Throws std::runtime_error when it cannot
// start.
Child StartChild(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                 const std::string& errorLog);

// The runner's own environment with the given variables added or replaced.
std::vector<std::string> WithVariables(const std::vector<std::string>& added);

// Reads from fd until a line has come, and returns it without the line break; an empty string
// at end of file or when nothing more came for timeoutMs.
std::string ReadLine(int fd, int timeoutMs);

// Sends the signal and waits for the child's end; returns its wait status.
int StopChild(pid_t pid, int signal);

// The whole text of the file, for an error message.
std::string FileText(const std::string& path);

}  // namespace dezuzo::bench

#endif  // DEZUZO_BENCH_CHILD_PROCESS_H
