#include "program_run.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace dezuzo::bench {

namespace {

// The probe's report arrives on this descriptor of the child.
constexpr int kReportFd = 3;
constexpr int kReportTimeoutMs = 30000;

long long MonotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

std::string NameOf(const std::string& variable) { return variable.substr(0, variable.find('=')); }

// The runner's own environment with the given variables added or replaced.
std::vector<std::string> ChildEnvironment(const std::vector<std::string>& added) {
  std::vector<std::string> result;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string variable = *entry;
    bool replaced = false;
    for (const std::string& addition : added) replaced |= NameOf(addition) == NameOf(variable);
    if (!replaced) result.push_back(variable);
  }
  result.insert(result.end(), added.begin(), added.end());
  return result;
}

// Reads the probe's line from the pipe, or returns an empty string at end of file or timeout.
std::string ReadReport(int fd) {
  std::string report;
  char buffer[64];
  while (report.find('\n') == std::string::npos) {
    pollfd wait{fd, POLLIN, 0};
    const int ready = poll(&wait, 1, kReportTimeoutMs);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return {};
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return {};
    report.append(buffer, static_cast<std::size_t>(got));
  }
  return report;
}

std::runtime_error Failure(const std::string& what, const std::string& errorLog) {
  std::ostringstream message;
  message << what;
  std::ifstream log(errorLog);
  if (log && log.peek() != std::ifstream::traits_type::eof()) {
    message << "; its standard error:\n" << log.rdbuf();
  }
  return std::runtime_error(message.str());
}

}  // namespace

RunResult RunToFirstFrame(const std::string& program, const std::string& probe,
                          const std::vector<std::string>& environment,
                          const std::string& errorLog) {
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0)
    throw std::runtime_error("pipe: " + std::string(strerror(errno)));

  std::vector<std::string> variables = environment;
  variables.push_back("LD_PRELOAD=" + probe);
  variables.push_back("DEZUZO_FIRST_FRAME_FD=" + std::to_string(kReportFd));
  const std::vector<std::string> childEnvironment = ChildEnvironment(variables);
  std::vector<char*> envp;
  for (const std::string& variable : childEnvironment)
    envp.push_back(const_cast<char*>(variable.c_str()));
  envp.push_back(nullptr);
  char* argv[] = {const_cast<char*>(program.c_str()), nullptr};

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, report[1], kReportFd);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorLog.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);

  pid_t child = 0;
  const long long started = MonotonicNs();
  const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(report[1]);
  if (spawned != 0) {
    close(report[0]);
    throw std::runtime_error("cannot start " + program + ": " + strerror(spawned));
  }

  const std::string line = ReadReport(report[0]);
  close(report[0]);
  if (line.empty()) kill(child, SIGKILL);

  int status = 0;
  rusage usage{};
  while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  if (line.empty()) throw Failure(program + " reported no first frame", errorLog);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw Failure(program + " did not end with status 0", errorLog);
  }

  RunResult result;
  result.startUpMs = static_cast<double>(std::stoll(line) - started) / 1e6;
  result.peakMemoryMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
  return result;
}

}  // namespace dezuzo::bench
