/*
 * Starts child processes, collects the line they report and ends them. StartChild hands back a pid
 * and the reading end of a pipe; the caller gives that end to ReadLine and closes it itself, then
 * gives the pid to StopChild, which also reaps the child. WithVariables prepares an environment
 * that StartChild can take.
 */
#include "child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace dezuzo::bench {

namespace {

std::string NameOf(const std::string& variable) { return variable.substr(0, variable.find('=')); }

// The pointers borrow the strings' own buffers, so the vector passed in must outlive them
// unchanged. The final null ends the list, as exec expects.
std::vector<char*> Pointers(const std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (const std::string& text : strings) pointers.push_back(const_cast<char*>(text.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

Child StartChild(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                 const std::string& errorLog) {
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) {
    throw std::runtime_error("pipe: " + std::string(std::strerror(errno)));
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Both pipe ends carry O_CLOEXEC and vanish at exec; this duplicate does not, so the child can
  // still write to it.
  posix_spawn_file_actions_adddup2(&actions, report[1], kReportFd);
  // Must precede the duplication onto standard output, which copies whatever descriptor 2 is by
  // then.
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorLog.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // Standard output too, so that nothing a program or a server's helper says mixes with the
  // figures.
  posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
  std::vector<char*> args = Pointers(argv);
  std::vector<char*> envp = Pointers(environment);
  Child child;
  const int spawned =
      posix_spawnp(&child.pid, args[0], &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // While the parent held this end open, the reader would never see end of file after the child
  // ended.
  close(report[1]);
  // posix_spawnp returns its error number, so errno is not consulted here.
  if (spawned != 0) {
    close(report[0]);
    throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(spawned));
  }
  child.report = report[0];
  return child;
}

std::vector<std::string> WithVariables(const std::vector<std::string>& added) {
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

std::string ReadLine(int fd, int timeoutMs) {
  std::string text;
  char buffer[256];
  while (text.find('\n') == std::string::npos) {
    pollfd wait{fd, POLLIN, 0};
    // The timeout starts afresh on each wait, so a line that arrives in pieces may take longer
    // than timeoutMs in all.
    const int ready = poll(&wait, 1, timeoutMs);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return {};
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return {};
    text.append(buffer, static_cast<std::size_t>(got));
  }
  return text.substr(0, text.find('\n'));
}

int StopChild(pid_t pid, int signal) {
  if (pid <= 0) return 0;  // never the signal to a whole process group
  kill(pid, signal);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

std::string FileText(const std::string& path) {
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace dezuzo::bench
