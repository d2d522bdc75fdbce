/*
 * Runs a private Xvfb server for as long as an object lives. The constructor spawns it with a pipe
 * on a fixed descriptor, waits until a whole line with the display number has come through, and
 * turns that into the display name. Stop ends and reaps the server, both from the destructor and
 * when the constructor gives up.
 */
#include "xvfb_display.h"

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

constexpr int kDisplayFd = 3;  // Xvfb writes the display number it chose here
constexpr int kStartTimeoutMs = 20000;

}  // namespace

XvfbDisplay::XvfbDisplay(const std::string& errorLog) {
  int chosen[2];
  if (pipe2(chosen, O_CLOEXEC) != 0)
    throw std::runtime_error("pipe: " + std::string(strerror(errno)));
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The pipe's own descriptors close at exec because of O_CLOEXEC; the duplicate stays open for
  // Xvfb to write to.
  posix_spawn_file_actions_adddup2(&actions, chosen[1], kDisplayFd);
  // It tells on standard error of every display it finds taken before it finds a free one.
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorLog.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const std::string fd = std::to_string(kDisplayFd);
  char* argv[] = {const_cast<char*>("Xvfb"),
                  const_cast<char*>("-displayfd"),
                  const_cast<char*>(fd.c_str()),
                  const_cast<char*>("-nolisten"),
                  const_cast<char*>("tcp"),
                  const_cast<char*>("-screen"),
                  const_cast<char*>("0"),
                  const_cast<char*>("1280x1024x24"),
                  nullptr};
  const int spawned = posix_spawnp(&server_, "Xvfb", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // Leaves the server's side as the writer, so the read below returns 0 if Xvfb exits early
  // instead of waiting out the timeout.
  close(chosen[1]);
  if (spawned != 0) {
    close(chosen[0]);
    throw std::runtime_error("cannot start Xvfb: " + std::string(strerror(spawned)));
  }

  std::string number;
  char buffer[16];
  // A read may bring only part of the number, so only the line break shows that it is complete.
  while (number.find('\n') == std::string::npos) {
    pollfd wait{chosen[0], POLLIN, 0};
    if (poll(&wait, 1, kStartTimeoutMs) <= 0) break;
    const ssize_t got = read(chosen[0], buffer, sizeof buffer);
    if (got <= 0) break;
    number.append(buffer, static_cast<std::size_t>(got));
  }
  close(chosen[0]);
  if (number.find('\n') == std::string::npos) {
    // Ends the server before its log is read, so the messages are complete, and because no
    // destructor follows a throwing constructor.
    Stop();
    std::ifstream log(errorLog);
    std::ostringstream messages;
    messages << log.rdbuf();
    throw std::runtime_error("Xvfb did not report its display: " + messages.str());
  }
  // A report of "1" and a line break becomes ":1".
  name_ = ":" + number.substr(0, number.find('\n'));
}

XvfbDisplay::~XvfbDisplay() { Stop(); }

void XvfbDisplay::Stop() {
  if (server_ <= 0) return;
  kill(server_, SIGTERM);
  while (waitpid(server_, nullptr, 0) < 0 && errno == EINTR) {
  }
  // Marks the server as gone, so a further call returns at once and cannot signal a reused pid.
  server_ = 0;
}

}  // namespace dezuzo::bench
