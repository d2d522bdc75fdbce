#ifndef DEZUZO_BENCH_SERVER_PROCESS_H
#define DEZUZO_BENCH_SERVER_PROCESS_H

#include <sys/types.h>

#include <string>
#include <vector>

namespace dezuzo::bench {

// A server of the benchmark's own for as long as the object lives: started with a descriptor
// on which it reports, in one line, where it can be reached.
class ServerProcess {
 public:
  // argv names the server and tells it to report on descriptor 3; its messages go to the file
  // errorLog. Throws std::runtime_error, with those messages, when it reports nothing.
  ServerProcess(const std::vector<std::string>& argv, const std::string& errorLog);
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  // What it reported: a display number, a bus address.
  const std::string& reported() const { return reported_; }

 private:
  pid_t pid_ = 0;
  std::string reported_;
};

}  // namespace dezuzo::bench

#endif  // DEZUZO_BENCH_SERVER_PROCESS_H
