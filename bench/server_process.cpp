/*
 * Ties a server process to an object's lifetime: the constructor starts it and waits for its
 * one-line report, the destructor ends it.
 */
#include "server_process.h"

#include <signal.h>
#include <unistd.h>

#include <stdexcept>

#include "child_process.h"

namespace dezuzo::bench {

namespace {

constexpr int kStartTimeoutMs = 20000;

}  // namespace

ServerProcess::ServerProcess(const std::vector<std::string>& argv, const std::string& errorLog) {
  const Child child = StartChild(argv, WithVariables({}), errorLog);
  pid_ = child.pid;
  reported_ = ReadLine(child.report, kStartTimeoutMs);
  close(child.report);
  if (reported_.empty()) {
    // The destructor does not run when a constructor throws, so the child is ended here.
    StopChild(pid_, SIGTERM);
    throw std::runtime_error(argv[0] + " reported nothing: " + FileText(errorLog));
  }
}

ServerProcess::~ServerProcess() { StopChild(pid_, SIGTERM); }

}  // namespace dezuzo::bench
